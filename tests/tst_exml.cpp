// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared schema types of Formkern::EXML: the value semantics that every
// one of them has (one table, run through the same checks), their limit
// constants, and what each leaf layout and the person list decide.

#include "testsupport.h"

#include <core/private/leaf_p.h>

#include <limits>

#include <e34a/v2021/check.h>
#include <exml/date_types.h>
#include <exml/enum_types.h>
#include <exml/group_types.h>
#include <exml/idnr_types.h>
#include <exml/integer_types.h>
#include <exml/text_types.h>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <type_traits>

using namespace Formkern::EXML;
using Formkern::Test::expectWarning;
using Formkern::Test::jsonOf;
using Formkern::Test::xmlOf;

namespace {

// ---- one table for all 36 types ------------------------------------------

// A value of one of the shared types behind a type-erased handle, so that the
// checks below are written once and run for every type.
class Value
{
public:
    virtual ~Value() = default;
    virtual std::unique_ptr<Value> copy() const = 0; // copy constructor
    virtual bool assign(const Value &other) = 0; // operator=; whether it returned this object
    virtual void assignItself() = 0;
    virtual bool equals(const Value &other) const = 0; // operator==
    virtual bool differs(const Value &other) const = 0; // operator!=
    virtual void clear() = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isEmptyXML() const = 0;
    virtual QJsonObject json(bool withEmpty) const = 0;
    virtual void readJSON(const QJsonObject &obj) = 0;
    virtual QString xml() const = 0;
};

template <class T>
class ValueOf : public Value
{
public:
    ValueOf() = default;
    explicit ValueOf(const T &other)
        : value(other)
    {
    }

    static T &of(Value &v) { return static_cast<ValueOf &>(v).value; }
    static const T &of(const Value &v) { return static_cast<const ValueOf &>(v).value; }

    std::unique_ptr<Value> copy() const override { return std::make_unique<ValueOf>(value); }
    bool assign(const Value &other) override { return &(value = of(other)) == &value; }
    void assignItself() override
    {
        const T &same = value;
        value = same;
    }
    bool equals(const Value &other) const override { return value == of(other); }
    bool differs(const Value &other) const override { return value != of(other); }
    void clear() override { value.clear(); }
    bool isEmpty() const override { return value.isEmpty(); }
    bool isEmptyXML() const override { return value.isEmptyXML(); }
    QJsonObject json(bool withEmpty) const override { return jsonOf(value, withEmpty); }
    void readJSON(const QJsonObject &obj) override { value.readJSON(obj); }
    QString xml() const override { return xmlOf(value); }

    T value;
};

// One row of the table: how to make the values of one type that the checks
// work on.
struct TypeFixture
{
    std::function<std::unique_ptr<Value>()> makeDefault;
    // One field set, with an alias on it.
    std::function<std::unique_ptr<Value>()> makeFilled;
    // Only an alias set: kept in JSON, nothing to print.
    std::function<std::unique_ptr<Value>()> makeAliasOnly;
    // Turns a filled value into a different one.
    std::function<void(Value &)> change;
    // What the filled value writes inside the element its parent opened.
    QString filledXml;
};

} // namespace

Q_DECLARE_METATYPE(TypeFixture)

namespace {

// The alias a host attaches to a field (its own field id).
QVariant hostAlias() { return QVariant(QStringLiteral("Feld-7")); }

// The content of a leaf element holding `text` with the host's alias.
QString leafXml(const QString &text) { return QStringLiteral("<w alias=\"Feld-7\">%1</w>").arg(text); }

// The content of a group that writes one leaf `element` with the host's alias.
QString groupXml(const QString &element, const QString &text)
{
    return QStringLiteral("<w><%1 alias=\"Feld-7\">%2</%1></w>").arg(element, text);
}

template <class T, class Fill, class AliasOnly, class Change>
void addType(const char *name, Fill fill, AliasOnly aliasOnly, Change change, const QString &filledXml)
{
    const auto make = [](auto set) {
        return [set] {
            auto value = std::make_unique<ValueOf<T>>();
            set(value->value);
            return std::unique_ptr<Value>(std::move(value));
        };
    };
    TypeFixture fixture;
    fixture.makeDefault = make([](T &) {});
    fixture.makeFilled = make(fill);
    fixture.makeAliasOnly = make(aliasOnly);
    fixture.change = [change](Value &v) { change(ValueOf<T>::of(v)); };
    fixture.filledXml = filledXml;
    QTest::addRow("%s", name) << fixture;
}

template <class T>
void addText(const char *name, const QString &text)
{
    addType<T>(
        name, [text](T &v) { v.setValue(text, hostAlias()); }, [](T &v) { v.setAlias(hostAlias()); },
        [](T &v) { v.setValue(v.getValue() + QStringLiteral("-neu")); }, leafXml(text));
}

template <class T>
void addInteger(const char *name, int number, bool druckNull, const QString &text)
{
    addType<T>(
        name, [number, druckNull](T &v) { v.setValue(number, hostAlias(), druckNull); },
        [](T &v) { v.setAlias(hostAlias()); }, [](T &v) { v.setValue(v.getValue() + 1); }, leafXml(text));
}

template <class T>
void addEnum(const char *name, typename T::Type value, typename T::Type other, const QString &code)
{
    using Enum = Formkern::EnumType<typename T::Type>;
    addType<T>(
        name, [value](T &v) { v.setValue(Enum(value), hostAlias()); }, [](T &v) { v.setAlias(hostAlias()); },
        [other](T &v) { v.setValue(Enum(other)); }, leafXml(code));
}

// A person who takes over a business.
Uebern_Pers_m792047270_CType person(const QString &name, quint64 idNr)
{
    Uebern_Pers_m792047270_CType p;
    p.Name.setValue(name);
    p.IdNr.setValue(idNr);
    return p;
}

void typeTable()
{
    QTest::addColumn<TypeFixture>("type");

    addText<String_MinL1_MaxL10_CType>("String_MinL1_MaxL10_CType", QStringLiteral("Bescheid"));
    addText<String_MinL1_MaxL29_CType>("String_MinL1_MaxL29_CType", QStringLiteral("Max"));
    addText<String_MinL1_MaxL30_CType>("String_MinL1_MaxL30_CType", QStringLiteral("Mustermann"));
    addText<String_MinL1_MaxL33_CType>("String_MinL1_MaxL33_CType", QStringLiteral("Bäckerei Müller"));
    addText<String_MinL1_MaxL45_CType>("String_MinL1_MaxL45_CType", QStringLiteral("Hauptstraße"));
    addText<String_MinL1_MaxL50_CType>("String_MinL1_MaxL50_CType", QStringLiteral("Köln"));
    addText<String_MinL1_MaxL999_CType>("String_MinL1_MaxL999_CType", QStringLiteral("Gewinn geschätzt"));
    addText<String_MinL1_MaxL2997_CType>("String_MinL1_MaxL2997_CType", QStringLiteral("3f9a-77c1"));
    addText<String_MinL13_MaxL13_CType>("String_MinL13_MaxL13_CType", QStringLiteral("5133081508159"));
    addText<String_MinL1_MaxL1_Muster83686_CType>("String_MinL1_MaxL1_Muster83686_CType", QStringLiteral("J"));
    // Leading zeros are part of a text.
    addText<String_MinL3_MaxL3_Muster1991846654_CType>(
        "String_MinL3_MaxL3_Muster1991846654_CType", QStringLiteral("007"));
    addText<EMail_MinL1_MaxL290_CType>("EMail_MinL1_MaxL290_CType", QStringLiteral("max@example.org"));
    addText<SteuernummerBaseCType>("SteuernummerBaseCType", QStringLiteral("21/815/08150"));

    addInteger<String_MinL2_MaxL2_Muster1570_CType>(
        "String_MinL2_MaxL2_Muster1570_CType", 5, false, QStringLiteral("05"));
    addInteger<String_MinL4_MaxL4_Musterm1643987249_CType>(
        "String_MinL4_MaxL4_Musterm1643987249_CType", 2021, false, QStringLiteral("2021"));
    addInteger<String_MinL5_MaxL5_Muster676297287_CType>(
        "String_MinL5_MaxL5_Muster676297287_CType", 1067, false, QStringLiteral("01067"));
    addInteger<GanzzahlPosOhneFuehrNull_MaxVK12_CType>(
        "GanzzahlPosOhneFuehrNull_MaxVK12_CType", 125000, false, QStringLiteral("125000"));
    // A zero to be printed.
    addInteger<GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType>(
        "GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType", 0, true, QStringLiteral("0"));
    addInteger<GanzzahlOhneFuehrNull_MaxVK12_CType>(
        "GanzzahlOhneFuehrNull_MaxVK12_CType", -4711, false, QStringLiteral("-4711"));

    addEnum<Enum_INDEXFELD_PERSON_AB_1_BaseCType>("Enum_INDEXFELD_PERSON_AB_1_BaseCType",
        Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type::PersonB, Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type::PersonA,
        QStringLiteral("2"));
    addEnum<Enum_Anl_34a_Betr_Ek_Art_E2910041_CType>("Enum_Anl_34a_Betr_Ek_Art_E2910041_CType",
        Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Type::SelbstaendigeArbeit,
        Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Type::Gewerbebetrieb, QStringLiteral("3"));
    addEnum<Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType>(
        "Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType",
        Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType::Type::Einbringung,
        Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType::Type::UnentgeltlicheUebertragung,
        QStringLiteral("2"));
    // Ja is the only value; changing it can only take it back to None.
    addEnum<Ja1BaseCType>("Ja1BaseCType", Ja1BaseCType::Type::Ja, Ja1BaseCType::Type::None, QStringLiteral("1"));
    addEnum<JaNein12BaseCType>(
        "JaNein12BaseCType", JaNein12BaseCType::Type::Nein, JaNein12BaseCType::Type::Ja, QStringLiteral("2"));

    // The form's own two leaves follow the same rules.
    addInteger<Formkern::EXML::E34A::V2021::GanzzahlPos_MaxW999_Muster1432007987_CType>(
        "GanzzahlPos_MaxW999_Muster1432007987_CType", 12, false, QStringLiteral("12"));
    using Vorgang = Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType;
    addEnum<Vorgang>(
        "Enum_Vorsatz_Vorgang_CType", Vorgang::Type::Veranlagung, Vorgang::Type::None, QStringLiteral("01"));

    addType<DatumTTpMMpJJJJBekanntBaseCType>(
        "DatumTTpMMpJJJJBekanntBaseCType", [](auto &v) { v.setValue(QDate(2021, 6, 30), hostAlias()); },
        [](auto &v) { v.setAlias(hostAlias()); }, [](auto &v) { v.setValue(v.getValue().addDays(1)); },
        leafXml(QStringLiteral("30.06.2021")));
    addType<IDNrBaseCType>(
        "IDNrBaseCType", [](auto &v) { v.setValue(quint64(2345678901), hostAlias()); },
        [](auto &v) { v.setAlias(hostAlias()); }, [](auto &v) { v.setValue(v.getValue().getValue() + 1); },
        leafXml(QStringLiteral("02345678901")));

    addType<Anl_34a_StB_2106330_CType>(
        "Anl_34a_StB_2106330_CType",
        [](auto &g) { g.Erlaeuterungen.setValue(QStringLiteral("Gewinn geschätzt"), hostAlias()); },
        [](auto &g) { g.Erlaeuterungen.setAlias(hostAlias()); },
        [](auto &g) { g.Erlaeuterungen.setValue(QStringLiteral("berichtigt")); },
        groupXml(QStringLiteral("Erlaeuterungen"), QStringLiteral("Gewinn geschätzt")));
    addType<Betriebsbez_1329467995_CType>(
        "Betriebsbez_1329467995_CType",
        [](auto &g) { g.Bezeichnung.setValue(QStringLiteral("Bäckerei Müller"), hostAlias()); },
        [](auto &g) { g.Bezeichnung.setAlias(hostAlias()); },
        [](auto &g) { g.Bezeichnung.setValue(QStringLiteral("Café Müller")); },
        groupXml(QStringLiteral("Bezeichnung"), QStringLiteral("Bäckerei Müller")));
    addType<Ek_Art_1329467995_CType>(
        "Ek_Art_1329467995_CType", [](auto &g) { g.E2910041.setValue(QStringLiteral("Gewerbebetrieb"), hostAlias()); },
        [](auto &g) { g.E2910041.setAlias(hostAlias()); },
        [](auto &g) { g.E2910041.setValue(QStringLiteral("LandUndForstwirtschaft")); },
        groupXml(QStringLiteral("E2910041"), QStringLiteral("2")));
    addType<Festgest_Nachverst_1329467995_CType>(
        "Festgest_Nachverst_1329467995_CType", [](auto &g) { g.Betrag.setValue(5000, hostAlias(), false); },
        [](auto &g) { g.Betrag.setAlias(hostAlias()); }, [](auto &g) { g.Betrag.setValue(5001); },
        groupXml(QStringLiteral("Betrag"), QStringLiteral("5000")));
    addType<Uebernahme_1329467995_CType>(
        "Uebernahme_1329467995_CType", [](auto &g) { g.Betrag_Verbleibend.setValue(700, hostAlias(), false); },
        [](auto &g) { g.Betrag_Uebernommen.setAlias(hostAlias()); },
        [](auto &g) { g.Betrag_Uebernommen.setValue(300); },
        groupXml(QStringLiteral("Betrag_Verbleibend"), QStringLiteral("700")));
    addType<Art_m792047270_CType>(
        "Art_m792047270_CType", [](auto &g) { g.Datum.setValue(QDate(2021, 7, 1), hostAlias()); },
        [](auto &g) { g.E2910171.setAlias(hostAlias()); },
        [](auto &g) { g.E2910171.setValue(QStringLiteral("Einbringung")); },
        groupXml(QStringLiteral("Datum"), QStringLiteral("01.07.2021")));
    addType<Uebern_Pers_m792047270_CType>(
        "Uebern_Pers_m792047270_CType", [](auto &g) { g.IdNr.setValue(quint64(12345678901), hostAlias()); },
        [](auto &g) { g.Name.setAlias(hostAlias()); }, [](auto &g) { g.Name.setValue(QStringLiteral("Erbin")); },
        groupXml(QStringLiteral("IdNr"), QStringLiteral("12345678901")));
    addType<Uebertragung_1341750065_CType>(
        "Uebertragung_1341750065_CType",
        [](auto &g) {
            Uebern_Pers_m792047270_CType heir;
            heir.Name.setValue(QStringLiteral("Erbin"), hostAlias());
            g.Uebern_Pers.append(heir);
        },
        [](auto &g) { g.Art.Datum.setAlias(hostAlias()); },
        [](auto &g) { g.Uebern_Pers.append(person(QStringLiteral("Erbe"), 0)); },
        QStringLiteral("<w><Uebern_Pers><Name alias=\"Feld-7\">Erbin</Name></Uebern_Pers></w>"));
    addType<Rueckuebermittlung_m1633432689_CType>(
        "Rueckuebermittlung_m1633432689_CType", [](auto &g) { g.Bescheid.setValue(QStringLiteral("Ja"), hostAlias()); },
        [](auto &g) { g.AdresseRueckuebermittlung.setAlias(hostAlias()); },
        [](auto &g) { g.AdresseRueckuebermittlung.setValue(QStringLiteral("max@example.org")); },
        groupXml(QStringLiteral("Bescheid"), QStringLiteral("1")));
    addType<Weit_Ang_1341750065_CType>(
        "Weit_Ang_1341750065_CType", [](auto &g) { g.Antrag_Nachverst.setValue(QStringLiteral("Ja"), hostAlias()); },
        [](auto &g) { g.Betrag_Nachverst.setAlias(hostAlias()); }, [](auto &g) { g.Betrag_Stundung.setValue(800); },
        groupXml(QStringLiteral("Antrag_Nachverst"), QStringLiteral("1")));
}

// ---- limits -----------------------------------------------------------------

using Formkern::Detail::HasMinLength;

// The constants are handed on by reference, so each needs its exported
// definition to link.
template <class T>
void addLengths(const char *type, unsigned int minimum, unsigned int maximum)
{
    QTest::addRow("%s::m_minLength", type) << T::m_minLength << minimum;
    QTest::addRow("%s::m_maxLength", type) << T::m_maxLength << maximum;
}

// ---- integer layout -----------------------------------------------------------

// One integer type, erased: its texts for a value, and the value it reads.
struct IntegerLeaf
{
    struct Texts
    {
        QString string; // toString()
        QString xml; // what writeXML writes inside the element
        QString json; // "value" of writeJSON(withEmpty = false)
    };
    std::function<Texts(int)> write;
    // From a field holding 77: the value after fromString(text), and after
    // readJSON({"value": text}) with its DruckNull flag.
    std::function<int(const QString &)> fromString;
    std::function<std::pair<int, bool>(const QString &)> fromJson;
    // readJSON({"value": value}) on a field holding 77 with an alias: the
    // value, DruckNull, the alias and the XML content written then.
    struct Saved
    {
        int value;
        bool druckNull;
        QVariant alias;
        QString xml;
    };
    std::function<Saved(const QJsonValue &)> fromSaved;
};

template <class T>
IntegerLeaf integerLeaf()
{
    IntegerLeaf leaf;
    leaf.write = [](int number) {
        T field;
        field.setValue(number);
        field.setDruckNull(number == 0);
        return IntegerLeaf::Texts{field.toString(), xmlOf(field), jsonOf(field, false).value("value").toString()};
    };
    leaf.fromString = [](const QString &text) {
        T field;
        field.setValue(77);
        field.fromString(text);
        return field.getValue();
    };
    leaf.fromJson = [](const QString &text) {
        T field;
        field.setValue(77);
        field.readJSON(QJsonObject{{"value", text}});
        return std::make_pair(field.getValue(), field.isDruckNull());
    };
    leaf.fromSaved = [](const QJsonValue &value) {
        T field;
        field.setValue(77, QStringLiteral("before"), false);
        field.readJSON(QJsonObject{{"value", value}, {"alias", "z-1"}});
        return IntegerLeaf::Saved{
            field.getValue(), field.isDruckNull(), field.getAlias(), field.isEmptyXML() ? QString() : xmlOf(field)};
    };
    return leaf;
}

using Formkern::Test::parseWarning;

using EkArt = Enum_Anl_34a_Betr_Ek_Art_E2910041_CType;

// The person list's limit warning, as the host's message handler receives it.
QString personLimitWarning()
{
    return Formkern::Test::listLimitWarning("Formkern::EXML::Uebern_Pers_m792047270_CType", 20);
}

QStringList personNames(const Uebertragung_1341750065_CType &transfer)
{
    QStringList names;
    for (const auto &p : transfer.Uebern_Pers)
        names << p.Name.getValue();
    return names;
}

// Every person of the list as "name/IdNr", in order.
QStringList personList(const Uebertragung_1341750065_CType &transfer)
{
    QStringList list;
    for (const auto &p : transfer.Uebern_Pers)
        list << p.Name.getValue() + QLatin1Char('/') + p.IdNr.toString();
    return list;
}

Uebertragung_1341750065_CType transferWith(int persons)
{
    Uebertragung_1341750065_CType transfer;
    transfer.Art.E2910171.setValue(QStringLiteral("UnentgeltlicheUebertragung"));
    for (int i = 1; i <= persons; ++i)
        transfer.Uebern_Pers.append(person(QStringLiteral("Erbe %1").arg(i), quint64(10000000000) + quint64(i)));
    return transfer;
}

QStringList expectedPersons(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("Erbe %1/%2").arg(i).arg(quint64(10000000000) + quint64(i));
    return list;
}

// Every member of a Weit_Ang group: value, alias (and DruckNull) of each
// field, in order.
QStringList members(const Weit_Ang_1341750065_CType &g)
{
    QStringList list;
    for (const Ja1BaseCType *flag :
        {&g.Veraeusserung_Aufgabe, &g.Einbringung_Umwandlung, &g.Wechsel_Gewinnermittlung, &g.Antrag_Nachverst})
        list << flag->toString() << flag->getAlias().toString();
    list << g.Betrag_Stundung.toString() << g.Betrag_Stundung.getAlias().toString()
         << QVariant(g.Betrag_Stundung.isDruckNull()).toString();
    list << g.Betrag_Nachverst.toString() << g.Betrag_Nachverst.getAlias().toString()
         << QVariant(g.Betrag_Nachverst.isDruckNull()).toString();
    return list;
}

} // namespace

Q_DECLARE_METATYPE(IntegerLeaf)

class Test_exml : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // Every shared type.
    void defaultValue_data() { typeTable(); }
    void defaultValue();
    void filledValue_data() { typeTable(); }
    void filledValue();
    void copyIsIndependent_data() { typeTable(); }
    void copyIsIndependent();
    void selfAssignment_data() { typeTable(); }
    void selfAssignment();
    void clearRestoresDefault_data() { typeTable(); }
    void clearRestoresDefault();
    void jsonRoundTrip_data() { typeTable(); }
    void jsonRoundTrip();
    void aliasOnlyIsNotPrinted_data() { typeTable(); }
    void aliasOnlyIsNotPrinted();

    // Limits.
    void limits_data();
    void limits();
    void steuernummerHasOnlyMaximum();

    // Integer layout.
    void integerWrite_data();
    void integerWrite();
    void integerRead_data();
    void integerRead();
    void savedWholeNumber_data();
    void savedWholeNumber();

    // Date layout.
    void dateWrite_data();
    void dateWrite();
    void dateRead_data();
    void dateRead();

    // Identification number.
    void idNrWrite_data();
    void idNrWrite();
    void idNrRead_data();
    void idNrRead();
    void idNrAssignment();

    // Enumeration layout, on the kind of income.
    void enumCodes_data();
    void enumCodes();
    void enumFromXMLString_data();
    void enumFromXMLString();
    void enumFromName_data();
    void enumFromName();
    void enumNameTakenOver_data();
    void enumNameTakenOver();
    void enumFromNumber_data();
    void enumFromNumber();
    void enumJson();
    void enumUnsupportedValue();

    // The person list of a transfer.
    void personLimit_data();
    void personLimit();
    void personListWithEmpty();
    void personListJsonAndXml();
    void personListReadJson_data();
    void personListReadJson();
    void personListOrder();

    // Copies of the groups.
    void weitAngCopy_data();
    void weitAngCopy();
    void transferCopy_data();
    void transferCopy();
    void appendToCopiedTransfer();
};

// ---- every shared type ------------------------------------------------------

void Test_exml::defaultValue()
{
    QFETCH(TypeFixture, type);
    const auto value = type.makeDefault();
    QVERIFY(value->isEmpty());
    QVERIFY(value->isEmptyXML());
    const auto other = type.makeDefault();
    QVERIFY(value->equals(*other));
    QVERIFY(!value->differs(*other));
}

void Test_exml::filledValue()
{
    QFETCH(TypeFixture, type);
    const auto value = type.makeFilled();
    QVERIFY(!value->isEmpty());
    QVERIFY(!value->isEmptyXML());
    const auto empty = type.makeDefault();
    QVERIFY(!value->equals(*empty));
    QVERIFY(value->differs(*empty));
    QVERIFY(value->equals(*value));
    QCOMPARE(value->xml(), type.filledXml);
}

void Test_exml::copyIsIndependent()
{
    QFETCH(TypeFixture, type);
    const auto source = type.makeFilled();

    const auto copied = source->copy();
    QVERIFY(copied->equals(*source));
    type.change(*copied);
    QVERIFY(copied->differs(*source));
    QVERIFY(source->equals(*type.makeFilled()));

    // Assigned onto a value that held something else; then the source changes.
    const auto assigned = type.makeAliasOnly();
    QVERIFY(assigned->assign(*source));
    QVERIFY(assigned->equals(*source));
    type.change(*source);
    QVERIFY(assigned->equals(*type.makeFilled()));
}

void Test_exml::selfAssignment()
{
    QFETCH(TypeFixture, type);
    const auto filled = type.makeFilled();
    filled->assignItself();
    QVERIFY(filled->equals(*type.makeFilled()));
    QCOMPARE(filled->xml(), type.filledXml);

    const auto aliasOnly = type.makeAliasOnly();
    aliasOnly->assignItself();
    QVERIFY(aliasOnly->equals(*type.makeAliasOnly()));
}

void Test_exml::clearRestoresDefault()
{
    QFETCH(TypeFixture, type);
    for (const auto &value : {type.makeFilled(), type.makeAliasOnly()}) {
        value->clear();
        QVERIFY(value->equals(*type.makeDefault()));
        QVERIFY(value->isEmpty());
        QVERIFY(value->isEmptyXML());
    }
}

void Test_exml::jsonRoundTrip()
{
    QFETCH(TypeFixture, type);
    const struct
    {
        const char *state;
        std::unique_ptr<Value> value;
    } samples[]
        = {{"default", type.makeDefault()}, {"filled", type.makeFilled()}, {"alias only", type.makeAliasOnly()}};
    for (const auto &sample : samples) {
        const QJsonObject saved = sample.value->json(false);
        const auto restored = type.makeDefault();
        restored->readJSON(saved);
        QVERIFY2(restored->equals(*sample.value), sample.state);
        QVERIFY2(restored->json(false) == saved, sample.state);
    }
}

void Test_exml::aliasOnlyIsNotPrinted()
{
    QFETCH(TypeFixture, type);
    const auto value = type.makeAliasOnly();
    QVERIFY(!value->isEmpty());
    QVERIFY(value->isEmptyXML());
    QVERIFY(!value->equals(*type.makeDefault()));
    QVERIFY(!value->json(false).isEmpty());
}

// ---- limits -----------------------------------------------------------------

void Test_exml::limits_data()
{
    QTest::addColumn<unsigned int>("constant");
    QTest::addColumn<unsigned int>("expected");

    addLengths<String_MinL1_MaxL10_CType>("String_MinL1_MaxL10_CType", 1, 10);
    addLengths<String_MinL1_MaxL29_CType>("String_MinL1_MaxL29_CType", 1, 29);
    addLengths<String_MinL1_MaxL30_CType>("String_MinL1_MaxL30_CType", 1, 30);
    addLengths<String_MinL1_MaxL33_CType>("String_MinL1_MaxL33_CType", 1, 33);
    addLengths<String_MinL1_MaxL45_CType>("String_MinL1_MaxL45_CType", 1, 45);
    addLengths<String_MinL1_MaxL50_CType>("String_MinL1_MaxL50_CType", 1, 50);
    addLengths<String_MinL1_MaxL999_CType>("String_MinL1_MaxL999_CType", 1, 999);
    addLengths<String_MinL1_MaxL2997_CType>("String_MinL1_MaxL2997_CType", 1, 2997);
    addLengths<String_MinL13_MaxL13_CType>("String_MinL13_MaxL13_CType", 13, 13);
    addLengths<String_MinL1_MaxL1_Muster83686_CType>("String_MinL1_MaxL1_Muster83686_CType", 1, 1);
    addLengths<String_MinL3_MaxL3_Muster1991846654_CType>("String_MinL3_MaxL3_Muster1991846654_CType", 3, 3);
    addLengths<EMail_MinL1_MaxL290_CType>("EMail_MinL1_MaxL290_CType", 1, 290);
    QTest::addRow("SteuernummerBaseCType::m_maxLength") << SteuernummerBaseCType::m_maxLength << 999u;
    addLengths<String_MinL2_MaxL2_Muster1570_CType>("String_MinL2_MaxL2_Muster1570_CType", 2, 2);
    addLengths<String_MinL4_MaxL4_Musterm1643987249_CType>("String_MinL4_MaxL4_Musterm1643987249_CType", 4, 4);
    addLengths<String_MinL5_MaxL5_Muster676297287_CType>("String_MinL5_MaxL5_Muster676297287_CType", 5, 5);

    QTest::addRow("GanzzahlPosOhneFuehrNull_MaxVK12_CType::m_maxDigits")
        << GanzzahlPosOhneFuehrNull_MaxVK12_CType::m_maxDigits << 12u;
    QTest::addRow("GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType::m_maxDigits")
        << GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType::m_maxDigits << 12u;
    QTest::addRow("GanzzahlOhneFuehrNull_MaxVK12_CType::m_maxDigits")
        << GanzzahlOhneFuehrNull_MaxVK12_CType::m_maxDigits << 12u;

    QTest::addRow("Uebertragung_1341750065_CType::Uebern_Pers_maxIndex")
        << Uebertragung_1341750065_CType::Uebern_Pers_maxIndex << 20u;
    // The list enforces the limit that its owner publishes.
    QTest::addRow("Uebertragung_1341750065_CType::Uebern_Pers.maxSize()")
        << Uebertragung_1341750065_CType().Uebern_Pers.maxSize() << 20u;
    QTest::addRow("SteuerIdNr::Length") << Formkern::SteuerIdNr::Length << 11u;
}

void Test_exml::limits()
{
    QFETCH(unsigned int, constant);
    QFETCH(unsigned int, expected);
    QCOMPARE(constant, expected);
}

void Test_exml::steuernummerHasOnlyMaximum()
{
    QVERIFY(!HasMinLength<SteuernummerBaseCType>::value);
    // The detection itself works.
    QVERIFY(HasMinLength<String_MinL1_MaxL999_CType>::value);
}

// ---- integer layout -----------------------------------------------------------

void Test_exml::integerWrite_data()
{
    QTest::addColumn<IntegerLeaf>("leaf");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    const IntegerLeaf postalCode = integerLeaf<String_MinL5_MaxL5_Muster676297287_CType>();
    const IntegerLeaf period = integerLeaf<String_MinL4_MaxL4_Musterm1643987249_CType>();
    const IntegerLeaf subCase = integerLeaf<String_MinL2_MaxL2_Muster1570_CType>();

    QTest::addRow("postal code 1067") << postalCode << 1067 << "01067";
    QTest::addRow("postal code 80331") << postalCode << 80331 << "80331";
    QTest::addRow("period 2021") << period << 2021 << "2021";
    QTest::addRow("period 999") << period << 999 << "0999";
    QTest::addRow("sub-case kind 5") << subCase << 5 << "05";
    QTest::addRow("sub-case kind 12") << subCase << 12 << "12";
    QTest::addRow("sub-case kind 0 printed") << subCase << 0 << "00";
    QTest::addRow("positive number, no padding")
        << integerLeaf<GanzzahlPosOhneFuehrNull_MaxVK12_CType>() << 1067 << "1067";
    QTest::addRow("non-negative zero printed")
        << integerLeaf<GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType>() << 0 << "0";
    QTest::addRow("negative number") << integerLeaf<GanzzahlOhneFuehrNull_MaxVK12_CType>() << -1067 << "-1067";
}

void Test_exml::integerWrite()
{
    QFETCH(IntegerLeaf, leaf);
    QFETCH(int, number);
    QFETCH(QString, text);
    const IntegerLeaf::Texts written = leaf.write(number);
    QCOMPARE(written.string, text);
    QCOMPARE(written.xml, "<w>" + text + "</w>");
    QCOMPARE(written.json, text);
}

void Test_exml::integerRead_data()
{
    QTest::addColumn<IntegerLeaf>("leaf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("warns");

    const IntegerLeaf postalCode = integerLeaf<String_MinL5_MaxL5_Muster676297287_CType>();
    const IntegerLeaf period = integerLeaf<String_MinL4_MaxL4_Musterm1643987249_CType>();
    const IntegerLeaf subCase = integerLeaf<String_MinL2_MaxL2_Muster1570_CType>();
    const IntegerLeaf amount = integerLeaf<GanzzahlPosOhneFuehrNull_MaxVK12_CType>();
    const IntegerLeaf signedAmount = integerLeaf<GanzzahlOhneFuehrNull_MaxVK12_CType>();

    QTest::addRow("padded postal code") << postalCode << "01067" << 1067 << false;
    QTest::addRow("unpadded postal code") << postalCode << "1067" << 1067 << false;
    QTest::addRow("padded sub-case kind") << subCase << "05" << 5 << false;
    QTest::addRow("period") << period << "2021" << 2021 << false;
    QTest::addRow("padded zero") << subCase << "00" << 0 << false;
    QTest::addRow("amount") << amount << "125000" << 125000 << false;
    QTest::addRow("negative amount") << signedAmount << "-4711" << -4711 << false;
    QTest::addRow("empty text") << postalCode << "" << 0 << false;
    QTest::addRow("letters") << amount << "abc" << 0 << true;
    QTest::addRow("postal code with country") << postalCode << "D-01067" << 0 << true;
    QTest::addRow("decimal fraction") << signedAmount << "12.5" << 0 << true;
    QTest::addRow("beyond 32 bits") << amount << "999999999999" << 0 << true;
    // Qt 5's reading, also under Qt 6, which stops at a NUL and trims less.
    QTest::addRow("NUL after digits") << amount << QStringLiteral("5\u0000") << 0 << true;
    QTest::addRow("no-break space before") << amount << QStringLiteral("\u00a05") << 5 << false;
    QTest::addRow("minus sign U+2212") << signedAmount << QStringLiteral("\u22125") << -5 << false;
    QTest::addRow("Arabic-Indic digit") << amount << QString::fromUtf8("٥") << 0 << true;
    QTest::addRow("least int") << signedAmount << "-2147483648" << std::numeric_limits<int>::min() << false;
}

void Test_exml::integerRead()
{
    QFETCH(IntegerLeaf, leaf);
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(bool, warns);

    if (warns)
        expectWarning(parseWarning("QString::toInt()", text));
    QCOMPARE(leaf.fromString(text), number);

    if (warns)
        expectWarning(parseWarning("QString::toInt()", text));
    const auto read = leaf.fromJson(text);
    QCOMPARE(read.first, number);
    // Only a text that reads as zero is a zero to be printed.
    QCOMPARE(read.second, number == 0 && !warns && !text.isEmpty());
}

// Only a saved text that reads as zero is a zero to be printed; a value the
// field cannot read or store leaves it unfilled (nothing is filed), with the
// parse warning where the text is no number of 32 bits.
void Test_exml::savedWholeNumber_data()
{
    QTest::addColumn<IntegerLeaf>("leaf");
    QTest::addColumn<int>("width");
    QTest::addColumn<QJsonValue>("saved");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("druckNull");
    QTest::addColumn<bool>("warns");

    const struct
    {
        const char *name;
        IntegerLeaf leaf;
        int width;
    } types[] = {
        {"Pos", integerLeaf<GanzzahlPosOhneFuehrNull_MaxVK12_CType>(), 0},
        {"NichtNeg", integerLeaf<GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType>(), 0},
        {"Ohne", integerLeaf<GanzzahlOhneFuehrNull_MaxVK12_CType>(), 0},
        {"L2", integerLeaf<String_MinL2_MaxL2_Muster1570_CType>(), 2},
        {"L4", integerLeaf<String_MinL4_MaxL4_Musterm1643987249_CType>(), 4},
        {"L5", integerLeaf<String_MinL5_MaxL5_Muster676297287_CType>(), 5},
    };
    const struct
    {
        const char *name;
        QJsonValue saved;
        int number;
        bool druckNull;
        bool warns;
    } values[] = {
        {"zero", "0", 0, true, false},
        {"two zeros", "00", 0, true, false},
        {"minus zero", "-0", 0, true, false},
        {"empty", "", 0, false, false},
        {"JSON number", 7, 0, false, false},
        {"JSON null", QJsonValue::Null, 0, false, false},
        {"12 digits", "999999999999", 0, false, true},
        {"2^31", "2147483648", 0, false, true},
        {"-2^31 - 1", "-2147483649", 0, false, true},
        {"-2^31", "-2147483648", std::numeric_limits<int>::min(), false, false},
        {"letters", "abc", 0, false, true},
        {"decimal point", "12.5", 0, false, true},
        {"spaces around", " 12 ", 12, false, false},
        {"space inside", "1 2", 0, false, true},
        {"plus sign", "+5", 5, false, false},
    };
    for (const auto &type : types) {
        for (const auto &value : values)
            QTest::addRow("%s %s", type.name, value.name)
                << type.leaf << type.width << value.saved << value.number << value.druckNull << value.warns;
    }
}

void Test_exml::savedWholeNumber()
{
    QFETCH(IntegerLeaf, leaf);
    QFETCH(int, width);
    QFETCH(QJsonValue, saved);
    QFETCH(int, number);
    QFETCH(bool, druckNull);
    QFETCH(bool, warns);

    if (warns)
        expectWarning(parseWarning("QString::toInt()", saved.toString()));
    const IntegerLeaf::Saved read = leaf.fromSaved(saved);
    QCOMPARE(read.value, number);
    QCOMPARE(read.druckNull, druckNull);
    QCOMPARE(read.alias, QVariant(QStringLiteral("z-1")));
    QString text;
    if (number != 0 || druckNull)
        text = QStringLiteral("<w alias=\"z-1\">%1</w>").arg(number, width, 10, QLatin1Char('0'));
    QCOMPARE(read.xml, text);
}

// ---- date layout --------------------------------------------------------------

void Test_exml::dateWrite_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::addRow("end of June") << QDate(2021, 6, 30) << "30.06.2021";
    QTest::addRow("day and month padded") << QDate(2021, 1, 5) << "05.01.2021";
    QTest::addRow("leap day") << QDate(2020, 2, 29) << "29.02.2020";
    QTest::addRow("year 1") << QDate(1, 1, 1) << "01.01.0001";
    QTest::addRow("year 9999") << QDate(9999, 12, 31) << "31.12.9999";
    // TT.MM.JJJJ cannot carry these; they are written, and checkFields() reports them.
    QTest::addRow("year 10000") << QDate(10000, 1, 1) << "01.01.10000";
    QTest::addRow("year -1") << QDate(-1, 1, 1) << "01.01.-0001";
}

void Test_exml::dateWrite()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    DatumTTpMMpJJJJBekanntBaseCType field;
    field.setValue(date);
    QVERIFY(!field.isEmptyXML());
    QCOMPARE(field.toString(), text);
    QCOMPARE(field.toXMLString(), text);
    QCOMPARE(xmlOf(field), "<w>" + text + "</w>");
    QCOMPARE(jsonOf(field, false), QJsonObject({{"value", text}}));
}

void Test_exml::dateRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("warns");

    QTest::addRow("date") << "30.06.2021" << QDate(2021, 6, 30) << false;
    QTest::addRow("padded day and month") << "05.01.2021" << QDate(2021, 1, 5) << false;
    QTest::addRow("empty text") << "" << QDate() << false;
    QTest::addRow("ISO form") << "2021-06-30" << QDate() << true;
    QTest::addRow("no such day") << "31.02.2021" << QDate() << true;
    QTest::addRow("two-digit year") << "30.06.21" << QDate() << true;
    QTest::addRow("word") << "heute" << QDate() << true;
    QTest::addRow("year 9999") << "31.12.9999" << QDate(9999, 12, 31) << false;
    QTest::addRow("year 0") << "01.01.0000" << QDate() << true;
    QTest::addRow("year 10000") << "01.01.10000" << QDate() << true;
    QTest::addRow("sign before the day") << "+1.01.2021" << QDate() << true;
    QTest::addRow("spaces around") << " 01.01.2021" << QDate() << true;
    // Qt 5 wrote dates in the digits of the machine's locale; such dates
    // are still read, on every machine and with both Qts.
    QTest::addRow("Arabic-Indic digits") << QString::fromUtf8("٠١.٠٧.٢٠٢١") << QDate(2021, 7, 1) << false;
    QTest::addRow("Persian digits") << QString::fromUtf8("۰۱.۰۷.۲۰۲۱") << QDate(2021, 7, 1) << false;
    QTest::addRow("NUL at the end") << QStringLiteral("01.01.202\u0000") << QDate() << true;
}

void Test_exml::dateRead()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(bool, warns);

    DatumTTpMMpJJJJBekanntBaseCType field;
    field.setValue(QDate(1999, 12, 31), hostAlias());
    if (warns)
        expectWarning(parseWarning("QDate::fromString()", text));
    field.fromString(text);
    QCOMPARE(field.getValue(), date);
    QCOMPARE(field.isEmptyXML(), date.isNull());
    QCOMPARE(field.getAlias(), hostAlias());

    field.setValue(QDate(1999, 12, 31));
    if (warns)
        expectWarning(parseWarning("QDate::fromString()", text));
    field.readJSON(QJsonObject{{"value", text}});
    QCOMPARE(field.getValue(), date);
}

// ---- identification number ---------------------------------------------------

void Test_exml::idNrWrite_data()
{
    QTest::addColumn<quint64>("number");
    QTest::addColumn<QString>("text");

    QTest::addRow("ten digits") << quint64(2345678901) << "02345678901";
    QTest::addRow("eleven digits") << quint64(12345678901) << "12345678901";
    QTest::addRow("one digit") << quint64(7) << "00000000007";
}

void Test_exml::idNrWrite()
{
    QFETCH(quint64, number);
    QFETCH(QString, text);
    IDNrBaseCType field;
    field.setValue(number);
    QVERIFY(!field.isEmptyXML());
    QCOMPARE(field.toString(), text);
    QCOMPARE(field.toXMLString(), text);
    QCOMPARE(xmlOf(field), "<w>" + text + "</w>");
    QCOMPARE(jsonOf(field, false), QJsonObject({{"value", text}}));
}

void Test_exml::idNrRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("number");
    QTest::addColumn<bool>("warns");

    QTest::addRow("padded") << "02345678901" << quint64(2345678901) << false;
    QTest::addRow("eleven digits") << "12345678901" << quint64(12345678901) << false;
    QTest::addRow("unpadded") << "7" << quint64(7) << false;
    QTest::addRow("empty text") << "" << quint64(0) << false;
    QTest::addRow("letters") << "abc" << quint64(0) << true;
    QTest::addRow("grouped digits") << "123 456 789 01" << quint64(0) << true;
    QTest::addRow("19 digits") << "1234567890123456789" << quint64(1234567890123456789ULL) << false;
    QTest::addRow("20 digits") << "18446744073709551615" << std::numeric_limits<quint64>::max() << false;
    QTest::addRow("beyond 64 bits") << "18446744073709551616" << quint64(0) << true;
    QTest::addRow("minus sign") << "-1" << quint64(0) << true;
    // Read alike under Qt 5 and Qt 6, whose own conversion stops at a NUL.
    QTest::addRow("NUL after digits") << QStringLiteral("1\u0000") << quint64(0) << true;
    QTest::addRow("spaces around") << QStringLiteral(" 7\u00a0") << quint64(7) << false;
}

void Test_exml::idNrRead()
{
    QFETCH(QString, text);
    QFETCH(quint64, number);
    QFETCH(bool, warns);

    IDNrBaseCType field;
    field.setValue(quint64(99999999999), hostAlias());
    if (warns)
        expectWarning(parseWarning("QString::toULongLong()", text));
    field.fromString(text);
    QCOMPARE(field.getValue().getValue(), number);
    QCOMPARE(field.getAlias(), hostAlias());

    field.setValue(quint64(99999999999));
    if (warns)
        expectWarning(parseWarning("QString::toULongLong()", text));
    field.readJSON(QJsonObject{{"value", text}});
    QCOMPARE(field.getValue().getValue(), number);
}

void Test_exml::idNrAssignment()
{
    IDNrBaseCType source;
    source.setValue(quint64(2345678901), hostAlias());
    IDNrBaseCType target;
    target.setValue(quint64(1), QVariant(QStringLiteral("alt")));

    target = source;
    QCOMPARE(target.getValue().getValue(), quint64(2345678901));
    QCOMPARE(target.getAlias(), hostAlias());

    target.setValue(quint64(5), QVariant(QStringLiteral("neu")));
    QCOMPARE(source.getValue().getValue(), quint64(2345678901));
    QCOMPARE(source.getAlias(), hostAlias());
}

// ---- enumeration layout -------------------------------------------------------

void Test_exml::enumCodes_data()
{
    QTest::addColumn<EkArt::Type>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");

    QTest::addRow("None") << EkArt::Type::None << "None"
                          << "None";
    QTest::addRow("LandUndForstwirtschaft") << EkArt::Type::LandUndForstwirtschaft << "LandUndForstwirtschaft"
                                            << "1";
    QTest::addRow("Gewerbebetrieb") << EkArt::Type::Gewerbebetrieb << "Gewerbebetrieb"
                                    << "2";
    QTest::addRow("SelbstaendigeArbeit") << EkArt::Type::SelbstaendigeArbeit << "SelbstaendigeArbeit"
                                         << "3";
}

// Names for the host and in JSON, codes in XML; None is never written.
void Test_exml::enumCodes()
{
    QFETCH(EkArt::Type, value);
    QFETCH(QString, name);
    QFETCH(QString, code);

    Ek_Art_1329467995_CType group;
    group.E2910041.setValue(Formkern::EnumType<EkArt::Type>(value), hostAlias());
    const EkArt &field = group.E2910041;
    QCOMPARE(field.toString(), name);
    QCOMPARE(field.toXMLString(), code);
    QCOMPARE(jsonOf(field, false), QJsonObject({{"alias", "Feld-7"}, {"value", name}}));

    const bool none = value == EkArt::Type::None;
    QCOMPARE(field.isEmptyXML(), none);
    QCOMPARE(field.isValueDefault(), none);
    QCOMPARE(group.isEmptyXML(), none);
    QCOMPARE(xmlOf(group), none ? QStringLiteral("<w/>") : groupXml(QStringLiteral("E2910041"), code));
}

void Test_exml::enumFromXMLString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<EkArt::Type>("value");

    QTest::addRow("code") << "2" << EkArt::Type::Gewerbebetrieb;
    QTest::addRow("another code") << "3" << EkArt::Type::SelbstaendigeArbeit;
    QTest::addRow("code None in capitals") << "NONE" << EkArt::Type::None;
    QTest::addRow("name as fallback") << "LandUndForstwirtschaft" << EkArt::Type::LandUndForstwirtschaft;
    QTest::addRow("padded number as fallback") << "02" << EkArt::Type::Gewerbebetrieb;
    QTest::addRow("name in lower case") << "gewerbebetrieb" << EkArt::Type::None;
    QTest::addRow("unknown code") << "4" << EkArt::Type::None;
    QTest::addRow("blanks") << "   " << EkArt::Type::None;
    QTest::addRow("empty text") << "" << EkArt::Type::None;
}

void Test_exml::enumFromXMLString()
{
    QFETCH(QString, text);
    QFETCH(EkArt::Type, value);

    EkArt field;
    field.setValue(QStringLiteral("SelbstaendigeArbeit"), hostAlias());
    field.fromXMLString(text);
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), hostAlias());
}

void Test_exml::enumFromName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<EkArt::Type>("value");

    QTest::addRow("name") << "Gewerbebetrieb" << EkArt::Type::Gewerbebetrieb;
    QTest::addRow("number") << "3" << EkArt::Type::SelbstaendigeArbeit;
    QTest::addRow("padded number") << "01" << EkArt::Type::LandUndForstwirtschaft;
    QTest::addRow("None") << "None" << EkArt::Type::None;
    QTest::addRow("name in lower case") << "gewerbebetrieb" << EkArt::Type::None;
    QTest::addRow("number without name") << "4" << EkArt::Type::None;
    QTest::addRow("empty text") << "" << EkArt::Type::None;
    // Only the exact name: not one that ends early, nor one cut at a character
    // that the local 8-bit encoding cannot carry.
    QTest::addRow("name and NUL") << QStringLiteral("Gewerbebetrieb\u0000Hof") << EkArt::Type::None;
    QTest::addRow("name and lone surrogate") << QStringLiteral("Gewerbebetrieb") + QChar(0xD800) << EkArt::Type::None;
    QTest::addRow("number and NUL") << QStringLiteral("2\u0000") << EkArt::Type::None;
    // Qualified by the class, as QMetaEnum reads a name; by nothing else.
    QTest::addRow("qualified name") << "Formkern::EXML::Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Gewerbebetrieb"
                                    << EkArt::Type::Gewerbebetrieb;
    QTest::addRow("qualified name and NUL")
        << QStringLiteral("Formkern::EXML::Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Gewerbebetrieb\u0000")
        << EkArt::Type::None;
    QTest::addRow("qualified by the enumeration") << "Type::Gewerbebetrieb" << EkArt::Type::None;
    QTest::addRow("qualified without namespaces")
        << "Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Gewerbebetrieb" << EkArt::Type::None;
}

// setValue(QString) and readJSON take names, and numbers as text.
void Test_exml::enumFromName()
{
    QFETCH(QString, text);
    QFETCH(EkArt::Type, value);

    EkArt field;
    field.setValue(QStringLiteral("SelbstaendigeArbeit"), hostAlias());
    field.setValue(text);
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), hostAlias());

    // The alias is kept even when the text names nothing.
    EkArt withAlias;
    withAlias.setValue(text, QVariant(QStringLiteral("neu")));
    QCOMPARE(withAlias.getValue().getValue(), value);
    QCOMPARE(withAlias.getAlias(), QVariant(QStringLiteral("neu")));

    EkArt read;
    read.setValue(QStringLiteral("SelbstaendigeArbeit"));
    read.readJSON(QJsonObject{{"value", text}});
    QCOMPARE(read.getValue().getValue(), value);
}

// The check of a saved return takes a name as readJSON does: qualified by
// its class as well, None's included.
void Test_exml::enumNameTakenOver_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("takenOver");

    QTest::addRow("name") << "PersonB" << true;
    QTest::addRow("None") << "None" << true;
    QTest::addRow("qualified name") << "Formkern::EXML::Enum_INDEXFELD_PERSON_AB_1_BaseCType::PersonB" << true;
    QTest::addRow("qualified None") << "Formkern::EXML::Enum_INDEXFELD_PERSON_AB_1_BaseCType::None" << true;
    QTest::addRow("qualified by another class") << "Formkern::EXML::Ja1BaseCType::None" << false;
}

void Test_exml::enumNameTakenOver()
{
    QFETCH(QString, text);
    QFETCH(bool, takenOver);

    const QJsonObject person{{"value", text}};
    const QJsonObject annex{{"Person", person}};
    const QJsonObject saved{{"E34a", QJsonObject{{"Version", 2021}, {"Anl_34a_Array", QJsonArray{annex}}}}};
    const QVector<Formkern::EXML::E34A::V2021::Finding> findings = Formkern::EXML::E34A::V2021::checkSaved(saved);
    QCOMPARE(findings.isEmpty(), takenOver);
    if (!takenOver)
        QCOMPARE(findings.first().code, Formkern::EXML::E34A::V2021::Finding::Code::UnknownName);
}

void Test_exml::enumFromNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<EkArt::Type>("value");

    QTest::addRow("1") << 1 << EkArt::Type::LandUndForstwirtschaft;
    QTest::addRow("3") << 3 << EkArt::Type::SelbstaendigeArbeit;
    QTest::addRow("0") << 0 << EkArt::Type::None;
    QTest::addRow("4") << 4 << EkArt::Type::None;
    QTest::addRow("-1") << -1 << EkArt::Type::None;
}

void Test_exml::enumFromNumber()
{
    QFETCH(int, number);
    QFETCH(EkArt::Type, value);

    EkArt field;
    field.setValue(QStringLiteral("Gewerbebetrieb"), hostAlias());
    field.setValue(number);
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), hostAlias());
}

void Test_exml::enumJson()
{
    // The value is always written, None included.
    const EkArt none;
    QCOMPARE(jsonOf(none, false), QJsonObject({{"value", "None"}}));
    QCOMPARE(jsonOf(none, true), QJsonObject({{"alias", ""}, {"value", "None"}}));

    // A JSON number is not a name.
    EkArt field;
    field.setValue(QStringLiteral("Gewerbebetrieb"));
    field.readJSON(QJsonObject{{"value", 2}});
    QCOMPARE(field.getValue().getValue(), EkArt::Type::None);

    // A missing "value" resets the value; the alias is read.
    field.setValue(QStringLiteral("Gewerbebetrieb"));
    field.readJSON(QJsonObject{{"alias", "Feld-7"}});
    QCOMPARE(field.getValue().getValue(), EkArt::Type::None);
    QCOMPARE(field.getAlias(), hostAlias());
    QVERIFY(!field.isEmpty());
    QVERIFY(field.isEmptyXML());
}

// A value without a code, which only setValue(EnumType) lets in.
void Test_exml::enumUnsupportedValue()
{
    EkArt field;
    field.setValue(Formkern::EnumType<EkArt::Type>(EkArt::Type(7)), hostAlias());
    QVERIFY(!field.isEmptyXML());
    QVERIFY(field.toString().isNull());

    expectWarning(QStringLiteral("\"unsupported type.\""));
    QVERIFY(field.toXMLString().isNull());

    expectWarning(QStringLiteral("\"unsupported type.\""));
    QCOMPARE(xmlOf(field), QStringLiteral("<w alias=\"Feld-7\"></w>"));
}

// ---- the person list of a transfer ----------------------------------------------

void Test_exml::personLimit_data()
{
    QTest::addColumn<bool>("viaJson");
    QTest::addColumn<int>("offered");

    QTest::addRow("append 20") << false << 20;
    QTest::addRow("append 21") << false << 21;
    QTest::addRow("readJSON 20") << true << 20;
    QTest::addRow("readJSON 21") << true << 21;
    QTest::addRow("readJSON 22") << true << 22;
}

// The 21st person is refused with the limit warning; the first 20 stay, in order.
void Test_exml::personLimit()
{
    QFETCH(bool, viaJson);
    QFETCH(int, offered);

    const int max = int(Uebertragung_1341750065_CType::Uebern_Pers_maxIndex);
    for (int i = max; i < offered; ++i)
        expectWarning(personLimitWarning());

    Uebertragung_1341750065_CType transfer;
    if (viaJson) {
        QJsonArray entries;
        for (int i = 1; i <= offered; ++i)
            entries.append(jsonOf(person(QStringLiteral("Erbe %1").arg(i), quint64(10000000000) + quint64(i)), false));
        transfer.readJSON(QJsonObject{{"Uebern_Pers_Array", entries}});
    } else {
        for (int i = 1; i <= offered; ++i)
            transfer.Uebern_Pers.append(person(QStringLiteral("Erbe %1").arg(i), quint64(10000000000) + quint64(i)));
    }

    QCOMPARE(transfer.Uebern_Pers.size(), qMin(offered, max));
    QCOMPARE(personList(transfer), expectedPersons(qMin(offered, max)));
    if (offered > max) {
        // Sent without a log context.
        const Formkern::Test::LogContext context = Formkern::Test::lastWarningContext();
        QVERIFY(context.file.isEmpty());
        QCOMPARE(context.line, 0);
        QVERIFY(context.function.isEmpty());
    }
}

// With withEmpty, an empty list is written as one default person, and the
// list stays empty.
void Test_exml::personListWithEmpty()
{
    const Uebertragung_1341750065_CType transfer;
    const Uebertragung_1341750065_CType copy = transfer;

    const QJsonObject complete = jsonOf(transfer, true);
    const QJsonArray persons = complete.value("Uebern_Pers_Array").toArray();
    QCOMPARE(persons.size(), 1);
    const QJsonObject defaultPerson = jsonOf(Uebern_Pers_m792047270_CType(), true);
    QCOMPARE(persons.at(0).toObject(), defaultPerson);
    QVERIFY(defaultPerson.contains("Name"));
    QVERIFY(defaultPerson.contains("IdNr"));
    QVERIFY(complete.contains("Art"));

    QVERIFY(transfer.Uebern_Pers.isEmpty());
    QVERIFY(transfer.isEmpty());
    QVERIFY(copy.Uebern_Pers.isEmpty());
    QVERIFY(copy == Uebertragung_1341750065_CType());

    // Nothing is saved of it without withEmpty, however often it was written.
    QCOMPARE(jsonOf(transfer, false), QJsonObject());

    // A list with persons is written as it is.
    Uebertragung_1341750065_CType two = transferWith(2);
    QCOMPARE(jsonOf(two, true).value("Uebern_Pers_Array").toArray().size(), 2);
    QCOMPARE(two.Uebern_Pers.size(), 2);
}

void Test_exml::personListJsonAndXml()
{
    Uebertragung_1341750065_CType transfer;
    transfer.Uebern_Pers.append(person(QStringLiteral("Anna"), quint64(1)));
    transfer.Uebern_Pers.append(Uebern_Pers_m792047270_CType());
    transfer.Uebern_Pers.append(person(QStringLiteral("Bert"), quint64(2)));

    // Empty persons leave no gap in JSON and no element in XML.
    const QJsonObject saved = jsonOf(transfer, false);
    QCOMPARE(saved.value("Uebern_Pers_Array").toArray().size(), 2);
    Uebertragung_1341750065_CType restored;
    restored.readJSON(saved);
    QCOMPARE(personNames(restored), QStringList({"Anna", "Bert"}));
    QCOMPARE(xmlOf(transfer),
        QStringLiteral("<w><Uebern_Pers><Name>Anna</Name><IdNr>00000000001</IdNr></Uebern_Pers>"
                       "<Uebern_Pers><Name>Bert</Name><IdNr>00000000002</IdNr></Uebern_Pers></w>"));

    // One default person: kept by isEmpty, but nothing to print.
    Uebertragung_1341750065_CType onlyDefault;
    onlyDefault.Uebern_Pers.append(Uebern_Pers_m792047270_CType());
    QVERIFY(!onlyDefault.isEmpty());
    QVERIFY(onlyDefault.isEmptyXML());
    QCOMPARE(xmlOf(onlyDefault), QStringLiteral("<w/>"));
}

void Test_exml::personListReadJson_data()
{
    QTest::addColumn<QJsonObject>("obj");
    QTest::addColumn<QStringList>("names");

    const QJsonObject carla{{"Name", QJsonObject{{"value", "Carla"}}}};
    QTest::addRow("missing key") << QJsonObject() << QStringList({"Anna", "Bert"});
    QTest::addRow("empty array") << QJsonObject({{"Uebern_Pers_Array", QJsonArray()}}) << QStringList();
    QTest::addRow("number") << QJsonObject({{"Uebern_Pers_Array", 3}}) << QStringList();
    QTest::addRow("string") << QJsonObject({{"Uebern_Pers_Array", "Carla"}}) << QStringList();
    QTest::addRow("object") << QJsonObject({{"Uebern_Pers_Array", carla}}) << QStringList();
    QTest::addRow("replaces the list") << QJsonObject({{"Uebern_Pers_Array", QJsonArray({carla})}})
                                       << QStringList({"Carla"});
    QTest::addRow("entries that are no objects")
        << QJsonObject({{"Uebern_Pers_Array", QJsonArray({7, QJsonValue(), carla})}}) << QStringList({"", "", "Carla"});
}

void Test_exml::personListReadJson()
{
    QFETCH(QJsonObject, obj);
    QFETCH(QStringList, names);

    Uebertragung_1341750065_CType transfer;
    transfer.Uebern_Pers.append(person(QStringLiteral("Anna"), quint64(1)));
    transfer.Uebern_Pers.append(person(QStringLiteral("Bert"), quint64(2)));
    transfer.readJSON(obj);
    QCOMPARE(personNames(transfer), names);
}

void Test_exml::personListOrder()
{
    Uebertragung_1341750065_CType ab;
    ab.Uebern_Pers.append(person(QStringLiteral("Anna"), quint64(1)));
    ab.Uebern_Pers.append(person(QStringLiteral("Bert"), quint64(2)));
    Uebertragung_1341750065_CType ba;
    ba.Uebern_Pers.append(person(QStringLiteral("Bert"), quint64(2)));
    ba.Uebern_Pers.append(person(QStringLiteral("Anna"), quint64(1)));

    QVERIFY(ab != ba);
    QVERIFY(!(ab == ba));
}

// ---- copies of the groups -----------------------------------------------------

void Test_exml::weitAngCopy_data()
{
    QTest::addColumn<bool>("assign");
    QTest::addRow("copy constructor") << false;
    QTest::addRow("assignment") << true;
}

void Test_exml::weitAngCopy()
{
    QFETCH(bool, assign);

    Weit_Ang_1341750065_CType source;
    source.Veraeusserung_Aufgabe.setValue(QStringLiteral("Ja"), QVariant(QStringLiteral("V")));
    source.Einbringung_Umwandlung.setAlias(QVariant(QStringLiteral("E")));
    source.Wechsel_Gewinnermittlung.setValue(QStringLiteral("Ja"), QVariant(QStringLiteral("W")));
    source.Antrag_Nachverst.setValue(QStringLiteral("Ja"), QVariant(QStringLiteral("A")));
    source.Betrag_Stundung.setValue(0, QVariant(QStringLiteral("S")), true);
    source.Betrag_Nachverst.setValue(1500, QVariant(QStringLiteral("N")), false);
    const QStringList expected{"Ja", "V", "None", "E", "Ja", "W", "Ja", "A", "0", "S", "true", "1500", "N", "false"};
    QCOMPARE(members(source), expected);

    const auto copyOf = [assign](const Weit_Ang_1341750065_CType &from) {
        if (!assign)
            return Weit_Ang_1341750065_CType(from);
        Weit_Ang_1341750065_CType to;
        to.Betrag_Nachverst.setValue(9, QVariant(QStringLiteral("alt")), true);
        to = from;
        return to;
    };
    Weit_Ang_1341750065_CType copy = copyOf(source);
    QCOMPARE(members(copy), expected);
    QVERIFY(copy == source);

    copy.Veraeusserung_Aufgabe.clear();
    copy.Einbringung_Umwandlung.setValue(QStringLiteral("Ja"));
    copy.Betrag_Stundung.setValue(12, QVariant(QStringLiteral("s")), false);
    copy.Betrag_Nachverst.setDruckNull(true);
    QVERIFY(copy != source);
    QCOMPARE(members(source), expected);
}

void Test_exml::transferCopy_data()
{
    QTest::addColumn<bool>("assign");
    QTest::addRow("copy constructor") << false;
    QTest::addRow("assignment") << true;
}

void Test_exml::transferCopy()
{
    QFETCH(bool, assign);

    const Uebertragung_1341750065_CType source = transferWith(20);
    const auto copyOf = [assign](const Uebertragung_1341750065_CType &from) {
        if (!assign)
            return Uebertragung_1341750065_CType(from);
        Uebertragung_1341750065_CType to = transferWith(3);
        to = from;
        return to;
    };
    Uebertragung_1341750065_CType copy = copyOf(source);
    QCOMPARE(personList(copy), expectedPersons(20));
    QCOMPARE(copy.Art.E2910171.toString(), QStringLiteral("UnentgeltlicheUebertragung"));
    QVERIFY(copy == source);

    // A full copy refuses another person, like its source.
    expectWarning(personLimitWarning());
    copy.Uebern_Pers.append(person(QStringLiteral("Erbe 21"), quint64(1)));
    QCOMPARE(copy.Uebern_Pers.size(), 20);

    // Changing a person of the copy leaves the source's list.
    copy.Uebern_Pers[3].Name.setValue(QStringLiteral("geändert"));
    QVERIFY(copy != source);
    QCOMPARE(personList(source), expectedPersons(20));
}

void Test_exml::appendToCopiedTransfer()
{
    const Uebertragung_1341750065_CType source = transferWith(19);
    Uebertragung_1341750065_CType copy = source;
    copy.Uebern_Pers.append(person(QStringLiteral("Erbe 20"), quint64(10000000020)));

    QCOMPARE(personList(copy), expectedPersons(20));
    QCOMPARE(personList(source), expectedPersons(19));
    QVERIFY(copy != source);
    QVERIFY(source == transferWith(19));
}

FORMKERN_TEST_MAIN(Test_exml)
#include "tst_exml.moc"
