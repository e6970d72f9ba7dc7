// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a reads and writes of whole numbers: the shape of a saved return.
#pragma once

#include <e34a/v2021/groups.h>

#include <QJsonObject>
#include <QString>

#include <map>
#include <vector>

// The tree of a saved return's keys, as the library's public walk
// (visitFields) shows it: groups by JSON key, lists entry by entry, and what
// kind each leaf is. e34a uses it where the library's own rule for a saved
// whole number is not what a user of e34a means (see unfilledNumbers()).
struct Shape
{
    enum Kind { Group, List, WholeNumber, Leaf };
    Kind kind = Group;
    bool printsNothing = false; // a whole number of value 0 without DruckNull
    qint64 longest = 0; // a leaf: the most characters its value takes
    qint64 limit = 0; // a list: the most entries it takes
    std::map<QString, Shape> fields; // a group's, by JSON key
    std::vector<Shape> entries; // a list's
};

// The form as it stands.
Shape shapeOf(const Formkern::EXML::E34A::V2021::E34a_CType &form);

// Every field of the form, with one entry in each list.
const Shape &fullShape();

// The saved return `document` (the object that holds "E34a") without the
// key "value" of each whole-number leaf whose value is "": read by the
// library, "" would be a printed zero; to e34a it is a field not filled in.
QJsonObject withoutUnfilledNumbers(const QJsonObject &document);

// The complete structure of `form` (writeJSON with every field), with ""
// as the value of each whole-number leaf that prints nothing, so that it
// reads back as not filled in rather than as a printed zero.
QJsonObject completeStructure(Formkern::EXML::E34A::V2021::E34a_CType &form);

// The most bytes a saved return can take: every list full, every field at
// its longest text, each character written as a six-byte escape, an alias
// as long beside every value, indentation and keys.
qint64 largestReturnBytes();
