// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// formkern_dump: everything a host can observe through the public API,
// printed deterministically, so that a change of the library's internals can
// be compared byte for byte with tests/data/observable.txt (tst_observable).
//
// What it covers:
// - every leaf type: a default leaf and edge values (getValue, toString,
//   toXMLString, isValueDefault), each crossed with the alias kinds marked
//   "crossed" at the top of the output (isEmpty, isEmptyXML, writeJSON
//   both ways, writeXML, on one line per pair); fromString/fromXMLString
//   tables; readJSON tables on a default and a filled leaf; the equality
//   matrix over all alias kinds; copy, assignment, self-assignment, clear;
// - EnumType, SteuerIdNr and SafeArray on their own;
// - every group type, default and after writeJSON(obj, true);
// - the reference returns and 300 pseudo-random saved returns (xorshift64,
//   fixed seed): reading, JSON, the ELSTER document with and without
//   indentation, the complete structure on a copy, the sizes of the lists,
//   reading back, merging, comparison, clear;
// - every message the library logs, printed after the operation that
//   caused it, with its type and whether its log context is empty.
//
// Printing: ASCII only. "\" is written "\\", any other character outside
// 0x20..0x7E as \uXXXX (UTF-16 units, so a surrogate pair is two escapes);
// XML bytes are decoded as UTF-8 first, invalid bytes written as \xNN. JSON
// is rendered here rather than by QJsonDocument, so that Qt 5 and Qt 6 print
// alike. An item longer than its limit (512 characters inside a leaf's
// line, else 4096) is printed as the length and SHA-256 of its printed
// text, and so is the complete structure of a random return, mostly
// defaults. An item of a return equal to an earlier item of the same return
// is printed as "= <that item's label>".
//
// Regenerate the golden file after an intended change of behaviour (the test
// runs under LC_ALL=C):
//   LC_ALL=C build/tests/formkern_dump > tests/data/observable.txt
// `formkern_dump --return N` prints the input of random return N.

#include <core/enumtype.h>
#include <core/safearray.h>
#include <core/steueridnr.h>
#include <e34a/v2021/document.h>
#include <e34a/v2021/groups.h>
#include <e34a/v2021/leaves.h>
#include <exml/date_types.h>
#include <exml/enum_types.h>
#include <exml/group_types.h>
#include <exml/idnr_types.h>
#include <exml/integer_types.h>
#include <exml/text_types.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QMetaEnum>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QXmlStreamWriter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;
using Formkern::EnumType;
using Formkern::SafeArray;
using Formkern::SteuerIdNr;

namespace {

// Longest item printed as it is: inside a leaf's combination line, and
// anywhere else. Longer items are printed as length and hash.
const int leafItemLimit = 512;
const int itemLimit = 4096;
const int randomReturns = 300;

// ---- output -----------------------------------------------------------------

QByteArray output;

void appendUnit(QString &s, ushort c, bool inQuotes)
{
    static const char hex[] = "0123456789abcdef";
    if (c == '\\') {
        s += QLatin1String("\\\\");
    } else if (inQuotes && c == '"') {
        s += QLatin1String("\\\"");
    } else if (c >= 0x20 && c < 0x7F) {
        s += QChar(c);
    } else {
        s += QLatin1String("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            s += QLatin1Char(hex[(c >> shift) & 0xF]);
    }
}

// One line of the output. Its items come escaped; escaping again here keeps
// the file ASCII should a label ever carry another character.
void printLine(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() + 1);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x20 && u < 0x7F) {
            bytes += char(u);
        } else {
            QString escaped;
            appendUnit(escaped, u, false);
            bytes += escaped.toLatin1();
        }
    }
    output += bytes;
    output += '\n';
}

QString S(const char *latin1) { return QString::fromLatin1(latin1); }

QString U(std::initializer_list<ushort> units)
{
    QString s;
    for (const ushort u : units)
        s += QChar(u);
    return s;
}

// A text in quotes; a null QString as null (hosts can tell the two apart).
QString quote(const QString &text)
{
    if (text.isNull())
        return S("null");
    QString s = S("\"");
    s.reserve(text.size() + 2);
    for (const QChar c : text)
        appendUnit(s, c.unicode(), true);
    s += QLatin1Char('"');
    return s;
}

QString yesNo(bool value) { return value ? S("1") : S("0"); }

QString hashOf(const QString &printed)
{
    return QString::fromLatin1(QCryptographicHash::hash(printed.toLatin1(), QCryptographicHash::Sha256).toHex());
}

QString limited(const QString &printed, int limit)
{
    if (printed.size() <= limit)
        return printed;
    return S("[len=") + QString::number(printed.size()) + S(" sha256=") + hashOf(printed) + QLatin1Char(']');
}

QString twoDigits(int n) { return n < 10 ? S("0") + QString::number(n) : QString::number(n); }

// ---- messages ---------------------------------------------------------------

struct Message
{
    QtMsgType type;
    bool emptyContext;
    QString text;
};

QVector<Message> messages;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    messages.append({type, context.file == nullptr && context.line == 0 && context.function == nullptr, text});
}

QString messageTypeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return S("debug");
    case QtInfoMsg:
        return S("info");
    case QtWarningMsg:
        return S("warning");
    case QtCriticalMsg:
        return S("critical");
    case QtFatalMsg:
        return S("fatal");
    }
    return S("type") + QString::number(int(type));
}

// The messages since the last call, as lines after the item `op`.
QStringList takeMessages(const QString &op)
{
    QStringList lines;
    for (const Message &m : messages) {
        QString line = S("  warn[") + messageTypeName(m.type) + (m.emptyContext ? S(", ctx empty]") : S(", ctx set]"));
        if (!op.isEmpty())
            line += QLatin1Char(' ') + op;
        lines.append(line + S(": ") + quote(m.text));
    }
    messages.clear();
    return lines;
}

void flushMessages(const QString &op = QString())
{
    for (const QString &line : takeMessages(op))
        printLine(line);
}

// One item on its own line, then the messages it caused.
void item(const QString &label, const QString &printed, int limit = itemLimit)
{
    printLine(label + S(": ") + limited(printed, limit));
    flushMessages();
}

// ---- rendering --------------------------------------------------------------

QString renderDouble(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e18)
        return QString::number(qlonglong(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString renderDate(const QDate &date)
{
    if (!date.isValid())
        return date.isNull() ? S("null") : S("invalid");
    int y = 0;
    int m = 0;
    int d = 0;
    date.getDate(&y, &m, &d);
    return QString::number(y) + QLatin1Char('-') + twoDigits(m) + QLatin1Char('-') + twoDigits(d);
}

QString renderBytes(const QByteArray &bytes)
{
    static const char hex[] = "0123456789abcdef";
    QString s = S("\"");
    for (const char ch : bytes) {
        const uchar c = uchar(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            s += QLatin1Char(char(c));
        } else {
            s += QLatin1String("\\x");
            s += QLatin1Char(hex[c >> 4]);
            s += QLatin1Char(hex[c & 0xF]);
        }
    }
    return s + QLatin1Char('"');
}

QString renderVariant(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::UnknownType:
        return S("invalid");
    case QMetaType::QString:
        return S("QString:") + quote(v.value<QString>());
    case QMetaType::Bool:
        return S("bool:") + (v.value<bool>() ? S("true") : S("false"));
    case QMetaType::Int:
        return S("int:") + QString::number(v.value<int>());
    case QMetaType::UInt:
        return S("uint:") + QString::number(v.value<uint>());
    case QMetaType::LongLong:
        return S("qlonglong:") + QString::number(v.value<qlonglong>());
    case QMetaType::ULongLong:
        return S("qulonglong:") + QString::number(v.value<qulonglong>());
    case QMetaType::Double:
        return S("double:") + renderDouble(v.value<double>());
    case QMetaType::QByteArray:
        return S("QByteArray:") + renderBytes(v.value<QByteArray>());
    case QMetaType::QDate:
        return S("QDate:") + renderDate(v.value<QDate>());
    case QMetaType::QStringList: {
        QStringList items;
        for (const QString &s : v.value<QStringList>())
            items.append(quote(s));
        return S("QStringList:[") + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    default:
        return S("type:") + QString::fromLatin1(v.typeName());
    }
}

QString renderJson(const QJsonValue &value);

QString renderJson(const QJsonObject &obj)
{
    QStringList keys = obj.keys();
    std::sort(keys.begin(), keys.end());
    QString s = S("{");
    bool first = true;
    for (const QString &key : keys) {
        if (!first)
            s += QLatin1Char(',');
        first = false;
        s += quote(key) + QLatin1Char(':') + renderJson(obj.value(key));
    }
    return s + QLatin1Char('}');
}

QString renderJson(const QJsonArray &array)
{
    QString s = S("[");
    bool first = true;
    for (const QJsonValue &v : array) {
        if (!first)
            s += QLatin1Char(',');
        first = false;
        s += renderJson(v);
    }
    return s + QLatin1Char(']');
}

QString renderJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return S("null");
    case QJsonValue::Bool:
        return value.toBool() ? S("true") : S("false");
    case QJsonValue::Double:
        return renderDouble(value.toDouble());
    case QJsonValue::String:
        return quote(value.toString());
    case QJsonValue::Array:
        return renderJson(value.toArray());
    case QJsonValue::Object:
        return renderJson(value.toObject());
    case QJsonValue::Undefined:
        break;
    }
    return S("undefined");
}

// XML bytes decoded as strict UTF-8: overlong forms, encoded surrogates and
// stray bytes are written as \xNN.
QString renderXml(const QByteArray &bytes)
{
    static const char hex[] = "0123456789abcdef";
    QString s;
    s.reserve(bytes.size());
    const int n = bytes.size();
    int i = 0;
    const auto byteAt = [&](int k) { return uchar(bytes.at(k)); };
    while (i < n) {
        const uchar b = byteAt(i);
        int length = 0;
        uint cp = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        if (b < 0x80) {
            appendUnit(s, b, false);
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0F;
            if (b == 0xE0)
                low = 0xA0;
            if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07;
            if (b == 0xF0)
                low = 0x90;
            if (b == 0xF4)
                high = 0x8F;
        }
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            const uchar c = byteAt(i + k);
            const uchar lo = k == 1 ? low : 0x80;
            const uchar hi = k == 1 ? high : 0xBF;
            if (c < lo || c > hi)
                valid = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            s += QLatin1String("\\x");
            s += QLatin1Char(hex[b >> 4]);
            s += QLatin1Char(hex[b & 0xF]);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            appendUnit(s, ushort(0xD800 + ((cp - 0x10000) >> 10)), false);
            appendUnit(s, ushort(0xDC00 + ((cp - 0x10000) & 0x3FF)), false);
        } else {
            appendUnit(s, ushort(cp), false);
        }
        i += length;
    }
    return s;
}

// What `write` puts inside an element <w> (no declaration, no formatting).
QByteArray xmlContent(const std::function<void(QXmlStreamWriter &)> &write)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        writer.writeStartElement(S("w"));
        write(writer);
        writer.writeEndElement();
        if (writer.hasError())
            bytes += "<!-- writer error -->";
    }
    return bytes;
}

template <class T>
QString jsonOf(const T &value, bool withEmpty)
{
    QJsonObject obj;
    value.writeJSON(obj, withEmpty);
    return renderJson(obj);
}

template <class T>
QString xmlOf(const T &value)
{
    return renderXml(xmlContent([&](QXmlStreamWriter &writer) { value.writeXML(writer); }));
}

// ---- values of the leaf layouts ---------------------------------------------

QString renderValue(const QString &text) { return quote(text); }
QString renderValue(int value) { return QString::number(value); }
QString renderValue(const QDate &date) { return renderDate(date); }
QString renderValue(const SteuerIdNr &number) { return QString::number(number.getValue()); }

template <class E>
QString renderValue(const EnumType<E> &value)
{
    return QString::number(int(value.getValue())) + QLatin1Char('(') + quote(value.toString()) + QLatin1Char(')');
}

template <class T, class = void>
struct HasDruckNull : std::false_type
{
};
template <class T>
struct HasDruckNull<T, std::void_t<decltype(std::declval<const T &>().isDruckNull())>> : std::true_type
{
};

template <class T>
QString state(const T &leaf)
{
    QString s = S("value=") + limited(renderValue(leaf.getValue()), leafItemLimit) + S(" alias=")
        + renderVariant(leaf.getAlias());
    if constexpr (HasDruckNull<T>::value)
        s += S(" druckNull=") + yesNo(leaf.isDruckNull());
    return s;
}

// The alias kinds: the equality matrix takes them all, the leaf cases those
// that crossed() names.
QVector<QVariant> aliasKinds()
{
    return {
        QVariant(),
        QVariant(QString(QLatin1String(""))),
        QVariant(S("x")),
        QVariant(S("0")),
        QVariant(S("false")),
        QVariant(S("true")),
        QVariant(S("01")),
        QVariant(U({0x017F})),
        QVariant(S("1.5")),
        QVariant(int(0)),
        QVariant(int(1)),
        QVariant(int(-1)),
        QVariant(uint(4294967295u)),
        QVariant(qlonglong(9007199254740993LL)),
        QVariant(qulonglong(18446744073709551615ULL)),
        QVariant(double(0.5)),
        QVariant(double(1e300)),
        QVariant(true),
        QVariant(false),
        QVariant(QByteArray("ab")),
        QVariant(QDate(2021, 1, 1)),
        QVariant(QStringList{S("a"), S("b")}),
    };
}

// Five kinds behave as others of the list do; they are left out of the
// crossing to keep the golden file small.
bool crossed(int aliasIndex)
{
    switch (aliasIndex) {
    case 5: // "true"
    case 10: // int 1
    case 13: // qlonglong
    case 18: // bool false
    case 20: // QDate
        return false;
    default:
        return true;
    }
}

// How a case sets the leaf: without an alias, and with one through the
// setter that takes it.
template <class T>
struct LeafCase
{
    QString description;
    std::function<void(T &)> set;
    std::function<void(T &, const QVariant &)> setWithAlias;
};

// The leaf's items that depend on its alias, on one line in this order:
// isEmpty isEmptyXML writeJSON(false) writeJSON(true) writeXML, with "=" for
// a writeJSON(true) equal to writeJSON(false).
template <class T>
void combinationLine(const QString &label, const T &leaf)
{
    QStringList warnings;
    QString line = label + QLatin1Char(':');
    const auto add = [&](const char *op, const QString &printed) {
        line += QLatin1Char(' ') + printed;
        warnings += takeMessages(S(op));
    };
    add("isEmpty", yesNo(leaf.isEmpty()));
    add("isEmptyXML", yesNo(leaf.isEmptyXML()));
    const QString partial = limited(jsonOf(leaf, false), leafItemLimit);
    add("writeJSON(false)", partial);
    const QString complete = limited(jsonOf(leaf, true), leafItemLimit);
    add("writeJSON(true)", complete == partial ? S("=") : complete);
    add("writeXML", limited(xmlOf(leaf), leafItemLimit));
    printLine(line);
    for (const QString &w : warnings)
        printLine(w);
}

// The leaf's items that do not depend on an alias, on one line.
template <class T>
void valueLine(const QString &label, const T &leaf)
{
    QStringList warnings;
    QString line = label + S(" values:");
    const auto add = [&](const char *op, const QString &printed) {
        line += QLatin1Char(' ') + S(op) + QLatin1Char('=') + printed;
        warnings += takeMessages(S(op));
    };
    add("getValue", limited(renderValue(leaf.getValue()), leafItemLimit));
    add("toString", limited(quote(leaf.toString()), leafItemLimit));
    add("toXMLString", limited(quote(leaf.toXMLString()), leafItemLimit));
    add("isValueDefault", yesNo(leaf.isValueDefault()));
    add("getAlias", renderVariant(leaf.getAlias()));
    if constexpr (HasDruckNull<T>::value)
        add("isDruckNull", yesNo(leaf.isDruckNull()));
    printLine(line);
    for (const QString &w : warnings)
        printLine(w);
}

struct JsonCase
{
    QString label;
    QJsonObject obj;
};

// Objects a leaf reads: `texts` under "value", then the other shapes.
QVector<JsonCase> leafJsonCases(const QStringList &texts)
{
    QVector<JsonCase> cases;
    const auto add = [&](const QJsonObject &obj) { cases.append({renderJson(obj), obj}); };
    add(QJsonObject());
    for (const QString &t : texts)
        add(QJsonObject{{S("value"), t}});
    const QString first = texts.value(1);
    add(QJsonObject{{S("value"), 7}});
    add(QJsonObject{{S("value"), 7.5}});
    add(QJsonObject{{S("value"), -1}});
    add(QJsonObject{{S("value"), true}});
    add(QJsonObject{{S("value"), false}});
    add(QJsonObject{{S("value"), QJsonValue::Null}});
    add(QJsonObject{{S("value"), QJsonArray()}});
    add(QJsonObject{{S("value"), QJsonArray{first}}});
    add(QJsonObject{{S("value"), QJsonObject()}});
    add(QJsonObject{{S("alias"), S("a")}});
    add(QJsonObject{{S("alias"), QString(QLatin1String(""))}});
    add(QJsonObject{{S("alias"), 5}});
    add(QJsonObject{{S("alias"), true}});
    add(QJsonObject{{S("alias"), QJsonValue::Null}});
    add(QJsonObject{{S("alias"), QJsonObject()}});
    add(QJsonObject{{S("valeu"), first}});
    add(QJsonObject{{S("Value"), first}});
    add(QJsonObject{{S("value "), first}});
    add(QJsonObject{{S("value"), first}, {S("alias"), S("a")}});
    add(QJsonObject{{S("value"), first}, {S("alias"), 5}});
    add(QJsonObject{{S("value"), QString(QLatin1String(""))}, {S("alias"), QString(QLatin1String(""))}});
    return cases;
}

// What every leaf layout shares: the default leaf, the cases crossed with
// the aliases, the readJSON table, the equality matrix, copies and clear.
// `filled` holds a value other than the default, with an alias.
template <class T>
void dumpLeaf(const QString &name, const QString &limits, const QVector<LeafCase<T>> &cases, const T &filled,
    const QStringList &jsonTexts, const std::function<void(const QString &)> &parseTables)
{
    const QString prefix = S("leaf ") + name;
    const QVector<QVariant> aliases = aliasKinds();
    printLine(prefix + S(" limits: ") + limits);

    const T fresh;
    valueLine(prefix + S(" default"), fresh);
    combinationLine(prefix + S(" default"), fresh);

    for (int i = 0; i < cases.size(); ++i) {
        const QString label = prefix + S(" v") + twoDigits(i);
        printLine(label + S(" input: ") + cases.at(i).description);
        T leaf;
        cases.at(i).set(leaf);
        flushMessages(S("set"));
        valueLine(label, leaf);
        for (int j = 0; j < aliases.size(); ++j) {
            if (!crossed(j))
                continue;
            T withAlias;
            cases.at(i).setWithAlias(withAlias, aliases.at(j));
            flushMessages(S("set"));
            combinationLine(label + S(" a") + twoDigits(j), withAlias);
        }
    }

    parseTables(prefix);

    const QVector<JsonCase> jsonCases = leafJsonCases(jsonTexts);
    item(prefix + S(" readJSON filled before"), state(filled));
    for (int i = 0; i < jsonCases.size(); ++i) {
        const QString label = prefix + S(" readJSON j") + twoDigits(i) + QLatin1Char(' ') + jsonCases.at(i).label;
        T a;
        a.readJSON(jsonCases.at(i).obj);
        item(label + S(" default"), state(a));
        T b = filled;
        b.readJSON(jsonCases.at(i).obj);
        item(label + S(" filled"), state(b));
    }

    // Leaves of equal value, the left alias against the right one.
    for (int i = 0; i < aliases.size(); ++i) {
        QString equal;
        QString unequal;
        for (int j = 0; j < aliases.size(); ++j) {
            T left = filled;
            left.setAlias(aliases.at(i));
            T right = filled;
            right.setAlias(aliases.at(j));
            equal += yesNo(left == right);
            unequal += yesNo(left != right);
        }
        printLine(prefix + S(" equal left=a") + twoDigits(i) + S(" ==:") + equal + S(" !=:") + unequal);
        flushMessages();
    }
    item(prefix + S(" equal filled==default"), yesNo(filled == fresh));
    item(prefix + S(" equal filled!=default"), yesNo(filled != fresh));
    item(prefix + S(" equal default==default"), yesNo(fresh == T()));

    item(prefix + S(" copy source"), state(filled));
    T copied(filled);
    item(prefix + S(" copy constructed"), state(copied) + S(" ==source:") + yesNo(copied == filled));
    T assigned;
    assigned.setAlias(S("other"));
    assigned = filled;
    item(prefix + S(" copy assigned"), state(assigned) + S(" ==source:") + yesNo(assigned == filled));
    T &same = assigned;
    assigned = same;
    item(prefix + S(" copy self-assigned"), state(assigned) + S(" ==source:") + yesNo(assigned == filled));
    copied.setAlias(QVariant(S("changed")));
    item(prefix + S(" copy changed"), state(copied) + S(" source:") + state(filled));
    assigned.clear();
    item(prefix + S(" clear"),
        state(assigned) + S(" isEmpty:") + yesNo(assigned.isEmpty()) + S(" isEmptyXML:") + yesNo(assigned.isEmptyXML())
            + S(" ==default:") + yesNo(assigned == T()));
    T cleared;
    cleared.clear();
    item(prefix + S(" clear default"), state(cleared) + S(" isEmpty:") + yesNo(cleared.isEmpty()));
}

// ---- text leaves ------------------------------------------------------------

template <class T, class = void>
struct HasMinLength : std::false_type
{
};
template <class T>
struct HasMinLength<T, std::void_t<decltype(T::m_minLength)>> : std::true_type
{
};

QString filler(int length)
{
    QString s;
    s.reserve(length);
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(char('a' + i % 26));
    return s;
}

QStringList textEdgeValues(int minLength, int maxLength)
{
    QStringList values = {
        QString(QLatin1String("")),
        S("a"),
        filler(maxLength),
        filler(maxLength + 1),
    };
    if (minLength > 1) {
        values.append(filler(minLength - 1));
        values.append(filler(minLength));
    }
    values += QStringList{
        QString(QChar(0)),
        S("a") + QChar(1) + S("b"),
        S("\t"),
        S("\n"),
        S("\r"),
        S("a\tb\nc\rd"),
        U({0xD800}),
        U({0xDC00}),
        S("x") + QChar(0xD800) + S("y"),
        U({0xD83D, 0xDE00}),
        U({0xFEFF}) + S("abc"),
        U({0xFFFE}),
        U({0xFFFF}),
        U({0x017F}),
        U({0x0661, 0x0662, 0x0663}),
        S("<>&\"'"),
        S("]]>"),
        S("  a  "),
        S(" "),
        U({0x00E4, 0x00F6, 0x00FC, 0x00DF, 0x20AC}),
        U({0x007F}),
        U({0x0085, 0x2028}),
        S("0"),
    };
    return values;
}

template <class T>
void dumpText(const QString &name)
{
    int minLength = 0;
    if constexpr (HasMinLength<T>::value)
        minLength = int(T::m_minLength);
    const int maxLength = int(T::m_maxLength);
    QString limits = S("m_maxLength=") + QString::number(maxLength);
    if constexpr (HasMinLength<T>::value)
        limits = S("m_minLength=") + QString::number(minLength) + QLatin1Char(' ') + limits;

    QVector<LeafCase<T>> cases;
    for (const QString &text : textEdgeValues(minLength, maxLength)) {
        cases.append({S("len=") + QString::number(text.size()) + QLatin1Char(' ') + limited(quote(text), 64),
            [text](T &leaf) { leaf.setValue(text); },
            [text](T &leaf, const QVariant &alias) { leaf.setValue(text, alias); }});
    }
    T filled;
    filled.setValue(S("filled"), S("fa"));
    const QStringList jsonTexts = {
        QString(QLatin1String("")), S("a"), S("x") + QChar(0) + S("y"), U({0xD800}), S(" a "), filler(maxLength + 1)};

    dumpLeaf<T>(name, limits, cases, filled, jsonTexts, [&](const QString &prefix) {
        const QStringList texts = textEdgeValues(minLength, maxLength);
        for (int i = 0; i < texts.size(); ++i) {
            const QString label = prefix + S(" fromString t") + twoDigits(i);
            T a;
            a.fromString(texts.at(i));
            item(label + S(" default"), state(a));
            T b = filled;
            b.fromString(texts.at(i));
            item(label + S(" filled"), state(b));
        }
        T nulled = filled;
        nulled.fromString(QString());
        item(prefix + S(" fromString null filled"), state(nulled) + S(" isNull:") + yesNo(nulled.getValue().isNull()));
    });
}

// ---- whole-number leaves ----------------------------------------------------

template <class T, class = void>
struct HasMaxDigits : std::false_type
{
};
template <class T>
struct HasMaxDigits<T, std::void_t<decltype(T::m_maxDigits)>> : std::true_type
{
};
template <class T, class = void>
struct HasMaxValue : std::false_type
{
};
template <class T>
struct HasMaxValue<T, std::void_t<decltype(T::m_maxValue)>> : std::true_type
{
};

QStringList integerTexts()
{
    return {
        QString(QLatin1String("")),
        S("0"),
        S("5"),
        S("05"),
        S("+5"),
        S("-5"),
        S(" 5"),
        S("5 "),
        S(" 5 "),
        S("0x10"),
        S("010"),
        S("12.5"),
        S("1e3"),
        S("abc"),
        S("5abc"),
        S("-"),
        S("+"),
        S("123456789"),
        S("999999999"),
        S("1234567890"),
        S("123456789012"),
        S("2147483647"),
        S("2147483648"),
        S("-2147483648"),
        S("-2147483649"),
        S("-0"),
        S("00"),
        S("-000000001"),
        U({0x0661, 0x0662, 0x0663}),
        U({0xFF11, 0xFF12, 0xFF13}),
        S("1,000"),
        S("1 000"),
        QString(QChar(0)),
        S("5") + QChar(0),
        U({0x00A0}) + S("5"),
    };
}

template <class T>
void dumpInteger(const QString &name)
{
    QString limits;
    if constexpr (HasMinLength<T>::value)
        limits = S("m_minLength=") + QString::number(int(T::m_minLength)) + S(" m_maxLength=")
            + QString::number(int(T::m_maxLength));
    if constexpr (HasMaxDigits<T>::value)
        limits = S("m_maxDigits=") + QString::number(int(T::m_maxDigits));
    if constexpr (HasMaxValue<T>::value)
        limits = S("m_maxValue=") + QString::number(int(T::m_maxValue));

    const QVector<QPair<int, bool>> values = {
        {0, false},
        {0, true},
        {1, false},
        {1, true},
        {-1, false},
        {5, false},
        {-5, false},
        {42, false},
        {99, false},
        {100, false},
        {999, false},
        {1000, false},
        {1067, false},
        {2021, false},
        {99999, false},
        {100000, false},
        {-12345, false},
        {INT_MAX, false},
        {INT_MIN, false},
    };
    QVector<LeafCase<T>> cases;
    for (const auto &v : values) {
        const int value = v.first;
        const bool druckNull = v.second;
        cases.append({QString::number(value) + S(" druckNull=") + yesNo(druckNull),
            [value, druckNull](T &leaf) {
                leaf.setValue(value);
                leaf.setDruckNull(druckNull);
            },
            [value, druckNull](T &leaf, const QVariant &alias) { leaf.setValue(value, alias, druckNull); }});
    }
    T filled;
    filled.setValue(7, S("fa"), true);
    const QStringList jsonTexts
        = {QString(QLatin1String("")), S("5"), S("0"), S("-3"), S("00"), S(" 5"), S("abc"), S("2147483648")};

    dumpLeaf<T>(name, limits, cases, filled, jsonTexts, [&](const QString &prefix) {
        const QStringList texts = integerTexts();
        for (int i = 0; i < texts.size(); ++i) {
            const QString label = prefix + S(" fromString t") + twoDigits(i) + QLatin1Char(' ') + quote(texts.at(i));
            T a;
            a.fromString(texts.at(i));
            item(label + S(" default"), state(a) + S(" toString:") + quote(a.toString()));
            T b = filled;
            b.fromString(texts.at(i));
            item(label + S(" filled"), state(b));
        }
    });
}

// ---- enumerations -----------------------------------------------------------

QStringList enumTexts()
{
    return {
        QString(QLatin1String("")),
        S(" "),
        S("None"),
        S("none"),
        S("0"),
        S("1"),
        S("2"),
        S("3"),
        S("4"),
        S("01"),
        S("001"),
        S("1 "),
        S(" 1"),
        S("+1"),
        S("-1"),
        S("99"),
        S("0x1"),
        S("Ja"),
        S("ja"),
        S("JA"),
        S("Nein"),
        S("Ja") + QChar(0) + S("Nein"),
        S("PersonA"),
        S("persona"),
        S("PersonB"),
        S("LandUndForstwirtschaft"),
        S("Gewerbebetrieb"),
        S("SelbstaendigeArbeit"),
        S("UnentgeltlicheUebertragung"),
        S("Einbringung"),
        S("Veranlagung"),
        S("veranlagung"),
        S("VERANLAGUNG"),
        S("Veranlagung") + QChar(0xD800),
        S("Veranlagung "),
        S("Type::Ja"),
        S("Type::Veranlagung"),
        S("Type::PersonA"),
        U({0x0661}),
        U({0xFF11}),
        S("1") + QChar(0),
    };
}

template <class T>
void dumpEnum(const QString &name)
{
    using Type = typename T::Type;
    const QMetaEnum meta = QMetaEnum::fromType<Type>();
    QStringList names;
    for (int i = 0; i < meta.keyCount(); ++i)
        names.append(S(meta.key(i)) + QLatin1Char('=') + QString::number(meta.value(i)));
    const QString limits = S("enumerators ") + names.join(QLatin1Char(' '));

    QVector<LeafCase<T>> cases;
    for (int i = 0; i < meta.keyCount(); ++i) {
        const Type value = Type(meta.value(i));
        cases.append({S("EnumType(") + S(meta.key(i)) + QLatin1Char(')'),
            [value](T &leaf) { leaf.setValue(EnumType<Type>(value)); },
            [value](T &leaf, const QVariant &alias) { leaf.setValue(EnumType<Type>(value), alias); }});
    }
    for (const int number : {1, meta.keyCount(), 99, -1}) {
        cases.append({S("int ") + QString::number(number), [number](T &leaf) { leaf.setValue(number); },
            [number](T &leaf, const QVariant &alias) { leaf.setValue(number, alias); }});
    }
    for (const QString &text : {S(meta.key(meta.keyCount() - 1)), S("1"), S("x")}) {
        cases.append({S("QString ") + quote(text), [text](T &leaf) { leaf.setValue(text); },
            [text](T &leaf, const QVariant &alias) { leaf.setValue(text, alias); }});
    }
    for (const int raw : {7, -1}) {
        cases.append({S("EnumType(Type(") + QString::number(raw) + S("))"),
            [raw](T &leaf) { leaf.setValue(EnumType<Type>(Type(raw))); },
            [raw](T &leaf, const QVariant &alias) { leaf.setValue(EnumType<Type>(Type(raw)), alias); }});
    }

    T filled;
    filled.setValue(EnumType<Type>(Type(meta.value(meta.keyCount() - 1))), S("fa"));
    QStringList jsonTexts = {QString(QLatin1String("")), S(meta.key(1)), S("None")};
    for (int i = 2; i < meta.keyCount(); ++i)
        jsonTexts.append(S(meta.key(i)));
    jsonTexts += QStringList{S(meta.key(1)).toLower(), S("1"), S(meta.key(1)) + QChar(0) + S("x"),
        S("Type::") + S(meta.key(1)), S(" ") + S(meta.key(1))};

    dumpLeaf<T>(name, limits, cases, filled, jsonTexts, [&](const QString &prefix) {
        const QStringList texts = enumTexts();
        for (int i = 0; i < texts.size(); ++i) {
            const QString label = prefix + S(" t") + twoDigits(i) + QLatin1Char(' ') + quote(texts.at(i));
            T a;
            a.fromXMLString(texts.at(i));
            item(label + S(" fromXMLString default"), state(a));
            T b = filled;
            b.fromXMLString(texts.at(i));
            item(label + S(" fromXMLString filled"), state(b));
            T c = filled;
            c.setValue(texts.at(i));
            item(label + S(" setValue(QString)"), state(c));
            bool ok = true;
            const EnumType<Type> parsed = EnumType<Type>::fromString(texts.at(i), &ok);
            item(label + S(" EnumType::fromString"), renderValue(parsed) + S(" ok=") + yesNo(ok));
        }
        for (const int number : {-1, 0, 1, 2, 3, 4, 7, 99}) {
            bool ok = true;
            const EnumType<Type> parsed = EnumType<Type>::fromInt(number, &ok);
            item(prefix + S(" EnumType::fromInt ") + QString::number(number),
                renderValue(parsed) + S(" ok=") + yesNo(ok));
            const EnumType<Type> raw{Type(number)};
            item(prefix + S(" EnumType(Type(") + QString::number(number) + S(")) toString"),
                quote(raw.toString()) + S(" ==default:") + yesNo(raw == EnumType<Type>()) + S(" !=default:")
                    + yesNo(raw != EnumType<Type>()));
        }
        EnumType<Type> assigned;
        assigned = EnumType<Type>(Type(1));
        const EnumType<Type> copied(assigned);
        item(prefix + S(" EnumType copy"), renderValue(copied) + S(" default:") + renderValue(EnumType<Type>()));
    });
}

// ---- dates and identification numbers ---------------------------------------

QStringList dateTexts()
{
    return {
        QString(QLatin1String("")),
        S("01.01.2021"),
        S("1.1.2021"),
        S("01.1.2021"),
        S("1.01.2021"),
        S("2021-01-01"),
        S("31.02.2021"),
        S("29.02.2020"),
        S("29.02.2021"),
        S("29.02.1900"),
        S("01.01.0001"),
        S("01.01.0000"),
        S("31.12.9999"),
        S("00.00.0000"),
        S("01.13.2021"),
        S("32.01.2021"),
        S(" 01.01.2021"),
        S("01.01.2021 "),
        S("01-01-2021"),
        S("01/01/2021"),
        S("01.01.21"),
        S("01.01.10000"),
        S("01.01.-001"),
        S("01.01.-0001"),
        S("+1.01.2021"),
        U({0x0660, 0x0661, '.', 0x0660, 0x0661, '.', 0x0662, 0x0660, 0x0662, 0x0661}),
        U({0xFF10, 0xFF11, '.', 0xFF10, 0xFF11, '.', 0xFF12, 0xFF10, 0xFF12, 0xFF11}),
        S("abc"),
        S("01.01.2021") + QChar(0),
        S("01.01.202a"),
    };
}

void dumpDate(const QString &name)
{
    using T = DatumTTpMMpJJJJBekanntBaseCType;
    const QVector<QDate> dates = {
        QDate(),
        QDate(1, 1, 1),
        QDate(1900, 1, 1),
        QDate(1999, 12, 31),
        QDate(2020, 2, 29),
        QDate(2021, 12, 31),
        QDate(9999, 12, 31),
        QDate(0, 1, 1),
        QDate(-1, 12, 31),
        QDate(-4713, 1, 2),
        QDate(10000, 1, 1),
        QDate(2021, 2, 31),
        QDate::fromJulianDay(0),
    };
    QVector<LeafCase<T>> cases;
    for (const QDate &date : dates) {
        cases.append({S("QDate ") + renderDate(date), [date](T &leaf) { leaf.setValue(date); },
            [date](T &leaf, const QVariant &alias) { leaf.setValue(date, alias); }});
    }
    T filled;
    filled.setValue(QDate(2021, 6, 15), S("fa"));
    const QStringList jsonTexts
        = {QString(QLatin1String("")), S("01.02.2021"), S("1.2.2021"), S("2021-02-01"), S("31.02.2021"), S("abc")};

    dumpLeaf<T>(name, S("dd.MM.yyyy"), cases, filled, jsonTexts, [&](const QString &prefix) {
        const QStringList texts = dateTexts();
        for (int i = 0; i < texts.size(); ++i) {
            const QString label = prefix + S(" fromString t") + twoDigits(i) + QLatin1Char(' ') + quote(texts.at(i));
            T a;
            a.fromString(texts.at(i));
            item(label + S(" default"), state(a) + S(" toString:") + quote(a.toString()));
            T b = filled;
            b.fromString(texts.at(i));
            item(label + S(" filled"), state(b));
        }
    });
}

QStringList idTexts()
{
    return {
        QString(QLatin1String("")),
        S("0"),
        S("1"),
        S("00000000000"),
        S("12345678901"),
        S("012345678901"),
        S("123456789012"),
        S("1234567890123456789"),
        S("12345678901234567890"),
        S("18446744073709551615"),
        S("18446744073709551616"),
        S("99999999999999999999"),
        S("-1"),
        S("+1"),
        S(" 1"),
        S("1 "),
        S("0x10"),
        S("abc"),
        S("1.5"),
        U({0x0661, 0x0662}),
        U({0xFF11, 0xFF12}),
        QString(QChar(0)),
        S("1") + QChar(0),
    };
}

void dumpIdNr(const QString &name)
{
    using T = IDNrBaseCType;
    const QVector<quint64> numbers = {
        0,
        1,
        12345678901ULL,
        98765432109ULL,
        99999999999ULL,
        100000000000ULL,
        123456789012ULL,
        1000000000000000000ULL,
        18446744073709551615ULL,
    };
    QVector<LeafCase<T>> cases;
    for (const quint64 number : numbers) {
        cases.append({S("quint64 ") + QString::number(number), [number](T &leaf) { leaf.setValue(number); },
            [number](T &leaf, const QVariant &alias) { leaf.setValue(number, alias); }});
    }
    cases.append({S("SteuerIdNr 2345678901"), [](T &leaf) { leaf.setValue(SteuerIdNr(2345678901ULL)); },
        [](T &leaf, const QVariant &alias) {
            leaf.setValue(SteuerIdNr(2345678901ULL));
            leaf.setAlias(alias);
        }});
    T filled;
    filled.setValue(12345678901ULL, S("fa"));
    const QStringList jsonTexts
        = {QString(QLatin1String("")), S("12345678901"), S("0"), S("123456789012"), S("abc"), S("-1")};

    dumpLeaf<T>(name, S("SteuerIdNr::Length=") + QString::number(int(SteuerIdNr::Length)), cases, filled, jsonTexts,
        [&](const QString &prefix) {
            const QStringList texts = idTexts();
            for (int i = 0; i < texts.size(); ++i) {
                const QString label
                    = prefix + S(" fromString t") + twoDigits(i) + QLatin1Char(' ') + quote(texts.at(i));
                T a;
                a.fromString(texts.at(i));
                item(label + S(" default"), state(a) + S(" toString:") + quote(a.toString()));
                T b = filled;
                b.fromString(texts.at(i));
                item(label + S(" filled"), state(b));
            }
        });
}

// ---- the core helpers on their own ------------------------------------------

void dumpCore()
{
    const SteuerIdNr zero;
    item(S("core SteuerIdNr default"), QString::number(zero.getValue()));
    SteuerIdNr number(12345678901ULL);
    const SteuerIdNr copied(number);
    SteuerIdNr assigned;
    assigned = number;
    number.setValue(5);
    item(S("core SteuerIdNr copy"),
        QString::number(copied.getValue()) + QLatin1Char(' ') + QString::number(assigned.getValue()) + QLatin1Char(' ')
            + QString::number(number.getValue()));
    item(S("core SteuerIdNr Length"), QString::number(int(SteuerIdNr::Length)));

    using Person = Uebern_Pers_m792047270_CType;
    SafeArray<Person, 3> list;
    item(S("core SafeArray<3> default"),
        S("size=") + QString::number(list.size()) + S(" isEmpty=") + yesNo(list.isEmpty()) + S(" maxSize=")
            + QString::number(list.maxSize()));
    for (int i = 0; i < 5; ++i) {
        Person p;
        p.Name.setValue(S("P") + QString::number(i));
        list.append(p);
        item(S("core SafeArray<3> append ") + QString::number(i),
            S("size=") + QString::number(list.size()) + S(" items=") + QString::number(list.items().size()));
    }
    QString names;
    for (const Person &p : list)
        names += quote(p.Name.getValue()) + QLatin1Char(' ');
    item(S("core SafeArray<3> entries"), names + quote(list.at(2).Name.getValue()));
    SafeArray<Person, 3> other = list;
    item(S("core SafeArray<3> copy"), S("equal=") + yesNo(list.equal(other)) + S(" !=:") + yesNo(list != other));
    other[1].Name.setValue(S("changed"));
    item(S("core SafeArray<3> changed copy"),
        S("equal=") + yesNo(list.equal(other)) + S(" !=:") + yesNo(list != other) + S(" source=")
            + quote(list.at(1).Name.getValue()));
    SafeArray<Person, 20> wider;
    item(S("core SafeArray<3> equal SafeArray<20>"), yesNo(list.equal(wider)));
    SafeArray<Person, 3> shorter;
    shorter.append(Person());
    item(S("core SafeArray<3> equal shorter"), yesNo(list.equal(shorter)) + S(" !=:") + yesNo(list != shorter));
    list.clear();
    item(S("core SafeArray<3> clear"),
        S("size=") + QString::number(list.size()) + S(" isEmpty=") + yesNo(list.isEmpty()));

    E34a_CType form;
    for (int i = 0; i < 3; ++i)
        form.Anl_34a.append(Anl_34a_2106330_CType());
    item(S("core E34a_CType.Anl_34a append 3"), S("size=") + QString::number(form.Anl_34a.size()));
    Anl_34a_2106330_CType annex;
    for (int i = 0; i < 1000; ++i) {
        Betr_m656925732_CType business;
        business.Betrieb.setValue(i + 1);
        annex.Betr.append(business);
    }
    item(S("core Anl_34a_2106330_CType.Betr append 1000"), S("size=") + QString::number(annex.Betr.size()));
    Uebertragung_1341750065_CType transfer;
    for (int i = 0; i < 21; ++i)
        transfer.Uebern_Pers.append(Person());
    item(S("core Uebertragung_1341750065_CType.Uebern_Pers append 21"),
        S("size=") + QString::number(transfer.Uebern_Pers.size()));
    item(S("core limits"),
        S("Uebern_Pers_maxIndex=") + QString::number(int(Uebertragung_1341750065_CType::Uebern_Pers_maxIndex))
            + S(" Betr_maxIndex=") + QString::number(int(Anl_34a_2106330_CType::Betr_maxIndex))
            + S(" Anl_34a_maxIndex=") + QString::number(int(E34a_CType::Anl_34a_maxIndex)) + S(" Version=")
            + QString::number(int(E34a_CType::Version)));
}

// ---- groups -----------------------------------------------------------------

template <class T>
void dumpGroup(const QString &name)
{
    const QString prefix = S("group ") + name;
    const T group;
    item(prefix + S(" default isEmpty"), yesNo(group.isEmpty()));
    item(prefix + S(" default isEmptyXML"), yesNo(group.isEmptyXML()));
    item(prefix + S(" default writeJSON(false)"), jsonOf(group, false));
    item(prefix + S(" default writeXML"), xmlOf(group));
    QJsonObject complete;
    group.writeJSON(complete, true);
    item(prefix + S(" default writeJSON(true)"), renderJson(complete));
    item(prefix + S(" after writeJSON(true) writeJSON(false)"), jsonOf(group, false));
    item(prefix + S(" after writeJSON(true) isEmpty"), yesNo(group.isEmpty()));
    item(prefix + S(" after writeJSON(true) isEmptyXML"), yesNo(group.isEmptyXML()));
    item(prefix + S(" after writeJSON(true) ==default"), yesNo(group == T()) + S(" !=:") + yesNo(group != T()));
    item(prefix + S(" after writeJSON(true) writeXML"), xmlOf(group));
    item(prefix + S(" after writeJSON(true) writeJSON(true)"), limited(jsonOf(group, true), itemLimit));
    T reread;
    reread.readJSON(complete);
    flushMessages(S("readJSON"));
    item(prefix + S(" complete read back writeJSON(false)"), jsonOf(reread, false));
    item(prefix + S(" complete read back writeXML"), xmlOf(reread));
    item(prefix + S(" complete read back isEmpty"),
        yesNo(reread.isEmpty()) + S(" isEmptyXML:") + yesNo(reread.isEmptyXML()));
    T cleared = reread;
    cleared.clear();
    item(prefix + S(" complete read back clear"), yesNo(cleared.isEmpty()) + S(" ==default:") + yesNo(cleared == T()));
}

void dumpGroups()
{
    dumpGroup<Anl_34a_StB_2106330_CType>(S("Anl_34a_StB_2106330_CType"));
    dumpGroup<Betriebsbez_1329467995_CType>(S("Betriebsbez_1329467995_CType"));
    dumpGroup<Ek_Art_1329467995_CType>(S("Ek_Art_1329467995_CType"));
    dumpGroup<Festgest_Nachverst_1329467995_CType>(S("Festgest_Nachverst_1329467995_CType"));
    dumpGroup<Uebernahme_1329467995_CType>(S("Uebernahme_1329467995_CType"));
    dumpGroup<Art_m792047270_CType>(S("Art_m792047270_CType"));
    dumpGroup<Uebern_Pers_m792047270_CType>(S("Uebern_Pers_m792047270_CType"));
    dumpGroup<Uebertragung_1341750065_CType>(S("Uebertragung_1341750065_CType"));
    dumpGroup<Rueckuebermittlung_m1633432689_CType>(S("Rueckuebermittlung_m1633432689_CType"));
    dumpGroup<Weit_Ang_1341750065_CType>(S("Weit_Ang_1341750065_CType"));
    dumpGroup<Entn_BW_1341750065_CType>(S("Entn_BW_1341750065_CType"));
    dumpGroup<Nachverst_1329467995_CType>(S("Nachverst_1329467995_CType"));
    dumpGroup<Beg_Betr_1329467995_CType>(S("Beg_Betr_1329467995_CType"));
    dumpGroup<Betr_m656925732_CType>(S("Betr_m656925732_CType"));
    dumpGroup<Anl_34a_2106330_CType>(S("Anl_34a_2106330_CType"));
    dumpGroup<Vorsatz_2106330_CType>(S("Vorsatz_2106330_CType"));
    dumpGroup<E34a_CType>(S("E34a_CType"));
}

// ---- whole returns ----------------------------------------------------------

// Items of one return; an item equal to an earlier one is named, not repeated.
class ReturnPrinter
{
public:
    explicit ReturnPrinter(const QString &prefix)
        : m_prefix(prefix)
    {
    }

    void text(const QString &name, const QString &printed)
    {
        const auto it = m_seen.constFind(printed);
        if (it != m_seen.constEnd()) {
            printLine(m_prefix + name + S(": = ") + it.value());
        } else {
            m_seen.insert(printed, name);
            printLine(m_prefix + name + S(": ") + limited(printed, itemLimit));
        }
        flushMessages();
    }

    // Printed as length and hash only; equal later items still name it.
    void hashed(const QString &name, const QString &printed)
    {
        const auto it = m_seen.constFind(printed);
        if (it != m_seen.constEnd()) {
            printLine(m_prefix + name + S(": = ") + it.value());
        } else {
            m_seen.insert(printed, name);
            printLine(m_prefix + name + S(": ") + limited(printed, 0));
        }
        flushMessages();
    }

    void flag(const QString &name, const QString &printed)
    {
        printLine(m_prefix + name + S(": ") + printed);
        flushMessages();
    }

    void messagesOf(const QString &name)
    {
        const QStringList lines = takeMessages(QString());
        if (lines.isEmpty())
            return;
        printLine(m_prefix + name + S(" messages: ") + QString::number(lines.size()));
        for (const QString &line : lines)
            printLine(line);
    }

private:
    QString m_prefix;
    QHash<QString, QString> m_seen;
};

// The sizes of the form's lists, which writeJSON(obj, false) does not show
// for entries that equal their default.
QString shape(const E34a_CType &form)
{
    QStringList businesses;
    QStringList persons;
    for (const Anl_34a_2106330_CType &annex : form.Anl_34a) {
        businesses.append(QString::number(annex.Betr.size()));
        QStringList counts;
        for (const Betr_m656925732_CType &business : annex.Betr)
            counts.append(QString::number(business.Nachverst.Uebertragung.Uebern_Pers.size()));
        persons.append(QLatin1Char('[') + counts.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    return S("Anl_34a=") + QString::number(form.Anl_34a.size()) + S(" Betr=[") + businesses.join(QLatin1Char(','))
        + S("] Uebern_Pers=[") + persons.join(QLatin1Char(',')) + QLatin1Char(']');
}

// `brief`: the complete structure (writeJSON(obj, true)) as a hash only,
// as it is mostly defaults; the groups' section shows those in full.
void dumpReturn(
    const QString &label, const QJsonObject &input, const E34a_CType *previous, E34a_CType &result, bool brief)
{
    ReturnPrinter p(S("return ") + label + QLatin1Char(' '));
    const QString rendered = renderJson(input);
    p.flag(S("input"),
        S("[len=") + QString::number(rendered.size()) + S(" sha256=") + hashOf(rendered) + QLatin1Char(']'));

    E34a_CType form;
    form.readJSON(input);
    p.messagesOf(S("readJSON"));
    p.text(S("writeJSON(false)"), jsonOf(form, false));
    p.text(S("writeXML"), renderXml(elsterDocument(form, false)));
    p.text(S("writeXML indented"), renderXml(elsterDocument(form, true)));
    p.flag(S("isEmpty"), yesNo(form.isEmpty()) + S(" isEmptyXML:") + yesNo(form.isEmptyXML()));
    p.text(S("shape"), shape(form));

    E34a_CType copy(form);
    if (brief)
        p.hashed(S("copy writeJSON(true)"), jsonOf(copy, true));
    else
        p.text(S("copy writeJSON(true)"), jsonOf(copy, true));
    p.text(S("copy then writeJSON(false)"), jsonOf(copy, false));
    p.text(S("copy then writeXML"), renderXml(elsterDocument(copy, false)));
    p.flag(S("copy then isEmpty"), yesNo(copy.isEmpty()) + S(" isEmptyXML:") + yesNo(copy.isEmptyXML()));
    p.text(S("copy then shape"), shape(copy));
    p.text(S("original then writeJSON(false)"), jsonOf(form, false));
    p.text(S("original then shape"), shape(form));
    p.flag(S("original==copy"), yesNo(form == copy) + S(" !=:") + yesNo(form != copy));
    E34a_CType fresh;
    fresh.readJSON(input);
    takeMessages(QString()); // printed after the first reading
    p.flag(S("original==input read again"), yesNo(form == fresh) + S(" !=:") + yesNo(form != fresh));

    QJsonObject saved;
    form.writeJSON(saved, false);
    E34a_CType reread;
    reread.readJSON(saved);
    p.messagesOf(S("read back"));
    p.flag(S("read back==original"), yesNo(reread == form) + S(" !=:") + yesNo(reread != form));
    p.text(S("read back writeJSON(false)"), jsonOf(reread, false));

    E34a_CType merged(form);
    merged.readJSON(input);
    p.messagesOf(S("merge into itself"));
    p.text(S("merge into itself writeJSON(false)"), jsonOf(merged, false));
    p.flag(S("merge into itself==original"), yesNo(merged == form));

    if (previous) {
        E34a_CType onPrevious(*previous);
        onPrevious.readJSON(input);
        p.messagesOf(S("merge into previous"));
        p.text(S("merge into previous writeJSON(false)"), jsonOf(onPrevious, false));
        p.flag(S("merge into previous==original"), yesNo(onPrevious == form));
        p.flag(S("original==previous"), yesNo(form == *previous) + S(" !=:") + yesNo(form != *previous));
    }

    const E34a_CType same(form);
    p.flag(S("original==copy of it"), yesNo(form == same) + S(" !=:") + yesNo(form != same));
    E34a_CType cleared(form);
    cleared.clear();
    p.flag(S("clear"),
        S("isEmpty:") + yesNo(cleared.isEmpty()) + S(" isEmptyXML:") + yesNo(cleared.isEmptyXML()) + S(" ==default:")
            + yesNo(cleared == E34a_CType()));
    // The next return is merged into this one as read, not as the copy's
    // complete structure may have left it.
    result = fresh;
}

QJsonObject readJsonFile(const QString &relative, QString &problem)
{
    QFile file(QStringLiteral(FORMKERN_SOURCE_DIR "/") + relative);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = S("cannot open");
        return QJsonObject();
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        problem = S("parse error at ") + QString::number(error.offset);
    return doc.object();
}

// ---- pseudo-random saved returns --------------------------------------------

class Rng
{
public:
    explicit Rng(quint64 seed)
        : m_state(seed)
    {
    }
    quint64 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    int below(int n) { return int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class C>
    auto pick(const C &c)
    {
        return c.at(below(int(c.size())));
    }

private:
    quint64 m_state;
};

enum class Kind { Group, List, Text, Integer, Enumeration, Date, IdNr };

// The key structure of a saved return.
struct Node
{
    QString key;
    Kind kind;
    int limit; // text: maximum length; list: maximum count; integer: digits (0 free, -999 Betrieb)
    QStringList names;
    std::vector<Node> children;
};

Node text(const char *key, int maxLength) { return {S(key), Kind::Text, maxLength, {}, {}}; }
Node integer(const char *key, int digits = 0) { return {S(key), Kind::Integer, digits, {}, {}}; }
Node enumeration(const char *key, const QStringList &names) { return {S(key), Kind::Enumeration, 0, names, {}}; }
Node date(const char *key) { return {S(key), Kind::Date, 0, {}, {}}; }
Node idnr(const char *key) { return {S(key), Kind::IdNr, 0, {}, {}}; }
Node group(const char *key, const std::vector<Node> &children) { return {S(key), Kind::Group, 0, {}, children}; }
Node list(const char *key, int max, const std::vector<Node> &children)
{
    return {S(key), Kind::List, max, {}, children};
}

std::vector<Node> formStructure()
{
    const QStringList ja = {S("Ja")};
    const Node persons = list("Uebern_Pers", 20, {text("Name", 33), idnr("IdNr")});
    const Node businesses = list("Betr", 999,
        {
            integer("Betrieb", -999),
            text("E2910001", 999),
            text("E2910002", 999),
            group("Ek_Art",
                {enumeration(
                    "E2910041", {S("LandUndForstwirtschaft"), S("Gewerbebetrieb"), S("SelbstaendigeArbeit")})}),
            group("Betriebsbez", {text("Bezeichnung", 33)}),
            group("Festgest_Nachverst", {integer("Betrag")}),
            group("Beg_Betr",
                {integer("E2910061"), integer("E2910071"), integer("E2910081"), integer("E2910091"),
                    integer("E2910101"), integer("E2910111"), integer("E2910121"), integer("E2910131")}),
            group("Nachverst",
                {
                    group("Entn_BW", {integer("E2910141"), integer("E2910151"), text("E2910161", 999)}),
                    group("Uebertragung",
                        {group("Art",
                             {enumeration("E2910171", {S("UnentgeltlicheUebertragung"), S("Einbringung")}),
                                 date("Datum")}),
                            persons}),
                    group("Weit_Ang",
                        {enumeration("Veraeusserung_Aufgabe", ja), enumeration("Einbringung_Umwandlung", ja),
                            enumeration("Wechsel_Gewinnermittlung", ja), enumeration("Antrag_Nachverst", ja),
                            integer("Betrag_Stundung"), integer("Betrag_Nachverst")}),
                }),
            group("Uebernahme", {integer("Betrag_Uebernommen"), integer("Betrag_Verbleibend")}),
        });
    return {
        list("Anl_34a", 2, {enumeration("Person", {S("PersonA"), S("PersonB")}), businesses}),
        group("Anl_34a_StB", {text("Erlaeuterungen", 999)}),
        group("Vorsatz",
            {
                integer("Unterfallart", 2),
                enumeration("Vorgang", {S("Veranlagung")}),
                text("StNr", 999),
                text("Ordnungsbegriff", 13),
                idnr("ID"),
                idnr("IDEhefrau"),
                integer("Zeitraum", 4),
                text("AbsName", 45),
                text("AbsStr", 30),
                integer("AbsPlz", 5),
                text("AbsOrt", 29),
                text("Copyright", 50),
                text("TeleNummer", 3),
                text("OrdNrArt", 1),
                group("Rueckuebermittlung",
                    {enumeration("Bescheid", {S("Ja"), S("Nein")}), text("ArtRueckuebermittlung", 10),
                        text("SchluesselRueckuebermittlung", 2997), text("AdresseRueckuebermittlung", 290)}),
            }),
    };
}

class ReturnGenerator
{
public:
    explicit ReturnGenerator(quint64 seed)
        : m_rng(seed)
        , m_structure(formStructure())
    {
    }

    QJsonObject next(int index)
    {
        QJsonObject form = groupJson(m_structure, 0);
        const int version = m_rng.below(100);
        if (version < 80)
            form.insert(S("Version"), 2021);
        else if (version < 85)
            form.insert(S("Version"), 2021.0);
        else if (version < 89)
            form.insert(S("Version"), S("2021"));
        else if (version < 93)
            form.insert(S("Version"), 2020);
        else if (version < 95)
            form.insert(S("Version"), 2021.5);
        else if (version < 97)
            form.insert(S("Version"), QJsonValue::Null);
        // else: no "Version"

        // A few returns with a list of businesses at, below and beyond its limit.
        const int big = index == 60 ? 998 : index == 160 ? 999 : index == 260 ? 1000 : 0;
        if (big) {
            form.insert(S("Version"), 2021);
            QJsonArray businesses;
            for (int i = 0; i < big; ++i) {
                QJsonObject business{{S("Betrieb"), QJsonObject{{S("value"), QString::number(i + 1)}}}};
                if (i % 97 == 0)
                    business.insert(S("E2910001"), QJsonObject{{S("value"), S("Betrieb ") + QString::number(i)}});
                businesses.append(business);
            }
            QJsonArray annexes = form.value(S("Anl_34a_Array")).toArray();
            QJsonObject annex = annexes.isEmpty() ? QJsonObject() : annexes.at(0).toObject();
            annex.insert(S("Betr_Array"), businesses);
            if (annexes.isEmpty())
                annexes.append(annex);
            else
                annexes.replace(0, annex);
            form.insert(S("Anl_34a_Array"), annexes);
        }

        QJsonObject root;
        const int shape = m_rng.below(100);
        if (shape < 3)
            root.insert(S("E34a"), QJsonArray{form});
        else if (shape < 5)
            root.insert(S("e34a"), form);
        else
            root.insert(S("E34a"), form);
        if (m_rng.chance(3))
            root.insert(S("Anlage"), QJsonObject{{S("Version"), 2021}});
        return root;
    }

private:
    QJsonValue wrongType(bool objectIsWrong)
    {
        const QVector<QJsonValue> values = {
            QJsonValue(7),
            QJsonValue(2.5),
            QJsonValue(true),
            QJsonValue(false),
            QJsonValue(QJsonValue::Null),
            QJsonValue(S("text")),
            QJsonValue(S("1")),
            QJsonValue(QJsonArray()),
            QJsonValue(QJsonArray{S("value")}),
        };
        if (objectIsWrong && m_rng.chance(20))
            return QJsonObject{{S("value"), S("1")}};
        return m_rng.pick(values);
    }

    QString oddText()
    {
        static const QStringList odd = {
            QString(QChar(0)),
            S("a") + QChar(1) + S("b"),
            S("\t"),
            S("a\r\nb"),
            U({0xD800}),
            S("x") + QChar(0xDC00),
            U({0xD83D, 0xDE00}),
            U({0xFEFF}) + S("abc"),
            U({0xFFFE}),
            U({0xFFFF}),
            U({0x017F}),
            U({0x0661, 0x0662}),
            S("<>&\"'"),
            S("]]>"),
            S("  a  "),
            S(" "),
            U({0x00C4, 0x00D6, 0x00DC, 0x00DF}),
        };
        return m_rng.pick(odd);
    }

    QString numberText()
    {
        static const QStringList odd = {
            S("0"),
            S("00"),
            S("-0"),
            S("+5"),
            S(" 5"),
            S("5 "),
            S("0x10"),
            S("12.5"),
            S("abc"),
            S("1e3"),
            S("123456789012"),
            S("2147483647"),
            S("2147483648"),
            S("-2147483649"),
            U({0x0661, 0x0662}),
            U({0xFF11, 0xFF12}),
            S("007"),
            QString(QLatin1String("")),
        };
        const int r = m_rng.below(100);
        if (r < 15)
            return S("0");
        if (r < 50)
            return QString::number(m_rng.below(100000));
        if (r < 60)
            return QString::number(-m_rng.below(100000));
        if (r < 68)
            return QString::number(m_rng.below(INT_MAX));
        return m_rng.pick(odd);
    }

    QString word()
    {
        static const QStringList words = {S("Obstbau"), S("Muster"), S("GmbH"), S("Hof"), S("Berlin"),
            S("Stra") + QChar(0xDF) + S("e"), S("M") + QChar(0xFC) + S("nchen"), S("10"), S("Weg"), S("&"), S("Nr.")};
        QStringList parts;
        const int count = 1 + m_rng.below(3);
        for (int i = 0; i < count; ++i)
            parts.append(m_rng.pick(words));
        return parts.join(QLatin1Char(' '));
    }

    QString leafText(const Node &node)
    {
        const int r = m_rng.below(100);
        switch (node.kind) {
        case Kind::Text:
            if (r < 8)
                return QString(QLatin1String(""));
            if (r < 9)
                return filler(node.limit + (m_rng.chance(50) ? 1 : 0));
            if (r < 25)
                return oddText();
            if (r < 32)
                return numberText();
            return word();
        case Kind::Integer:
            if (node.limit == -999 && r < 30)
                return m_rng.pick(QStringList{S("1"), S("998"), S("999"), S("1000"), S("0"), S("-1")});
            if (node.limit > 0 && r < 40) {
                const int width = node.limit;
                int max = 1;
                for (int i = 0; i < width; ++i)
                    max *= 10;
                return QString::number(m_rng.below(max)).rightJustified(width, QLatin1Char('0'));
            }
            return numberText();
        case Kind::Enumeration:
            if (r < 60)
                return m_rng.pick(node.names);
            if (r < 68)
                return QString(QLatin1String(""));
            if (r < 74)
                return S("None");
            if (r < 80)
                return m_rng.pick(node.names).toLower();
            if (r < 90)
                return QString::number(m_rng.below(4));
            {
                const QString odd = oddText(); // drawn first, as GCC did for the golden file
                return m_rng.pick(node.names) + odd;
            }
        case Kind::Date:
            if (r < 55) {
                // Written here rather than by QDate::toString(), which Qt 5 writes in the system locale's digits.
                const QDate d = QDate(1900 + m_rng.below(200), 1, 1).addDays(m_rng.below(366));
                return twoDigits(d.day()) + QLatin1Char('.') + twoDigits(d.month()) + QLatin1Char('.')
                    + QString::number(d.year());
            }
            return m_rng.pick(QStringList{QString(QLatin1String("")), S("29.02.2020"), S("31.02.2021"), S("1.1.2021"),
                S("2021-01-01"), S("01.01.0001"), S("31.12.9999"), S("00.00.0000"), S("abc"),
                U({0x0660, 0x0661, '.', 0x0660, 0x0661, '.', 0x0662, 0x0660, 0x0662, 0x0661})});
        case Kind::IdNr:
            if (r < 55) {
                QString digits;
                for (int i = 0; i < 11; ++i)
                    digits += QLatin1Char(char('0' + m_rng.below(10)));
                return digits;
            }
            return m_rng.pick(
                QStringList{QString(QLatin1String("")), S("0"), S("1"), S("123456789012"), S("18446744073709551615"),
                    S("18446744073709551616"), S("abc"), S(" 12345678901"), S("-1"), U({0x0661, 0x0662})});
        case Kind::Group:
        case Kind::List:
            break;
        }
        return QString();
    }

    QJsonObject leafJson(const Node &node)
    {
        QJsonObject obj;
        const int r = m_rng.below(100);
        if (r < 88)
            obj.insert(S("value"), leafText(node));
        else if (r < 95)
            obj.insert(S("value"), wrongType(false));
        if (m_rng.chance(20))
            obj.insert(S("alias"),
                m_rng.pick(QStringList{S("a"), S("row-7"), QString(QLatin1String("")), U({0x017F}), S("<&>"),
                    S("x") + QChar(0xD800), QString(QChar(0)), S("0")}));
        else if (m_rng.chance(2))
            obj.insert(S("alias"), wrongType(false));
        if (m_rng.chance(3)) {
            // One draw after the other: the order of a call's arguments is
            // the compiler's choice (GCC's, right to left, made the golden file).
            const QString text = leafText(node);
            obj.insert(m_rng.pick(QStringList{S("valeu"), S("Value"), S("alias "), S("Alias"), S("wert")}), text);
        }
        return obj;
    }

    int listCount(int limit)
    {
        const int r = m_rng.below(100);
        if (limit == 2)
            return r < 10 ? 0 : r < 60 ? 1 : r < 90 ? 2 : 3;
        if (limit == 20)
            return r < 40 ? 0 : r < 75 ? 1 : r < 85 ? 2 : r < 90 ? 19 : r < 95 ? 20 : 21;
        return r < 25 ? 0 : r < 75 ? 1 : r < 95 ? 2 : 3;
    }

    QString misspelled(const QString &key)
    {
        switch (m_rng.below(7)) {
        case 0:
            return key.toLower();
        case 1:
            return key.left(key.size() - 1);
        case 2:
            return key + QLatin1Char(' ');
        case 3:
            return key + QLatin1Char('_');
        case 4:
            return key + S("_Array");
        case 5:
            return key.size() > 2 ? key.left(1) + key.mid(2, 1) + key.mid(1, 1) + key.mid(3) : key + key;
        default:
            return key.toUpper();
        }
    }

    QJsonObject groupJson(const std::vector<Node> &children, int depth)
    {
        QJsonObject obj;
        for (const Node &child : children) {
            const int presence = depth == 0 ? 85 : child.kind == Kind::Group ? 60 : child.kind == Kind::List ? 70 : 30;
            if (!m_rng.chance(presence))
                continue;
            if (child.kind == Kind::List) {
                const QString key = child.key + S("_Array");
                if (m_rng.chance(4)) {
                    obj.insert(key, wrongType(true));
                    continue;
                }
                QJsonArray entries;
                const int count = listCount(child.limit);
                for (int i = 0; i < count; ++i) {
                    if (m_rng.chance(3))
                        entries.append(wrongType(false));
                    else
                        entries.append(groupJson(child.children, depth + 1));
                }
                obj.insert(key, entries);
                continue;
            }
            if (m_rng.chance(4)) {
                obj.insert(child.key, wrongType(false));
                continue;
            }
            obj.insert(child.key, child.kind == Kind::Group ? groupJson(child.children, depth + 1) : leafJson(child));
        }
        if (m_rng.chance(6)) {
            const Node &child = m_rng.pick(children);
            const QString key = child.kind == Kind::List ? child.key : misspelled(child.key);
            obj.insert(key,
                child.kind == Kind::Text ? QJsonValue(leafJson(child)) : QJsonValue(QJsonObject{{S("value"), S("1")}}));
        }
        if (m_rng.chance(3))
            obj.insert(S("Unbekannt"), QJsonObject{{S("value"), S("?")}});
        return obj;
    }

    Rng m_rng;
    std::vector<Node> m_structure;
};

const quint64 returnSeed = 0x9E3779B97F4A7C15ULL;

void dumpReturns()
{
    const QStringList files
        = {S("tests/data/full-return.json"), S("tests/data/partial-return.json"), S("examples/return.json")};
    E34a_CType previous;
    bool havePrevious = false;
    for (const QString &file : files) {
        QString problem;
        const QJsonObject input = readJsonFile(file, problem);
        if (!problem.isEmpty())
            printLine(S("return ") + file + S(" file: ") + problem);
        E34a_CType result;
        dumpReturn(file, input, havePrevious ? &previous : nullptr, result, false);
        previous = result;
        havePrevious = true;
    }

    ReturnGenerator generator(returnSeed);
    havePrevious = false;
    for (int i = 0; i < randomReturns; ++i) {
        const QJsonObject input = generator.next(i);
        E34a_CType result;
        dumpReturn(S("random#") + QString::number(i), input, havePrevious ? &previous : nullptr, result, true);
        previous = result;
        havePrevious = true;
    }
}

// ---- the whole dump ---------------------------------------------------------

void dumpLeaves()
{
    const QVector<QVariant> aliases = aliasKinds();
    for (int j = 0; j < aliases.size(); ++j)
        printLine(S("alias a") + twoDigits(j) + (crossed(j) ? S(" crossed: ") : S(" equality only: "))
            + renderVariant(aliases.at(j)));
    printLine(S("leaf lines \"<type> vNN aNN:\" hold isEmpty isEmptyXML writeJSON(false) writeJSON(true) writeXML;"
                " \"=\": writeJSON(true) equals writeJSON(false)"));

#define FORMKERN_DUMP(layout, Type) layout<Type>(S(#Type))
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL10_CType);
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL29_CType);
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL30_CType);
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL33_CType);
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL45_CType);
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL50_CType);
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL999_CType);
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL2997_CType);
    FORMKERN_DUMP(dumpText, String_MinL13_MaxL13_CType);
    FORMKERN_DUMP(dumpText, String_MinL1_MaxL1_Muster83686_CType);
    FORMKERN_DUMP(dumpText, String_MinL3_MaxL3_Muster1991846654_CType);
    FORMKERN_DUMP(dumpText, EMail_MinL1_MaxL290_CType);
    FORMKERN_DUMP(dumpText, SteuernummerBaseCType);

    FORMKERN_DUMP(dumpInteger, String_MinL2_MaxL2_Muster1570_CType);
    FORMKERN_DUMP(dumpInteger, String_MinL4_MaxL4_Musterm1643987249_CType);
    FORMKERN_DUMP(dumpInteger, String_MinL5_MaxL5_Muster676297287_CType);
    FORMKERN_DUMP(dumpInteger, GanzzahlPosOhneFuehrNull_MaxVK12_CType);
    FORMKERN_DUMP(dumpInteger, GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType);
    FORMKERN_DUMP(dumpInteger, GanzzahlOhneFuehrNull_MaxVK12_CType);
    FORMKERN_DUMP(dumpInteger, GanzzahlPos_MaxW999_Muster1432007987_CType);

    FORMKERN_DUMP(dumpEnum, Enum_INDEXFELD_PERSON_AB_1_BaseCType);
    FORMKERN_DUMP(dumpEnum, Enum_Anl_34a_Betr_Ek_Art_E2910041_CType);
    FORMKERN_DUMP(dumpEnum, Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType);
    FORMKERN_DUMP(dumpEnum, Ja1BaseCType);
    FORMKERN_DUMP(dumpEnum, JaNein12BaseCType);
    FORMKERN_DUMP(dumpEnum, Enum_Vorsatz_Vorgang_CType);
#undef FORMKERN_DUMP

    dumpDate(S("DatumTTpMMpJJJJBekanntBaseCType"));
    dumpIdNr(S("IDNrBaseCType"));
}

QByteArray dumpAll()
{
    output.clear();
    printLine(S("formkern observable dump"));
    dumpCore();
    dumpLeaves();
    dumpGroups();
    dumpReturns();
    flushMessages(S("end"));
    printLine(S("end"));
    return output;
}

QList<QByteArray> splitLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Writes the actual output beside the test and reports the first lines
// that differ from the golden file.
int compare(const QString &expectedPath, const QByteArray &actual)
{
    const QString actualPath = S("observable.actual.txt");
    QFile actualFile(actualPath);
    if (!actualFile.open(QIODevice::WriteOnly) || actualFile.write(actual) != actual.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(actualPath));
        return 2;
    }
    actualFile.close();
    QFile expectedFile(expectedPath);
    if (!expectedFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(expectedPath));
        return 2;
    }
    const QByteArray expected = expectedFile.readAll();
    if (expected == actual) {
        std::printf(
            "observable output matches %s (%d lines)\n", qPrintable(expectedPath), int(splitLines(actual).size()));
        return 0;
    }
    const QList<QByteArray> e = splitLines(expected);
    const QList<QByteArray> a = splitLines(actual);
    std::printf("observable output differs from %s (expected %d lines, actual %d lines; actual output in %s)\n",
        qPrintable(expectedPath), int(e.size()), int(a.size()), qPrintable(actualPath));
    const int count = int(qMax(e.size(), a.size()));
    int shown = 0;
    int differing = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray el = i < e.size() ? e.at(i) : QByteArray("<no line>");
        const QByteArray al = i < a.size() ? a.at(i) : QByteArray("<no line>");
        if (el == al)
            continue;
        ++differing;
        if (shown < 20) {
            std::printf("line %d\n  expected: %s\n  actual:   %s\n", i + 1, el.constData(), al.constData());
            ++shown;
        }
    }
    std::printf("%d lines differ\n", differing);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(recordMessage);
    if (argc == 3 && std::strcmp(argv[1], "--return") == 0) {
        const int wanted = std::atoi(argv[2]);
        ReturnGenerator generator(returnSeed);
        QJsonObject input;
        for (int i = 0; i <= wanted; ++i)
            input = generator.next(i);
        const QByteArray json = QJsonDocument(input).toJson(QJsonDocument::Indented);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return 0;
    }
    // Under a locale whose digits are not ASCII nothing may change: the
    // test says which zero digit the locale must have, so that a machine
    // without it cannot pass the run unnoticed.
    const QByteArray zero = qgetenv("FORMKERN_DUMP_ZERO_DIGIT");
    if (!zero.isEmpty() && QLocale::system().zeroDigit() != QString::fromUtf8(zero).at(0)) {
        std::fprintf(stderr, "the system locale's zero digit is not %s\n", zero.constData());
        return 2;
    }
    const QByteArray result = dumpAll();
    if (argc == 3 && std::strcmp(argv[1], "--compare") == 0)
        return compare(QString::fromLocal8Bit(argv[2]), result);
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--compare GOLDEN_FILE | --return N]\n", argv[0]);
        return 2;
    }
    std::fwrite(result.constData(), 1, size_t(result.size()), stdout);
    return 0;
}
