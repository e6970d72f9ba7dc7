// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a check found: paths, messages and their German translation.
#include <e34a/v2021/finding.h>

#include <e34a/v2021/findings_p.h>

#include <QCoreApplication>
#include <QMetaEnum>

/*!
    \class Formkern::EXML::E34A::V2021::PathStep
    \brief One step of a field's place in the return: an element (or JSON
    key) and, for an entry of a list, its index.

    A Finding's path is a list of them from the root, \c {"E34a", -1}; the
    checks of a group take one to start from.
*/

/*!
    \var Formkern::EXML::E34A::V2021::PathStep::element
    The element's name, which is also its key in a saved return; for a
    list entry the list's element (\c "Betr"), not its array's key.
*/

/*!
    \var Formkern::EXML::E34A::V2021::PathStep::index
    The index of a list entry, from 0; -1 for a field that is not repeated.
*/

/*!
    \fn bool Formkern::EXML::E34A::V2021::PathStep::operator==(const PathStep &other) const
    Returns \c true if \a other names the same element with the same index.
*/

/*!
    \fn bool Formkern::EXML::E34A::V2021::PathStep::operator!=(const PathStep &other) const
    Returns \c true if \a other names another element or index.
*/

/*!
    \class Formkern::EXML::E34A::V2021::Finding
    \brief What a check of a return, of a saved file or of an XML document
    found in one place.

    Three kinds, told by code and isTakenOver(): a value of the form that
    breaks a limit of its schema type (checkFields(): the tax office would
    reject the document), what of a saved return readJSON() does not take
    over (checkSaved(), readJSONChecked()), and what of an ELSTER document
    readXML() does not take over. Modelled on QJsonParseError: public
    members (Code says which of them a code fills), a stable code to filter
    and translate by, and message() for people.

    \code
    for (const Finding &f : checkFields(form))
        qWarning() << f.pathText() << f.message();   // E34a/Anl_34a[1]/Betr[12]/Beg_Betr/E2910081 ...
    \endcode
*/

/*!
    \enum Formkern::EXML::E34A::V2021::Finding::Code
    What was found; the members named here carry the details, \c text the
    value in question wherever there is one.

    A value of the form that breaks a limit of its schema type (isTakenOver()):
    - \c TooShort: a text shorter than \c limit characters; \c count is its
      length (readXML() reports an empty text element so).
    - \c TooLong: a text longer than \c limit characters; \c count is its length.
    - \c BadCharacter: \c count characters that ELSTER does not accept
      (elsterAllows()), the first, \c character, at \c position.
    - \c NotPositive: a whole number below 1 where the type wants a positive one.
    - \c Negative: a negative whole number where the type wants 0 or more.
    - \c NotBusinessNumber: a business number outside 1 to \c limit (999).
    - \c WrongDigitCount: digits of a fixed count (\c limit) of another
      count, or a negative number there: a sub-case kind, a year, a postal
      code, an identification number; also a saved or read text of another
      length, which would reach the document as other digits.
    - \c UndefinedValue: an enumeration holding a number without a name.
    - \c DateOutOfRange: a date whose year has not four digits (1 to 9999).

    What of a saved return readJSON() does not take over:
    - \c NoReturn: no object under \c "E34a"; \c jsonType says what is
      there instead (\c Undefined: nothing).
    - \c OtherVersion: \c "Version" missing or not the number \c limit (2021);
      \c jsonType and \c text say what it is.
    - \c UnknownKey: a key that the group or leaf does not have.
    - \c NotAnObject: a group, list entry or leaf that is not a JSON object
      (\c jsonType).
    - \c NotAnArray: a list that is not a JSON array (\c jsonType).
    - \c NotAString: \c "value" or \c "alias" (\c key) that is not a JSON
      string (\c jsonType); it reads as empty text.
    - \c NotAWholeNumber: text that is no whole number.
    - \c TooManyDigits: a whole number of more than \c limit (12) digits.
    - \c NotStorable: a whole number beyond the 32 bits the field carries
      (\c limit: 2147483647).
    - \c NotADate: text that is no date TT.MM.JJJJ.
    - \c NotAnIdNumber: text that is no identification number.
    - \c UnknownName: a name that is none of the enumeration's; it reads as \c None.
    - \c ListBeyondLimit: a list of \c count entries, of which the first
      \c limit are taken over.

    What of an XML document readXML() does not take over; \c line
    and \c column tell where:
    - \c XmlNotWellFormed: the reader's own error, \c text; the reading ends.
    - \c XmlDtdRefused: a document type declaration, refused before anything
      is read, so that no entity is expanded.
    - \c XmlNoForm: no element \c E34a of the form's namespace (\c text).
    - \c XmlWrongNamespace: an element of another namespace (\c text).
    - \c XmlOtherVersion: the attribute \c version missing (\c text null) or
      other than \c limit (2021).
    - \c XmlUnknownElement: an element that the group does not have, or any
      element inside a leaf.
    - \c XmlOutOfOrder: an element after one that the schema puts behind it.
    - \c XmlRepeated: an element given again; for a list, beyond its \c limit.
    - \c XmlUnknownAttribute: an attribute other than \c alias on a leaf, or
      any on a group (\c key).
    - \c XmlUnexpectedText: text inside an element that holds elements, or
      an entity reference.
    - \c XmlTooDeep: elements nested more than 64 levels deep outside the
      form's groups (in an envelope, or below an unknown element); the
      reading ends.
    - \c XmlTooLong: a text longer than \c limit (65,536) characters, more
      than any field takes; with \c key \c "alias", the leaf's alias.
    - \c XmlUnknownCode: an enumeration code that is not exactly one of the
      field's.
    - \c XmlSecondForm: a second element \c E34a of the form's namespace in
      the document (readXML(const QByteArray &, E34a_CType &) reads the whole
      document); its path is \c E34a[2], and it is not read.
    - \c XmlTagTooLarge: a start tag that holds more than \c limit
      attributes (\c key \c "attributes"), is longer than \c limit bytes
      (\c key \c "length"), or brings the namespace declarations in force
      to more than \c limit (\c key \c "namespaces"); \c count says how
      many. Refused before anything is read, with the line and column of the
      tag's start.
    - \c XmlBadEncoding: bytes that the document's encoding, \c text,
      cannot hold; refused before anything is read, with the line and
      column of the first.

    Findings left out:
    - \c MoreFindings: of the findings on what did not reach the form, at
      most \c limit (1,000) of one code are listed; this one stands where the
      next would have stood and counts it and all later ones of that code
      (\c count), the code's name in \c text. Findings on values that
      reached the form are always listed.

    What of a saved return as text readDocument() does not take over:
    - \c JsonNotWellFormed: text that is not JSON; \c text says why,
      \c line and \c column where (the byte offset in \c position).
    - \c DuplicateKey: a key (\c key) that one object gives again, at
      \c line and \c column; a JSON parser keeps only one of them.

    readXML() reports \c TooShort, \c WrongDigitCount, \c NotAWholeNumber,
    \c NotADate and \c NotAnIdNumber too, with \c line and \c column.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::code
    What was found; Code says which other members it fills.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::path
    Where: the elements from \c "E34a" down to the field (or the key below
    it), indices from 0; empty for a finding on the whole document.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::text
    The value in question, as saved or as held, whole (message() cuts it
    after 40 characters).
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::key
    For \c NotAString, \c "value" or \c "alias"; for \c XmlUnknownAttribute,
    the attribute.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::jsonType
    What a saved file holds instead of what belongs there; \c Undefined
    where it holds nothing.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::limit
    The limit involved: a length, a count of digits or entries, a greatest
    value, the version.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::count
    How many: the characters of a text that is too short or too long, the
    refused characters, the entries of a list beyond its limit.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::position
    For \c BadCharacter, the first refused character, counted in characters
    (not UTF-16 units) from 0; else -1.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::character
    For \c BadCharacter, the code point of the first refused character.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::line
    For a finding of readXML(), the line where the reader stood after the
    element's start tag, from 1, as QXmlStreamReader counts; 0 for a finding
    that is not from a document.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Finding::column
    For a finding of readXML(), the column beside line, as
    QXmlStreamReader counts; 0 for a finding that is not from a document.
*/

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
    case QJsonValue::Object:
    case QJsonValue::Undefined:
        break;
    }
    return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "a JSON object"));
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
    case QJsonValue::Object:
    case QJsonValue::Undefined:
        break;
    }
    return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "an object"));
}

} // namespace

/*!
    Returns \c true if the value reached the form and breaks a limit of its
    type (the codes from \c TooShort to \c DateOutOfRange), \c false if
    something of the input did not reach the form.
*/
bool Finding::isTakenOver() const { return code <= Code::DateOutOfRange; }

/*!
    Returns the path as e34a prints it, its indices from 1:
    \c E34a/Anl_34a[1]/Betr[12]/Beg_Betr/E2910081; empty for a finding on
    the whole document.
*/
QString Finding::pathText() const { return Formkern::Detail::pathText(path); }

/*!
    Returns what was found, in English or in the language of an installed
    QTranslator (context \c "Formkern::Finding"; the library ships
    \c formkern_de). A value longer than 40 characters is cut there and
    followed by "...". Findings without a path read as the end of a
    sentence about the document: "holds no E34A return: the key "E34a" is
    missing".
*/
QString Finding::message() const
{
    const QString value = shortened(text);
    switch (code) {
    case Code::TooShort:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" has a length of %2, below the minimum of %3"))
            .arg(value)
            .arg(count)
            .arg(limit);
    case Code::TooLong:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" has a length of %2, above the maximum of %3"))
            .arg(value)
            .arg(count)
            .arg(limit);
    case Code::BadCharacter:
        if (count == 1)
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding",
                                  "contains a character ELSTER does not accept: %1 at character %2"))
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
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is not a business number from 1 to %2"))
            .arg(value)
            .arg(limit);
    case Code::WrongDigitCount:
        if (text.startsWith(QLatin1Char('-')))
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is negative; %2 digits are required"))
                .arg(value)
                .arg(limit);
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" does not have %2 digits"))
            .arg(value)
            .arg(limit);
    case Code::UndefinedValue:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is not a defined value")).arg(value);
    case Code::DateOutOfRange:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "the year %1 does not have four digits")).arg(value);
    case Code::NoReturn:
        if (jsonType == QJsonValue::Undefined)
            return translated(
                QT_TRANSLATE_NOOP("Formkern::Finding", "holds no E34A return: the key \"E34a\" is missing"));
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds no E34A return: \"E34a\" is %1, not an object"))
            .arg(jsonValue(jsonType, text));
    case Code::OtherVersion:
        if (jsonType == QJsonValue::Undefined)
            return translated(
                QT_TRANSLATE_NOOP("Formkern::Finding", "is not a return of version %1: it has no \"Version\""))
                .arg(limit);
        if (jsonType == QJsonValue::String)
            return translated(
                QT_TRANSLATE_NOOP("Formkern::Finding",
                    "is not a return of version %1: its \"Version\" is %2 (the version must be a JSON number)"))
                .arg(limit)
                .arg(jsonValue(jsonType, text));
        return translated(
            QT_TRANSLATE_NOOP("Formkern::Finding", "is not a return of version %1: its \"Version\" is %2"))
            .arg(limit)
            .arg(jsonValue(jsonType, text));
    case Code::UnknownKey:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "unknown key: not taken over"));
    case Code::NotAnObject:
        if (path.isEmpty())
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "does not hold a JSON object"));
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is %1, not an object: not taken over"))
            .arg(jsonKind(jsonType));
    case Code::NotAnArray:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is %1, not an array: not taken over"))
            .arg(jsonKind(jsonType));
    case Code::NotAString:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is %2, not a string: not taken over"))
            .arg(key, jsonKind(jsonType));
    case Code::NotAWholeNumber:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a whole number: not taken over"))
            .arg(value);
    case Code::TooManyDigits:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 has more than %2 digits: not taken over"))
            .arg(value)
            .arg(limit);
    case Code::NotStorable:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 is beyond the range of the field: not taken over"))
            .arg(value);
    case Code::NotADate:
        return translated(
            QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a date of the form TT.MM.JJJJ: not taken over"))
            .arg(value);
    case Code::NotAnIdNumber:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a number: not taken over")).arg(value);
    case Code::UnknownName:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a value of this field: not taken over"))
            .arg(value);
    case Code::ListBeyondLimit:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds %1 entries; only the first %2 are taken over"))
            .arg(count)
            .arg(limit);
    case Code::XmlNotWellFormed:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is not a well-formed XML document: %1")).arg(text);
    case Code::XmlDtdRefused:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "has a document type declaration, which is refused"));
    case Code::XmlNoForm:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "holds no element E34a of the namespace %1"))
            .arg(text);
    case Code::XmlWrongNamespace:
        return translated(
            QT_TRANSLATE_NOOP("Formkern::Finding", "is of the namespace \"%1\", not of the form's: not taken over"))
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
        return translated(QT_TRANSLATE_NOOP(
            "Formkern::Finding", "stands after an element that follows it in the schema: not taken over"));
    case Code::XmlRepeated:
        if (limit > 1)
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is given more than %1 times: not taken over"))
                .arg(limit);
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is given again: not taken over"));
    case Code::XmlUnknownAttribute:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "unknown attribute \"%1\": not taken over")).arg(key);
    case Code::XmlUnexpectedText:
        return translated(
            QT_TRANSLATE_NOOP("Formkern::Finding", "holds text where only elements belong: not taken over"));
    case Code::XmlTooDeep:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is nested deeper than the form: not taken over"));
    case Code::XmlTooLong:
        if (key == QLatin1String("alias"))
            return translated(
                QT_TRANSLATE_NOOP("Formkern::Finding", "its alias holds more than %1 characters: not taken over"))
                .arg(limit);
        return translated(
            QT_TRANSLATE_NOOP("Formkern::Finding", "holds a text of more than %1 characters: not taken over"))
            .arg(limit);
    case Code::XmlUnknownCode:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "\"%1\" is not a code of this field: not taken over"))
            .arg(value);
    case Code::JsonNotWellFormed:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is not valid JSON: %1")).arg(text);
    case Code::DuplicateKey:
        return translated(
            QT_TRANSLATE_NOOP("Formkern::Finding", "is given more than once in its object: only one value is read"));
    case Code::XmlSecondForm:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "is a second return in the document: not taken over"));
    case Code::XmlTagTooLarge:
        if (key == QLatin1String("length"))
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding",
                                  "has a start tag of more than %1 bytes, which is refused: nothing is read"))
                .arg(limit);
        if (key == QLatin1String("namespaces"))
            return translated(QT_TRANSLATE_NOOP("Formkern::Finding",
                                  "declares more than %1 namespaces at once, which is refused: nothing is read"))
                .arg(limit);
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding",
                              "has a start tag of more than %1 attributes, which is refused: nothing is read"))
            .arg(limit);
    case Code::XmlBadEncoding:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding",
                              "holds bytes that its encoding %1 cannot hold, which is refused: nothing is read"))
            .arg(text);
    case Code::MoreFindings:
        return translated(QT_TRANSLATE_NOOP("Formkern::Finding", "%1 more findings \"%2\" from here on are not listed"))
            .arg(count)
            .arg(text);
    }
    return QString();
}

// The name of what a saved file holds instead, as toJson() and the debug
// output give it; a null string for none.
QString jsonTypeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("boolean");
    case QJsonValue::Double:
        return QStringLiteral("number");
    case QJsonValue::String:
        return QStringLiteral("string");
    case QJsonValue::Array:
        return QStringLiteral("array");
    case QJsonValue::Object:
        return QStringLiteral("object");
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

/*!
    Returns every member of the finding as a JSON object, for programs that
    read findings rather than people:

    - \c "code": the name of code (\c "TooLong");
    - \c "path": the steps, each \c {"element": ..., "index": ...} (the
      index from 0, -1 for a field that is not repeated), and
      \c "pathText": pathText();
    - \c "message": message(), in the language of the installed translator;
    - \c "takenOver": isTakenOver();
    - \c "text", \c "key": strings (\c null where the finding has none);
    - \c "jsonType": what a saved file holds instead, \c "null",
      \c "boolean", \c "number", \c "string", \c "array" or \c "object"
      (\c null where there is nothing or no saved file);
    - \c "limit", \c "count", \c "position", \c "character", \c "line",
      \c "column": numbers, as the members hold them (\c position -1 and
      \c line 0 where they do not apply).

    Every key is always present, so that a program need not test for one.
*/
QJsonObject Finding::toJson() const
{
    const auto string = [](const QString &value) { return value.isNull() ? QJsonValue() : QJsonValue(value); };
    return QJsonObject{
        {QStringLiteral("code"), QString::fromLatin1(QMetaEnum::fromType<Code>().valueToKey(int(code)))},
        {QStringLiteral("path"), Formkern::Detail::pathJson(path)},
        {QStringLiteral("pathText"), pathText()},
        {QStringLiteral("message"), message()},
        {QStringLiteral("takenOver"), isTakenOver()},
        {QStringLiteral("text"), string(text)},
        {QStringLiteral("key"), string(key)},
        {QStringLiteral("jsonType"), string(jsonTypeName(jsonType))},
        {QStringLiteral("limit"), double(limit)},
        {QStringLiteral("count"), double(count)},
        {QStringLiteral("position"), double(position)},
        {QStringLiteral("character"), double(character)},
        {QStringLiteral("line"), double(line)},
        {QStringLiteral("column"), double(column)},
    };
}

/*!
    Returns Finding::toJson() of each of \a findings, in their order.
*/
QJsonArray findingsToJson(const QVector<Finding> &findings) { return Formkern::Detail::jsonOfEach(findings); }

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
