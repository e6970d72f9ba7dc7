// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a check found in one place of a return, a saved file or a document.
#pragma once

#include <formkern_34a_export.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QVector>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// One step of a field's place in the tree: an element (or JSON key) and,
// for an entry of a list, its index from 0 (-1 for a field that is not
// repeated).
struct PathStep
{
    QString element;
    int index = -1;

    bool operator==(const PathStep &other) const { return element == other.element && index == other.index; }
    bool operator!=(const PathStep &other) const { return !(*this == other); }
};

// What a check of a return or of a saved file found in one place: a value
// that breaks a limit of its schema type (the tax office would reject the
// document), or a part of a saved return or of an XML document that did not
// reach the form. Modelled on QJsonParseError: public members, a stable
// code to filter and translate by, and message() for people.
class FORMKERN_34A_EXPORT Finding
{
    Q_GADGET

public:
    enum class Code {
        // A value of the form breaks a limit of its schema type (also said by
        // the checks of a saved return and the XML reader for what they read).
        TooShort, // text shorter than `limit` characters (`count`: its length)
        TooLong, // text longer than `limit` characters (`count`: its length)
        BadCharacter, // `count` characters outside ELSTER's set, the first `character` at `position`
        NotPositive, // a whole number that must be positive
        Negative, // a whole number that must not be negative
        NotBusinessNumber, // a business number outside 1 to `limit` (999)
        WrongDigitCount, // digits of a fixed count (`limit`): a postal code, a year, an identification number
        UndefinedValue, // an enumeration holding a number without a name
        DateOutOfRange, // a date whose year has not four digits (1 to 9999)

        // A part of a saved return that readJSON does not take over (the XML
        // reader uses the codes of texts that do not read, too).
        NoReturn, // no object under "E34a" (`jsonType`: what is there instead)
        OtherVersion, // "Version" is missing or not the number 2021 (`text`: what it is)
        UnknownKey, // a key the group or leaf does not have
        NotAnObject, // a group, list entry or leaf that is not a JSON object (`jsonType`)
        NotAnArray, // a list that is not a JSON array (`jsonType`)
        NotAString, // "value" or "alias" (`key`) that is not a JSON string (`jsonType`)
        NotAWholeNumber, // text that is no whole number
        TooManyDigits, // a whole number of more than `limit` digits
        NotStorable, // a whole number beyond what the field carries (`limit`: 2147483647)
        NotADate, // text that is no date TT.MM.JJJJ
        NotAnIdNumber, // text that is no identification number
        UnknownName, // a name that is none of the enumeration's
        ListBeyondLimit, // a list of `count` entries, of which `limit` are taken over

        // A part of an XML document that the reader does not take over.
        XmlNotWellFormed, // the reader's own error (`text`)
        XmlDtdRefused, // a document type declaration: refused before any entity is expanded
        XmlNoForm, // no element "E34a" of the form's namespace
        XmlWrongNamespace, // an element of another namespace (`text`: its namespace)
        XmlOtherVersion, // "version" missing or other than 2021 (`text`)
        XmlUnknownElement, // an element the group does not have
        XmlOutOfOrder, // an element before one that the schema puts ahead of it
        XmlRepeated, // an element given again (a list: beyond its `limit`)
        XmlUnknownAttribute, // an attribute other than "alias" on a leaf, or any on a group (`key`)
        XmlUnexpectedText, // text inside an element that holds elements
        XmlTooDeep, // elements nested more than 64 deep outside the form's groups
        XmlTooLong, // a text (`key` "alias": the alias) longer than any field takes (`limit`)
        XmlUnknownCode, // an enumeration code that is none of the field's
        XmlSecondForm, // a second element "E34a" of the form's namespace
        XmlTagTooLarge, // a start tag beyond `limit` (`key`: "attributes", "length" or "namespaces"): refused
        XmlBadEncoding, // bytes the document's encoding (`text`) cannot hold: refused

        // A saved return as text (readDocument()).
        JsonNotWellFormed, // text that is not JSON (`text`: why; `line`, `column`, byte offset in `position`)
        DuplicateKey, // a key (`key`) given again in one object: only one of them is read

        // Findings left out of the list, so that a hostile file cannot fill memory.
        MoreFindings, // `count` more of the code named `text` from here on (`limit` of a code are listed)
    };
    Q_ENUM(Code)

    // Whether the value reached the form and breaks a limit (the first group
    // of codes), or a part of the input did not reach the form.
    bool isTakenOver() const;

    // The path as e34a prints it, "E34a/Anl_34a[1]/Betr[12]/Beg_Betr/E2910081"
    // (indices from 1); empty for a finding on the whole document.
    QString pathText() const;

    // English, or in the language of an installed translator (context
    // "Formkern::Finding"; the library ships formkern_de). Findings without
    // a path read as the end of a sentence about the document: "holds no
    // E34A return: the key "E34a" is missing".
    QString message() const;

    // Every member as JSON, for programs: the code's name, the path as steps
    // and as pathText(), message() in the language of the installed
    // translator, isTakenOver(), and the details (the JSON type by name).
    QJsonObject toJson() const;

    Code code = Code::UnknownKey;
    QVector<PathStep> path;
    QString text; // the value in question, as saved or as held
    QString key; // NotAString: "value" or "alias"; XmlUnknownAttribute: the attribute
    QJsonValue::Type jsonType = QJsonValue::Undefined; // what a saved file holds instead
    qint64 limit = 0;
    qint64 count = 0;
    qint64 position = -1; // BadCharacter: first refused character, from 0
    uint character = 0; // BadCharacter: its code point
    qint64 line = 0; // XML: where in the document, from 1 (0: not from a document)
    qint64 column = 0;
};

// Finding::toJson() of each, in their order.
FORMKERN_34A_EXPORT QJsonArray findingsToJson(const QVector<Finding> &findings);

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
