// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The structure-aware mutator of fuzz_structured.
#include "mutator.h"

#include "jsontree.h"
#include "schema.h"

#include <e34a/v2021/check.h>

#include <QDate>

#include <cstring>
#include <initializer_list>
#include <vector>

// libFuzzer's own byte-level mutation, for input that is not JSON.
extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

using FuzzJson::Member;
using FuzzJson::Value;
using FuzzSchema::Kind;
using FuzzSchema::Layout;
using FuzzSchema::Node;

namespace FuzzMutator {
namespace {

class Random
{
public:
    explicit Random(unsigned int seed)
        : m_state(quint64(seed) * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL)
    {
    }

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    int between(int least, int greatest) { return least + below(greatest - least + 1); }
    bool oneIn(int n) { return below(n) == 0; }
    template <class T>
    T pick(std::initializer_list<T> choices)
    {
        return *(choices.begin() + below(int(choices.size())));
    }
    template <class T>
    const T &pick(const std::vector<T> &choices)
    {
        return choices[size_t(below(int(choices.size())))];
    }

private:
    quint64 m_state;
};

// ---- texts -------------------------------------------------------------

enum class Characters {
    Elster, // ELSTER's set, as the library's elsterAllows() has it
    Outside, // printable, but outside ELSTER's set
    Astral, // beyond the BMP: a surrogate pair, one character
    Control, // C0 and C1 controls, DEL
    LoneSurrogate,
    Special, // U+FEFF, U+FFFE, U+FFFF, U+FFFD, zero width space, line separator, NBSP, soft hyphen
    NonAsciiDigit,
    Whitespace,
};

Characters anyClass(Random &r)
{
    return r.pick({Characters::Elster, Characters::Outside, Characters::Astral, Characters::Control,
        Characters::LoneSurrogate, Characters::Special, Characters::NonAsciiDigit, Characters::Whitespace});
}

void appendCode(QString &text, uint code)
{
    if (code >= 0x10000) {
        text.append(QChar(QChar::highSurrogate(code)));
        text.append(QChar(QChar::lowSurrogate(code)));
    } else {
        text.append(QChar(ushort(code)));
    }
}

uint character(Random &r, Characters kind)
{
    using Formkern::EXML::E34A::V2021::elsterAllows;
    switch (kind) {
    case Characters::Elster:
        for (;;) {
            const uint c = r.oneIn(4) ? r.pick<uint>({0x20AC, 0x152, 0x153, 0x160, 0x161, 0x178, 0x17D, 0x17E})
                : r.oneIn(2)          ? uint(r.between(0x20, 0x7E))
                                      : uint(r.between(0xA0, 0xFF));
            if (elsterAllows(c))
                return c;
        }
    case Characters::Outside:
        for (;;) {
            const uint c = r.oneIn(2) ? uint(r.between(0xA0, 0x17F)) : uint(r.between(0x180, 0xD7FF));
            if (!elsterAllows(c))
                return c;
        }
    case Characters::Astral:
        return r.pick<uint>({0x1F600, 0x1D11E, 0x10000, 0x10FFFF, 0x20000});
    case Characters::Control:
        return r.oneIn(3) ? uint(r.between(0x7F, 0x9F)) : uint(r.between(0x00, 0x1F));
    case Characters::LoneSurrogate:
        return r.oneIn(2) ? uint(r.between(0xD800, 0xDBFF)) : uint(r.between(0xDC00, 0xDFFF));
    case Characters::Special:
        return r.pick<uint>({0xFEFF, 0xFFFE, 0xFFFF, 0xFFFD, 0x200B, 0x2028, 0xA0, 0xAD});
    case Characters::NonAsciiDigit: {
        // Arabic-Indic, extended Arabic-Indic, Devanagari, fullwidth,
        // mathematical (beyond the BMP); superscript two, which ELSTER takes.
        const uint zero = r.pick<uint>({0x0660, 0x06F0, 0x0966, 0xFF10, 0x1D7CE, 0xB2});
        return zero == 0xB2 ? zero : zero + uint(r.below(10));
    }
    case Characters::Whitespace:
        return r.pick<uint>({0x20, 0x09, 0x0A, 0x0D});
    }
    return 0x20;
}

// `count` characters (not UTF-16 units), mostly of one class, sometimes
// with one of another class at some place, or a byte order mark in front.
QString characters(Random &r, int count)
{
    const Characters base = r.oneIn(2) ? Characters::Elster : anyClass(r);
    const int odd = r.oneIn(2) && count > 0 ? r.below(count) : -1;
    const Characters other = anyClass(r);
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i)
        appendCode(text, character(r, i == odd ? other : base));
    if (r.oneIn(8)) {
        if (!text.isEmpty())
            text.remove(0, QChar::isHighSurrogate(text.at(0).unicode()) ? 2 : 1);
        text.prepend(QChar(0xFEFF));
    }
    return text;
}

// A length at and around the limits of a text field.
int lengthNear(Random &r, int minimum, int maximum)
{
    const int choice = r.below(10);
    switch (choice) {
    case 0:
        return 0;
    case 1:
        return qMax(0, minimum - 1);
    case 2:
        return minimum;
    case 3:
        return maximum;
    case 4:
        return maximum + 1;
    case 5:
        return qMax(0, maximum - 1);
    case 6:
        return maximum <= 50 ? 2 * maximum + 1 : maximum + 2;
    default:
        return r.between(qMax(minimum, 1), qMin(maximum, 40));
    }
}

QString decimal(qint64 n) { return QString::number(n); }

QString digitsOf(Random &r, int count, bool leadingZeroAllowed = true)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QLatin1Char(char('0' + (i == 0 && !leadingZeroAllowed ? r.between(1, 9) : r.below(10)))));
    return text;
}

// Digits spelt with one family of non-ASCII digits.
QString foreignDigits(Random &r, const QString &ascii)
{
    const uint zero = r.pick<uint>({0x0660, 0x06F0, 0x0966, 0xFF10, 0x1D7CE});
    QString text;
    for (const QChar c : ascii) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && (r.oneIn(2) || !text.isEmpty()))
            appendCode(text, zero + uint(c.unicode() - '0'));
        else
            text.append(c);
    }
    return text;
}

// A text around the value limits of a whole-number field.
QString wholeNumberText(Random &r, const Node &leaf)
{
    std::vector<QString> choices = {QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("+0"),
        QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("+1"), QStringLiteral("007"),
        QStringLiteral(" 5"), QStringLiteral("5 "), QStringLiteral("\t5\n"), QStringLiteral("1e3"),
        QStringLiteral("0x1F"), QStringLiteral("1.0"), QStringLiteral("1,000"), QString(), QStringLiteral("abc"),
        QStringLiteral("-"), QStringLiteral("+"), QString(QChar(0x2212)) + QStringLiteral("5"),
        QStringLiteral("999999999"), QStringLiteral("1000000000"), QStringLiteral("-999999999"),
        QStringLiteral("-1000000000"), QStringLiteral("2147483647"), QStringLiteral("2147483648"),
        QStringLiteral("-2147483648"), QStringLiteral("-2147483649"), QStringLiteral("99999999999999999999")};
    if (leaf.width > 0) {
        const int w = leaf.width;
        choices.push_back(digitsOf(r, w));
        choices.push_back(QString(w - 1, QLatin1Char('0')) + QLatin1Char('1'));
        choices.push_back(digitsOf(r, w - 1));
        choices.push_back(digitsOf(r, w + 1));
        choices.push_back(QLatin1Char('-') + digitsOf(r, w - 1));
        choices.push_back(QLatin1Char(' ') + digitsOf(r, w - 1));
        choices.push_back(QString(w, QLatin1Char('0')));
    } else {
        for (qint64 n : {leaf.minimum, leaf.minimum - 1, leaf.maximum, leaf.maximum + 1})
            choices.push_back(decimal(n));
        if (leaf.maxDigits > 0) {
            choices.push_back(QString(leaf.maxDigits, QLatin1Char('9')));
            choices.push_back(QString(leaf.maxDigits + 1, QLatin1Char('9')));
            choices.push_back(QLatin1Char('-') + QString(leaf.maxDigits, QLatin1Char('9')));
        }
        const qint64 span = qMin<qint64>(leaf.maximum, 1000000) - qMax<qint64>(leaf.minimum, -1000000);
        choices.push_back(decimal(qMax<qint64>(leaf.minimum, -1000000) + qint64(r.next() % quint64(span + 1))));
    }
    QString text = r.pick(choices);
    if (r.oneIn(8))
        text = foreignDigits(r, text);
    return text;
}

QString enumerationText(Random &r, const Node &leaf)
{
    const QMetaEnum &names = leaf.names;
    const QString name = QString::fromLatin1(names.key(r.below(names.keyCount())));
    switch (r.below(12)) {
    case 0:
        return QString::number(r.below(names.keyCount() + 2));
    case 1:
        return name.toLower();
    case 2:
        return name + QLatin1Char(' ');
    case 3:
        return QLatin1Char(' ') + name;
    case 4:
        return QString::fromLatin1(names.scope()) + QStringLiteral("::") + name;
    case 5:
        return name + QChar(0) + QStringLiteral("x");
    case 6:
        return name + QChar(0x0100);
    case 7:
        return r.pick({QStringLiteral("+1"), QStringLiteral(" 1"), QStringLiteral("01"), QStringLiteral("1.0"),
            QStringLiteral("-1"), QString()});
    default:
        return name;
    }
}

QString dateText(Random &r)
{
    const auto dmy = [](int d, int m, int y) { return QString::asprintf("%02d.%02d.%04d", d, m, y); };
    switch (r.below(8)) {
    case 0:
        return r.pick({dmy(29, 2, 2020), dmy(29, 2, 2021), dmy(31, 4, 2021), dmy(0, 1, 2021), dmy(1, 0, 2021),
            dmy(32, 1, 2021), dmy(1, 13, 2021), dmy(1, 1, 0), dmy(1, 1, 1), dmy(31, 12, 9999)});
    case 1:
        return r.pick({QStringLiteral("1.1.2021"), QStringLiteral("01.01.21"), QStringLiteral("2021-01-01"),
            QStringLiteral(" 01.01.2021"), QStringLiteral("01.01.2021 "), QStringLiteral("01.01.+202"),
            QStringLiteral("01.01.-001"), QStringLiteral("01.01.10000"), QStringLiteral("01/01/2021"),
            QStringLiteral("+1.01.2021"), QStringLiteral("01.+1.2021"), QStringLiteral("01.01.+202")});
    case 2:
        return foreignDigits(r, dmy(r.between(1, 28), r.between(1, 12), r.between(1900, 2100)));
    default: {
        const QDate date = QDate(1, 1, 1).addDays(r.below(3652058));
        return dmy(date.day(), date.month(), date.year());
    }
    }
}

QString idNumberText(Random &r)
{
    const int length = FuzzSchema::idNumberLength();
    switch (r.below(10)) {
    case 0:
        return QString(length, QLatin1Char('0'));
    case 1:
        return r.pick({QStringLiteral("0"), QStringLiteral("18446744073709551615"),
            QStringLiteral("18446744073709551616"), QStringLiteral("-1"), QString()});
    case 2:
        return digitsOf(r, r.pick({length - 1, length + 1, 19, 20}));
    case 3:
        return r.pick({QStringLiteral("+"), QStringLiteral(" ")}) + digitsOf(r, length - 1);
    case 4:
        return foreignDigits(r, digitsOf(r, length));
    case 5:
        return digitsOf(r, length - 1) + QLatin1Char('a');
    default:
        return digitsOf(r, length);
    }
}

// Spaces that Qt 5 takes around a number and Qt 6 does not, and the
// minus sign that Qt 5 reads as "-".
QString withUnicodeSpace(Random &r, const QString &text)
{
    const QChar space(
        ushort(r.pick<uint>({0x85, 0xA0, 0x1680, 0x2000, 0x2007, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000})));
    switch (r.below(3)) {
    case 0:
        return space + text;
    case 1:
        return text + space;
    default:
        return text.startsWith(QLatin1Char('-')) ? QChar(0x2212) + text.mid(1) : text;
    }
}

QString leafText(Random &r, const Node &leaf)
{
    if (r.oneIn(12))
        return characters(r, lengthNear(r, 0, 12));
    switch (leaf.layout) {
    case Layout::Text:
        return characters(r, lengthNear(r, leaf.minLength, leaf.maxLength));
    case Layout::WholeNumber:
        return r.oneIn(10) ? withUnicodeSpace(r, wholeNumberText(r, leaf)) : wholeNumberText(r, leaf);
    case Layout::Enumeration:
        return enumerationText(r, leaf);
    case Layout::Date:
        return r.oneIn(10) ? withUnicodeSpace(r, dateText(r)) : dateText(r);
    case Layout::IdNumber:
        return r.oneIn(10) ? withUnicodeSpace(r, idNumberText(r)) : idNumberText(r);
    }
    return QString();
}

QString aliasText(Random &r)
{
    switch (r.below(4)) {
    case 0:
        return QString();
    case 1:
        return characters(r, r.pick({1, 1000}));
    default:
        return QStringLiteral("feld-") + QString::number(r.below(1000));
    }
}

// ---- values of the schema ------------------------------------------------

Value number(const char *literal)
{
    Value v;
    v.kind = Value::Number;
    v.number = literal;
    return v;
}

void set(Value &object, const QString &key, const Value &value)
{
    if (Value *existing = object.find(key))
        *existing = value;
    else
        object.members.push_back({key, value});
}

Value generate(Random &r, const Node &node, int depth);

Value generateLeaf(Random &r, const Node &leaf)
{
    Value object = Value::object();
    if (!r.oneIn(8))
        object.members.push_back({FuzzSchema::valueKey(), Value::string(leafText(r, leaf))});
    if (r.oneIn(4))
        object.members.push_back({FuzzSchema::aliasKey(), Value::string(aliasText(r))});
    return object;
}

// A group with some of its fields, fewer the deeper it lies.
Value generateGroup(Random &r, const Node &group, int depth)
{
    Value object = Value::object();
    for (const Node &field : group.children) {
        if (r.below(depth + 2) == 0)
            object.members.push_back({field.key, generate(r, field, depth + 1)});
    }
    return object;
}

Value generate(Random &r, const Node &node, int depth)
{
    switch (node.kind) {
    case Kind::Leaf:
        return generateLeaf(r, node);
    case Kind::Group:
        return generateGroup(r, node, depth);
    case Kind::List: {
        Value list = Value::array();
        const int count = r.below(3);
        for (int i = 0; i < count; ++i)
            list.elements.push_back(generateGroup(r, node.children.front(), depth + 1));
        return list;
    }
    }
    return Value();
}

// The smallest entries, to take a list past its limit without megabytes:
// nothing, or one leaf.
Value smallEntry(Random &r, const Node &entry, int index)
{
    Value object = Value::object();
    if (!r.oneIn(4))
        return object;
    const Node &leaf = [&]() -> const Node & {
        for (const Node &field : entry.children) {
            if (field.kind == Kind::Leaf)
                return field;
        }
        return entry.children.front();
    }();
    if (leaf.kind != Kind::Leaf)
        return object;
    Value value = Value::object();
    const QString text = leaf.layout == Layout::WholeNumber ? QString::number(index % 999 + 1) : leafText(r, leaf);
    value.members.push_back({FuzzSchema::valueKey(), Value::string(text)});
    object.members.push_back({leaf.key, value});
    return object;
}

Value wholeReturn(Random &r)
{
    Value form = generateGroup(r, FuzzSchema::form(), 0);
    form.members.insert(form.members.begin(), {FuzzSchema::versionKey(), number("2021")});
    Value document = Value::object();
    document.members.push_back({FuzzSchema::formKey(), form});
    return document;
}

// ---- places in the tree ----------------------------------------------------

enum class Role { Group, List, Leaf, LeafMember, Version, Unknown };

// A value in the tree, where it is held, and what the schema says it is.
struct Place
{
    Value *value;
    Value *owner; // the object or array that holds it; null for the document
    int index; // its place in `owner`
    Role role;
    const Node *node; // the schema of the group, list or leaf; null where unknown
};

void collect(Value &value, Value *owner, int index, Role role, const Node *node, std::vector<Place> &places)
{
    places.push_back({&value, owner, index, role, node});
    if (value.kind == Value::Array) {
        const Node *entry = role == Role::List ? &node->children.front() : nullptr;
        for (size_t i = 0; i < value.elements.size(); ++i)
            collect(value.elements[i], &value, int(i), entry ? Role::Group : Role::Unknown, entry, places);
        return;
    }
    if (value.kind != Value::Object)
        return;
    for (size_t i = 0; i < value.members.size(); ++i) {
        Member &m = value.members[i];
        const Node *field = nullptr;
        Role fieldRole = Role::Unknown;
        if (!node) {
            if (!owner && m.key == FuzzSchema::formKey()) {
                field = &FuzzSchema::form();
                fieldRole = Role::Group;
            }
        } else if (role == Role::Leaf) {
            if (m.key == FuzzSchema::valueKey() || m.key == FuzzSchema::aliasKey()) {
                field = node;
                fieldRole = Role::LeafMember;
            }
        } else if (node == &FuzzSchema::form() && m.key == FuzzSchema::versionKey()) {
            fieldRole = Role::Version;
        } else if ((field = node->field(m.key))) {
            fieldRole = field->kind == Kind::Leaf ? Role::Leaf : field->kind == Kind::List ? Role::List : Role::Group;
        }
        collect(m.value, &value, int(i), fieldRole, field, places);
    }
}

const Place *placeOf(Random &r, const std::vector<Place> &places, std::initializer_list<Role> roles)
{
    std::vector<const Place *> fitting;
    for (const Place &p : places) {
        for (Role role : roles) {
            if (p.role == role)
                fitting.push_back(&p);
        }
    }
    return fitting.empty() ? nullptr : r.pick(fitting);
}

QString &keyOf(const Place &p) { return p.owner->members[size_t(p.index)].key; }
bool inObject(const Place &p) { return p.owner && p.owner->kind == Value::Object; }

// ---- the mutations -------------------------------------------------------

// A leaf's value (or a member of it) in one of the forms its field cannot take.
bool changeLeafValue(Random &r, const std::vector<Place> &places)
{
    const Place *p = placeOf(r, places, {Role::Leaf, Role::LeafMember});
    if (!p)
        return false;
    Value *leaf = p->role == Role::Leaf ? p->value : p->owner;
    if (leaf->kind != Value::Object)
        *leaf = Value::object();
    if (p->role == Role::LeafMember && keyOf(*p) == FuzzSchema::aliasKey())
        set(*leaf, FuzzSchema::aliasKey(), Value::string(aliasText(r)));
    else
        set(*leaf, FuzzSchema::valueKey(), Value::string(leafText(r, *p->node)));
    return true;
}

bool changeAlias(Random &r, const std::vector<Place> &places)
{
    const Place *p = placeOf(r, places, {Role::Leaf});
    if (!p || p->value->kind != Value::Object)
        return false;
    if (r.oneIn(3)) {
        auto &members = p->value->members;
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i].key == FuzzSchema::aliasKey()) {
                members.erase(members.begin() + long(i));
                return true;
            }
        }
    }
    set(*p->value, FuzzSchema::aliasKey(), Value::string(aliasText(r)));
    return true;
}

// A list to 0, 1, N-1, N or N+1 entries (or a few): copies of its own
// entries while they are small enough, else the smallest entries.
bool resizeList(Random &r, const std::vector<Place> &places, size_t budget)
{
    const Place *p = placeOf(r, places, {Role::List});
    Value *list = nullptr;
    const Node *node = nullptr;
    if (p && p->value->kind == Value::Array) {
        list = p->value;
        node = p->node;
    } else {
        // Make one in a group that has a list.
        const Place *g = placeOf(r, places, {Role::Group});
        if (!g || g->value->kind != Value::Object)
            return false;
        for (const Node &field : g->node->children) {
            if (field.kind == Kind::List && (!node || r.oneIn(2)))
                node = &field;
        }
        if (!node)
            return false;
        set(*g->value, node->key, Value::array());
        list = g->value->find(node->key);
    }
    // A list near a limit of hundreds costs every property a walk of
    // hundreds of entries: those limits come up less often.
    const int n = node->limit;
    const bool costly = n > 100 && !r.oneIn(4);
    const int target
        = costly ? r.pick({0, 1, r.between(2, 5)}) : r.pick({0, 1, n - 1, n, n + 1, n + 1, r.between(2, 5)});
    auto &entries = list->elements;
    if (int(entries.size()) > target) {
        if (r.oneIn(2)) {
            entries.resize(size_t(target));
        } else {
            while (int(entries.size()) > target)
                entries.erase(entries.begin() + r.below(int(entries.size())));
        }
        return true;
    }
    const size_t copySize = entries.empty() ? budget : size_t(FuzzJson::write(entries.front()).size()) + 1;
    const bool copies = !entries.empty() && copySize * size_t(target) < budget / 2;
    const std::vector<Value> originals = entries;
    while (int(entries.size()) < target) {
        if (copies)
            entries.push_back(r.pick(originals));
        else
            entries.push_back(smallEntry(r, node->children.front(), int(entries.size())));
    }
    return true;
}

bool addField(Random &r, const std::vector<Place> &places)
{
    const Place *p = placeOf(r, places, {Role::Group});
    if (!p || p->value->kind != Value::Object || p->node->children.empty())
        return false;
    const Node &field = p->node->children[size_t(r.below(int(p->node->children.size())))];
    set(*p->value, field.key, generate(r, field, 1));
    return true;
}

bool dropMember(Random &r, const std::vector<Place> &places)
{
    const Place *p
        = placeOf(r, places, {Role::Group, Role::List, Role::Leaf, Role::LeafMember, Role::Version, Role::Unknown});
    if (!p || !p->owner)
        return false;
    if (p->owner->kind == Value::Object)
        p->owner->members.erase(p->owner->members.begin() + p->index);
    else
        p->owner->elements.erase(p->owner->elements.begin() + p->index);
    return true;
}

bool duplicateMember(Random &r, const std::vector<Place> &places)
{
    const Place *p = placeOf(r, places, {Role::Group, Role::List, Role::Leaf, Role::LeafMember, Role::Version});
    if (!p || !inObject(*p))
        return false;
    Member copy = p->owner->members[size_t(p->index)];
    if (copy.value.kind == Value::String && p->node)
        copy.value.text = leafText(r, *p->node);
    const long at = r.oneIn(2) ? long(p->owner->members.size()) : long(p->index);
    p->owner->members.insert(p->owner->members.begin() + at, copy);
    return true;
}

// Another key of the same group, any key of the form, or a near miss.
QString renamed(Random &r, const Place &p, const QString &key)
{
    switch (r.below(7)) {
    case 0: {
        const QStringList words = FuzzSchema::vocabulary();
        return words.at(r.below(words.size()));
    }
    case 1:
        // value <-> alias; a list's key without "_Array"
        if (p.role == Role::LeafMember)
            return key == FuzzSchema::valueKey() ? FuzzSchema::aliasKey() : FuzzSchema::valueKey();
        return p.role == Role::List ? p.node->element : key + QLatin1Char('s');
    case 2:
        return key.endsWith(QLatin1String("_Array")) ? key.chopped(6) : key + QStringLiteral("_Array");
    case 3:
        return key.toUpper();
    case 4:
        return key + QLatin1Char(' ');
    case 5:
        return key.isEmpty() ? key : QString(key).remove(r.below(key.size()), 1);
    default: {
        if (key.isEmpty())
            return QStringLiteral("x");
        QString near = key;
        const int i = r.below(near.size());
        near[i] = near.at(i).isUpper() ? near.at(i).toLower() : near.at(i).toUpper();
        return near;
    }
    }
}

bool renameKey(Random &r, const std::vector<Place> &places)
{
    const Place *p
        = placeOf(r, places, {Role::Group, Role::List, Role::Leaf, Role::LeafMember, Role::Version, Role::Unknown});
    if (!p || !inObject(*p))
        return false;
    keyOf(*p) = renamed(r, *p, keyOf(*p));
    return true;
}

Value otherType(Random &r, const Value &old)
{
    Value v;
    switch (r.below(7)) {
    case 0:
        return v;
    case 1:
        v.kind = Value::Bool;
        v.boolean = r.oneIn(2);
        return v;
    case 2:
        return number(r.pick({"0", "-0", "1", "-1", "2021", "0.5", "1e300", "-1e-300", "12345678901"}));
    case 3:
        return Value::string(r.pick({QString(), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("2021")}));
    case 4:
        v = Value::array();
        if (old.kind != Value::Array && r.oneIn(2))
            v.elements.push_back(old);
        return v;
    case 5:
        v = Value::object();
        if (old.kind != Value::Object && r.oneIn(2))
            v.members.push_back({FuzzSchema::valueKey(), old});
        return v;
    default:
        v = Value::object();
        return v;
    }
}

bool changeType(Random &r, const std::vector<Place> &places)
{
    const Place *p = placeOf(r, places, {Role::Group, Role::List, Role::Leaf, Role::LeafMember, Role::Version});
    if (!p || !p->owner)
        return false;
    *p->value = otherType(r, *p->value);
    return true;
}

bool moveEntry(Random &r, const std::vector<Place> &places)
{
    const Place *p = placeOf(r, places, {Role::List});
    if (!p || p->value->kind != Value::Array || p->value->elements.size() < 2)
        return false;
    auto &entries = p->value->elements;
    const int a = r.below(int(entries.size()));
    const int b = r.below(int(entries.size()));
    std::swap(entries[size_t(a)], entries[size_t(b)]);
    return true;
}

bool changeVersion(Random &r, Value &document)
{
    Value *form = document.find(FuzzSchema::formKey());
    if (!form || form->kind != Value::Object)
        return false;
    const char *literal
        = r.pick({"2021", "2021.0", "2.021e3", "20210e-1", "2020", "2022", "-2021", "2021.5", "4294969317", "0"});
    if (r.oneIn(5))
        set(*form, FuzzSchema::versionKey(), Value::string(QStringLiteral("2021")));
    else
        set(*form, FuzzSchema::versionKey(), number(literal));
    return true;
}

// Beside the return: another key, a second return, the return under
// another name.
bool changeDocument(Random &r, Value &document)
{
    const Value *form = document.find(FuzzSchema::formKey());
    switch (r.below(3)) {
    case 0:
        document.members.push_back(
            {r.pick({QStringLiteral("E34A"), QStringLiteral("Version"), QString()}), form ? *form : Value::object()});
        return true;
    case 1:
        if (!form)
            return false;
        document.members.push_back({FuzzSchema::formKey(), *form});
        return true;
    default:
        for (Member &m : document.members) {
            if (m.key == FuzzSchema::formKey()) {
                m.key = r.pick({QStringLiteral("e34a"), QStringLiteral("E34a "), QStringLiteral("E34a_Array")});
                return true;
            }
        }
        return false;
    }
}

bool regenerate(Random &r, const std::vector<Place> &places)
{
    const Place *p = placeOf(r, places, {Role::Group, Role::List, Role::Leaf});
    if (!p || !p->owner)
        return false;
    *p->value = generate(r, *p->node, 1);
    return true;
}

// One entry, group or leaf over another of the same kind.
bool copyWithin(Random &r, const std::vector<Place> &places)
{
    const Place *to = placeOf(r, places, {Role::Group, Role::Leaf});
    if (!to || !to->owner)
        return false;
    std::vector<const Place *> same;
    for (const Place &p : places) {
        if (p.node == to->node && p.value != to->value && p.role == to->role)
            same.push_back(&p);
    }
    if (same.empty())
        return false;
    const Value copy = *r.pick(same)->value;
    *to->value = copy;
    return true;
}

bool mutateOnce(Random &r, Value &document, size_t budget)
{
    std::vector<Place> places;
    collect(document, nullptr, 0, Role::Unknown, nullptr, places);
    switch (r.below(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return changeLeafValue(r, places);
    case 5:
        return changeAlias(r, places);
    case 6:
    case 7:
        return resizeList(r, places, budget);
    case 8:
    case 9:
        return addField(r, places);
    case 10:
        return dropMember(r, places);
    case 11:
        return duplicateMember(r, places);
    case 12:
        return renameKey(r, places);
    case 13:
        return changeType(r, places);
    case 14:
        return moveEntry(r, places);
    case 15:
        return changeVersion(r, document);
    case 16:
        return changeDocument(r, document);
    case 17:
        return regenerate(r, places);
    default:
        return copyWithin(r, places);
    }
}

size_t store(const QByteArray &bytes, uint8_t *out, size_t maxSize)
{
    if (bytes.isEmpty() || size_t(bytes.size()) > maxSize)
        return 0;
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    return size_t(bytes.size());
}

} // namespace

size_t mutate(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    Random r(seed);
    Value original;
    const bool isJson
        = FuzzJson::parse(reinterpret_cast<const char *>(data), size, original) && original.kind == Value::Object;
    if (!isJson || r.oneIn(50)) {
        // Not a return: back to one, or bytes mutated as bytes.
        if (!isJson && r.oneIn(2)) {
            const size_t stored = store(FuzzJson::write(wholeReturn(r)), data, maxSize);
            if (stored > 0)
                return stored;
        }
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    for (int attempt = 0; attempt < 4; ++attempt) {
        Value tree = original;
        const int rounds = 1 + r.below(attempt == 0 ? 4 : 1);
        bool changed = false;
        for (int i = 0; i < rounds; ++i)
            changed = mutateOnce(r, tree, maxSize) || changed;
        if (!changed)
            continue;
        const size_t stored = store(FuzzJson::write(tree), data, maxSize);
        if (stored > 0)
            return stored;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

size_t crossOver(const uint8_t *data1, size_t size1, const uint8_t *data2, size_t size2, uint8_t *out,
    size_t maxOutSize, unsigned int seed)
{
    Random r(seed);
    Value one;
    Value two;
    if (!FuzzJson::parse(reinterpret_cast<const char *>(data1), size1, one)
        || !FuzzJson::parse(reinterpret_cast<const char *>(data2), size2, two))
        return 0;
    std::vector<Place> to;
    std::vector<Place> from;
    collect(one, nullptr, 0, Role::Unknown, nullptr, to);
    collect(two, nullptr, 0, Role::Unknown, nullptr, from);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Place &target = r.pick(to);
        if (!target.node || !target.owner)
            continue;
        std::vector<const Place *> same;
        for (const Place &p : from) {
            if (p.node == target.node && p.role == target.role)
                same.push_back(&p);
        }
        if (same.empty())
            continue;
        *target.value = *r.pick(same)->value;
        return store(FuzzJson::write(one), out, maxOutSize);
    }
    return 0;
}

} // namespace FuzzMutator
