// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The group types of form E34A 2021: what each group decides on its own
// (emptiness for JSON and for XML, element order, merging restore, lists and
// their limits, the root's version and namespace).

#include "testsupport.h"

#include <e34a/v2021/groups.h>
#include <e34a/v2021/tables_p.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

using namespace Formkern::EXML::E34A::V2021;
using Formkern::Test::jsonOf;
using Formkern::Test::xmlOf;

namespace {

using PersonIndex = Formkern::EXML::Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type;

const char rootStart[] = R"(<E34a version="2021" xmlns="http://finkonsens.de/elster/elstererklaerung/e34a/v2021")";

QString bareRoot() { return QString::fromLatin1(rootStart) + QStringLiteral("/>"); }
QString wrapped(const QString &content) { return QStringLiteral("<w>") + content + QStringLiteral("</w>"); }

QVariant tag(const char *text) { return QVariant(QString::fromUtf8(text)); }

template <class Leaf>
void setEnum(Leaf &leaf, typename Leaf::Type value)
{
    leaf.setValue(Formkern::EnumType<typename Leaf::Type>(value));
}

QJsonObject parse(const char *json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QJsonObject{{QStringLiteral("invalid JSON in the test"), QString::fromUtf8(json)}};
    return doc.object();
}

QByteArray text(const QJsonObject &obj) { return QJsonDocument(obj).toJson(QJsonDocument::Compact); }

QString limitWarning(const char *elementType, int limit)
{
    return Formkern::Test::listLimitWarning(
        QByteArray("Formkern::EXML::E34A::V2021::" + QByteArray(elementType)).constData(), limit);
}

// Checks the table of each group type the walk enters against the class.
struct LayoutCheck
{
    QStringList wrong;
    QSet<QString> entered;

    template <class G>
    bool enterGroup(const QString &element, int, const G &)
    {
        entered.insert(element);
        if (!Formkern::Detail::tableFollowsDeclarationOrder<G>())
            wrong.append(element);
        return true;
    }
    void leaveGroup() { }
    void enterList(const QString &, const QString &, int) { }
    void leaveList() { }
    template <class L>
    void leaf(const QString &, const L &)
    {
    }
};

// ---- fixtures -------------------------------------------------------------

Entn_BW_1341750065_CType withdrawal()
{
    Entn_BW_1341750065_CType group;
    group.E2910141.setValue(8000);
    group.E2910151.setValue(6500);
    group.E2910161.setValue(QString::fromUtf8("Überentnahme für den Hausbau"));
    return group;
}

Formkern::EXML::Uebern_Pers_m792047270_CType transferee(const char *name, quint64 idNr)
{
    Formkern::EXML::Uebern_Pers_m792047270_CType person;
    person.Name.setValue(QString::fromUtf8(name));
    person.IdNr.setValue(idNr);
    return person;
}

Nachverst_1329467995_CType subsequentTaxation()
{
    Nachverst_1329467995_CType group;
    group.Entn_BW = withdrawal();
    setEnum(group.Uebertragung.Art.E2910171,
        Formkern::EXML::Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType::Type::Einbringung);
    group.Uebertragung.Art.Datum.setValue(QDate(2021, 12, 31));
    group.Uebertragung.Uebern_Pers.append(transferee("Max Mustermann", Q_UINT64_C(12345678903)));
    group.Uebertragung.Uebern_Pers.append(transferee("Moritz Mustermann", Q_UINT64_C(2345678901)));
    setEnum(group.Weit_Ang.Antrag_Nachverst, Formkern::EXML::Ja1BaseCType::Type::Ja);
    group.Weit_Ang.Betrag_Stundung.setValue(4000);
    return group;
}

Beg_Betr_1329467995_CType favouredProfit()
{
    Beg_Betr_1329467995_CType group;
    group.E2910061.setValue(-3200);
    group.E2910071.setValue(0, QVariant(), true);
    group.E2910081.setValue(45000);
    group.E2910091.setValue(15000);
    group.E2910101.setValue(2000);
    group.E2910111.setValue(1500);
    group.E2910121.setValue(30000);
    group.E2910131.setValue(28500);
    return group;
}

Betr_m656925732_CType business(int number, const char *name)
{
    Betr_m656925732_CType group;
    group.Betrieb.setValue(number);
    group.E2910001.setValue(QString::fromUtf8(name));
    setEnum(group.Ek_Art.E2910041, Formkern::EXML::Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Type::Gewerbebetrieb);
    group.Festgest_Nachverst.Betrag.setValue(12500);
    group.Beg_Betr = favouredProfit();
    group.Nachverst = subsequentTaxation();
    group.Uebernahme.Betrag_Uebernommen.setValue(7000);
    return group;
}

Anl_34a_2106330_CType annex(PersonIndex person, const QVector<Betr_m656925732_CType> &businesses)
{
    Anl_34a_2106330_CType group;
    setEnum(group.Person, person);
    for (const Betr_m656925732_CType &item : businesses)
        group.Betr.append(item);
    return group;
}

Vorsatz_2106330_CType header()
{
    Vorsatz_2106330_CType group;
    group.Vorgang.setValue(
        Formkern::EnumType<Enum_Vorsatz_Vorgang_CType::Type>(Enum_Vorsatz_Vorgang_CType::Type::Veranlagung),
        tag("vorgang"));
    group.ID.setValue(Q_UINT64_C(4452397687));
    group.Zeitraum.setValue(2021);
    group.AbsOrt.setValue(QStringLiteral("Dresden"));
    return group;
}

E34a_CType filledForm()
{
    E34a_CType form;
    form.Anl_34a.append(annex(PersonIndex::PersonA, {business(1, "Obstbau"), business(2, "Tischlerei")}));
    form.Anl_34a.append(annex(PersonIndex::PersonB, {business(1, "Praxis")}));
    form.Anl_34a_StB.Erlaeuterungen.setValue(QString::fromUtf8("Antrag für beide Ehegatten"));
    form.Vorsatz = header();
    return form;
}

// ---- one group value seen through its operations ------------------------

struct Sample
{
    std::function<bool()> isEmpty;
    std::function<bool()> isEmptyXML;
    std::function<QJsonObject()> json; // withEmpty false
    std::function<QString()> xml;
    std::function<bool()> clearsToDefault;
};

template <class T>
Sample sampleOf(const T &value)
{
    return {[value] { return value.isEmpty(); }, [value] { return value.isEmptyXML(); },
        [value] { return jsonOf(value, false); }, [value] { return xmlOf(value); },
        [value] {
            T cleared = value;
            cleared.clear();
            return cleared == T() && cleared.isEmpty();
        }};
}

// A restore into a filled group, beside the change it must make.
struct Merge
{
    std::function<QByteArray()> actual;
    std::function<QByteArray()> expected;
    std::function<bool()> equal;
};

template <class T>
Merge mergeOf(const T &fixture, const char *input, const std::function<void(T &)> &change)
{
    const QJsonObject obj = parse(input);
    const auto read = [fixture, obj] {
        T value = fixture;
        value.readJSON(obj);
        return value;
    };
    const auto changed = [fixture, change] {
        T value = fixture;
        change(value);
        return value;
    };
    return {[read] { return text(jsonOf(read(), false)); }, [changed] { return text(jsonOf(changed(), false)); },
        [read, changed] { return read() == changed(); }};
}

template <class T>
void unchanged(T &)
{
}

// Two lists of the same elements in the other order; a copy and a copy
// that grew.
template <class Owner, class Item, unsigned int N>
void verifyListOrderMatters(Formkern::SafeArray<Item, N> Owner::*list, const Item &first, const Item &second)
{
    Owner inOrder;
    (inOrder.*list).append(first);
    (inOrder.*list).append(second);
    Owner swapped;
    (swapped.*list).append(second);
    (swapped.*list).append(first);
    QVERIFY(!(inOrder == swapped));
    QVERIFY(inOrder != swapped);

    Owner single;
    (single.*list).append(first);
    Owner copy = single;
    QVERIFY(copy == single);
    (copy.*list).append(second);
    QVERIFY(copy != single);
    QCOMPARE((single.*list).size(), 1);
}

} // namespace

Q_DECLARE_METATYPE(Sample)
Q_DECLARE_METATYPE(Merge)

class Test_groups : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // ---- kept in JSON, left out of XML -------------------------------------
    void emptinessSplit_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<bool>("isEmpty");
        QTest::addColumn<bool>("isEmptyXML");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("xml");

        {
            QTest::addRow("Entn_BW default")
                << sampleOf(Entn_BW_1341750065_CType()) << true << true << QByteArray("{}") << QStringLiteral("<w/>");
            Entn_BW_1341750065_CType aliasOnly;
            aliasOnly.E2910161.setAlias(tag("hinweis"));
            QTest::addRow("Entn_BW text with alias only")
                << sampleOf(aliasOnly) << false << true << QByteArray(R"({"E2910161":{"alias":"hinweis"}})")
                << QStringLiteral("<w/>");
            Entn_BW_1341750065_CType printedZero;
            printedZero.E2910151.setDruckNull(true);
            QTest::addRow("Entn_BW zero to be printed")
                << sampleOf(printedZero) << false << false << QByteArray(R"({"E2910151":{"value":"0"}})")
                << wrapped(QStringLiteral("<E2910151>0</E2910151>"));
        }
        {
            Nachverst_1329467995_CType aliasOnly;
            aliasOnly.Entn_BW.E2910141.setAlias(tag("entnahme"));
            QTest::addRow("Nachverst withdrawal line with alias only")
                << sampleOf(aliasOnly) << false << true
                << QByteArray(R"({"Entn_BW":{"E2910141":{"alias":"entnahme"}}})") << QStringLiteral("<w/>");
            Nachverst_1329467995_CType kindWithAlias;
            kindWithAlias.Uebertragung.Art.E2910171.setAlias(tag("art"));
            QTest::addRow("Nachverst transfer kind None with alias")
                << sampleOf(kindWithAlias) << false << true
                << QByteArray(R"({"Uebertragung":{"Art":{"E2910171":{"alias":"art","value":"None"}}}})")
                << QStringLiteral("<w/>");
            // The transferee differs from nothing but its absence: not empty,
            // yet neither saved nor written.
            Nachverst_1329467995_CType defaultTransferee;
            defaultTransferee.Uebertragung.Uebern_Pers.append(Formkern::EXML::Uebern_Pers_m792047270_CType());
            QTest::addRow("Nachverst one default transferee")
                << sampleOf(defaultTransferee) << false << true << QByteArray("{}") << QStringLiteral("<w/>");
        }
        {
            Beg_Betr_1329467995_CType aliasOnly;
            aliasOnly.E2910131.setAlias(tag("zeile-13"));
            QTest::addRow("Beg_Betr last line with alias only")
                << sampleOf(aliasOnly) << false << true << QByteArray(R"({"E2910131":{"alias":"zeile-13"}})")
                << QStringLiteral("<w/>");
        }
        {
            Betr_m656925732_CType numberAlias;
            numberAlias.Betrieb.setAlias(tag("nr"));
            QTest::addRow("Betr number with alias only")
                << sampleOf(numberAlias) << false << true << QByteArray(R"({"Betrieb":{"alias":"nr"}})")
                << QStringLiteral("<w/>");
            Betr_m656925732_CType flagAlias;
            flagAlias.Nachverst.Weit_Ang.Antrag_Nachverst.setAlias(tag("antrag"));
            QTest::addRow("Betr request flag None with alias")
                << sampleOf(flagAlias) << false << true
                << QByteArray(R"({"Nachverst":{"Weit_Ang":{"Antrag_Nachverst":{"alias":"antrag","value":"None"}}}})")
                << QStringLiteral("<w/>");
            Betr_m656925732_CType printedZero;
            printedZero.Betrieb.setDruckNull(true);
            QTest::addRow("Betr number zero to be printed")
                << sampleOf(printedZero) << false << false << QByteArray(R"({"Betrieb":{"value":"0"}})")
                << wrapped(QStringLiteral("<Betrieb>0</Betrieb>"));
        }
        {
            Anl_34a_2106330_CType personAlias;
            personAlias.Person.setAlias(tag("person"));
            QTest::addRow("Anl_34a person None with alias")
                << sampleOf(personAlias) << false << true
                << QByteArray(R"({"Person":{"alias":"person","value":"None"}})") << QStringLiteral("<w/>");
            Anl_34a_2106330_CType defaultBusiness;
            defaultBusiness.Betr.append(Betr_m656925732_CType());
            QTest::addRow("Anl_34a one default business")
                << sampleOf(defaultBusiness) << false << true << QByteArray("{}") << QStringLiteral("<w/>");

            // filled, default, alias only, filled: JSON skips the default
            // business only, XML both inner ones.
            Betr_m656925732_CType first;
            first.Betrieb.setValue(1);
            Betr_m656925732_CType aliasOnly;
            aliasOnly.Betrieb.setAlias(tag("nr"));
            Betr_m656925732_CType last;
            last.Betrieb.setValue(3);
            QTest::addRow("Anl_34a businesses filled, default, alias only, filled")
                << sampleOf(annex(PersonIndex::PersonA, {first, Betr_m656925732_CType(), aliasOnly, last})) << false
                << false
                << QByteArray(R"({"Person":{"value":"PersonA"},"Betr_Array":[)"
                              R"({"Betrieb":{"value":"1"}},{"Betrieb":{"alias":"nr"}},{"Betrieb":{"value":"3"}}]})")
                << wrapped(QStringLiteral(
                       "<Person>1</Person><Betr><Betrieb>1</Betrieb></Betr><Betr><Betrieb>3</Betrieb></Betr>"));
        }
        {
            Vorsatz_2106330_CType procedureAlias;
            procedureAlias.Vorgang.setAlias(tag("vorgang"));
            QTest::addRow("Vorsatz procedure None with alias")
                << sampleOf(procedureAlias) << false << true
                << QByteArray(R"({"Vorgang":{"alias":"vorgang","value":"None"}})") << QStringLiteral("<w/>");
            Vorsatz_2106330_CType idAlias;
            idAlias.IDEhefrau.setAlias(tag("ehefrau"));
            QTest::addRow("Vorsatz identification number with alias only")
                << sampleOf(idAlias) << false << true << QByteArray(R"({"IDEhefrau":{"alias":"ehefrau"}})")
                << QStringLiteral("<w/>");
            Vorsatz_2106330_CType procedure;
            setEnum(procedure.Vorgang, Enum_Vorsatz_Vorgang_CType::Type::Veranlagung);
            QTest::addRow("Vorsatz procedure Veranlagung")
                << sampleOf(procedure) << false << false << QByteArray(R"({"Vorgang":{"value":"Veranlagung"}})")
                << wrapped(QStringLiteral("<Vorgang>01</Vorgang>"));
        }
        {
            E34a_CType personAlias;
            Anl_34a_2106330_CType annexWithAlias;
            annexWithAlias.Person.setAlias(tag("person"));
            personAlias.Anl_34a.append(annexWithAlias);
            QTest::addRow("E34a annex with person None and alias")
                << sampleOf(personAlias) << false << true
                << QByteArray(
                       R"({"E34a":{"Version":2021,"Anl_34a_Array":[{"Person":{"alias":"person","value":"None"}}]}})")
                << wrapped(bareRoot());
            E34a_CType defaultAnnex;
            defaultAnnex.Anl_34a.append(Anl_34a_2106330_CType());
            QTest::addRow("E34a one default annex")
                << sampleOf(defaultAnnex) << false << true << QByteArray(R"({"E34a":{"Version":2021}})")
                << wrapped(bareRoot());
            E34a_CType noteAlias;
            noteAlias.Anl_34a_StB.Erlaeuterungen.setAlias(tag("stb"));
            QTest::addRow("E34a adviser note with alias only")
                << sampleOf(noteAlias) << false << true
                << QByteArray(R"({"E34a":{"Version":2021,"Anl_34a_StB":{"Erlaeuterungen":{"alias":"stb"}}}})")
                << wrapped(bareRoot());
            E34a_CType procedureAlias;
            procedureAlias.Vorsatz.Vorgang.setAlias(tag("vorgang"));
            QTest::addRow("E34a procedure None with alias")
                << sampleOf(procedureAlias) << false << true
                << QByteArray(R"({"E34a":{"Version":2021,"Vorsatz":{"Vorgang":{"alias":"vorgang","value":"None"}}}})")
                << wrapped(bareRoot());
        }
    }

    void emptinessSplit()
    {
        QFETCH(Sample, sample);
        QFETCH(bool, isEmpty);
        QFETCH(bool, isEmptyXML);
        QFETCH(QByteArray, json);
        QFETCH(QString, xml);

        QCOMPARE(sample.isEmpty(), isEmpty);
        QCOMPARE(sample.isEmptyXML(), isEmptyXML);
        QCOMPARE(text(sample.json()), text(parse(json)));
        QCOMPARE(sample.xml(), xml);
    }

    // ---- element order: the schema's, not the filling order -----------------
    void xmlElementOrder_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QString>("xml");

        {
            Entn_BW_1341750065_CType group;
            group.E2910161.setValue(QStringLiteral("Entnahme"));
            group.E2910151.setValue(2);
            group.E2910141.setValue(1);
            QTest::addRow("Entn_BW") << sampleOf(group)
                                     << wrapped(QStringLiteral("<E2910141>1</E2910141><E2910151>2</E2910151>"
                                                               "<E2910161>Entnahme</E2910161>"));
        }
        {
            Beg_Betr_1329467995_CType group;
            group.E2910101.setValue(5);
            group.E2910061.setValue(-7);
            QTest::addRow("Beg_Betr") << sampleOf(group)
                                      << wrapped(QStringLiteral("<E2910061>-7</E2910061><E2910101>5</E2910101>"));
        }
        {
            Nachverst_1329467995_CType group;
            setEnum(group.Weit_Ang.Antrag_Nachverst, Formkern::EXML::Ja1BaseCType::Type::Ja);
            group.Uebertragung.Art.Datum.setValue(QDate(2021, 7, 1));
            group.Entn_BW.E2910161.setValue(QStringLiteral("Entnahme"));
            QTest::addRow("Nachverst") << sampleOf(group)
                                       << wrapped(QStringLiteral(
                                              "<Entn_BW><E2910161>Entnahme</E2910161></Entn_BW>"
                                              "<Uebertragung><Art><Datum>01.07.2021</Datum></Art></Uebertragung>"
                                              "<Weit_Ang><Antrag_Nachverst>1</Antrag_Nachverst></Weit_Ang>"));
        }
        {
            Betr_m656925732_CType group;
            group.Uebernahme.Betrag_Verbleibend.setValue(9);
            group.Nachverst.Entn_BW.E2910141.setValue(8);
            group.Beg_Betr.E2910131.setValue(7);
            group.Festgest_Nachverst.Betrag.setValue(6);
            group.Betriebsbez.Bezeichnung.setValue(QStringLiteral("Obstbau"));
            setEnum(group.Ek_Art.E2910041,
                Formkern::EXML::Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Type::SelbstaendigeArbeit);
            group.E2910002.setValue(QStringLiteral("Zeile 2"));
            group.E2910001.setValue(QStringLiteral("Zeile 1"));
            group.Betrieb.setValue(4, tag("nr"), false);
            QTest::addRow("Betr") << sampleOf(group)
                                  << wrapped(QStringLiteral(
                                         "<Betrieb alias=\"nr\">4</Betrieb><E2910001>Zeile 1</E2910001>"
                                         "<E2910002>Zeile 2</E2910002><Ek_Art><E2910041>3</E2910041></Ek_Art>"
                                         "<Betriebsbez><Bezeichnung>Obstbau</Bezeichnung></Betriebsbez>"
                                         "<Festgest_Nachverst><Betrag>6</Betrag></Festgest_Nachverst>"
                                         "<Beg_Betr><E2910131>7</E2910131></Beg_Betr>"
                                         "<Nachverst><Entn_BW><E2910141>8</E2910141></Entn_BW></Nachverst>"
                                         "<Uebernahme><Betrag_Verbleibend>9</Betrag_Verbleibend></Uebernahme>"));
        }
        {
            Anl_34a_2106330_CType group;
            Betr_m656925732_CType first;
            first.Betrieb.setValue(1);
            Betr_m656925732_CType second;
            second.Betrieb.setValue(2);
            group.Betr.append(first);
            group.Betr.append(second);
            setEnum(group.Person, PersonIndex::PersonB);
            QTest::addRow("Anl_34a") << sampleOf(group)
                                     << wrapped(QStringLiteral("<Person>2</Person><Betr><Betrieb>1</Betrieb></Betr>"
                                                               "<Betr><Betrieb>2</Betrieb></Betr>"));
        }
        {
            Vorsatz_2106330_CType group;
            setEnum(group.Rueckuebermittlung.Bescheid, Formkern::EXML::JaNein12BaseCType::Type::Nein);
            group.OrdNrArt.setValue(QStringLiteral("S"));
            group.TeleNummer.setValue(QStringLiteral("030"));
            group.Copyright.setValue(QStringLiteral("Formkern"));
            group.AbsOrt.setValue(QStringLiteral("Dresden"));
            group.AbsPlz.setValue(1067);
            group.AbsStr.setValue(QStringLiteral("Hauptstr. 1"));
            group.AbsName.setValue(QStringLiteral("Mustermann"));
            group.Zeitraum.setValue(2021);
            group.IDEhefrau.setValue(Q_UINT64_C(86095742719));
            group.ID.setValue(Q_UINT64_C(4452397687));
            group.Ordnungsbegriff.setValue(QStringLiteral("3201012345678"));
            group.StNr.setValue(QStringLiteral("201/123/45678"));
            setEnum(group.Vorgang, Enum_Vorsatz_Vorgang_CType::Type::Veranlagung);
            group.Unterfallart.setValue(5);
            QTest::addRow("Vorsatz") << sampleOf(group)
                                     << wrapped(QStringLiteral(
                                            "<Unterfallart>05</Unterfallart><Vorgang>01</Vorgang>"
                                            "<StNr>201/123/45678</StNr><Ordnungsbegriff>3201012345678</Ordnungsbegriff>"
                                            "<ID>04452397687</ID><IDEhefrau>86095742719</IDEhefrau>"
                                            "<Zeitraum>2021</Zeitraum><AbsName>Mustermann</AbsName>"
                                            "<AbsStr>Hauptstr. 1</AbsStr><AbsPlz>01067</AbsPlz><AbsOrt>Dresden</AbsOrt>"
                                            "<Copyright>Formkern</Copyright><TeleNummer>030</TeleNummer>"
                                            "<OrdNrArt>S</OrdNrArt><Rueckuebermittlung><Bescheid>2</Bescheid>"
                                            "</Rueckuebermittlung>"));
        }
        {
            E34a_CType form;
            setEnum(form.Vorsatz.Vorgang, Enum_Vorsatz_Vorgang_CType::Type::Veranlagung);
            form.Anl_34a_StB.Erlaeuterungen.setValue(QStringLiteral("Hinweis"));
            form.Anl_34a.append(annex(PersonIndex::PersonA, {}));
            form.Anl_34a.append(annex(PersonIndex::PersonB, {}));
            QTest::addRow("E34a")
                << sampleOf(form)
                << wrapped(QString::fromLatin1(rootStart)
                       + QStringLiteral(">"
                                        "<Anl_34a><Person>1</Person></Anl_34a><Anl_34a><Person>2</Person></Anl_34a>"
                                        "<Anl_34a_StB><Erlaeuterungen>Hinweis</Erlaeuterungen></Anl_34a_StB>"
                                        "<Vorsatz><Vorgang>01</Vorgang></Vorsatz></E34a>"));
        }
    }

    void xmlElementOrder()
    {
        QFETCH(Sample, sample);
        QFETCH(QString, xml);
        QCOMPARE(sample.xml(), xml);
    }

    // ---- the root element -------------------------------------------------
    void emptyFormWritesBareRoot()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        E34a_CType().writeXML(writer);
        QCOMPARE(QString::fromUtf8(bytes), bareRoot());
    }

    void defaultFormSavesOnlyVersion()
    {
        QCOMPARE(text(jsonOf(E34a_CType(), false)), QByteArray(R"({"E34a":{"Version":2021}})"));

        // The host's own keys stay, an old "E34a" is replaced.
        QJsonObject obj{{QStringLiteral("Host"), QStringLiteral("bleibt")}, {QStringLiteral("E34a"), 7}};
        E34a_CType().writeJSON(obj, false);
        QCOMPARE(obj, parse(R"({"Host":"bleibt","E34a":{"Version":2021}})"));
        QVERIFY(obj.value(QStringLiteral("E34a")).toObject().value(QStringLiteral("Version")).isDouble());
    }

    // ---- withEmpty: the complete structure ------------------------------
    void withEmptyCompletesDefaultForm()
    {
        E34a_CType form;
        const E34a_CType before = form;

        const QJsonObject obj = jsonOf(form, true);
        QCOMPARE(obj.keys(), QStringList{QStringLiteral("E34a")});
        const QJsonObject root = obj.value(QStringLiteral("E34a")).toObject();
        QCOMPARE(root.value(QStringLiteral("Version")), QJsonValue(2021));

        // Every group object holds the keys of every field the walk names,
        // and nothing else: the structure is complete, whatever the tables
        // hold. Each list holds one entry, the persons list too.
        const QMap<QString, Formkern::Test::WalkedGroup> groups = Formkern::Test::walkedGroups();
        QHash<QString, QJsonObject> objects{{QStringLiteral("E34a"), root}};
        for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
            QVERIFY2(objects.contains(it.key()), qPrintable(it.key()));
            const QJsonObject group = objects.value(it.key());
            QStringList expected = it->keys;
            if (it.key() == QLatin1String("E34a"))
                expected.append(QStringLiteral("Version"));
            expected.sort();
            QCOMPARE(group.keys(), expected);
            for (int i = 0; i < it->elements.size(); ++i) {
                const QString path = it.key() + QLatin1Char('/') + it->elements.at(i);
                if (!groups.contains(path))
                    continue;
                const QJsonValue value = group.value(it->keys.at(i));
                if (value.isArray()) {
                    QCOMPARE(value.toArray().size(), 1);
                    objects.insert(path, value.toArray().at(0).toObject());
                } else {
                    objects.insert(path, value.toObject());
                }
            }
        }
        // A few keys spelled out: the list suffix, and leaves of each kind.
        QVERIFY(root.contains(QStringLiteral("Anl_34a_Array")));
        QVERIFY(objects.value(QStringLiteral("E34a/Anl_34a/Betr/Nachverst/Uebertragung"))
                    .contains(QStringLiteral("Uebern_Pers_Array")));
        QCOMPARE(objects.value(QStringLiteral("E34a/Anl_34a")).value(QStringLiteral("Person")).toObject(),
            parse(R"({"alias":"","value":"None"})"));
        QCOMPARE(objects.value(QStringLiteral("E34a/Anl_34a/Betr")).value(QStringLiteral("Betrieb")).toObject(),
            parse(R"({"alias":"","value":"0"})"));
        QCOMPARE(objects.value(QStringLiteral("E34a/Vorsatz")).value(QStringLiteral("Vorgang")).toObject(),
            parse(R"({"alias":"","value":"None"})"));

        // The form keeps the annex and business it wrote; the transferee list
        // of the shared transfer group stays empty.
        Anl_34a_2106330_CType completedAnnex;
        completedAnnex.Betr.append(Betr_m656925732_CType());
        QCOMPARE(form.Anl_34a.size(), 1);
        QVERIFY(form.Anl_34a.at(0) == completedAnnex);
        QVERIFY(form.Anl_34a.at(0).Betr.at(0).Nachverst.Uebertragung.Uebern_Pers.isEmpty());
        QVERIFY(!form.isEmpty());
        QVERIFY(form.isEmptyXML());

        // The copy taken before is untouched.
        QVERIFY(before.isEmpty());
        QCOMPARE(before.Anl_34a.size(), 0);
        QVERIFY(before != form);

        // A second complete save adds nothing more; a plain save now keeps the
        // annex that is no longer default, as an empty object.
        QCOMPARE(jsonOf(form, true), obj);
        QCOMPARE(form.Anl_34a.size(), 1);
        QCOMPARE(form.Anl_34a.at(0).Betr.size(), 1);
        QCOMPARE(text(jsonOf(form, false)), QByteArray(R"({"E34a":{"Anl_34a_Array":[{}],"Version":2021}})"));
    }

    void withEmptyCompletesOnlyEmptyLists()
    {
        E34a_CType form;
        form.Anl_34a.append(annex(PersonIndex::PersonA, {}));
        form.Anl_34a.append(annex(PersonIndex::PersonB, {business(1, "Obstbau"), business(2, "Tischlerei")}));

        const QJsonArray annexes = jsonOf(form, true)
                                       .value(QStringLiteral("E34a"))
                                       .toObject()
                                       .value(QStringLiteral("Anl_34a_Array"))
                                       .toArray();
        QCOMPARE(annexes.size(), 2);
        QCOMPARE(annexes.at(0).toObject().value(QStringLiteral("Betr_Array")).toArray().size(), 1);
        QCOMPARE(annexes.at(1).toObject().value(QStringLiteral("Betr_Array")).toArray().size(), 2);

        QCOMPARE(form.Anl_34a.size(), 2);
        QCOMPARE(form.Anl_34a.at(0).Betr.size(), 1);
        QVERIFY(form.Anl_34a.at(0).Betr.at(0) == Betr_m656925732_CType());
        QCOMPARE(form.Anl_34a.at(1).Betr.size(), 2);
    }

    // ---- restoring merges; lists are replaced -----------------------------
    void readJsonMerges_data()
    {
        QTest::addColumn<Merge>("merge");

        using Entn = Entn_BW_1341750065_CType;
        QTest::addRow("Entn_BW text line only") << mergeOf<Entn>(withdrawal(), R"({"E2910161":{"value":"neu"}})",
            [](Entn &g) { g.E2910161.setValue(QStringLiteral("neu")); });
        QTest::addRow("Entn_BW empty object") << mergeOf<Entn>(withdrawal(), "{}", unchanged<Entn>);
        QTest::addRow("Entn_BW unknown and miscased keys")
            << mergeOf<Entn>(withdrawal(), R"({"E2910999":{"value":"1"},"e2910141":{"value":"5"}})", unchanged<Entn>);
        QTest::addRow("Entn_BW leaf keys holding number, string, null")
            << mergeOf<Entn>(withdrawal(), R"({"E2910141":5,"E2910161":"neu","E2910151":null})", unchanged<Entn>);
        QTest::addRow("Entn_BW leaf key holding an array of a leaf object")
            << mergeOf<Entn>(withdrawal(), R"({"E2910141":[{"value":"9"}]})", unchanged<Entn>);

        using Nach = Nachverst_1329467995_CType;
        QTest::addRow("Nachverst further details only")
            << mergeOf<Nach>(subsequentTaxation(), R"({"Weit_Ang":{"Betrag_Stundung":{"value":"50"}}})",
                   [](Nach &g) { g.Weit_Ang.Betrag_Stundung.setValue(50); });
        QTest::addRow("Nachverst group key holding an array")
            << mergeOf<Nach>(subsequentTaxation(), R"({"Entn_BW":[{"E2910141":{"value":"1"}}]})", unchanged<Nach>);
        QTest::addRow("Nachverst group keys holding string and number")
            << mergeOf<Nach>(subsequentTaxation(), R"({"Uebertragung":"x","Weit_Ang":3})", unchanged<Nach>);
        QTest::addRow("Nachverst transferees replaced, kind kept") << mergeOf<Nach>(
            subsequentTaxation(), R"({"Uebertragung":{"Uebern_Pers_Array":[{"Name":{"value":"Neu"}}]}})", [](Nach &g) {
                g.Uebertragung.Uebern_Pers.clear();
                Formkern::EXML::Uebern_Pers_m792047270_CType person;
                person.Name.setValue(QStringLiteral("Neu"));
                g.Uebertragung.Uebern_Pers.append(person);
            });
        QTest::addRow("Nachverst transferees holding a number") << mergeOf<Nach>(subsequentTaxation(),
            R"({"Uebertragung":{"Uebern_Pers_Array":7}})", [](Nach &g) { g.Uebertragung.Uebern_Pers.clear(); });

        using Betr = Betr_m656925732_CType;
        QTest::addRow("Betr one withdrawal line only")
            << mergeOf<Betr>(business(1, "Obstbau"), R"({"Nachverst":{"Entn_BW":{"E2910151":{"value":"5"}}}})",
                   [](Betr &g) { g.Nachverst.Entn_BW.E2910151.setValue(5); });
        QTest::addRow("Betr number holding a number")
            << mergeOf<Betr>(business(1, "Obstbau"), R"({"Betrieb":7})", unchanged<Betr>);
        QTest::addRow("Betr favoured profit holding null")
            << mergeOf<Betr>(business(1, "Obstbau"), R"({"Beg_Betr":null})", unchanged<Betr>);

        using Anl = Anl_34a_2106330_CType;
        const Anl twoBusinesses = annex(PersonIndex::PersonA, {business(1, "Obstbau"), business(2, "Tischlerei")});
        QTest::addRow("Anl_34a businesses replaced, person kept")
            << mergeOf<Anl>(twoBusinesses, R"({"Betr_Array":[{"Betrieb":{"value":"9"}}]})", [](Anl &g) {
                   Betr replacement;
                   replacement.Betrieb.setValue(9);
                   g.Betr.clear();
                   g.Betr.append(replacement);
               });
        QTest::addRow("Anl_34a person only, businesses kept") << mergeOf<Anl>(twoBusinesses,
            R"({"Person":{"value":"PersonB"}})", [](Anl &g) { setEnum(g.Person, PersonIndex::PersonB); });
        // An enumeration always takes its value from the object it is given.
        QTest::addRow("Anl_34a person holding a string") << mergeOf<Anl>(
            twoBusinesses, R"({"Person":"PersonB"})", [](Anl &g) { setEnum(g.Person, PersonIndex::None); });
        for (const char *value : {"5", "\"Betr\"", "{\"Betrieb\":{\"value\":\"1\"}}", "null", "[]"}) {
            const QByteArray input = "{\"Betr_Array\":" + QByteArray(value) + '}';
            QTest::addRow("Anl_34a businesses holding %s", value)
                << mergeOf<Anl>(twoBusinesses, input.constData(), [](Anl &g) { g.Betr.clear(); });
        }
        QTest::addRow("Anl_34a business entries that are not objects")
            << mergeOf<Anl>(twoBusinesses, R"({"Betr_Array":[1,null,[],"x",{"Betrieb":{"value":"4"}}]})", [](Anl &g) {
                   g.Betr.clear();
                   for (int i = 0; i < 4; ++i)
                       g.Betr.append(Betr());
                   Betr numbered;
                   numbered.Betrieb.setValue(4);
                   g.Betr.append(numbered);
               });

        using Vor = Vorsatz_2106330_CType;
        QTest::addRow("Vorsatz place only") << mergeOf<Vor>(header(), R"({"AbsOrt":{"value":"Leipzig"}})",
            [](Vor &g) { g.AbsOrt.setValue(QStringLiteral("Leipzig")); });
        QTest::addRow("Vorsatz procedure holding an empty object") << mergeOf<Vor>(
            header(), R"({"Vorgang":{}})", [](Vor &g) { setEnum(g.Vorgang, Enum_Vorsatz_Vorgang_CType::Type::None); });
        QTest::addRow("Vorsatz procedure holding a number") << mergeOf<Vor>(
            header(), R"({"Vorgang":1})", [](Vor &g) { setEnum(g.Vorgang, Enum_Vorsatz_Vorgang_CType::Type::None); });
        QTest::addRow("Vorsatz identification number holding a string")
            << mergeOf<Vor>(header(), R"({"ID":"04452397687"})", unchanged<Vor>);

        using Form = E34a_CType;
        QTest::addRow("E34a version only")
            << mergeOf<Form>(filledForm(), R"({"E34a":{"Version":2021}})", unchanged<Form>);
        QTest::addRow("E34a annexes replaced, rest kept") << mergeOf<Form>(
            filledForm(), R"({"E34a":{"Version":2021,"Anl_34a_Array":[{"Person":{"value":"PersonB"}}]}})", [](Form &f) {
                f.Anl_34a.clear();
                f.Anl_34a.append(annex(PersonIndex::PersonB, {}));
            });
        QTest::addRow("E34a header only, annexes kept")
            << mergeOf<Form>(filledForm(), R"({"E34a":{"Version":2021,"Vorsatz":{"AbsOrt":{"value":"Leipzig"}}}})",
                   [](Form &f) { f.Vorsatz.AbsOrt.setValue(QStringLiteral("Leipzig")); });
        QTest::addRow("E34a annexes holding an object") << mergeOf<Form>(filledForm(),
            R"({"E34a":{"Version":2021,"Anl_34a_Array":{"Person":{"value":"PersonB"}}}})",
            [](Form &f) { f.Anl_34a.clear(); });
        QTest::addRow("E34a annex entries that are not objects") << mergeOf<Form>(filledForm(),
            R"({"E34a":{"Version":2021,"Anl_34a_Array":[5,{"Person":{"value":"PersonB"}}]}})", [](Form &f) {
                f.Anl_34a.clear();
                f.Anl_34a.append(Anl());
                f.Anl_34a.append(annex(PersonIndex::PersonB, {}));
            });
        QTest::addRow("E34a header and note holding array and string") << mergeOf<Form>(
            filledForm(), R"({"E34a":{"Version":2021,"Vorsatz":[],"Anl_34a_StB":"x"}})", unchanged<Form>);
        QTest::addRow("E34a form key holding an array")
            << mergeOf<Form>(filledForm(), R"({"E34a":[{"Version":2021,"Anl_34a_Array":[]}]})", unchanged<Form>);
        QTest::addRow("E34a unknown keys at both levels") << mergeOf<Form>(
            filledForm(), R"({"E33":{"Version":2021},"E34a":{"Version":2021,"Anlage":[]}})", unchanged<Form>);
    }

    void readJsonMerges()
    {
        QFETCH(Merge, merge);
        QCOMPARE(merge.actual(), merge.expected());
        QVERIFY(merge.equal());
    }

    // ---- a saved return of another version is not this form -----------------
    void otherVersionsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addRow("2020") << QByteArray(R"("Version":2020,)");
        QTest::addRow("2021 as text") << QByteArray(R"("Version":"2021",)");
        QTest::addRow("2021.5") << QByteArray(R"("Version":2021.5,)");
        QTest::addRow("null") << QByteArray(R"("Version":null,)");
        QTest::addRow("missing") << QByteArray();
    }

    void otherVersionsAreIgnored()
    {
        QFETCH(QByteArray, version);
        const QByteArray input = "{\"E34a\":{" + version
            + R"("Anl_34a_Array":[{"Person":{"value":"PersonB"}}],"Vorsatz":{"AbsOrt":{"value":"Leipzig"}}}})";
        const QJsonObject obj = parse(input.constData());
        QVERIFY(obj.value(QStringLiteral("E34a")).isObject());

        E34a_CType blank;
        blank.readJSON(obj);
        QVERIFY(blank.isEmpty());

        const E34a_CType fixture = filledForm();
        E34a_CType filled = fixture;
        filled.readJSON(obj);
        QVERIFY(filled == fixture);
    }

    // ---- the limits of the lists --------------------------------------------
    void listLimitsThroughReadJson_data()
    {
        QTest::addColumn<bool>("businesses");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("warnings");

        QTest::addRow("999 businesses") << true << 999 << 999 << 0;
        QTest::addRow("1000 businesses") << true << 1000 << 999 << 1;
        QTest::addRow("1001 businesses") << true << 1001 << 999 << 2;
        QTest::addRow("2 annexes") << false << 2 << 2 << 0;
        QTest::addRow("3 annexes") << false << 3 << 2 << 1;
        QTest::addRow("4 annexes") << false << 4 << 2 << 2;
    }

    void listLimitsThroughReadJson()
    {
        QFETCH(bool, businesses);
        QFETCH(int, entries);
        QFETCH(int, kept);
        QFETCH(int, warnings);

        // Entry i carries its number i + 1 as text, so that the kept ones can
        // be told apart.
        QJsonArray list;
        for (int i = 1; i <= entries; ++i) {
            const QJsonObject label{{QStringLiteral("value"), QStringLiteral("Nr. %1").arg(i)}};
            list.append(businesses ? QJsonObject{{QStringLiteral("E2910001"), label}}
                                   : QJsonObject{{QStringLiteral("Person"),
                                       QJsonObject{{QStringLiteral("alias"), QStringLiteral("Nr. %1").arg(i)},
                                           {QStringLiteral("value"), QStringLiteral("PersonA")}}}});
        }
        QJsonArray annexes;
        if (businesses)
            annexes.append(QJsonObject{{QStringLiteral("Betr_Array"), list}});
        else
            annexes = list;
        const QJsonObject obj{{QStringLiteral("E34a"),
            QJsonObject{{QStringLiteral("Version"), 2021}, {QStringLiteral("Anl_34a_Array"), annexes}}}};

        const QString warning
            = businesses ? limitWarning("Betr_m656925732_CType", 999) : limitWarning("Anl_34a_2106330_CType", 2);
        for (int i = 0; i < warnings; ++i)
            Formkern::Test::expectWarning(warning);

        E34a_CType form;
        form.readJSON(obj);

        const QString lastKept = QStringLiteral("Nr. %1").arg(kept);
        if (businesses) {
            QCOMPARE(form.Anl_34a.size(), 1);
            const auto &read = form.Anl_34a.at(0).Betr;
            QCOMPARE(read.size(), kept);
            QCOMPARE(read.at(0).E2910001.getValue(), QStringLiteral("Nr. 1"));
            QCOMPARE(read.at(kept - 1).E2910001.getValue(), lastKept);
        } else {
            QCOMPARE(form.Anl_34a.size(), kept);
            QCOMPARE(form.Anl_34a.at(0).Person.getAlias().toString(), QStringLiteral("Nr. 1"));
            QCOMPARE(form.Anl_34a.at(kept - 1).Person.getAlias().toString(), lastKept);
        }
    }

    // ---- clear and equality -------------------------------------------
    void clearGivesDefault_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addRow("Entn_BW") << sampleOf(withdrawal());
        QTest::addRow("Nachverst") << sampleOf(subsequentTaxation());
        QTest::addRow("Beg_Betr") << sampleOf(favouredProfit());
        QTest::addRow("Betr") << sampleOf(business(1, "Obstbau"));
        QTest::addRow("Anl_34a") << sampleOf(annex(PersonIndex::PersonA, {business(1, "Obstbau")}));
        QTest::addRow("Vorsatz") << sampleOf(header());
        QTest::addRow("E34a") << sampleOf(filledForm());
    }

    void clearGivesDefault()
    {
        QFETCH(Sample, sample);
        QVERIFY(!sample.isEmpty());
        QVERIFY(sample.clearsToDefault());
    }

    void listOrderMattersForEquality()
    {
        verifyListOrderMatters(&E34a_CType::Anl_34a, annex(PersonIndex::PersonA, {}), annex(PersonIndex::PersonB, {}));
        if (QTest::currentTestFailed())
            return;
        verifyListOrderMatters(&Anl_34a_2106330_CType::Betr, business(1, "Obstbau"), business(2, "Tischlerei"));
        if (QTest::currentTestFailed())
            return;
        verifyListOrderMatters(&Formkern::EXML::Uebertragung_1341750065_CType::Uebern_Pers,
            transferee("Max Mustermann", Q_UINT64_C(12345678903)),
            transferee("Moritz Mustermann", Q_UINT64_C(2345678901)));
    }

    // A business is compared down to the last leaf of its withdrawal group.
    void businessComparesNestedLines()
    {
        Betr_m656925732_CType changed = business(1, "Obstbau");
        changed.Nachverst.Entn_BW.E2910151.setAlias(tag("zeile"));
        QVERIFY(changed != business(1, "Obstbau"));

        Betr_m656925732_CType onlyLine;
        onlyLine.Nachverst.Entn_BW.E2910151.setValue(1);
        QVERIFY(!onlyLine.isEmpty());
        QVERIFY(onlyLine != Betr_m656925732_CType());
    }

    // Only the object being saved gains the default elements of a complete
    // save: not a copy taken before, nor a host's list that was assigned in,
    // though both still share storage with it.
    void completeSaveLeavesCopiesAlone()
    {
        E34a_CType form;
        form.Anl_34a.append(Anl_34a_2106330_CType());
        const E34a_CType copy(form);
        Formkern::SafeArray<Anl_34a_2106330_CType, E34a_CType::Anl_34a_maxIndex> hostList;
        hostList.append(Anl_34a_2106330_CType());
        E34a_CType assigned;
        assigned.Anl_34a = hostList;

        Formkern::Test::jsonOf(form, true);
        Formkern::Test::jsonOf(assigned, true);

        QCOMPARE(form.Anl_34a.at(0).Betr.size(), 1);
        QCOMPARE(assigned.Anl_34a.at(0).Betr.size(), 1);
        QCOMPARE(copy.Anl_34a.at(0).Betr.size(), 0);
        QCOMPARE(hostList.at(0).Betr.size(), 0);
        QVERIFY(copy != form);
    }

    // Every table points each entry at the member declared in its place, so
    // that fields of one type cannot trade places (the compile-time check of
    // a table compares only the size and alignment its types give): the
    // root's, and that of every group the walk of a complete return enters.
    void tablesFollowDeclarationOrder()
    {
        QVERIFY(Formkern::Detail::tableFollowsDeclarationOrder<E34a_CType>());
        LayoutCheck check;
        Formkern::Detail::walkContent(Formkern::Test::completeForm(), check);
        QVERIFY2(check.wrong.isEmpty(), qPrintable(check.wrong.join(QStringLiteral(", "))));
        QCOMPARE(check.entered.size(), Formkern::Test::walkedGroups().size() - 1);
    }
};

FORMKERN_TEST_MAIN(Test_groups)
#include "tst_groups.moc"
