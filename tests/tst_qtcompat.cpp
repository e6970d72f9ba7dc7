// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a host sees the same under Qt 5 and Qt 6: the comparison of aliases
// (Qt 6's QVariant::operator== converts and rounds differently from Qt 5's),
// the bytes the XML writer produces, and how JSON values are read. The
// expected answers are Qt 5's; under Qt 5 each alias row is also checked
// against QVariant::operator== itself.

#include "testsupport.h"

#include <core/private/qtcompat_p.h>
#include <e34a/v2021/groups.h>

#include <QBuffer>
#include <QJsonDocument>

#include <limits>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

// Two leaves that differ only in their aliases.
template <class Leaf>
bool leavesEqual(const QVariant &left, const QVariant &right, bool &differ)
{
    Leaf a;
    Leaf b;
    a.setAlias(left);
    b.setAlias(right);
    differ = a != b;
    return a == b;
}

QVariant text(const char *utf8) { return QVariant(QString::fromUtf8(utf8)); }

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// The aliases a host realistically sets, for the comparison against Qt 5.
QList<QVariant> sampleAliases()
{
    QList<QVariant> values = {QVariant(), QVariant(QString()), text("")};
    for (const char *t : {"1", " 1", "01", "1.0", "+1", "-1", "abc", "row-7", "true", "TRUE", "false", "False", "0",
             "yes", "4294967295", "18446744073709551615", "1.5", "1.50", "1e0", "nan", "fal\u017fe", "FAL\u017fE"})
        values << text(t);
    for (const char *bytes : {"", "0", "ab", "false", "FALSE", "1"})
        values << QVariant(QByteArray(bytes));
    values << QVariant(0) << QVariant(1) << QVariant(-1) << QVariant(2) << QVariant(std::numeric_limits<int>::min())
           << QVariant(1u) << QVariant(4294967295u) << QVariant(qlonglong(-1)) << QVariant(qlonglong(4294967297LL))
           << QVariant(qulonglong(1)) << QVariant(std::numeric_limits<qulonglong>::max()) << QVariant(0.0)
           << QVariant(-0.0) << QVariant(1.0) << QVariant(1.5) << QVariant(1.0 + 1e-13) << QVariant(0.1 + 0.2)
           << QVariant(0.3) << QVariant(1e20) << QVariant(qInf()) << QVariant(true) << QVariant(false);
    return values;
}

QString describe(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("invalid");
    return QString::fromLatin1(value.typeName()) + QLatin1Char('(') + value.toString() + QLatin1Char(')');
}
#endif

} // namespace

class Test_qtcompat : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // ---- aliases -----------------------------------------------------------
    void aliasEquals_data()
    {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<bool>("equal");

        // Invalid and text.
        QTest::newRow("invalid, invalid") << QVariant() << QVariant() << true;
        QTest::newRow("invalid, empty text") << QVariant() << text("") << false;
        QTest::newRow("empty text, invalid") << text("") << QVariant() << false;
        QTest::newRow("invalid, 0") << QVariant() << QVariant(0) << false;
        QTest::newRow("invalid, false") << QVariant() << QVariant(false) << false;
        QTest::newRow("null text, empty text") << QVariant(QString()) << text("") << true;
        QTest::newRow("same text") << text("row-7") << text("row-7") << true;
        QTest::newRow("other text") << text("row-7") << text("row-8") << false;
        QTest::newRow("text differs in case") << text("Row-7") << text("row-7") << false;

        // A number on the left reads the text on the right as a number ...
        QTest::newRow("1, \"1\"") << QVariant(1) << text("1") << true;
        QTest::newRow("1, \" 1\"") << QVariant(1) << text(" 1") << true;
        QTest::newRow("1, \"01\"") << QVariant(1) << text("01") << true;
        QTest::newRow("1, \"+1\"") << QVariant(1) << text("+1") << true;
        QTest::newRow("1, \"1.0\"") << QVariant(1) << text("1.0") << false;
        QTest::newRow("1, \"abc\"") << QVariant(1) << text("abc") << false;
        QTest::newRow("0, empty text") << QVariant(0) << text("") << false;
        QTest::newRow("1.0, \"1.0\"") << QVariant(1.0) << text("1.0") << true;
        QTest::newRow("1.5, \"1.50\"") << QVariant(1.5) << text("1.50") << true;
        QTest::newRow("uint max, \"-1\"") << QVariant(4294967295u) << text("-1") << false;
        QTest::newRow("qulonglong max, its digits")
            << QVariant(std::numeric_limits<qulonglong>::max()) << text("18446744073709551615") << true;
        QTest::newRow("qlonglong, \"1\"") << QVariant(qlonglong(1)) << text("1") << true;

        // ... and text on the left reads the number on the right as text.
        QTest::newRow("\"1\", 1") << text("1") << QVariant(1) << true;
        QTest::newRow("\" 1\", 1") << text(" 1") << QVariant(1) << false;
        QTest::newRow("\"01\", 1") << text("01") << QVariant(1) << false;
        QTest::newRow("\"+1\", 1") << text("+1") << QVariant(1) << false;
        QTest::newRow("\"1.0\", 1.0") << text("1.0") << QVariant(1.0) << false;
        QTest::newRow("\"1\", 1.0") << text("1") << QVariant(1.0) << true;
        QTest::newRow("\"1.5\", 1.5") << text("1.5") << QVariant(1.5) << true;
        QTest::newRow("\"1e+20\", 1e20") << text("1e+20") << QVariant(1e20) << true;
        QTest::newRow("\"-1\", uint max") << text("-1") << QVariant(4294967295u) << false;
        QTest::newRow("\"4294967295\", -1") << text("4294967295") << QVariant(-1) << false;
        QTest::newRow("\"18446744073709551615\", qulonglong max")
            << text("18446744073709551615") << QVariant(std::numeric_limits<qulonglong>::max()) << true;

        // Numbers with each other: C++'s promotion, doubles compared fuzzily.
        QTest::newRow("1, qlonglong 1") << QVariant(1) << QVariant(qlonglong(1)) << true;
        QTest::newRow("1, uint 1") << QVariant(1) << QVariant(1u) << true;
        QTest::newRow("-1, uint max") << QVariant(-1) << QVariant(4294967295u) << true;
        QTest::newRow("1, 2") << QVariant(1) << QVariant(2) << false;
        QTest::newRow("1, 1.0") << QVariant(1) << QVariant(1.0) << true;
        QTest::newRow("1, 1.5") << QVariant(1) << QVariant(1.5) << false;
        QTest::newRow("1, 1.0 + 1e-13") << QVariant(1) << QVariant(1.0 + 1e-13) << true;
        QTest::newRow("1.0, 1.0 + 1e-13") << QVariant(1.0) << QVariant(1.0 + 1e-13) << true;
        QTest::newRow("0.1 + 0.2, 0.3") << QVariant(0.1 + 0.2) << QVariant(0.3) << true;
        QTest::newRow("0.0, -0.0") << QVariant(0.0) << QVariant(-0.0) << true;
        QTest::newRow("0.0, 1e-300") << QVariant(0.0) << QVariant(1e-300) << false;

        // bool: a number with the numbers; text "true"/"false" on the left,
        // anything but "", "0" and "false" is true on the right.
        QTest::newRow("true, 1") << QVariant(true) << QVariant(1) << true;
        QTest::newRow("true, 2") << QVariant(true) << QVariant(2) << false;
        QTest::newRow("false, 0.0") << QVariant(false) << QVariant(0.0) << true;
        QTest::newRow("true, true") << QVariant(true) << QVariant(true) << true;
        QTest::newRow("true, \"true\"") << QVariant(true) << text("true") << true;
        QTest::newRow("true, \"TRUE\"") << QVariant(true) << text("TRUE") << true;
        QTest::newRow("true, \"yes\"") << QVariant(true) << text("yes") << true;
        QTest::newRow("true, \"1\"") << QVariant(true) << text("1") << true;
        QTest::newRow("false, empty text") << QVariant(false) << text("") << true;
        QTest::newRow("false, \"0\"") << QVariant(false) << text("0") << true;
        QTest::newRow("false, \"False\"") << QVariant(false) << text("False") << true;
        QTest::newRow("false, \"no\"") << QVariant(false) << text("no") << false;
        // Qt 5 lowers the text; it does not fold it: "ſ" (U+017F) stays.
        QTest::newRow("false, \"fal\u017fe\"") << QVariant(false) << text("fal\u017fe") << false;
        QTest::newRow("true, \"fal\u017fe\"") << QVariant(true) << text("fal\u017fe") << true;
        // Bytes on the right read as a bool the same way (Qt 6 would not read them).
        QTest::newRow("true, bytes \"ab\"") << QVariant(true) << QVariant(QByteArray("ab")) << true;
        QTest::newRow("false, bytes \"FALSE\"") << QVariant(false) << QVariant(QByteArray("FALSE")) << true;
        QTest::newRow("false, bytes \"ab\"") << QVariant(false) << QVariant(QByteArray("ab")) << false;
        QTest::newRow("\"true\", true") << text("true") << QVariant(true) << true;
        QTest::newRow("\"TRUE\", true") << text("TRUE") << QVariant(true) << false;
        QTest::newRow("\"1\", true") << text("1") << QVariant(true) << false;
        QTest::newRow("\"0\", false") << text("0") << QVariant(false) << false;
    }

    void aliasEquals()
    {
        QFETCH(QVariant, left);
        QFETCH(QVariant, right);
        QFETCH(bool, equal);
        QCOMPARE(Formkern::Detail::aliasEquals(left, right), equal);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        // The rows are Qt 5's own answers.
        QCOMPARE(left == right, equal);
#endif
    }

    // Every pair of sample aliases, both ways round, as Qt 5 compares them.
    void aliasEqualsFollowsQt5()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        QSKIP("Qt 5's QVariant::operator== is the reference; the rows of aliasEquals hold its answers");
#else
        const QList<QVariant> values = sampleAliases();
        for (const QVariant &left : values) {
            for (const QVariant &right : values) {
                QVERIFY2(Formkern::Detail::aliasEquals(left, right) == (left == right),
                    qPrintable(describe(left) + QStringLiteral(" == ") + describe(right)));
            }
        }
#endif
    }

    // Each leaf layout compares its aliases through the helper.
    void leavesCompareAliases_data() { aliasEquals_data(); }
    void leavesCompareAliases()
    {
        QFETCH(QVariant, left);
        QFETCH(QVariant, right);
        QFETCH(bool, equal);
        bool differ = false;
        QCOMPARE(leavesEqual<String_MinL1_MaxL45_CType>(left, right, differ), equal);
        QCOMPARE(differ, !equal);
        QCOMPARE(leavesEqual<GanzzahlOhneFuehrNull_MaxVK12_CType>(left, right, differ), equal);
        QCOMPARE(differ, !equal);
        QCOMPARE(leavesEqual<String_MinL5_MaxL5_Muster676297287_CType>(left, right, differ), equal);
        QCOMPARE(differ, !equal);
        QCOMPARE(leavesEqual<JaNein12BaseCType>(left, right, differ), equal);
        QCOMPARE(differ, !equal);
        QCOMPARE(leavesEqual<DatumTTpMMpJJJJBekanntBaseCType>(left, right, differ), equal);
        QCOMPARE(differ, !equal);
        QCOMPARE(leavesEqual<IDNrBaseCType>(left, right, differ), equal);
        QCOMPARE(differ, !equal);
        QCOMPARE(leavesEqual<GanzzahlPos_MaxW999_Muster1432007987_CType>(left, right, differ), equal);
        QCOMPARE(differ, !equal);
        QCOMPARE(leavesEqual<Enum_Vorsatz_Vorgang_CType>(left, right, differ), equal);
        QCOMPARE(differ, !equal);
    }

    // A whole form compares its leaves' aliases the same way.
    void formComparesAliases()
    {
        E34a_CType numbered;
        numbered.Vorsatz.AbsName.setValue(QStringLiteral("Muster"), QVariant(7));
        E34a_CType padded;
        padded.Vorsatz.AbsName.setValue(QStringLiteral("Muster"), text("07"));
        QVERIFY(numbered == padded);
        QVERIFY(!(padded == numbered));
        QVERIFY(padded != numbered);
    }

    // An alias read back from JSON is text, and still equals the number a
    // host set, from whichever side it is compared.
    void jsonAliasEqualsNumberAlias()
    {
        GanzzahlOhneFuehrNull_MaxVK12_CType number;
        number.setValue(5, QVariant(7), false);
        GanzzahlOhneFuehrNull_MaxVK12_CType restored;
        restored.readJSON(Formkern::Test::jsonOf(number, false));
        QCOMPARE(restored.getAlias().userType(), int(QMetaType::QString));
        QVERIFY(restored == number);
        QVERIFY(number == restored);
    }

    // ---- the XML writer ------------------------------------------------------
    // Text and alias of a leaf as the writer escapes them, byte for byte.
    void leafXml_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QByteArray>("xml");

        QTest::newRow("plain") << QStringLiteral("Muster") << QString() << QByteArray("<w>Muster</w>");
        QTest::newRow("markup") << QStringLiteral("<a> & \"b\" 'c' ]]>") << QString()
                                << QByteArray("<w>&lt;a&gt; &amp; &quot;b&quot; 'c' ]]&gt;</w>");
        QTest::newRow("whitespace") << QStringLiteral("a\tb\nc\rd") << QString() << QByteArray("<w>a\tb\nc&#13;d</w>");
        QTest::newRow("beyond ASCII") << QString::fromUtf8("äöüß € \xF0\x9F\x98\x80") << QString()
                                      << QByteArray(
                                             "<w>\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80</w>");
        QTest::newRow("alias") << QStringLiteral("x") << QStringLiteral("row-7")
                               << QByteArray("<w alias=\"row-7\">x</w>");
        QTest::newRow("alias with markup and whitespace")
            << QStringLiteral("x") << QStringLiteral("<a> & \"b\" 'c'\t\n\r")
            << QByteArray("<w alias=\"&lt;a&gt; &amp; &quot;b&quot; 'c'&#9;&#10;&#13;\">x</w>");
        QTest::newRow("alias without text") << QString() << QStringLiteral("r") << QByteArray("<w alias=\"r\"></w>");
    }

    void leafXml()
    {
        QFETCH(QString, value);
        QFETCH(QString, alias);
        QFETCH(QByteArray, xml);
        String_MinL1_MaxL2997_CType leaf;
        leaf.setValue(value, alias.isNull() ? QVariant() : QVariant(alias));
        QCOMPARE(Formkern::Test::xmlOf(leaf).toUtf8(), xml);
    }

    // Declaration, indentation, and a group without content.
    void documentLayout()
    {
        E34a_CType form;
        Anl_34a_2106330_CType annex;
        annex.Person.setValue(QStringLiteral("PersonA"));
        Betr_m656925732_CType business;
        business.Betrieb.setValue(1);
        annex.Betr.append(business);
        form.Anl_34a.append(annex);
        form.Vorsatz.Vorgang.setValue(Enum_Vorsatz_Vorgang_CType::Type::Veranlagung);
        QCOMPARE(elsterDocument(form, true),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<E34a version=\"2021\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\">\n"
                       "    <Anl_34a>\n"
                       "        <Person>1</Person>\n"
                       "        <Betr>\n"
                       "            <Betrieb>1</Betrieb>\n"
                       "        </Betr>\n"
                       "    </Anl_34a>\n"
                       "    <Vorsatz>\n"
                       "        <Vorgang>01</Vorgang>\n"
                       "    </Vorsatz>\n"
                       "</E34a>\n"));
        QCOMPARE(elsterDocument(E34a_CType(), true),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<E34a version=\"2021\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\"/>\n"));
    }

    // ---- JSON values ---------------------------------------------------------
    // Qt 6 keeps JSON integers as 64-bit integers where Qt 5 held doubles; the
    // version is read alike: only a number that is exactly 2021.
    void jsonVersion_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("read");

        QTest::newRow("2021") << QByteArray("2021") << true;
        QTest::newRow("2021.0") << QByteArray("2021.0") << true;
        QTest::newRow("2.021e3") << QByteArray("2.021e3") << true;
        QTest::newRow("text") << QByteArray("\"2021\"") << false;
        QTest::newRow("2021.5") << QByteArray("2021.5") << false;
        QTest::newRow("2021 + 2^32") << QByteArray("4294969317") << false;
        QTest::newRow("2021 + 2^53") << QByteArray("9007199254742013") << false;
        QTest::newRow("2021 + 2^64") << QByteArray("18446744073709553637") << false;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }

    void jsonVersion()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, read);
        const QByteArray json
            = "{\"E34a\":{\"Version\":" + version + ",\"Vorsatz\":{\"Vorgang\":{\"value\":\"Veranlagung\"}}}}";
        QJsonParseError error;
        const QJsonDocument saved = QJsonDocument::fromJson(json, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        E34a_CType form;
        form.readJSON(saved.object());
        QCOMPARE(form.Vorsatz.Vorgang.getValue() == Enum_Vorsatz_Vorgang_CType::Type::Veranlagung, read);
    }

    // A value or alias that is not a JSON string reads as empty text.
    void jsonNonStrings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("number") << QByteArray("12");
        QTest::newRow("large number") << QByteArray("9007199254740993");
        QTest::newRow("fraction") << QByteArray("1.5");
        QTest::newRow("bool") << QByteArray("true");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("array") << QByteArray("[\"x\"]");
        QTest::newRow("object") << QByteArray("{\"x\":\"y\"}");
    }

    void jsonNonStrings()
    {
        QFETCH(QByteArray, json);
        const QJsonObject saved = QJsonDocument::fromJson("{\"value\":" + json + ",\"alias\":" + json + "}").object();
        QCOMPARE(saved.size(), 2);
        String_MinL1_MaxL45_CType leaf;
        leaf.readJSON(saved);
        QCOMPARE(leaf.getValue(), QString());
        QCOMPARE(leaf.getAlias(), QVariant(QString()));
        QVERIFY(Formkern::Test::jsonOf(leaf, false).isEmpty());
    }

    // The version is saved as a JSON number that prints as 2021 either way.
    void jsonVersionWritten()
    {
        QCOMPARE(QJsonDocument(Formkern::Test::jsonOf(E34a_CType(), false)).toJson(QJsonDocument::Compact),
            QByteArray("{\"E34a\":{\"Version\":2021}}"));
    }
};

FORMKERN_TEST_MAIN(Test_qtcompat)
#include "tst_qtcompat.moc"
