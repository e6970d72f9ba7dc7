// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Returns of any size for the benchmarks and the fuzz seeds, every leaf filled.
#pragma once

#include <e34a/v2021/groups.h>

#include <QString>

#include <vector>

namespace Bench {

// What a leaf holds, for the floor reader's conversion of its text.
enum class LeafKind { Integer, Text, Date, IdNr, Enum };

// The enumerations of the form, for the floor reader's name tables.
enum class EnumTable { Person, EkArt, UebertragungArt, Ja, JaNein, Vorgang };

// One return as plain values: the element tree of its document, written by
// the benchmark's own hand from the same values the generator sets, without
// asking the library. The floors are built from it.
struct Node
{
    enum Kind { Group, List, Leaf };

    Kind kind = Group;
    QString name; // element name; of a list, the element of each entry
    QString key; // JSON key: the name, or name + "_Array" for a list
    LeafKind leafKind = LeafKind::Text;
    EnumTable table = EnumTable::Person;
    QString xmlText; // the leaf's text in the document
    QString jsonText; // the leaf's "value" in JSON
    QString alias; // empty: none
    int maxLength = 0; // a text's most characters
    std::vector<Node> children; // a group's fields in order; a list's entries
};

struct Generated
{
    Formkern::EXML::E34A::V2021::E34a_CType form;
    Node plain; // the root "E34a" (only when asked for)
    int leaves = 0; // leaves set, inner fields of the shared groups included
};

// A return of `businesses` businesses (at most 2 x 999), spread over two
// annexes (one annex below 2 businesses), with every leaf set, a transfer to
// two persons in each business, and an alias on every third leaf. With
// `withPlain` the same return is also described as plain values.
Generated generateReturn(int businesses, bool withPlain);

} // namespace Bench
