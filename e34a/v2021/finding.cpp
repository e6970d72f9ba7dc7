#include <e34a/v2021/finding.h>

#include <QCoreApplication>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

namespace {

const char context[] = "Formkern::Finding";

QString translated(const char *text) { return QCoreApplication::translate(context, text); }

// Long values are cut in messages; the finding keeps them whole.
QString shortened(const QString &text) { return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text; }

QString codePoint(uint c) { return QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper(); }

// What a saved file holds where a group, list or text belongs.
QString jsonKind(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "null"));
    case QJsonValue::Bool:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "a JSON boolean"));
    case QJsonValue::Double:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "a JSON number"));
    case QJsonValue::String:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "a JSON string"));
    case QJsonValue::Array:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "a JSON array"));
    default:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "a JSON object"));
    }
}

// A saved value named by itself where it is short: 2021, the text "2021", an array.
QString jsonValue(QJsonValue::Type type, const QString &text)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
    case QJsonValue::Double:
        return text;
    case QJsonValue::String:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "the text \"%1\"")).arg(shortened(text));
    case QJsonValue::Array:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "an array"));
    default:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "an object"));
    }
}

} // namespace

bool Finding::isTakenOver() const { return code <= Code::DateOutOfRange; }

QString Finding::pathText() const
{
    QString text;
    for (const PathStep &step : path) {
        if (!text.isEmpty())
            text += QLatin1Char('/');
        text += step.element;
        if (step.index >= 0)
            text += QLatin1Char('[') + QString::number(step.index + 1) + QLatin1Char(']');
    }
    return text;
}

QString Finding::message() const
{
    const QString value = shortened(text);
    switch (code) {
    case Code::TooShort:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" has %2 characters, at least %3 are required"))
            .arg(value)
            .arg(count)
            .arg(limit);
    case Code::TooLong:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" has %2 characters, at most %3 are allowed"))
            .arg(value)
            .arg(count)
            .arg(limit);
    case Code::BadCharacter:
        if (count == 1)
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "contains a character ELSTER does not accept: %1 at character %2"))
                .arg(codePoint(character))
                .arg(position + 1);
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding",
                      "contains %1 characters ELSTER does not accept, the first %2 at character %3"))
            .arg(count)
            .arg(codePoint(character))
            .arg(position + 1);
    case Code::NotPositive:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is not a positive whole number")).arg(value);
    case Code::Negative:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is negative")).arg(value);
    case Code::NotBusinessNumber:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is not a business number from 1 to %2")).arg(value).arg(limit);
    case Code::WrongDigitCount:
        if (text.startsWith(QLatin1Char('-')))
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is negative; %2 digits are required")).arg(value).arg(limit);
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" does not have %2 digits")).arg(value).arg(limit);
    case Code::UndefinedValue:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is not a defined value")).arg(value);
    case Code::DateOutOfRange:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "the year %1 does not have four digits")).arg(value);
    case Code::NoReturn:
        if (jsonType == QJsonValue::Undefined)
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds no E34A return: the key \"E34a\" is missing"));
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds no E34A return: \"E34a\" is %1, not an object"))
            .arg(jsonValue(jsonType, text));
    case Code::OtherVersion:
        if (jsonType == QJsonValue::Undefined)
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is not a return of version %1: it has no \"Version\""))
                .arg(limit);
        if (jsonType == QJsonValue::String)
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding",
                          "is not a return of version %1: its \"Version\" is %2 (the version must be a JSON number)"))
                .arg(limit)
                .arg(jsonValue(jsonType, text));
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is not a return of version %1: its \"Version\" is %2"))
            .arg(limit)
            .arg(jsonValue(jsonType, text));
    case Code::UnknownKey:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "unknown key: not taken over"));
    case Code::NotAnObject:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is %1, not an object: not taken over")).arg(jsonKind(jsonType));
    case Code::NotAnArray:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is %1, not an array: not taken over")).arg(jsonKind(jsonType));
    case Code::NotAString:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is %2, not a string: not taken over"))
            .arg(key, jsonKind(jsonType));
    case Code::NotAWholeNumber:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a whole number: not taken over")).arg(value);
    case Code::TooManyDigits:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 has more than %2 digits: not taken over")).arg(value).arg(limit);
    case Code::NotStorable:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is beyond the range of the field: not taken over")).arg(value);
    case Code::NotADate:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a date of the form TT.MM.JJJJ: not taken over"))
            .arg(value);
    case Code::NotAnIdNumber:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a number: not taken over")).arg(value);
    case Code::UnknownName:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a value of this field: not taken over")).arg(value);
    case Code::ListBeyondLimit:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds %1 entries; only the first %2 are taken over"))
            .arg(count)
            .arg(limit);
    case Code::XmlNotWellFormed:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is not a well-formed XML document: %1")).arg(text);
    case Code::XmlDtdRefused:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "has a document type declaration, which is refused"));
    case Code::XmlNoForm:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds no element E34a of the namespace %1")).arg(text);
    case Code::XmlWrongNamespace:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is of the namespace \"%1\", not of the form's: not taken over"))
            .arg(text);
    case Code::XmlOtherVersion:
        if (text.isNull())
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "has no attribute \"version\""));
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "has the version \"%1\", not %2: not taken over"))
            .arg(value)
            .arg(limit);
    case Code::XmlUnknownElement:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "unknown element: not taken over"));
    case Code::XmlOutOfOrder:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "stands after an element that follows it in the schema: not taken over"));
    case Code::XmlRepeated:
        if (limit > 1)
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is given more than %1 times: not taken over")).arg(limit);
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is given again: not taken over"));
    case Code::XmlUnknownAttribute:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "unknown attribute \"%1\": not taken over")).arg(key);
    case Code::XmlUnexpectedText:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds text where only elements belong: not taken over"));
    case Code::XmlTooDeep:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is nested deeper than the form: not taken over"));
    case Code::XmlTooLong:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds a text of more than %1 characters: not taken over"))
            .arg(limit);
    case Code::XmlUnknownCode:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a code of this field: not taken over")).arg(value);
    }
    return QString();
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
