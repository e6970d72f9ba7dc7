// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The floors of the benchmarks: each job done by Qt alone.
#pragma once

#include "generator.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QXmlStreamWriter>

#include <vector>

// The floors: the least work that Qt itself needs for each job, done without
// the library from lists made beforehand out of the plain description of the
// same return.
namespace Bench {

// One call on the XML stream writer.
struct XmlEvent
{
    enum Type { Start, Attribute, Characters, End };
    Type type;
    QString name;
    QString value;
};

// The events of the whole element "E34a", in document order.
std::vector<XmlEvent> xmlEvents(const Node &root);
void writeEvents(QXmlStreamWriter &writer, const std::vector<XmlEvent> &events);

// One step through the JSON tree of the form's object, in document order:
// an object or array is opened under its key (no key inside an array) and
// closed by End; a leaf is an object with "alias" and "value".
struct JsonStep
{
    enum Type : quint8 { Object, Array, Leaf, End };
    Type type;
    LeafKind kind;
    EnumTable table;
    QString key;
    QString alias; // empty: none
    QString value;
    int maxLength = 0; // a text's
};

std::vector<JsonStep> jsonSteps(const Node &root);

// The saved return {"E34a": {"Version": 2021, ...}}, built directly from the
// plain values of the steps.
QJsonObject buildJson(const std::vector<JsonStep> &steps, bool withEmpty);

// A leaf as restored: its value converted from its text, and its alias.
struct Restored
{
    qint64 number = 0;
    QString text;
    QDate date;
    QString alias;
};

// Reads every leaf of `document`, whose shape the steps describe: one lookup
// of "value" per leaf (and of "alias" where the leaf has one), its text
// converted to its value by hand.
void restoreJson(const std::vector<JsonStep> &steps, const QJsonObject &document, std::vector<Restored> &out);

// The check of the values restored from the same steps against their
// limits: a text's length in characters and ELSTER's character set, at most
// 12 digits of a whole number, a date of the years 1 to 9999, 11 digits of
// an identification number, an enumeration's value one of its names.
// Returns how many values break one.
int checkRestored(const std::vector<JsonStep> &steps, const std::vector<Restored> &values);

} // namespace Bench
