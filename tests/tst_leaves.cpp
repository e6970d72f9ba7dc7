// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The form's own leaves: the business number and the procedure enumeration.
#include "testsupport.h"

#include <core/private/leaf_p.h>
#include <e34a/v2021/leaves.h>

#include <QJsonValue>
#include <QMetaEnum>
#include <QMetaObject>
#include <QXmlStreamReader>

#include <limits>

using Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType;
using Formkern::EXML::E34A::V2021::GanzzahlPos_MaxW999_Muster1432007987_CType;

using Number = GanzzahlPos_MaxW999_Muster1432007987_CType;
using Vorgang = Enum_Vorsatz_Vorgang_CType;
using VorgangType = Enum_Vorsatz_Vorgang_CType::Type;

Q_DECLARE_METATYPE(Formkern::EXML::E34A::V2021::GanzzahlPos_MaxW999_Muster1432007987_CType)
Q_DECLARE_METATYPE(Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType)

namespace {

const QString unsupportedTypeWarning = QStringLiteral("\"unsupported type.\"");

QString parseWarning(const QString &text) { return Formkern::Test::parseWarning("QString::toInt()", text); }

using Formkern::Test::verifyEmptyLogContext;

Number number(int value, const QVariant &alias = QVariant(), bool druckNull = false)
{
    Number result;
    result.setValue(value, alias, druckNull);
    return result;
}

Vorgang vorgang(VorgangType value, const QVariant &alias = QVariant())
{
    Vorgang result;
    result.setValue(Formkern::EnumType<VorgangType>(value), alias);
    return result;
}

// The opposite procedure value, so that a test sees a conversion change it.
VorgangType otherThan(VorgangType value)
{
    return value == VorgangType::None ? VorgangType::Veranlagung : VorgangType::None;
}

QJsonObject leafObject(const QJsonValue &alias, const QJsonValue &value)
{
    QJsonObject obj;
    if (!alias.isUndefined())
        obj.insert(QStringLiteral("alias"), alias);
    if (!value.isUndefined())
        obj.insert(QStringLiteral("value"), value);
    return obj;
}

// Attribute "alias" and text of the element <w> that xmlOf() wraps around a
// leaf; verifies that <w> holds nothing else.
struct LeafXml
{
    bool hasAlias = false;
    QString alias;
    QString text;
};

LeafXml parseLeafXml(const QString &xml)
{
    LeafXml result;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("w")) {
        QTest::qFail("no element <w>", __FILE__, __LINE__);
        return result;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    result.hasAlias = attributes.hasAttribute(QStringLiteral("alias"));
    result.alias = attributes.value(QStringLiteral("alias")).toString();
    if (attributes.size() != int(result.hasAlias))
        QTest::qFail("unexpected attribute", __FILE__, __LINE__);
    result.text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError())
        QTest::qFail(qPrintable(reader.errorString()), __FILE__, __LINE__);
    return result;
}

} // namespace

class Test_leaves : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // Betrieb number (GanzzahlPos_MaxW999_Muster1432007987_CType)
    void number_default();
    void number_setters();
    void number_equality_data();
    void number_equality();
    void number_emptiness_data();
    void number_emptiness();
    void number_toString_data();
    void number_toString();
    void number_fromString_data();
    void number_fromString();
    void number_writeJSON_data();
    void number_writeJSON();
    void number_writeJSONKeepsOtherKeys();
    void number_readJSON_data();
    void number_readJSON();
    void number_jsonRoundTrip_data();
    void number_jsonRoundTrip();
    void number_writeXML_data();
    void number_writeXML();

    // Vorgang (Enum_Vorsatz_Vorgang_CType)
    void vorgang_metaObject();
    void vorgang_default();
    void vorgang_equality_data();
    void vorgang_equality();
    void vorgang_emptiness_data();
    void vorgang_emptiness();
    void vorgang_names_data();
    void vorgang_names();
    void vorgang_setValueFromNumber_data();
    void vorgang_setValueFromNumber();
    void vorgang_setValueFromText_data();
    void vorgang_setValueFromText();
    void vorgang_fromXMLString_data();
    void vorgang_fromXMLString();
    void vorgang_unsupportedValue();
    void vorgang_writeJSON_data();
    void vorgang_writeJSON();
    void vorgang_readJSON_data();
    void vorgang_readJSON();
    void vorgang_jsonRoundTrip();
    void vorgang_writeXML_data();
    void vorgang_writeXML();
    void codeMatchIgnoresCase_data();
    void codeMatchIgnoresCase();
};

// --- Betrieb number ----------------------------------------------------------

void Test_leaves::number_default()
{
    const Number field;
    QCOMPARE(field.getValue(), 0);
    QVERIFY(!field.getAlias().isValid());
    QVERIFY(!field.isDruckNull());
    QCOMPARE(field.toString(), QStringLiteral("0"));
    QVERIFY(field.isValueDefault());
    QVERIFY(field.isEmpty());
    QVERIFY(field.isEmptyXML());
    QCOMPARE(Number::m_maxValue, 999);
}

void Test_leaves::number_setters()
{
    Number field;
    field.setAlias(QStringLiteral("A"));
    field.setDruckNull(true);

    // The single-argument setValue touches neither alias nor DruckNull, and a
    // non-zero value does not clear DruckNull.
    field.setValue(5);
    QCOMPARE(field.getValue(), 5);
    QCOMPARE(field.getAlias(), QVariant(QStringLiteral("A")));
    QVERIFY(field.isDruckNull());

    // Setting DruckNull leaves the value alone.
    field.setDruckNull(false);
    QCOMPARE(field.getValue(), 5);

    // The three-argument setValue replaces all three.
    field.setValue(0, QVariant(), true);
    QCOMPARE(field.getValue(), 0);
    QVERIFY(!field.getAlias().isValid());
    QVERIFY(field.isDruckNull());
    // The value is at its default whatever alias and DruckNull say.
    QVERIFY(field.isValueDefault());

    // No limit is checked: the range is the host's affair.
    field.setValue(1000);
    QCOMPARE(field.getValue(), 1000);
    field.setValue(-7);
    QCOMPARE(field.getValue(), -7);
}

void Test_leaves::number_equality_data()
{
    QTest::addColumn<Number>("left");
    QTest::addColumn<Number>("right");
    QTest::addColumn<bool>("equal");

    QTest::addRow("defaults") << Number() << Number() << true;
    QTest::addRow("all three equal") << number(12, QStringLiteral("A"), true) << number(12, QStringLiteral("A"), true)
                                     << true;
    QTest::addRow("value differs") << number(12) << number(13) << false;
    QTest::addRow("alias differs") << number(12, QStringLiteral("A")) << number(12, QStringLiteral("B")) << false;
    QTest::addRow("alias missing") << number(12, QStringLiteral("A")) << number(12) << false;
    QTest::addRow("DruckNull differs") << number(0, QVariant(), true) << number(0) << false;
}

void Test_leaves::number_equality()
{
    QFETCH(Number, left);
    QFETCH(Number, right);
    QFETCH(bool, equal);

    QCOMPARE(left == right, equal);
    QCOMPARE(right == left, equal);
    QCOMPARE(left != right, !equal);
    QVERIFY(left == left);
    QVERIFY(!(right != right));
}

void Test_leaves::number_emptiness_data()
{
    QTest::addColumn<Number>("field");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("emptyXML");

    QTest::addRow("default") << Number() << true << true;
    // The alias alone is kept in JSON but gives nothing to print.
    QTest::addRow("alias only") << number(0, QStringLiteral("A")) << false << true;
    // DruckNull makes the zero printable.
    QTest::addRow("DruckNull") << number(0, QVariant(), true) << false << false;
    QTest::addRow("value") << number(3) << false << false;
    QTest::addRow("above the limit") << number(1000) << false << false;
    QTest::addRow("negative") << number(-7) << false << false;
}

void Test_leaves::number_emptiness()
{
    QFETCH(Number, field);
    QFETCH(bool, empty);
    QFETCH(bool, emptyXML);

    QCOMPARE(field.isEmpty(), empty);
    QCOMPARE(field.isEmptyXML(), emptyXML);
}

void Test_leaves::number_toString_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::addRow("zero") << 0 << QStringLiteral("0");
    QTest::addRow("one digit") << 7 << QStringLiteral("7");
    QTest::addRow("limit") << 999 << QStringLiteral("999");
    QTest::addRow("above the limit") << 1000 << QStringLiteral("1000");
    QTest::addRow("negative") << -7 << QStringLiteral("-7");
    QTest::addRow("int max") << std::numeric_limits<int>::max() << QStringLiteral("2147483647");
    QTest::addRow("int min") << std::numeric_limits<int>::min() << QStringLiteral("-2147483648");
}

void Test_leaves::number_toString()
{
    QFETCH(int, value);
    QFETCH(QString, text);

    const Number field = number(value);
    QCOMPARE(field.toString(), text);
    QCOMPARE(field.toXMLString(), text);
}

void Test_leaves::number_fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("fails");

    QTest::addRow("null") << QString() << 0 << false;
    QTest::addRow("empty") << QStringLiteral("") << 0 << false;
    QTest::addRow("zero") << QStringLiteral("0") << 0 << false;
    QTest::addRow("12") << QStringLiteral("12") << 12 << false;
    QTest::addRow("leading zeros") << QStringLiteral("007") << 7 << false;
    QTest::addRow("above the limit") << QStringLiteral("1000") << 1000 << false;
    QTest::addRow("negative") << QStringLiteral("-5") << -5 << false;
    QTest::addRow("int max") << QStringLiteral("2147483647") << std::numeric_limits<int>::max() << false;
    QTest::addRow("letters") << QStringLiteral("abc") << 0 << true;
    QTest::addRow("trailing letters") << QStringLiteral("12abc") << 0 << true;
    QTest::addRow("decimal comma") << QStringLiteral("1,5") << 0 << true;
    QTest::addRow("hexadecimal") << QStringLiteral("0x1F") << 0 << true;
    QTest::addRow("overflow") << QStringLiteral("2147483648") << 0 << true;
    QTest::addRow("only a blank") << QStringLiteral(" ") << 0 << true;
}

void Test_leaves::number_fromString()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, fails);

    Number field = number(5, QStringLiteral("A"), true);
    if (fails)
        Formkern::Test::expectWarning(parseWarning(text));
    field.fromString(text);
    if (fails)
        verifyEmptyLogContext();

    QCOMPARE(field.getValue(), value);
    // Parsing touches neither alias nor DruckNull.
    QCOMPARE(field.getAlias(), QVariant(QStringLiteral("A")));
    QVERIFY(field.isDruckNull());
}

void Test_leaves::number_writeJSON_data()
{
    QTest::addColumn<Number>("field");
    QTest::addColumn<bool>("withEmpty");
    QTest::addColumn<QJsonObject>("expected");

    const QJsonValue none(QJsonValue::Undefined);

    QTest::addRow("default") << Number() << false << QJsonObject();
    QTest::addRow("default, withEmpty") << Number() << true << leafObject(QString(), QStringLiteral("0"));
    QTest::addRow("DruckNull") << number(0, QVariant(), true) << false << leafObject(none, QStringLiteral("0"));
    QTest::addRow("alias only") << number(0, QStringLiteral("A")) << false << leafObject(QStringLiteral("A"), none);
    QTest::addRow("alias and value") << number(12, QStringLiteral("A")) << false
                                     << leafObject(QStringLiteral("A"), QStringLiteral("12"));
    QTest::addRow("value, withEmpty") << number(12) << true << leafObject(QString(), QStringLiteral("12"));
    QTest::addRow("negative") << number(-7) << false << leafObject(none, QStringLiteral("-7"));
    // The alias belongs to the host and may be of any type; its text is saved.
    QTest::addRow("numeric alias") << number(0, 42) << false << leafObject(QStringLiteral("42"), none);
    QTest::addRow("empty alias") << number(3, QStringLiteral("")) << false << leafObject(none, QStringLiteral("3"));
}

void Test_leaves::number_writeJSON()
{
    QFETCH(Number, field);
    QFETCH(bool, withEmpty);
    QFETCH(QJsonObject, expected);

    const QJsonObject obj = Formkern::Test::jsonOf(field, withEmpty);
    QCOMPARE(obj, expected);
    // The number is saved as text, never as a JSON number.
    if (obj.contains(QStringLiteral("value")))
        QVERIFY(obj.value(QStringLiteral("value")).isString());
}

void Test_leaves::number_writeJSONKeepsOtherKeys()
{
    QJsonObject obj;
    obj.insert(QStringLiteral("other"), 1);
    obj.insert(QStringLiteral("value"), QStringLiteral("old"));
    number(12).writeJSON(obj, false);

    QJsonObject expected;
    expected.insert(QStringLiteral("other"), 1);
    expected.insert(QStringLiteral("value"), QStringLiteral("12"));
    QCOMPARE(obj, expected);
}

void Test_leaves::number_readJSON_data()
{
    QTest::addColumn<QJsonObject>("obj");
    QTest::addColumn<int>("value");
    QTest::addColumn<QVariant>("alias");
    QTest::addColumn<bool>("druckNull");
    QTest::addColumn<QString>("warning");

    // Every row starts from value 5, alias "alt" and DruckNull set.
    const QJsonValue none(QJsonValue::Undefined);
    const QVariant alt(QStringLiteral("alt"));

    QTest::addRow("empty object") << QJsonObject() << 5 << alt << true << QString();
    QTest::addRow("only alias") << leafObject(QStringLiteral("A"), none) << 5 << QVariant(QStringLiteral("A")) << true
                                << QString();
    QTest::addRow("numeric alias") << leafObject(3, none) << 5 << QVariant(QString()) << true << QString();
    QTest::addRow("value 7") << leafObject(none, QStringLiteral("7")) << 7 << alt << false << QString();
    QTest::addRow("value 0") << leafObject(none, QStringLiteral("0")) << 0 << alt << true << QString();
    QTest::addRow("empty value") << leafObject(none, QStringLiteral("")) << 0 << alt << true << QString();
    // A JSON number is not read as a number: it reads as empty text.
    QTest::addRow("JSON number") << leafObject(none, 7) << 0 << alt << true << QString();
    QTest::addRow("JSON null") << leafObject(none, QJsonValue()) << 0 << alt << true << QString();
    QTest::addRow("value above the limit")
        << leafObject(none, QStringLiteral("1000")) << 1000 << alt << false << QString();
    QTest::addRow("unreadable value") << leafObject(none, QStringLiteral("abc")) << 0 << alt << true
                                      << parseWarning(QStringLiteral("abc"));
    QTest::addRow("alias and value") << leafObject(QStringLiteral("A"), QStringLiteral("12")) << 12
                                     << QVariant(QStringLiteral("A")) << false << QString();
    QJsonObject withOther = leafObject(none, QStringLiteral("12"));
    withOther.insert(QStringLiteral("druckNull"), true);
    QTest::addRow("other keys ignored") << withOther << 12 << alt << false << QString();
}

void Test_leaves::number_readJSON()
{
    QFETCH(QJsonObject, obj);
    QFETCH(int, value);
    QFETCH(QVariant, alias);
    QFETCH(bool, druckNull);
    QFETCH(QString, warning);

    Number field = number(5, QStringLiteral("alt"), true);
    if (!warning.isEmpty())
        Formkern::Test::expectWarning(warning);
    field.readJSON(obj);

    QCOMPARE(field.getValue(), value);
    QCOMPARE(field.getAlias(), alias);
    QCOMPARE(field.getAlias().userType(), alias.userType());
    QCOMPARE(field.isDruckNull(), druckNull);
}

void Test_leaves::number_jsonRoundTrip_data()
{
    QTest::addColumn<Number>("field");
    QTest::addColumn<bool>("withEmpty");
    QTest::addColumn<Number>("expected");

    QTest::addRow("value and alias") << number(12, QStringLiteral("A")) << false << number(12, QStringLiteral("A"));
    QTest::addRow("printed zero") << number(0, QVariant(), true) << false << number(0, QVariant(), true);
    QTest::addRow("DruckNull with value") << number(12, QVariant(), true) << false << number(12);
    // Saved with withEmpty, a zero not to be printed comes back as one to print.
    QTest::addRow("zero, withEmpty") << number(0) << true << number(0, QString(), true);
}

void Test_leaves::number_jsonRoundTrip()
{
    QFETCH(Number, field);
    QFETCH(bool, withEmpty);
    QFETCH(Number, expected);

    Number restored;
    restored.readJSON(Formkern::Test::jsonOf(field, withEmpty));
    QCOMPARE(restored.getValue(), expected.getValue());
    QCOMPARE(restored.getAlias().toString(), expected.getAlias().toString());
    QCOMPARE(restored.isDruckNull(), expected.isDruckNull());
}

void Test_leaves::number_writeXML_data()
{
    QTest::addColumn<Number>("field");
    QTest::addColumn<QString>("xml");

    QTest::addRow("alias and value") << number(12, QStringLiteral("A")) << QStringLiteral("<w alias=\"A\">12</w>");
    QTest::addRow("value") << number(12) << QStringLiteral("<w>12</w>");
    QTest::addRow("printed zero") << number(0, QVariant(), true) << QStringLiteral("<w>0</w>");
    QTest::addRow("empty alias") << number(3, QStringLiteral("")) << QStringLiteral("<w>3</w>");
    QTest::addRow("numeric alias") << number(3, 17) << QStringLiteral("<w alias=\"17\">3</w>");
    QTest::addRow("negative") << number(-7) << QStringLiteral("<w>-7</w>");
    QTest::addRow("above the limit") << number(1000) << QStringLiteral("<w>1000</w>");
}

void Test_leaves::number_writeXML()
{
    QFETCH(Number, field);
    QFETCH(QString, xml);

    QCOMPARE(Formkern::Test::xmlOf(field), xml);
}

// --- Vorgang -------------------------------------------------------------------

void Test_leaves::vorgang_metaObject()
{
    const QMetaObject &meta = Vorgang::staticMetaObject;
    QCOMPARE(meta.className(), "Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType");
    QVERIFY(!meta.superClass());
    QCOMPARE(meta.methodCount(), 0);
    QCOMPARE(meta.propertyCount(), 0);
    QCOMPARE(meta.classInfoCount(), 0);
    QCOMPARE(meta.constructorCount(), 0);
    QCOMPARE(meta.enumeratorCount(), 1);

    const int index = meta.indexOfEnumerator("Type");
    QCOMPARE(index, 0);
    const QMetaEnum type = meta.enumerator(index);
    QVERIFY(type.isValid());
    QCOMPARE(type.name(), "Type");
    QCOMPARE(type.scope(), "Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType");
    QVERIFY(type.isScoped());
    QVERIFY(!type.isFlag());
    QCOMPARE(type.keyCount(), 2);
    QCOMPARE(type.key(0), "None");
    QCOMPARE(type.value(0), 0);
    QCOMPARE(type.key(1), "Veranlagung");
    QCOMPARE(type.value(1), 1);

    // The enum the value holder uses is this very enumerator.
    const QMetaEnum fromType = QMetaEnum::fromType<VorgangType>();
    QCOMPARE(fromType.enclosingMetaObject(), &meta);
    QCOMPARE(fromType.name(), "Type");
}

void Test_leaves::vorgang_default()
{
    const Vorgang field;
    QCOMPARE(field.getValue().getValue(), VorgangType::None);
    QVERIFY(!field.getAlias().isValid());
    QCOMPARE(field.toString(), QStringLiteral("None"));
    QCOMPARE(field.toXMLString(), QStringLiteral("None"));
    QVERIFY(field.isValueDefault());
    QVERIFY(field.isEmptyXML());
    QVERIFY(field.isEmpty());
}

void Test_leaves::vorgang_equality_data()
{
    QTest::addColumn<Vorgang>("left");
    QTest::addColumn<Vorgang>("right");
    QTest::addColumn<bool>("equal");

    QTest::addRow("defaults") << Vorgang() << Vorgang() << true;
    QTest::addRow("same value and alias") << vorgang(VorgangType::Veranlagung, QStringLiteral("A"))
                                          << vorgang(VorgangType::Veranlagung, QStringLiteral("A")) << true;
    QTest::addRow("value differs") << vorgang(VorgangType::Veranlagung) << vorgang(VorgangType::None) << false;
    QTest::addRow("alias differs") << vorgang(VorgangType::Veranlagung, QStringLiteral("A"))
                                   << vorgang(VorgangType::Veranlagung, QStringLiteral("B")) << false;
    QTest::addRow("alias missing") << vorgang(VorgangType::None, QStringLiteral("A")) << Vorgang() << false;
}

void Test_leaves::vorgang_equality()
{
    QFETCH(Vorgang, left);
    QFETCH(Vorgang, right);
    QFETCH(bool, equal);

    QCOMPARE(left == right, equal);
    QCOMPARE(right == left, equal);
    QCOMPARE(left != right, !equal);
    QVERIFY(left == left);
    QVERIFY(!(right != right));
}

void Test_leaves::vorgang_emptiness_data()
{
    QTest::addColumn<Vorgang>("field");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("emptyXML");

    QTest::addRow("default") << Vorgang() << true << true;
    // None with an alias is saved to JSON but never written to the document.
    QTest::addRow("None with alias") << vorgang(VorgangType::None, QStringLiteral("A")) << false << true;
    QTest::addRow("Veranlagung") << vorgang(VorgangType::Veranlagung) << false << false;
    QTest::addRow("Veranlagung with alias") << vorgang(VorgangType::Veranlagung, QStringLiteral("A")) << false << false;
}

void Test_leaves::vorgang_emptiness()
{
    QFETCH(Vorgang, field);
    QFETCH(bool, empty);
    QFETCH(bool, emptyXML);

    QCOMPARE(field.isEmpty(), empty);
    QCOMPARE(field.isEmptyXML(), emptyXML);
    QCOMPARE(field.isValueDefault(), emptyXML);
}

void Test_leaves::vorgang_names_data()
{
    QTest::addColumn<VorgangType>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");

    QTest::addRow("None") << VorgangType::None << QStringLiteral("None") << QStringLiteral("None");
    QTest::addRow("Veranlagung") << VorgangType::Veranlagung << QStringLiteral("Veranlagung") << QStringLiteral("01");
}

void Test_leaves::vorgang_names()
{
    QFETCH(VorgangType, value);
    QFETCH(QString, name);
    QFETCH(QString, code);

    const Vorgang field = vorgang(value);
    QCOMPARE(field.toString(), name);
    QCOMPARE(field.toXMLString(), code);
    QCOMPARE(field.getValue().toString(), name);
}

void Test_leaves::vorgang_setValueFromNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<VorgangType>("value");

    QTest::addRow("0") << 0 << VorgangType::None;
    QTest::addRow("1") << 1 << VorgangType::Veranlagung;
    QTest::addRow("2") << 2 << VorgangType::None;
    QTest::addRow("-1") << -1 << VorgangType::None;
}

void Test_leaves::vorgang_setValueFromNumber()
{
    QFETCH(int, number);
    QFETCH(VorgangType, value);

    Vorgang field = vorgang(otherThan(value), QStringLiteral("alt"));
    field.setValue(number);
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), QVariant(QStringLiteral("alt")));

    // The alias is taken even when the number falls back to None.
    field = vorgang(otherThan(value), QStringLiteral("alt"));
    field.setValue(number, QStringLiteral("A"));
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), QVariant(QStringLiteral("A")));
}

void Test_leaves::vorgang_setValueFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<VorgangType>("value");

    QTest::addRow("name Veranlagung") << QStringLiteral("Veranlagung") << VorgangType::Veranlagung;
    QTest::addRow("name None") << QStringLiteral("None") << VorgangType::None;
    QTest::addRow("number 1") << QStringLiteral("1") << VorgangType::Veranlagung;
    QTest::addRow("code 01 as number") << QStringLiteral("01") << VorgangType::Veranlagung;
    QTest::addRow("name in lower case") << QStringLiteral("veranlagung") << VorgangType::None;
    QTest::addRow("number 2") << QStringLiteral("2") << VorgangType::None;
    QTest::addRow("empty") << QString() << VorgangType::None;
    // Qualified by the class, as QMetaEnum reads a name.
    QTest::addRow("qualified name") << QStringLiteral(
        "Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType::Veranlagung")
                                    << VorgangType::Veranlagung;
    QTest::addRow("qualified name of another version")
        << QStringLiteral("Formkern::EXML::E34A::V2020::Enum_Vorsatz_Vorgang_CType::Veranlagung") << VorgangType::None;
}

void Test_leaves::vorgang_setValueFromText()
{
    QFETCH(QString, text);
    QFETCH(VorgangType, value);

    Vorgang field = vorgang(otherThan(value), QStringLiteral("alt"));
    field.setValue(text);
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), QVariant(QStringLiteral("alt")));

    field = vorgang(otherThan(value), QStringLiteral("alt"));
    field.setValue(text, QStringLiteral("A"));
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), QVariant(QStringLiteral("A")));
}

void Test_leaves::vorgang_fromXMLString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<VorgangType>("value");

    QTest::addRow("code 01") << QStringLiteral("01") << VorgangType::Veranlagung;
    QTest::addRow("code None") << QStringLiteral("None") << VorgangType::None;
    // ELSTER codes match without regard to case.
    QTest::addRow("code NONE") << QStringLiteral("NONE") << VorgangType::None;
    QTest::addRow("code none") << QStringLiteral("none") << VorgangType::None;
    // Not a code: the name, then the number is tried.
    QTest::addRow("name") << QStringLiteral("Veranlagung") << VorgangType::Veranlagung;
    QTest::addRow("number") << QStringLiteral("1") << VorgangType::Veranlagung;
    QTest::addRow("name in upper case") << QStringLiteral("VERANLAGUNG") << VorgangType::None;
    QTest::addRow("unknown code") << QStringLiteral("02") << VorgangType::None;
    QTest::addRow("blanks") << QStringLiteral("   ") << VorgangType::None;
    QTest::addRow("empty") << QStringLiteral("") << VorgangType::None;
    QTest::addRow("null") << QString() << VorgangType::None;
}

void Test_leaves::vorgang_fromXMLString()
{
    QFETCH(QString, text);
    QFETCH(VorgangType, value);

    Vorgang field = vorgang(otherThan(value), QStringLiteral("alt"));
    field.fromXMLString(text);
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), QVariant(QStringLiteral("alt")));
}

void Test_leaves::vorgang_unsupportedValue()
{
    // A value outside the enumeration is taken unchecked, but has no code.
    Vorgang field;
    field.setValue(Formkern::EnumType<VorgangType>(VorgangType(7)));
    QCOMPARE(int(field.getValue().getValue()), 7);
    QVERIFY(!field.isValueDefault());
    QVERIFY(!field.isEmptyXML());
    QVERIFY(field.toString().isNull());

    Formkern::Test::expectWarning(unsupportedTypeWarning);
    const QString code = field.toXMLString();
    verifyEmptyLogContext();
    QVERIFY(code.isNull());

    // writeXML asks for the code once and writes no text.
    Formkern::Test::expectWarning(unsupportedTypeWarning);
    LeafXml xml = parseLeafXml(Formkern::Test::xmlOf(field));
    QVERIFY(!xml.hasAlias);
    QCOMPARE(xml.text, QString());

    field.setAlias(QStringLiteral("A"));
    Formkern::Test::expectWarning(unsupportedTypeWarning);
    xml = parseLeafXml(Formkern::Test::xmlOf(field));
    QVERIFY(xml.hasAlias);
    QCOMPARE(xml.alias, QStringLiteral("A"));
    QCOMPARE(xml.text, QString());
}

void Test_leaves::vorgang_writeJSON_data()
{
    QTest::addColumn<Vorgang>("field");
    QTest::addColumn<bool>("withEmpty");
    QTest::addColumn<QJsonObject>("expected");

    const QJsonValue none(QJsonValue::Undefined);

    // "value" is always written, None included.
    QTest::addRow("default") << Vorgang() << false << leafObject(none, QStringLiteral("None"));
    QTest::addRow("default, withEmpty") << Vorgang() << true << leafObject(QString(), QStringLiteral("None"));
    QTest::addRow("None with alias") << vorgang(VorgangType::None, QStringLiteral("A")) << false
                                     << leafObject(QStringLiteral("A"), QStringLiteral("None"));
    QTest::addRow("Veranlagung") << vorgang(VorgangType::Veranlagung) << false
                                 << leafObject(none, QStringLiteral("Veranlagung"));
    QTest::addRow("Veranlagung with alias") << vorgang(VorgangType::Veranlagung, QStringLiteral("A")) << true
                                            << leafObject(QStringLiteral("A"), QStringLiteral("Veranlagung"));
    QTest::addRow("numeric alias") << vorgang(VorgangType::Veranlagung, 5) << false
                                   << leafObject(QStringLiteral("5"), QStringLiteral("Veranlagung"));
}

void Test_leaves::vorgang_writeJSON()
{
    QFETCH(Vorgang, field);
    QFETCH(bool, withEmpty);
    QFETCH(QJsonObject, expected);

    QCOMPARE(Formkern::Test::jsonOf(field, withEmpty), expected);
}

void Test_leaves::vorgang_readJSON_data()
{
    QTest::addColumn<QJsonObject>("obj");
    QTest::addColumn<VorgangType>("value");
    QTest::addColumn<QVariant>("alias");

    // Every row starts from the other value and the alias "alt".
    const QJsonValue none(QJsonValue::Undefined);
    const QVariant alt(QStringLiteral("alt"));

    QTest::addRow("name") << leafObject(none, QStringLiteral("Veranlagung")) << VorgangType::Veranlagung << alt;
    QTest::addRow("name None") << leafObject(none, QStringLiteral("None")) << VorgangType::None << alt;
    QTest::addRow("number as text") << leafObject(none, QStringLiteral("1")) << VorgangType::Veranlagung << alt;
    QTest::addRow("code as text") << leafObject(none, QStringLiteral("01")) << VorgangType::Veranlagung << alt;
    QTest::addRow("JSON number") << leafObject(none, 1) << VorgangType::None << alt;
    QTest::addRow("name in lower case") << leafObject(none, QStringLiteral("veranlagung")) << VorgangType::None << alt;
    // A missing "value" resets the field to None.
    QTest::addRow("only alias") << leafObject(QStringLiteral("A"), none) << VorgangType::None
                                << QVariant(QStringLiteral("A"));
    QTest::addRow("empty object") << QJsonObject() << VorgangType::None << alt;
    QTest::addRow("alias and value") << leafObject(QStringLiteral("A"), QStringLiteral("Veranlagung"))
                                     << VorgangType::Veranlagung << QVariant(QStringLiteral("A"));
    QTest::addRow("numeric alias") << leafObject(3, QStringLiteral("Veranlagung")) << VorgangType::Veranlagung
                                   << QVariant(QString());
}

void Test_leaves::vorgang_readJSON()
{
    QFETCH(QJsonObject, obj);
    QFETCH(VorgangType, value);
    QFETCH(QVariant, alias);

    Vorgang field = vorgang(otherThan(value), QStringLiteral("alt"));
    field.readJSON(obj);
    QCOMPARE(field.getValue().getValue(), value);
    QCOMPARE(field.getAlias(), alias);
    QCOMPARE(field.getAlias().userType(), alias.userType());
}

void Test_leaves::vorgang_jsonRoundTrip()
{
    for (const Vorgang &field : {vorgang(VorgangType::Veranlagung, QStringLiteral("A")),
             vorgang(VorgangType::Veranlagung), vorgang(VorgangType::None, QStringLiteral("A"))}) {
        Vorgang restored;
        restored.readJSON(Formkern::Test::jsonOf(field, false));
        QCOMPARE(restored.getValue().getValue(), field.getValue().getValue());
        QVERIFY(restored == field);
    }
}

void Test_leaves::vorgang_writeXML_data()
{
    QTest::addColumn<Vorgang>("field");
    QTest::addColumn<QString>("xml");

    QTest::addRow("Veranlagung with alias")
        << vorgang(VorgangType::Veranlagung, QStringLiteral("A")) << QStringLiteral("<w alias=\"A\">01</w>");
    QTest::addRow("Veranlagung") << vorgang(VorgangType::Veranlagung) << QStringLiteral("<w>01</w>");
    QTest::addRow("empty alias") << vorgang(VorgangType::Veranlagung, QStringLiteral(""))
                                 << QStringLiteral("<w>01</w>");
}

void Test_leaves::vorgang_writeXML()
{
    QFETCH(Vorgang, field);
    QFETCH(QString, xml);

    QCOMPARE(Formkern::Test::xmlOf(field), xml);
}

// The procedure's only codes hold no letters, so the rule that codes match
// without regard to case is shown on the shared lookup with a code that has.
void Test_leaves::codeMatchIgnoresCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addRow("code as written") << QStringLiteral("Ab") << 1;
    QTest::addRow("code in other case") << QStringLiteral("aB") << 1;
    QTest::addRow("code with blanks") << QStringLiteral(" Ab") << 0;
    QTest::addRow("name, case-sensitive") << QStringLiteral("Veranlagung") << 1;
    QTest::addRow("name in other case") << QStringLiteral("veranlagung") << 0;
    QTest::addRow("number") << QStringLiteral("1") << 1;
}

void Test_leaves::codeMatchIgnoresCase()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    using Type = Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType::Type;
    const QMap<int, QString> codes = {{0, QStringLiteral("None")}, {1, QStringLiteral("Ab")}};
    QCOMPARE(int(Formkern::Detail::enumFromCode<Type>(codes, text).getValue()), value);
}

FORMKERN_TEST_MAIN(Test_leaves)
#include "tst_leaves.moc"
