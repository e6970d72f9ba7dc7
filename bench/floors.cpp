// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The floors of the benchmarks: each job done by Qt alone.
#include "floors.h"

#include "elster_text.h"

#include <QJsonArray>
#include <QLatin1String>

namespace Bench {
namespace {

// Flattens a Node tree into a linear list once, as XmlEvents or as JsonSteps, and then replays
// that list in a loop instead of walking the tree. writeEvents sends the events to a
// QXmlStreamWriter; buildJson turns the steps into a saved return, restoreJson follows the same
// steps to pull the values back out, and checkRestored tests those values against their limits.
// Steps and restored values are linked by order alone: the n-th Leaf step belongs to the n-th
// Restored. Nesting is carried by paired opening and End entries, which the replaying loops rely
// on being balanced.
const QString &aliasKey()
{
    static const QString key = QStringLiteral("alias");
    return key;
}

const QString &valueKey()
{
    static const QString key = QStringLiteral("value");
    return key;
}

const QString &formKey()
{
    static const QString key = QStringLiteral("E34a");
    return key;
}

const QString &versionKey()
{
    static const QString key = QStringLiteral("Version");
    return key;
}

// Goes depth first, so events come out in document order. A list adds no event of its own: its
// entries become sibling elements directly inside the enclosing group.
void appendEvents(const Node &node, std::vector<XmlEvent> &events)
{
    switch (node.kind) {
    case Node::Leaf:
        events.push_back({XmlEvent::Start, node.name, QString()});
        // The attribute has to come right after Start, since QXmlStreamWriter takes attributes
        // only before the element's content.
        if (!node.alias.isEmpty())
            events.push_back({XmlEvent::Attribute, aliasKey(), node.alias});
        events.push_back({XmlEvent::Characters, QString(), node.xmlText});
        events.push_back({XmlEvent::End, QString(), QString()});
        break;
    case Node::Group:
        events.push_back({XmlEvent::Start, node.name, QString()});
        for (const Node &child : node.children)
            appendEvents(child, events);
        events.push_back({XmlEvent::End, QString(), QString()});
        break;
    case Node::List:
        for (const Node &entry : node.children)
            appendEvents(entry, events);
        break;
    }
}

// The key is passed in rather than read from the node because entries of a list have none: they
// get an empty key, fields get their own. Unlike in the XML events, a list gets its own Array and
// End pair, even when it has no entries.
void appendSteps(const Node &node, const QString &key, std::vector<JsonStep> &steps)
{
    switch (node.kind) {
    case Node::Leaf:
        steps.push_back({JsonStep::Leaf, node.leafKind, node.table, key, node.alias, node.jsonText, node.maxLength});
        break;
    case Node::Group:
        steps.push_back({JsonStep::Object, node.leafKind, node.table, key, QString(), QString(), 0});
        for (const Node &field : node.children)
            appendSteps(field, field.key, steps);
        steps.push_back({JsonStep::End, node.leafKind, node.table, QString(), QString(), QString(), 0});
        break;
    case Node::List:
        steps.push_back({JsonStep::Array, node.leafKind, node.table, key, QString(), QString(), 0});
        for (const Node &entry : node.children)
            appendSteps(entry, QString(), steps);
        steps.push_back({JsonStep::End, node.leafKind, node.table, QString(), QString(), QString(), 0});
        break;
    }
}

// ---- hand conversions of well-formed text --------------------------------

qint64 digitsValue(const QChar *c, int n)
{
    qint64 value = 0;
    // "123" runs through 1, 12 and 123. The characters must already be digits, few enough for a
    // qint64; n of 0 gives 0.
    for (int i = 0; i < n; ++i)
        value = value * 10 + (c[i].unicode() - '0');
    return value;
}

qint64 wholeNumber(const QString &text)
{
    const QChar *c = text.constData();
    const bool negative = !text.isEmpty() && c[0] == QLatin1Char('-');
    // The sign is taken off both the pointer and the length: "-25" passes on two characters,
    // yields 25 and is negated. Empty text gives 0.
    const qint64 magnitude = digitsValue(c + (negative ? 1 : 0), text.size() - (negative ? 1 : 0));
    return negative ? -magnitude : magnitude;
}

// dd.MM.yyyy
QDate date(const QString &text)
{
    // The length test keeps the fixed offsets below inside the string. The null date returned here
    // fails the validity test in checkRestored.
    if (text.size() != 10)
        return QDate();
    const QChar *c = text.constData();
    // "31.12.2021" is read at offsets 6, 3 and 0 as 2021, 12 and 31, the order QDate takes.
    return QDate(int(digitsValue(c + 6, 4)), int(digitsValue(c + 3, 2)), int(digitsValue(c, 2)));
}

// Rows are indexed by the number of the EnumTable value, so their order must follow that enum.
// Empty names pad the shorter rows and end the search in enumValue.
const QLatin1String enumNames[][3] = {
    {QLatin1String("PersonA"), QLatin1String("PersonB"), QLatin1String()},
    {QLatin1String("LandUndForstwirtschaft"), QLatin1String("Gewerbebetrieb"), QLatin1String("SelbstaendigeArbeit")},
    {QLatin1String("UnentgeltlicheUebertragung"), QLatin1String("Einbringung"), QLatin1String()},
    {QLatin1String("Ja"), QLatin1String(), QLatin1String()},
    {QLatin1String("Ja"), QLatin1String("Nein"), QLatin1String()},
    {QLatin1String("Veranlagung"), QLatin1String(), QLatin1String()},
};

// Gives the position counted from 1, so "Gewerbebetrieb" in the second row gives 2. That leaves 0
// for a name not found, which checkRestored counts as broken.
qint64 enumValue(EnumTable table, const QString &name)
{
    const QLatin1String *names = enumNames[int(table)];
    for (int i = 0; i < 3 && names[i].size() > 0; ++i) {
        if (name == names[i])
            return i + 1;
    }
    return 0;
}

// Sets just the one member that belongs to the leaf's kind; checkRestored picks the member by the
// same kind. Numbers and enumerations share r.number.
void convert(const JsonStep &leaf, const QString &text, Restored &r)
{
    switch (leaf.kind) {
    case LeafKind::Integer:
    case LeafKind::IdNr:
        r.number = wholeNumber(text);
        break;
    case LeafKind::Text:
        r.text = text;
        break;
    case LeafKind::Date:
        r.date = date(text);
        break;
    case LeafKind::Enum:
        r.number = enumValue(leaf.table, text);
        break;
    }
}

} // namespace

// The root is handled apart from appendEvents because its two attributes must stand between its
// Start and its first child.
std::vector<XmlEvent> xmlEvents(const Node &root)
{
    std::vector<XmlEvent> events;
    events.push_back({XmlEvent::Start, root.name, QString()});
    events.push_back({XmlEvent::Attribute, QStringLiteral("version"), QStringLiteral("2021")});
    events.push_back({XmlEvent::Attribute, QStringLiteral("xmlns"),
        QStringLiteral("http://finkonsens.de/elster/elstererklaerung/e34a/v2021")});
    for (const Node &child : root.children)
        appendEvents(child, events);
    events.push_back({XmlEvent::End, QString(), QString()});
    return events;
}

void writeEvents(QXmlStreamWriter &writer, const std::vector<XmlEvent> &events)
{
    for (const XmlEvent &e : events) {
        switch (e.type) {
        case XmlEvent::Start:
            writer.writeStartElement(e.name);
            break;
        case XmlEvent::Attribute:
            writer.writeAttribute(e.name, e.value);
            break;
        case XmlEvent::Characters:
            writer.writeCharacters(e.value);
            break;
        case XmlEvent::End:
            writer.writeEndElement();
            break;
        }
    }
}

// The root gets no step. buildJson and restoreJson each put the form object on their stack
// themselves, and no End step takes it off.
std::vector<JsonStep> jsonSteps(const Node &root)
{
    std::vector<JsonStep> steps;
    for (const Node &field : root.children)
        appendSteps(field, field.key, steps);
    return steps;
}

// withEmpty decides whether empty aliases and empty arrays are written or left out. Objects and
// leaf values are written either way.
QJsonObject buildJson(const std::vector<JsonStep> &steps, bool withEmpty)
{
    struct Open
    {
        QJsonObject object;
        QJsonArray array;
        // Points into steps, which outlives the stack; the finished container is added to its
        // parent under this key.
        const QString *key;
        bool isArray;
    };
    std::vector<Open> open;
    open.reserve(16);
    open.push_back({QJsonObject(), QJsonArray(), &formKey(), false});
    // Adds to whatever is on top of the stack at the time of the call. Inside an array the key is
    // ignored.
    const auto add = [&](const QString &key, const QJsonValue &value) {
        Open &parent = open.back();
        if (parent.isArray)
            parent.array.append(value);
        else
            parent.object.insert(key, value);
    };
    for (const JsonStep &step : steps) {
        switch (step.type) {
        case JsonStep::Leaf: {
            QJsonObject leaf;
            if (withEmpty || !step.alias.isEmpty())
                leaf.insert(aliasKey(), step.alias);
            leaf.insert(valueKey(), step.value);
            add(step.key, leaf);
            break;
        }
        case JsonStep::Object:
            open.push_back({QJsonObject(), QJsonArray(), &step.key, false});
            break;
        case JsonStep::Array:
            open.push_back({QJsonObject(), QJsonArray(), &step.key, true});
            break;
        case JsonStep::End: {
            // The finished container must be off the stack before add runs, or it would be
            // inserted into itself instead of its parent.
            Open done = std::move(open.back());
            open.pop_back();
            if (!done.isArray)
                add(*done.key, done.object);
            else if (withEmpty || !done.array.isEmpty())
                add(*done.key, done.array);
            break;
        }
        }
    }
    QJsonObject form = std::move(open.front().object);
    // restoreJson reads nothing from a document without this number.
    form.insert(versionKey(), 2021);
    QJsonObject document;
    document.insert(formKey(), form);
    return document;
}

void restoreJson(const std::vector<JsonStep> &steps, const QJsonObject &document, std::vector<Restored> &out)
{
    struct Open
    {
        QJsonObject object;
        QJsonArray array;
        // Index of the array entry to read next, or -1 when this level is an object.
        int next;
    };
    const QJsonObject form = document.value(formKey()).toObject();
    // A missing or non-numeric version reads as 0 and is refused like a different one, leaving out
    // unchanged.
    if (form.value(versionKey()).toInt(0) != 2021)
        return;
    std::vector<Open> open;
    open.reserve(16);
    open.push_back({form, QJsonArray(), -1});
    for (const JsonStep &step : steps) {
        switch (step.type) {
        case JsonStep::Leaf: {
            // A key absent from the document gives an empty object, so the leaf still pushes a
            // Restored and the order stays aligned with the steps.
            const QJsonObject leaf = open.back().object.value(step.key).toObject();
            Restored r;
            convert(step, leaf.value(valueKey()).toString(), r);
            if (!step.alias.isEmpty())
                r.alias = leaf.value(aliasKey()).toString();
            out.push_back(std::move(r));
            break;
        }
        case JsonStep::Object: {
            Open &parent = open.back();
            // Inside an array each Object step takes the next entry, 0, 1, 2 and so on; past the
            // end, at() gives an undefined value and so an empty object. The parent reference is
            // used up before push_back, which may move the stack.
            QJsonObject object = parent.next >= 0 ? parent.array.at(parent.next++).toObject()
                                                  : parent.object.value(step.key).toObject();
            open.push_back({std::move(object), QJsonArray(), -1});
            break;
        }
        case JsonStep::Array: {
            QJsonArray array = open.back().object.value(step.key).toArray();
            open.push_back({QJsonObject(), std::move(array), 0});
            break;
        }
        case JsonStep::End:
            open.pop_back();
            break;
        }
    }
}

int checkRestored(const std::vector<JsonStep> &steps, const std::vector<Restored> &values)
{
    int broken = 0;
    size_t i = 0;
    for (const JsonStep &step : steps) {
        if (step.type != JsonStep::Leaf)
            continue;
        // i advances on Leaf steps only, so values must hold one entry for each of them.
        const Restored &r = values[i++];
        bool fits = true;
        switch (step.kind) {
        case LeafKind::Integer:
            // Both bounds are exclusive, which admits up to 12 digits: 999999999999 fits,
            // 1000000000000 does not.
            fits = r.number > -1000000000000 && r.number < 1000000000000;
            break;
        case LeafKind::Text:
            fits = textFits(r.text, step.maxLength);
            break;
        case LeafKind::Date:
            fits = r.date.isValid() && r.date.year() >= 1 && r.date.year() <= 9999;
            break;
        case LeafKind::IdNr:
            // Up to 11 digits and not zero. Leading zeros are gone after the conversion, so
            // "01234567890" is tested as 1234567890.
            fits = r.number > 0 && r.number < 100000000000;
            break;
        case LeafKind::Enum:
            fits = r.number > 0;
            break;
        }
        broken += fits ? 0 : 1;
    }
    return broken;
}

} // namespace Bench
