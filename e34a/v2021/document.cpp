// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Whole documents as bytes: the ELSTER document, the saved return, and reading either.
#include <e34a/v2021/document.h>

#include <e34a/v2021/check.h>
#include <e34a/v2021/fieldvisitor.h>
#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/tables_p.h>
#include <e34a/v2021/xmlreader.h>

#include <QBuffer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace Formkern {
namespace Detail {
namespace {

// ---- the shape of a saved return ----------------------------------------
//
// A saved return written for people to fill in (the complete structure)
// carries "" for what is not filled in: the value of a whole number that
// prints nothing, where readJSON() would read "0" as a printed zero, and
// every alias. Reading such a file takes "" there as not filled in, in the
// walk that reads it (readSavedChecked). Writing it, and the bound on a
// file's size, need to know which keys are groups, lists and whole numbers:
// the shape, taken from the public walk.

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

// Digits and sign of the widest number from `minimum` to `maximum`.
qint64 widthOf(qint64 minimum, qint64 maximum)
{
    return QString::number(qMax(qAbs(minimum), qAbs(maximum))).size() + (minimum < 0 ? 1 : 0);
}

class ShapeVisitor : public FieldVisitor
{
public:
    explicit ShapeVisitor(Shape &root) { m_open.push_back(&root); }

    void enterGroup(const QString &element, int index) override
    {
        if (index < 0) {
            m_open.push_back(&m_open.back()->fields[element]);
            return;
        }
        Shape &list = *m_lists.back();
        list.entries.emplace_back();
        m_open.push_back(&list.entries.back());
    }
    void leaveGroup() override { m_open.pop_back(); }
    void enterList(const QString &, const QString &key, int limit) override
    {
        Shape &list = m_open.back()->fields[key];
        list.kind = Shape::List;
        list.limit = limit;
        m_lists.push_back(&list);
    }
    void leaveList() override { m_lists.pop_back(); }

    void visitText(const QString &element, const QString &, const QVariant &, int, int maxLength) override
    {
        leaf(element, Shape::Leaf, maxLength);
    }
    void visitWholeNumber(
        const QString &element, int value, bool druckNull, const QVariant &, qint64 minimum, qint64 maximum) override
    {
        leaf(element, Shape::WholeNumber, widthOf(minimum, maximum)).printsNothing = value == 0 && !druckNull;
    }
    void visitFixedDigits(const QString &element, int value, bool druckNull, const QVariant &, int digits) override
    {
        leaf(element, Shape::WholeNumber, digits).printsNothing = value == 0 && !druckNull;
    }
    void visitEnumeration(const QString &element, const QMetaEnum &values, int, const QVariant &) override
    {
        qint64 longest = 0;
        for (int i = 0; i < values.keyCount(); ++i)
            longest = qMax(longest, qint64(qstrlen(values.key(i))));
        leaf(element, Shape::Leaf, longest);
    }
    void visitDate(const QString &element, const QDate &, const QVariant &) override { leaf(element, Shape::Leaf, 10); }
    void visitIdNumber(const QString &element, quint64, const QVariant &) override
    {
        leaf(element, Shape::Leaf, Formkern::SteuerIdNr::Length);
    }

private:
    Shape &leaf(const QString &element, Shape::Kind kind, qint64 longest)
    {
        Shape &shape = m_open.back()->fields[element];
        shape.kind = kind;
        shape.longest = longest;
        return shape;
    }

    std::vector<Shape *> m_open;
    std::vector<Shape *> m_lists;
};

Shape shapeOf(const E34a_CType &form)
{
    Shape root;
    ShapeVisitor visitor(root);
    visitFields(form, visitor);
    return root;
}

// A walk down the groups and the entries of every list: `enter` is called
// with each list's entries before they are walked, `leave` after.
template <class T, class Enter, class Leave>
void walkLists(T &group, const Enter &enter, const Leave &leave);

template <class Owner, class M, class Enter, class Leave>
void walkLists(Owner &owner, const Field<Owner, M> &f, const Enter &enter, const Leave &leave)
{
    if constexpr (!isLeaf<M>())
        walkLists(owner.*f.member, enter, leave);
}

template <class Owner, class T, unsigned int N, EmptyListWhenComplete P, class Enter, class Leave>
void walkLists(Owner &owner, const ListField<Owner, T, N, P> &f, const Enter &enter, const Leave &leave)
{
    QVector<T> &items = ListAccess::items(owner.*f.member);
    enter(items);
    for (T &item : items)
        walkLists(item, enter, leave);
    leave(items);
}

template <class T, class Enter, class Leave>
void walkLists(T &group, const Enter &enter, const Leave &leave)
{
    forEachField<T>([&](const auto &d) { walkLists(group, d, enter, leave); });
}

const auto nothing = [](auto &) {};

// Every field of the form, with one entry in each list. Made at the start
// of every e34a run (the bound on a file's size): built directly, not by
// saving a complete structure and reading it back, which took a tenth of a
// small return's run.
const Shape &fullShape()
{
    static const Shape shape = [] {
        // A default entry in each list that has none, in the entries' lists
        // too: the form as a complete save writes it.
        E34a_CType full;
        walkLists(
            full,
            [](auto &items) {
                if (items.isEmpty())
                    items.resize(1);
            },
            nothing);
        return shapeOf(full);
    }();
    return shape;
}

QJsonObject formObject(const QJsonObject &document) { return document.value(jsonFormKey()).toObject(); }

QJsonObject withForm(QJsonObject document, const QJsonObject &form)
{
    document.insert(jsonFormKey(), form);
    return document;
}

// `object` with "" as the value of each whole-number leaf that prints
// nothing; `values` is the form's own shape, or null for an entry the form
// does not hold (a default entry, whose numbers print nothing).
QJsonObject blanked(const QJsonObject &object, const Shape &full, const Shape *values)
{
    QJsonObject result;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto field = full.fields.find(it.key());
        if (field == full.fields.end()) {
            result.insert(it.key(), it.value());
            continue;
        }
        const Shape *own = nullptr;
        if (values) {
            const auto found = values->fields.find(it.key());
            own = found == values->fields.end() ? nullptr : &found->second;
        }
        switch (field->second.kind) {
        case Shape::Group:
            result.insert(it.key(), blanked(it.value().toObject(), field->second, own));
            break;
        case Shape::List: {
            QJsonArray entries;
            const QJsonArray saved = it.value().toArray();
            for (int i = 0; i < saved.size(); ++i) {
                const Shape *entry = own && size_t(i) < own->entries.size() ? &own->entries[size_t(i)] : nullptr;
                entries.append(blanked(saved.at(i).toObject(), field->second.entries.front(), entry));
            }
            result.insert(it.key(), entries);
            break;
        }
        case Shape::WholeNumber:
            if (!own || own->printsNothing) {
                QJsonObject leaf = it.value().toObject();
                leaf.insert(jsonValueKey(), QString());
                result.insert(it.key(), leaf);
                break;
            }
            Q_FALLTHROUGH();
        case Shape::Leaf:
            result.insert(it.key(), it.value());
            break;
        }
    }
    return result;
}

// Bytes of a leaf in the indented JSON at `depth`: the key and the two
// members, each character of the value and of an alias as long as a
// six-byte escape.
qint64 leafBytes(const QString &key, qint64 longest, int depth)
{
    const qint64 indent = 4 * (depth + 1);
    const qint64 alias = qMax<qint64>(longest, 64);
    return indent + key.size() + 8 + (indent + 4) * 2 + 20 + 6 * (longest + alias) + indent + 2;
}

qint64 largestBytes(const Shape &group, int depth)
{
    qint64 bytes = 4 * depth + 4;
    for (const auto &[key, field] : group.fields) {
        switch (field.kind) {
        case Shape::Group:
            bytes += 4 * depth + key.size() + 8 + largestBytes(field, depth + 1);
            break;
        case Shape::List:
            bytes += 4 * depth + key.size() + 8 + field.limit * (largestBytes(field.entries.front(), depth + 2) + 2);
            break;
        case Shape::WholeNumber:
        case Shape::Leaf:
            bytes += leafBytes(key, field.longest, depth);
            break;
        }
    }
    return bytes;
}

// ---- entries that hold nothing ---------------------------------------------
//
// A complete structure gives every empty list one entry to fill in; read
// back, an entry left as it was holds nothing. Such entries at the end of a
// list are not kept, so that the structure restores to the return it was
// made of (a save never writes them: entries that hold nothing are left
// out). Entries before a filled one keep their places.

void dropUnfilledEntries(E34a_CType &form)
{
    walkLists(form, nothing, [](auto &items) {
        while (!items.isEmpty() && items.last().isEmpty())
            items.removeLast();
    });
}

// ---- a byte order mark at the start of a text -------------------------------
//
// Qt's parser drops a raw U+FEFF at the start of a string, a key's too, and
// so would read another text than the file holds. In JSON that parses,
// every such mark follows a quote; written as its escape, it is read.

const char rawMarkAfterQuote[] = "\"\xEF\xBB\xBF";

bool hasMarkAfterQuote(const QByteArray &text)
{
    // Found from its first byte, which is rare in a return's texts.
    const char *const end = text.constData() + text.size();
    for (const char *at = text.constData(); at < end; ++at) {
        at = static_cast<const char *>(std::memchr(at, rawMarkAfterQuote[1], size_t(end - at)));
        if (!at)
            return false;
        if (at > text.constData() && end - at >= 3 && std::memcmp(at - 1, rawMarkAfterQuote, 4) == 0)
            return true;
    }
    return false;
}

QByteArray markAfterQuoteEscaped(QByteArray text) { return text.replace(rawMarkAfterQuote, "\"\\ufeff"); }

// ---- a first look for keys given twice -------------------------------------
//
// Few saved returns give a key twice, and the scan that reports them (below)
// costs as much as a tenth of reading a return. A first look follows only
// the text's structure: strings, and outside them braces, brackets, colons
// and commas, sixty-four bytes at a time, without checking the syntax.
// In text that Qt's parser takes it sees the objects Qt sees; in text that
// Qt refuses nothing is read, and Qt 5 leaks a value it drops only in an
// object it has read whole, which the first look sees as Qt does. Only
// where it finds a key again in its object, or cannot tell (a key with an
// escape, an object of many members, deep nesting, a string that does not
// end), does the scan run.

// Both look at JSON as Qt's parser does: its white space, its bound on
// nesting; and both compare the keys of an object of a few members one by
// one.
bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr std::size_t maxJsonDepth = 1024;
constexpr std::size_t fewMembers = 16;

// The bits of the sixty-four bytes at `at` that are a quote, a backslash,
// and a mark of structure ({ } [ ] : ,).
struct Marks
{
    quint64 quotes = 0;
    quint64 escapes = 0;
    quint64 structure = 0;
};

Marks marksAt(const char *at)
{
    Marks marks;
    for (int part = 0; part < 4; ++part) {
        const char *const bytes16 = at + 16 * part;
        quint64 quotes = 0;
        quint64 escapes = 0;
        quint64 structure = 0;
#if defined(__SSE2__)
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes16));
        // '[' and ']' differ from '{' and '}' in the bit 0x20 alone.
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const __m128i marked = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')), _mm_cmpeq_epi8(folded, _mm_set1_epi8('}'))),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(':')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','))));
        quotes = quint64(uint(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')))));
        escapes = quint64(uint(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')))));
        structure = quint64(uint(_mm_movemask_epi8(marked)));
#else
        for (int i = 0; i < 16; ++i) {
            const char c = bytes16[i];
            quotes |= quint64(c == '"') << i;
            escapes |= quint64(c == '\\') << i;
            structure |= quint64(c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',') << i;
        }
#endif
        marks.quotes |= quotes << (16 * part);
        marks.escapes |= escapes << (16 * part);
        marks.structure |= structure << (16 * part);
    }
    return marks;
}

// Each bit set where an odd number of set bits of `bits` stand at or below it.
quint64 prefixXor(quint64 bits)
{
    for (int shift = 1; shift < 64; shift *= 2)
        bits ^= bits << shift;
    return bits;
}

struct PlainKey
{
    const char *at = nullptr; // null: a key without an escape is not there
    std::size_t size = 0;
};

// The key before the colon at `colon`, when it is a string without an
// escape: its closing quote before the colon and white space, its opening
// quote the quote before that.
PlainKey keyBefore(const char *begin, const char *colon)
{
    const char *close = colon;
    while (close > begin && isJsonSpace(close[-1]))
        --close;
    if (close == begin || close[-1] != '"')
        return {};
    --close;
    const char *first = close;
    while (first > begin && first[-1] != '"' && first[-1] != '\\')
        --first;
    if (first - begin < 1 || first[-1] != '"' || (first - begin >= 2 && first[-2] == '\\'))
        return {};
    return {first, std::size_t(close - first)};
}

// False when no object of `text` gives a key twice, as far as Qt reads it;
// true when one may.
bool mayRepeatKeys(const QByteArray &text)
{
    struct Open
    {
        bool object;
        std::size_t firstKey; // its keys in `keys`
    };
    std::vector<Open> open;
    std::vector<PlainKey> keys; // of the open objects, the innermost last
    const char *const begin = text.constData();
    const char *const end = begin + text.size();
    bool inString = false; // at the end of the block before
    bool escapeCarried = false; // the block before ended in a backslash that escapes
    char last[64];
    for (const char *block = begin; block < end; block += 64) {
        const char *bytes = block;
        const std::size_t size = std::size_t(qMin<qint64>(64, end - block));
        if (size < 64) {
            // The last block, padded with spaces.
            std::memset(last, ' ', sizeof last);
            std::memcpy(last, block, size);
            bytes = last;
        }
        Marks marks = marksAt(bytes);
        // A quote after a backslash that is not itself escaped is text.
        if (marks.escapes != 0 || escapeCarried) {
            quint64 escaped = escapeCarried ? 1 : 0;
            for (int i = 0; i < 64; ++i) {
                if ((marks.escapes >> i & 1) && !(escaped >> i & 1) && i < 63)
                    escaped |= quint64(1) << (i + 1);
            }
            escapeCarried = (marks.escapes >> 63 & 1) && !(escaped >> 63 & 1);
            marks.quotes &= ~escaped;
        }
        const quint64 inside = prefixXor(marks.quotes) ^ (inString ? ~quint64(0) : 0);
        inString = inside >> 63 & 1;
        for (quint64 events = marks.structure & ~inside; events != 0; events &= events - 1) {
            const int i = __builtin_ctzll(events);
            switch (bytes[i]) {
            case ':': {
                const PlainKey key = keyBefore(begin, block + i);
                if (!key.at || open.empty() || !open.back().object || keys.size() - open.back().firstKey >= fewMembers)
                    return true;
                for (std::size_t k = open.back().firstKey; k < keys.size(); ++k) {
                    if (keys[k].size == key.size && std::memcmp(keys[k].at, key.at, key.size) == 0)
                        return true;
                }
                keys.push_back(key);
                break;
            }
            case '{':
            case '[':
                if (open.size() >= maxJsonDepth)
                    return true;
                open.push_back({bytes[i] == '{', keys.size()});
                break;
            case '}':
            case ']':
                if (open.empty())
                    return true;
                keys.resize(open.back().firstKey);
                open.pop_back();
                break;
            default: // ','
                break;
            }
        }
    }
    // A string that does not end is for Qt to refuse.
    return inString;
}

// ---- keys given twice ----------------------------------------------------
//
// QJsonObject keeps one value of a key that an object gives twice (Qt 5 and
// Qt 6 do not agree on which, and Qt 5.15 leaks the other when it is an
// object or an array), so a second return under "E34a", or a field saved
// twice, would be dropped without a word. The scan below reads the text
// before Qt does: it checks its syntax (as leniently as Qt), reports each
// key given again in its object, and notes the earlier members of such a
// key, which are cut from the text that Qt parses: Qt then reads the last,
// what Qt 6 keeps, under Qt 5 alike. Text the scan finds not well-formed
// goes to Qt as it is, for Qt's own error. Memory stays with the keys of
// the objects being read; depth is bounded as Qt bounds it.

class JsonScan
{
public:
    JsonScan(const QByteArray &text, Findings &findings)
        : m_begin(text.constData())
        , m_at(text.constData())
        , m_end(text.constData() + text.size())
        , m_placed(text.constData())
        , m_findings(findings)
    {
    }

    // Whether the text is well-formed. The cuts are in cuts(), also those
    // made before a fault of the text.
    bool scan()
    {
        if (m_end - m_at >= 3 && uchar(m_at[0]) == 0xEF && uchar(m_at[1]) == 0xBB && uchar(m_at[2]) == 0xBF)
            m_at += 3;
        m_placed = m_at; // a byte order mark before the text takes no column
        if (!value())
            return false;
        for (;;) {
            space();
            if (m_depth == 0)
                return m_at == m_end;
            if (m_at == m_end)
                return false;
            Level &level = m_levels[m_depth - 1];
            const char c = *m_at;
            if (c == (level.object ? '}' : ']')) {
                ++m_at;
                --m_depth;
                continue;
            }
            if (c != ',')
                return false;
            ++m_at;
            space();
            if (level.object) {
                if (!member())
                    return false;
            } else {
                ++level.index;
                if (!value())
                    return false;
            }
        }
    }

    // The byte ranges to leave out, in order, none inside another. Members'
    // ranges nest or stand apart; they are found in the order their second
    // key comes, not in the order they begin.
    std::vector<std::pair<qint64, qint64>> cuts() const
    {
        std::vector<std::pair<qint64, qint64>> sorted = m_cuts;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::pair<qint64, qint64>> outermost;
        for (const auto &range : sorted) {
            if (outermost.empty() || range.first >= outermost.back().second)
                outermost.push_back(range);
        }
        return outermost;
    }

private:
    // A key as the text spells it, between its quotes. A plain key is ASCII
    // without escapes, its bytes its characters; any other is compared as
    // the text Qt reads from it.
    struct Key
    {
        const char *at = nullptr;
        int size = 0;
        bool plain = true;
    };

    struct Member
    {
        Key key;
        qint64 begin; // where it begins, its key's quote
    };

    // An open object or array. Levels are kept when they close, so that the
    // next one at their depth reuses their memory.
    struct Level
    {
        bool object = false;
        int index = 0; // an array's entry being read
        Key key; // an object's member being read
        std::vector<Member> members;
        QHash<QString, int> lookup; // beyond a few members: key -> its latest member
    };

    // How many of the sixteen bytes at `at` are spaces, and how many are
    // plain text (no quote, no backslash, nothing above ASCII), before the
    // first that is not: the runs of indentation and of plain text that are
    // most of a saved return, passed sixteen bytes at a time.
    static int spacesAt(const char *at)
    {
#if defined(__SSE2__)
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const int other = ~_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))) & 0xFFFF;
        return other == 0 ? 16 : __builtin_ctz(unsigned(other));
#else
        int n = 0;
        while (n < 16 && at[n] == ' ')
            ++n;
        return n;
#endif
    }

    static bool isPlain(char c) { return c != '"' && c != '\\' && uchar(c) < 0x80; }

    static int plainAt(const char *at)
    {
#if defined(__SSE2__)
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i marks
            = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
        // A byte above ASCII has its top bit set, which movemask takes.
        const int other = _mm_movemask_epi8(_mm_or_si128(marks, bytes));
        return other == 0 ? 16 : __builtin_ctz(unsigned(other));
#else
        int n = 0;
        while (n < 16 && isPlain(at[n]))
            ++n;
        return n;
#endif
    }

    // Passes sixteen bytes at a time while `count` finds all sixteen of the
    // run; the rest of the run is the caller's to pass byte by byte.
    template <int (*count)(const char *)>
    void passRun()
    {
        while (m_end - m_at >= 16) {
            const int n = count(m_at);
            m_at += n;
            if (n < 16)
                return;
        }
    }

    void space()
    {
        for (;;) {
            passRun<spacesAt>();
            if (m_at == m_end || !isJsonSpace(*m_at))
                return;
            ++m_at;
        }
    }

    // A value; an object or array is opened, its members follow in scan().
    bool value()
    {
        space();
        if (m_at == m_end)
            return false;
        const char c = *m_at;
        if (c == '{' || c == '[') {
            if (m_depth >= maxJsonDepth)
                return false;
            ++m_at;
            if (m_depth == m_levels.size())
                m_levels.emplace_back();
            Level &level = m_levels[m_depth++];
            level.object = c == '{';
            level.index = 0;
            level.key = Key();
            level.members.clear();
            level.lookup.clear();
            space();
            if (m_at < m_end && *m_at == (c == '{' ? '}' : ']')) {
                ++m_at;
                --m_depth;
                return true;
            }
            return c == '{' ? member() : value();
        }
        if (c == '"')
            return string(nullptr);
        if (c == 't')
            return literal("true");
        if (c == 'f')
            return literal("false");
        if (c == 'n')
            return literal("null");
        return number();
    }

    bool literal(const char *word)
    {
        for (; *word; ++word, ++m_at) {
            if (m_at == m_end || *m_at != *word)
                return false;
        }
        return true;
    }

    static bool isNumberCharacter(char c)
    {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    }

    // A number as leniently as Qt's parser takes one ("1.", ".5"): what Qt
    // then refuses is reported by Qt.
    bool number()
    {
        const char *first = m_at;
        while (m_at < m_end && isNumberCharacter(*m_at))
            ++m_at;
        return m_at > first;
    }

    // A string in well-formed UTF-8, as Qt's parser takes one (raw control
    // characters, any character escaped); `key`, when given, gets its text.
    bool string(Key *key)
    {
        ++m_at;
        const char *first = m_at;
        bool plain = true;
        for (;;) {
            passRun<plainAt>();
            while (m_at < m_end && isPlain(*m_at))
                ++m_at;
            if (m_at == m_end)
                return false;
            const char c = *m_at;
            if (c == '"')
                break;
            plain = false;
            if (c == '\\') {
                if (++m_at == m_end)
                    return false;
                if (*m_at == 'u') {
                    for (int i = 0; i < 4; ++i) {
                        if (++m_at == m_end || !std::isxdigit(uchar(*m_at)))
                            return false;
                    }
                }
                ++m_at;
            } else if (!utf8Character()) {
                return false;
            }
        }
        if (key)
            *key = Key{first, int(m_at - first), plain};
        ++m_at;
        return true;
    }

    // One character of two to four bytes, in its shortest form, no surrogate.
    bool utf8Character()
    {
        const uchar c = uchar(*m_at);
        int more = 0;
        uint cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (m_end - m_at <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            const uchar t = uchar(m_at[i]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        m_at += more + 1;
        return true;
    }

    // The text Qt reads from a key: escapes decoded exactly as Qt's parser
    // decodes them, a leading byte order mark kept as the form's reading
    // keeps it.
    static QString text(const Key &key)
    {
        const QByteArray raw = QByteArray::fromRawData(key.at, key.size);
        if (key.plain)
            return QString::fromLatin1(raw);
        const bool escaped = std::memchr(key.at, '\\', size_t(key.size)) != nullptr;
        return escaped ? QJsonDocument::fromJson(markAfterQuoteEscaped("[\"" + raw + "\"]")).array().at(0).toString()
                       : QString::fromUtf8(raw);
    }

    static bool sameKey(const Key &a, const Key &b)
    {
        if (a.plain && b.plain)
            return a.size == b.size && std::memcmp(a.at, b.at, size_t(a.size)) == 0;
        return text(a) == text(b);
    }

    // A member of the innermost object: its key, the colon, its value.
    bool member()
    {
        if (m_at == m_end || *m_at != '"')
            return false;
        const char *begin = m_at;
        Key name;
        if (!string(&name))
            return false;
        key(name, begin);
        space();
        if (m_at == m_end || *m_at != ':')
            return false;
        ++m_at;
        return value();
    }

    void key(const Key &name, const char *begin)
    {
        Level &level = m_levels[m_depth - 1];
        level.key = name;
        int earlier = -1;
        if (level.members.size() < fewMembers) {
            for (int i = int(level.members.size()) - 1; i >= 0 && earlier < 0; --i) {
                if (sameKey(level.members[std::size_t(i)].key, name))
                    earlier = i;
            }
        } else {
            if (level.lookup.isEmpty()) {
                for (std::size_t i = 0; i < level.members.size(); ++i)
                    level.lookup.insert(text(level.members[i].key), int(i));
            }
            earlier = level.lookup.value(text(name), -1);
        }
        level.members.push_back({name, begin - m_begin});
        if (!level.lookup.isEmpty())
            level.lookup.insert(text(name), int(level.members.size()) - 1);
        if (earlier < 0)
            return;
        // The earlier member, up to the key after it, leaves the text.
        m_cuts.push_back({level.members[std::size_t(earlier)].begin, level.members[std::size_t(earlier) + 1].begin});
        report(text(name), begin);
    }

    // Line and column (from 1, the column in characters) of `at`, counted
    // on from the last place asked for: the keys given again come in the
    // order of the text.
    std::pair<qint64, qint64> placeOf(const char *at)
    {
        for (; m_placed < at; ++m_placed) {
            const uchar c = uchar(*m_placed);
            if (c == '\n') {
                ++m_line;
                m_column = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++m_column;
            }
        }
        return {m_line, m_column};
    }

    // The path of the object: its keys and list entries below the document,
    // spelled as the form's paths are (a list entry by its element).
    void report(const QString &name, const char *at)
    {
        const auto path = [&] {
            QVector<PathStep> steps;
            for (std::size_t i = 0; i + 1 < m_depth; ++i) {
                const Level &level = m_levels[i];
                if (!level.object)
                    continue;
                QString element = text(level.key);
                int index = -1;
                const Level &inner = m_levels[i + 1];
                if (!inner.object) {
                    if (element.endsWith(arraySuffix()))
                        element.chop(arraySuffix().size());
                    index = inner.index;
                }
                steps.append({element, index});
            }
            steps.append({name, -1});
            return steps;
        };
        const auto [line, column] = placeOf(at);
        // Beyond a thousand, a hostile text's keys are counted, not kept.
        m_findings.add(Finding::Code::DuplicateKey, path, line, column).key = name;
    }

    const char *const m_begin;
    const char *m_at;
    const char *const m_end;
    const char *m_placed; // where m_line and m_column stand
    qint64 m_line = 1;
    qint64 m_column = 1;
    Findings &m_findings;
    std::vector<Level> m_levels; // the open ones are the first m_depth
    std::size_t m_depth = 0;
    std::vector<std::pair<qint64, qint64>> m_cuts;
};

// `text` without the byte ranges of `cuts`.
QByteArray withoutRanges(const QByteArray &text, const std::vector<std::pair<qint64, qint64>> &cuts)
{
    QByteArray kept;
    kept.reserve(text.size());
    qint64 from = 0;
    for (const auto &[begin, end] : cuts) {
        kept.append(text.constData() + from, int(begin - from));
        from = end;
    }
    kept.append(text.constData() + from, int(text.size() - from));
    return kept;
}

// A byte offset in `text` without the ranges of `cuts`, in `text` itself.
qint64 givenOffset(qint64 offset, const std::vector<std::pair<qint64, qint64>> &cuts)
{
    qint64 removed = 0;
    for (const auto &[begin, end] : cuts) {
        if (offset + removed < begin)
            break;
        removed += end - begin;
    }
    return offset + removed;
}

// Line and column (from 1, counted in characters) of a byte offset.
void placeAt(Finding &f, const QByteArray &bytes, int offset)
{
    const QString before = QString::fromUtf8(bytes.left(offset));
    f.line = before.count(QLatin1Char('\n')) + 1;
    f.column = before.size() - (before.lastIndexOf(QLatin1Char('\n')) + 1) + 1;
    f.position = offset;
}

QVector<Finding> readSavedReturn(const QByteArray &bytes, E34a_CType &form)
{
    Findings duplicates;
    std::vector<std::pair<qint64, qint64>> cuts;
    if (mayRepeatKeys(bytes)) {
        JsonScan scan(bytes, duplicates);
        scan.scan();
        cuts = scan.cuts();
    }
    QVector<Finding> findings = duplicates.take();
    // Qt's parser never sees a key twice, also in text it then refuses:
    // Qt 5 would leak the value it drops.
    QJsonParseError error;
    const QByteArray text = cuts.empty() ? bytes : withoutRanges(bytes, cuts);
    QJsonDocument parsed = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        // Reported where the text as it was given has the fault; a cut
        // member was whole, so the fault lies outside every cut.
        findings.clear();
        Finding &f = addFinding(findings, Finding::Code::JsonNotWellFormed, {});
        f.text = error.errorString();
        placeAt(f, bytes, int(givenOffset(error.offset, cuts)));
        return findings;
    }
    if (hasMarkAfterQuote(text))
        parsed = QJsonDocument::fromJson(markAfterQuoteEscaped(text));
    if (!parsed.isObject()) {
        findings.clear();
        addFinding(findings, Finding::Code::NotAnObject, {}).jsonType
            = parsed.isArray() ? QJsonValue::Array : QJsonValue::Null;
        return findings;
    }
    findings += readSavedChecked(form, parsed.object(), EmptyText::Unfilled);
    dropUnfilledEntries(form);
    return findings;
}

} // namespace
} // namespace Detail
} // namespace Formkern

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

/*!
    \enum DocumentFormat
    The two forms of a return as a file.

    - \c SavedReturn: the saved return, the JSON object that holds \c "E34a";
    - \c ElsterDocument: the ELSTER XML document, the return as it is filed.
*/

/*!
    \enum SavedContent
    What savedReturn() writes.

    - \c Filled: what is filled in, as E34a_CType::writeJSON() with
      \c withEmpty false saves it;
    - \c Complete: every field, also the empty ones, for a person or a
      program to fill in: every list has at least one entry, every leaf its
      \c "value" and \c "alias". A whole number that prints nothing has
      the value \c "" (not \c "0", which is a printed zero), and
      readDocument() reads it back as not filled in.
*/

/*!
    Returns the ELSTER document of \a form as a host files it: the XML
    declaration and the element \c E34a, in UTF-8; with \a indent the
    elements are indented by four spaces a level.
*/
QByteArray elsterDocument(const E34a_CType &form, bool indent)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(indent);
    writer.writeStartDocument();
    form.writeXML(writer);
    writer.writeEndDocument();
    return bytes;
}

/*!
    Returns the saved return of \a form, the object that holds \c "E34a",
    with what \a content says. \a form does not change: the default entries
    that a complete save adds to empty lists are added to a copy.
*/
QJsonObject savedReturnObject(const E34a_CType &form, SavedContent content)
{
    QJsonObject document;
    switch (content) {
    case SavedContent::Filled:
        form.writeJSON(document, false);
        break;
    case SavedContent::Complete: {
        const E34a_CType copy = form;
        copy.writeJSON(document, true);
        const Detail::Shape values = Detail::shapeOf(form);
        document
            = Detail::withForm(document, Detail::blanked(Detail::formObject(document), Detail::fullShape(), &values));
        break;
    }
    }
    return document;
}

/*!
    Returns savedReturnObject() of \a form and \a content as the JSON text
    jsonDocumentText() writes, which readDocument() reads back into the
    same return.
*/
QByteArray savedReturn(const E34a_CType &form, SavedContent content)
{
    return jsonDocumentText(savedReturnObject(form, content));
}

/*!
    Returns \a document as indented JSON text, with each U+FEFF written as
    \c "\ufeff": Qt's parser drops a raw one at the start of a text, so a
    text that begins with one would lose it on every round.
*/
QByteArray jsonDocumentText(const QJsonObject &document)
{
    QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
    if (::memmem(text.constData(), size_t(text.size()), "\xEF\xBB\xBF", 3))
        text.replace("\xEF\xBB\xBF", "\\ufeff");
    return text;
}

/*!
    Returns what \a bytes hold, told by their content: an ELSTER document
    starts with \c "<", after a UTF-8 byte order mark and white space, or
    with the byte order mark of UTF-16; anything else is taken for a saved
    return, whose parser then says what is wrong.
*/
DocumentFormat documentFormat(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return DocumentFormat::ElsterDocument;
    int i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (
        i < bytes.size() && (bytes.at(i) == ' ' || bytes.at(i) == '\t' || bytes.at(i) == '\n' || bytes.at(i) == '\r'))
        ++i;
    return i < bytes.size() && bytes.at(i) == '<' ? DocumentFormat::ElsterDocument : DocumentFormat::SavedReturn;
}

namespace {

// The check's findings after the reader's, but for those the reader made
// already: a value it took over and reported where it stands in the
// document (digits of another count), which the check of the form finds
// again.
void appendUnreported(QVector<Finding> &findings, QVector<Finding> checked)
{
    QSet<QPair<int, QString>> reported;
    for (const Finding &f : qAsConst(findings)) {
        if (f.isTakenOver())
            reported.insert({int(f.code), f.pathText()});
    }
    for (Finding &f : checked) {
        if (reported.isEmpty() || !reported.contains({int(f.code), f.pathText()}))
            findings.append(std::move(f));
    }
}

} // namespace

/*!
    Clears \a form and reads \a bytes into it, a saved return or an ELSTER
    document as documentFormat() tells them, and returns everything that
    did not reach the form and every field that breaks a limit:

    - an ELSTER document: what readXML() finds, then what checkFields()
      finds in the form read and readXML() has not reported already (a
      value of another count of digits is reported once, with its line and
      column);
    - a saved return: \c JsonNotWellFormed (with \c line, \c column and the
      byte offset in \c position) for text that is not JSON, \c NotAnObject
      for JSON that is no object, then every key that an object gives
      twice (\c DuplicateKey, in the order of the text: Qt keeps only one
      of them), then what readJSONChecked() finds. As in a complete
      structure (SavedContent::Complete), the text \c "" under \c "value"
      of a whole number and under \c "alias" of any leaf means not filled
      in, and entries at the end of a list that hold nothing are not kept.

    A finding with an empty path is one on the whole document: nothing was
    read.
*/
QVector<Finding> readDocument(const QByteArray &bytes, E34a_CType &form)
{
    form.clear();
    switch (documentFormat(bytes)) {
    case DocumentFormat::ElsterDocument: {
        QVector<Finding> findings = readXML(bytes, form);
        for (const Finding &f : findings) {
            if (f.path.isEmpty())
                return findings;
        }
        appendUnreported(findings, checkFields(form));
        return findings;
    }
    case DocumentFormat::SavedReturn:
        return Detail::readSavedReturn(bytes, form);
    }
    return {};
}

/*!
    Returns a number of bytes that no return of the form exceeds as a saved
    return or an ELSTER document, for a host to refuse a larger file before
    reading it: the largest return the schema allows (two annexes of 999
    businesses, 20 persons in each transfer), every field at the longest
    text its type takes, every character of a value and of an alias as long
    as the value (at least 64 characters) written as a six-byte escape,
    indented as savedReturn() writes it.
*/
qint64 largestDocumentBytes()
{
    static const qint64 bytes = Detail::largestBytes(Detail::fullShape(), 1) + 64;
    return bytes;
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
