// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The key structure of a saved return and the limits of its fields, taken
// from the library's field tables and the constants its types publish, for
// the mutator, the model of what saving keeps, and the dictionary.
#pragma once

#include <QMetaEnum>
#include <QString>
#include <QStringList>

#include <vector>

namespace FuzzSchema {

enum class Kind { Group, List, Leaf };
enum class Layout { Text, WholeNumber, Enumeration, Date, IdNumber };

struct Node
{
    Kind kind = Kind::Group;
    QString element; // the XML element; of a list, that of each entry
    QString key; // the JSON key: the element, or element + "_Array"

    // Leaves.
    Layout layout = Layout::Text;
    int minLength = 0; // texts, in characters
    int maxLength = 0;
    int width = 0; // whole numbers held as digits of a fixed count (a postal code)
    int maxDigits = 0; // other whole numbers
    qint64 minimum = 0; // other whole numbers: the values the type allows
    qint64 maximum = 0;
    // Whole numbers: whether any saved text that gives 0 (one that does not
    // read included) sets DruckNull, as the form's own leaf does; the shared
    // types set it only for a text that reads as 0.
    bool anyTextPrintsZero = false;
    QMetaEnum names; // enumerations

    // Lists: the greatest number of entries.
    int limit = 0;

    // A group's fields in order; a list's one entry group.
    std::vector<Node> children;

    // The field of a group stored under `key`, or null.
    const Node *field(const QString &key) const;
};

// The group of the whole return, under "E34a", which also holds "Version".
const Node &form();
QString formKey();
QString versionKey();
int version();
// The members of a leaf's object.
QString valueKey();
QString aliasKey();
// Digits of an identification number.
int idNumberLength();

// Every key and enumeration name, each once.
QStringList vocabulary();

} // namespace FuzzSchema
