// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// A JSON document as the fuzz targets and the mutator see it: members in
// the order written and duplicate keys kept, which QJsonObject (sorted, one
// value per key) cannot hold. Strings are UTF-16, lone surrogates included;
// numbers keep their literal text.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace FuzzJson {

struct Member;

struct Value
{
    enum Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Null;
    bool boolean = false;
    QByteArray number; // the literal, as RFC 8259 spells it
    QString text;
    std::vector<Value> elements;
    std::vector<Member> members;

    static Value string(const QString &text);
    static Value object();
    static Value array();

    // The value of the last member named `key`, or null when there is none.
    Value *find(const QString &key);
    const Value *find(const QString &key) const;
};

struct Member
{
    QString key;
    Value value;
};

// JSON over UTF-8 as Qt's parser takes it, or a little more: a leading byte
// order mark, raw control characters in strings and any run of the
// characters of a number (Qt refuses some); no invalid or overlong UTF-8.
// At most `maxDepth` levels of nesting. Escapes may spell lone surrogates.
bool parse(const char *data, size_t size, Value &out, int maxDepth = 1000);

// parse() without a tree: whether the data is JSON to parse(), and whether
// some object in it gives a key twice.
bool scan(const char *data, size_t size, bool &duplicateKeys, int maxDepth = 1000);

// Compact JSON; lone surrogates and controls as \u escapes, all other
// characters as UTF-8.
QByteArray write(const Value &value);

// The document as Qt's parser reads it: of duplicate keys, the last one.
void keepLastOfDuplicates(Value &value);

} // namespace FuzzJson
