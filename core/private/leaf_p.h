// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header, not part of the installed API: the leaf layouts of both
// libraries, written once.
//
// A leaf's layout follows from what its getValue() returns: a text, a whole
// number (with DruckNull), an enumeration, a date or an identification
// number. Every operation of a leaf is one template below, reached from the
// leaf's source through the one-line forwarders of FORMKERN_*_LEAF; the
// templates use only the leaf's public interface. A leaf type of any other
// kind has no layout and does not compile.
#pragma once

#include <core/decimal.h>
#include <core/enumtype.h>
#include <core/private/qtcompat_p.h>
#include <core/steueridnr.h>

#include <QDate>
#include <QDebug>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QMap>
#include <QMetaEnum>
#include <QString>
#include <QVariant>
#include <QXmlStreamWriter>

#include <limits>
#include <type_traits>
#include <utility>

namespace Formkern {
namespace Detail {

// One shared default per type, so that emptiness tests do not construct a
// temporary on every call.
template <class T>
const T &defaultValue()
{
    static const T value;
    return value;
}

// ---- the JSON form of a leaf: {"value": text, "alias": text} ---------------

inline QString aliasKey() { return QStringLiteral("alias"); }
inline QString valueKey() { return QStringLiteral("value"); }

// The alias as written to XML and JSON: its text when it is valid and not empty.
inline QString aliasText(const QVariant &alias) { return alias.isValid() ? alias.toString() : QString(); }

// aliasText() without a copy of a text alias: the alias's own string, or
// any other alias converted into `converted`.
inline const QString &aliasText(const QVariant &alias, QString &converted)
{
    if (alias.isValid() && alias.userType() == QMetaType::QString)
        return *static_cast<const QString *>(alias.constData());
    converted = aliasText(alias);
    return converted;
}

// What a leaf's saved object holds under "value" and "alias", looked up once
// for the leaf and for the check of a saved return: whether each key is
// there, whether it is a JSON string, and its text (a value that is not a
// JSON string reads as empty text).
struct SavedLeafTexts
{
    bool hasValue = false;
    bool valueIsString = false;
    QString value;
    bool hasAlias = false;
    bool aliasIsString = false;
    QString alias;
};

inline SavedLeafTexts savedLeafTexts(const QJsonObject &obj)
{
    SavedLeafTexts saved;
    const auto take = [&obj](const QString &key, bool &present, bool &isString, QString &text) {
        const auto it = obj.constFind(key);
        if (it == obj.constEnd())
            return;
        const QJsonValue value = it.value();
        present = true;
        isString = value.isString();
        text = value.toString();
    };
    take(valueKey(), saved.hasValue, saved.valueIsString, saved.value);
    take(aliasKey(), saved.hasAlias, saved.aliasIsString, saved.alias);
    return saved;
}

inline void writeAlias(QJsonObject &obj, const QVariant &alias, bool withEmpty)
{
    QString converted;
    const QString &aliasValue = aliasText(alias, converted);
    if (withEmpty || !aliasValue.isEmpty())
        obj.insert(aliasKey(), aliasValue);
}

inline void writeValueText(QJsonObject &obj, const QString &text) { obj.insert(valueKey(), text); }

// Whether reading text that does not parse logs the parse warning: a check
// that reads a saved return only to look at it says nothing.
enum class ParseWarning { Logged, Silent };

// "<what> failed with" "<text>", as the number and date leaves report text
// they cannot read.
inline void warnParseFailure(const char *what, const QString &text, ParseWarning warning = ParseWarning::Logged)
{
    if (warning == ParseWarning::Logged)
        QMessageLogger().warning() << QString::fromLatin1(what) << text;
}

// ---- the XML form of a leaf ---------------------------------------------

// Whether the UTF-16 unit at i, with its partner where it is half of a
// surrogate pair, is a character XML 1.0 can carry; `width` is set to the
// number of units it takes.
inline bool isXmlChar(const QChar *text, int i, int size, int &width)
{
    const ushort c = text[i].unicode();
    width = 1;
    if (QChar::isHighSurrogate(c)) {
        if (i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            width = 2;
            return true;
        }
        return false;
    }
    if (QChar::isLowSurrogate(c))
        return false;
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;
}

// The text without the characters XML 1.0 cannot carry (C0 controls other
// than tab, line feed and carriage return, U+FFFE, U+FFFF, lone surrogates).
// QXmlStreamWriter would drop the first silently and, on a lone surrogate,
// stop writing for the rest of the document. Text that has none of them is
// returned itself, without a copy; the cleaned copy of other text is kept
// in `cleaned`.
inline const QString &xmlText(const QString &text, QString &cleaned)
{
    const QChar *units = text.constData();
    const int size = text.size();
    int width = 1;
    int i = 0;
    while (i < size && isXmlChar(units, i, size, width))
        i += width;
    if (i == size)
        return text;
    cleaned.clear();
    cleaned.reserve(size);
    cleaned.append(units, i);
    while (i < size) {
        if (isXmlChar(units, i, size, width))
            cleaned.append(units + i, width);
        i += width;
    }
    return cleaned;
}

// Whether the text has a character XML 1.0 can carry: a text of none of
// them has nothing to print.
inline bool hasXmlText(const QString &text)
{
    const QChar *units = text.constData();
    const int size = text.size();
    int width = 1;
    for (int i = 0; i < size; i += width) {
        if (isXmlChar(units, i, size, width))
            return true;
    }
    return false;
}

// Text content with each carriage return written as a character reference:
// QXmlStreamWriter writes it raw, and every XML parser turns a raw one into a
// line feed, so the text would read back changed.
inline void writeContent(QXmlStreamWriter &writer, const QString &text)
{
    int from = 0;
    int at = text.indexOf(QLatin1Char('\r'));
    if (at < 0) {
        writer.writeCharacters(text);
        return;
    }
    for (; at >= 0; from = at + 1, at = text.indexOf(QLatin1Char('\r'), from)) {
        writer.writeCharacters(text.mid(from, at - from));
        writer.writeEntityReference(QStringLiteral("#13"));
    }
    writer.writeCharacters(text.mid(from));
}

// The content of a leaf inside the element its parent opened: the alias
// attribute (attributes must come straight after the start tag), then the text.
inline void writeLeafXML(QXmlStreamWriter &writer, const QVariant &alias, const QString &text)
{
    QString converted;
    QString cleaned;
    const QString &aliasValue = xmlText(aliasText(alias, converted), cleaned);
    if (!aliasValue.isEmpty())
        writer.writeAttribute(aliasKey(), aliasValue);
    writeContent(writer, xmlText(text, cleaned));
}

// ---- text forms of the values ----------------------------------------------

// `magnitude` in decimal after a minus sign when `negative`, zero-padded to
// `width` characters in all (0: no padding): the text of QString::number()
// and of QString::arg(value, width, 10, QLatin1Char('0')), which pads after
// the sign, written without their locale and format machinery.
inline QString decimalText(quint64 magnitude, bool negative, int width)
{
    QChar digits[24];
    QChar *const end = digits + 24;
    QChar *first = end;
    do {
        *--first = QLatin1Char(char('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    const int sign = negative ? 1 : 0;
    while (end - first + sign < width && first - digits > sign)
        *--first = QLatin1Char('0');
    if (negative)
        *--first = QLatin1Char('-');
    return QString(first, int(end - first));
}

// Whole numbers: decimal text, zero-padded to `width` digits for the
// fixed-length String_ types (width 0: no padding).
inline QString integerText(int value, int width)
{
    return decimalText(value < 0 ? 0 - quint64(qint64(value)) : quint64(value), value < 0, width);
}

// How a text reads as the value of its field.
enum class TextRead { Empty, Read, Unreadable };

// How many ASCII digits the text holds: what a fixed-digit field carries of
// it, whatever signs or spaces stand around them.
inline int asciiDigitCount(QStringView text)
{
    int count = 0;
    for (const QChar c : text)
        count += c >= QLatin1Char('0') && c <= QLatin1Char('9') ? 1 : 0;
    return count;
}

// The whole number of a text, within the 32 bits of an int.
inline TextRead readInteger(QStringView text, int &value)
{
    value = 0;
    if (text.isEmpty())
        return TextRead::Empty;
    return readWholeNumber(text, value) ? TextRead::Read : TextRead::Unreadable;
}

// Text that does not read gives 0 and the parse warning; empty text is 0, silently.
inline int parseInteger(const QString &text, ParseWarning warning = ParseWarning::Logged)
{
    int value = 0;
    if (readInteger(text, value) == TextRead::Unreadable)
        warnParseFailure("QString::toInt() failed with", text, warning);
    return value;
}

inline void putDigits(QChar *at, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10)
        at[i] = QLatin1Char(char('0' + value % 10));
}

// A date as dd.MM.yyyy in ASCII digits, whatever the locale: Qt 5's
// QDate::toString() would write the digits of the system's locale, which
// ELSTER, Qt 6 and other machines cannot read. Years outside 1 to 9999,
// which TT.MM.JJJJ cannot carry, are written as Qt writes them (a sign, at
// least four digits); the check reports them. The null date has no text.
inline QString dateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    QChar units[6];
    putDigits(units, day, 2);
    units[2] = QLatin1Char('.');
    putDigits(units + 3, month, 2);
    units[5] = QLatin1Char('.');
    QString text(units, 6);
    if (year >= 1 && year <= 9999) {
        QChar digits[4];
        putDigits(digits, year, 4);
        return text.append(digits, 4);
    }
    if (year < 0)
        text += QLatin1Char('-');
    const QString magnitude = QString::number(qAbs(qint64(year)));
    return text + QString(qMax(0, 4 - magnitude.size()), QLatin1Char('0')) + magnitude;
}

// A valid date written exactly as dd.MM.yyyy, its digits in any script
// (QChar::digitValue): dates that Qt 5 wrote in the digits of a machine's
// locale (Arabic-Indic, say) are still read, under Qt 5 and Qt 6 alike.
inline TextRead readDate(QStringView text, QDate &date)
{
    date = QDate();
    if (text.isEmpty())
        return TextRead::Empty;
    if (text.size() != 10 || text.at(2) != QLatin1Char('.') || text.at(5) != QLatin1Char('.'))
        return TextRead::Unreadable;
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 3, 6};
    const int widths[3] = {2, 2, 4};
    for (int f = 0; f < 3; ++f) {
        for (int i = starts[f]; i < starts[f] + widths[f]; ++i) {
            const QChar c = text.at(i);
            if (c.category() != QChar::Number_DecimalDigit)
                return TextRead::Unreadable;
            fields[f] = fields[f] * 10 + c.digitValue();
        }
    }
    const QDate read(fields[2], fields[1], fields[0]);
    if (!read.isValid())
        return TextRead::Unreadable;
    date = read;
    return TextRead::Read;
}

// Empty text gives the null date silently; other text that is not a valid
// TT.MM.JJJJ date gives the null date and a warning.
inline QDate parseDate(const QString &text, ParseWarning warning = ParseWarning::Logged)
{
    QDate date;
    if (readDate(text, date) == TextRead::Unreadable)
        warnParseFailure("QDate::fromString() failed with", text, warning);
    return date;
}

// Identification numbers: always the 11 digits, leading zeros included; a
// longer number is written in full.
inline QString idNumberText(const SteuerIdNr &number)
{
    return decimalText(number.getValue(), false, int(SteuerIdNr::Length));
}

inline TextRead readIdNumber(QStringView text, quint64 &number)
{
    number = 0;
    if (text.isEmpty())
        return TextRead::Empty;
    bool negative = false;
    if (!readDecimal(text, false, std::numeric_limits<quint64>::max(), negative, number))
        return TextRead::Unreadable;
    return TextRead::Read;
}

// Empty text is 0, silently; text that QString::toULongLong() cannot read
// is 0 with the parse warning.
inline quint64 parseIdNumber(const QString &text, ParseWarning warning = ParseWarning::Logged)
{
    quint64 number = 0;
    if (readIdNumber(text, number) == TextRead::Unreadable)
        warnParseFailure("QString::toULongLong() failed with", text, warning);
    return number;
}

// Enumerations: the ELSTER code of a value, or a warning and a null string
// for a value outside the type's code table.
inline QString enumCode(const QMap<int, QString> &codeTable, int value)
{
    const auto it = codeTable.constFind(value);
    if (it == codeTable.constEnd()) {
        QMessageLogger().warning() << QStringLiteral("unsupported type.");
        return QString();
    }
    return it.value();
}

// A code matched without regard to case, else `fallback` (names and numbers).
template <class E>
EnumType<E> enumFromCode(const QMap<int, QString> &codeTable, const QString &text)
{
    if (text.simplified().isEmpty())
        return EnumType<E>();
    const QMap<int, QString> table = codeTable;
    const QString lower = text.toLower();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (it.value().toLower() == lower)
            return EnumType<E>(E(it.key()));
    }
    return EnumType<E>::fromString(text);
}

// ---- the layouts -------------------------------------------------------------

enum class LeafLayout { Text, WholeNumber, Enumeration, Date, IdNumber };

template <class V>
struct IsEnumType : std::false_type
{
};
template <class E>
struct IsEnumType<EnumType<E>> : std::true_type
{
};

template <class>
constexpr bool noLayout = false;

// The end of every fold over the layouts: a layout the fold has no branch
// for fails to compile there, rather than run through another's branch.
#define FORMKERN_NO_LAYOUT_BRANCH(L) \
    static_assert(                   \
        ::Formkern::Detail::noLayout<L>, "this fold over the leaf layouts has no branch for the layout of the leaf")

template <class L>
using LeafValue = std::decay_t<decltype(std::declval<const L &>().getValue())>;

// Leaves hold a value behind getValue(); groups hold fields.
template <class M, class = void>
struct IsLeaf : std::false_type
{
};
template <class M>
struct IsLeaf<M, std::void_t<LeafValue<M>>> : std::true_type
{
};
template <class M>
constexpr bool isLeaf()
{
    return IsLeaf<M>::value;
}

template <class L>
constexpr LeafLayout layoutOf()
{
    using V = LeafValue<L>;
    if constexpr (std::is_same_v<V, QString>)
        return LeafLayout::Text;
    else if constexpr (std::is_same_v<V, int>)
        return LeafLayout::WholeNumber;
    else if constexpr (IsEnumType<V>::value)
        return LeafLayout::Enumeration;
    else if constexpr (std::is_same_v<V, QDate>)
        return LeafLayout::Date;
    else if constexpr (std::is_same_v<V, SteuerIdNr>)
        return LeafLayout::IdNumber;
    else
        static_assert(noLayout<L>, "a leaf type must hold a text, an int, an EnumType, a QDate or a SteuerIdNr");
}

template <class L, class = void>
struct HasMinLength : std::false_type
{
};
template <class L>
struct HasMinLength<L, std::void_t<decltype(L::m_minLength)>> : std::true_type
{
};

// Whole-number types with a greatest number of digits (the amounts), and
// with a greatest value (the business number).
template <class L, class = void>
struct HasMaxDigits : std::false_type
{
};
template <class L>
struct HasMaxDigits<L, std::void_t<decltype(L::m_maxDigits)>> : std::true_type
{
};
template <class L, class = void>
struct HasMaxValue : std::false_type
{
};
template <class L>
struct HasMaxValue<L, std::void_t<decltype(L::m_maxValue)>> : std::true_type
{
};

// The least length of a text type; 0 where it has none (SteuernummerBaseCType).
template <class L>
constexpr int minLength()
{
    if constexpr (HasMinLength<L>::value)
        return int(L::m_minLength);
    else
        return 0;
}

// The fixed-length String_ types of the whole-number layout hold digits as a
// number and write them zero-padded to their length (a postal code 1067 is
// "01067"); the other whole numbers are written without padding.
template <class L>
constexpr int fixedWidth()
{
    if constexpr (HasMinLength<L>::value)
        return int(L::m_maxLength);
    else
        return 0;
}

// The values the schema type of a whole-number leaf allows, stated beside the
// group tables for every such type (minimum, maximum); the fixed-digit
// String_ types have their length instead.
template <class L>
struct WholeNumberRange;

#define FORMKERN_WHOLE_NUMBER_RANGE(Type, least, greatest) \
    template <>                                            \
    struct Formkern::Detail::WholeNumberRange<Type>        \
    {                                                      \
        static constexpr qint64 minimum = least;           \
        static constexpr qint64 maximum = greatest;        \
    };

// ---- the operations of every leaf, one template each ----------------------

// The value at its default: no text, 0, None, the null date, 0.
template <class L>
bool leafValueIsDefault(const L &leaf)
{
    constexpr LeafLayout layout = layoutOf<L>();
    if constexpr (layout == LeafLayout::Text)
        return leaf.getValue().isEmpty();
    else if constexpr (layout == LeafLayout::WholeNumber)
        return leaf.getValue() == 0;
    else if constexpr (layout == LeafLayout::Enumeration)
        return leaf.getValue() == LeafValue<L>();
    else if constexpr (layout == LeafLayout::Date)
        return leaf.getValue().isNull();
    else if constexpr (layout == LeafLayout::IdNumber)
        return leaf.getValue().getValue() == 0;
    else
        FORMKERN_NO_LAYOUT_BRANCH(L);
}

// The same object, else the values, the aliases (as Qt 5 compares them) and
// DruckNull of whole numbers, in this order.
template <class L>
bool leafEquals(const L &a, const L &b)
{
    if (&a == &b)
        return true;
    if (!(a.getValue() == b.getValue()) || !aliasEquals(a.getAlias(), b.getAlias()))
        return false;
    if constexpr (layoutOf<L>() == LeafLayout::WholeNumber)
        return a.isDruckNull() == b.isDruckNull();
    else
        return true;
}

// Nothing to print: the value at its default and, for whole numbers,
// DruckNull off; a text of only characters XML cannot carry, which would
// reach the document as an empty element. The alias plays no part.
template <class L>
bool leafIsEmptyXML(const L &leaf)
{
    if constexpr (layoutOf<L>() == LeafLayout::WholeNumber)
        return !leaf.isDruckNull() && leaf.isValueDefault();
    else if constexpr (layoutOf<L>() == LeafLayout::Text)
        return !hasXmlText(leaf.getValue());
    else
        return leaf.isValueDefault();
}

// Whether the leaf holds a value: one off its default or, for whole
// numbers, a printed zero. A text counts whole, characters that XML cannot
// carry included.
template <class L>
bool leafHasValue(const L &leaf)
{
    if constexpr (layoutOf<L>() == LeafLayout::WholeNumber)
        return !leaf.isEmptyXML();
    else
        return !leaf.isValueDefault();
}

// The text the host sees: names for enumerations.
template <class L>
QString leafText(const L &leaf)
{
    constexpr LeafLayout layout = layoutOf<L>();
    if constexpr (layout == LeafLayout::Text)
        return leaf.getValue();
    else if constexpr (layout == LeafLayout::WholeNumber)
        return integerText(leaf.getValue(), fixedWidth<L>());
    else if constexpr (layout == LeafLayout::Enumeration)
        return leaf.getValue().toString();
    else if constexpr (layout == LeafLayout::Date)
        return dateText(leaf.getValue());
    else if constexpr (layout == LeafLayout::IdNumber)
        return idNumberText(leaf.getValue());
    else
        FORMKERN_NO_LAYOUT_BRANCH(L);
}

// The value of a text, as fromString() takes it; enumerations read names
// and numbers through EnumType.
template <class L>
LeafValue<L> leafValueFromText(const QString &text, ParseWarning warning = ParseWarning::Logged)
{
    constexpr LeafLayout layout = layoutOf<L>();
    if constexpr (layout == LeafLayout::Text)
        return text;
    else if constexpr (layout == LeafLayout::WholeNumber)
        return parseInteger(text, warning);
    else if constexpr (layout == LeafLayout::Enumeration)
        return EnumType<typename L::Type>::fromString(text);
    else if constexpr (layout == LeafLayout::Date)
        return parseDate(text, warning);
    else if constexpr (layout == LeafLayout::IdNumber)
        return SteuerIdNr(parseIdNumber(text, warning));
    else
        FORMKERN_NO_LAYOUT_BRANCH(L);
}

// When a saved whole number sets DruckNull (print zero).
enum class SavedZero {
    // Whenever the value is 0 after reading, whatever the text was: the
    // rule of the form's own leaf, on which stored files may rely.
    AnyText,
    // Only when the text reads as 0: empty text, a value that is not a JSON
    // string, and text that does not read or does not fit the 32 bits leave
    // the field unfilled, rather than file a 0 nobody entered.
    ZeroText,
};

template <class L>
struct SavedZeroRule;

#define FORMKERN_SAVED_ZERO_RULE(Leaf, rule)                                                        \
    template <>                                                                                     \
    struct Formkern::Detail::SavedZeroRule<Leaf>                                                    \
    {                                                                                               \
        static constexpr ::Formkern::Detail::SavedZero value = ::Formkern::Detail::SavedZero::rule; \
    };

// The alias, when the object has one, then the value: a whole number's
// DruckNull follows from its value by the leaf's SavedZero rule (`zero`); an
// enumeration reads "value" even when it is missing (as None), every other
// leaf only when it is there.
template <class L>
void leafReadSaved(L &leaf, const SavedLeafTexts &saved, SavedZero zero, ParseWarning warning)
{
    if (saved.hasAlias)
        leaf.setAlias(QVariant(saved.alias));
    constexpr LeafLayout layout = layoutOf<L>();
    if constexpr (layout == LeafLayout::Enumeration) {
        leaf.setValue(EnumType<typename L::Type>::fromString(saved.value));
    } else if (saved.hasValue) {
        if constexpr (layout == LeafLayout::WholeNumber) {
            int value = 0;
            const TextRead read = readInteger(saved.value, value);
            if (read == TextRead::Unreadable)
                warnParseFailure("QString::toInt() failed with", saved.value, warning);
            leaf.setValue(value);
            leaf.setDruckNull(value == 0 && (zero == SavedZero::AnyText || read == TextRead::Read));
        } else {
            leaf.setValue(leafValueFromText<L>(saved.value, warning));
        }
    }
}

template <class L>
void leafReadJSON(L &leaf, const QJsonObject &obj)
{
    SavedZero zero = SavedZero::ZeroText; // a whole number's rule; the other layouts have none
    if constexpr (layoutOf<L>() == LeafLayout::WholeNumber)
        zero = SavedZeroRule<L>::value;
    leafReadSaved(leaf, savedLeafTexts(obj), zero, ParseWarning::Logged);
}

// The alias when it has text (or withEmpty), then "value" when the leaf has
// a value (or withEmpty). An enumeration always saves its value, None
// included.
template <class L>
void leafWriteJSON(const L &leaf, QJsonObject &obj, bool withEmpty)
{
    writeAlias(obj, leaf.getAlias(), withEmpty);
    if (layoutOf<L>() == LeafLayout::Enumeration || withEmpty || leafHasValue(leaf))
        writeValueText(obj, leaf.toString());
}

template <class L>
void leafWriteXML(const L &leaf, QXmlStreamWriter &writer)
{
    writeLeafXML(writer, leaf.getAlias(), leaf.toXMLString());
}

} // namespace Detail
} // namespace Formkern

// ---- the members of one leaf type, as one-line forwarders -----------------
// A leaf's header declares them; its source names the layout.

#define FORMKERN_LEAF_OPERATIONS(Leaf)                                                                       \
    bool Leaf::operator==(const Leaf &other) const { return ::Formkern::Detail::leafEquals(*this, other); }  \
    bool Leaf::operator!=(const Leaf &other) const { return !::Formkern::Detail::leafEquals(*this, other); } \
    void Leaf::clear() { *this = Leaf(); }                                                                   \
    bool Leaf::isEmpty() const                                                                               \
    {                                                                                                        \
        return ::Formkern::Detail::leafEquals(*this, ::Formkern::Detail::defaultValue<Leaf>());              \
    }                                                                                                        \
    bool Leaf::isEmptyXML() const { return ::Formkern::Detail::leafIsEmptyXML(*this); }                      \
    bool Leaf::isValueDefault() const { return ::Formkern::Detail::leafValueIsDefault(*this); }              \
    QString Leaf::toString() const { return ::Formkern::Detail::leafText(*this); }                           \
    void Leaf::readJSON(const QJsonObject &obj) { ::Formkern::Detail::leafReadJSON(*this, obj); }            \
    void Leaf::writeJSON(QJsonObject &obj, bool withEmpty) const                                             \
    {                                                                                                        \
        ::Formkern::Detail::leafWriteJSON(*this, obj, withEmpty);                                            \
    }                                                                                                        \
    void Leaf::writeXML(QXmlStreamWriter &writer) const { ::Formkern::Detail::leafWriteXML(*this, writer); } \
    const QVariant &Leaf::getAlias() const { return m_alias; }                                               \
    void Leaf::setAlias(const QVariant &alias) { m_alias = alias; }

// A leaf whose value and alias are the whole state: a text, a date or an
// identification number.
#define FORMKERN_VALUE_LEAF(Leaf, Value)                         \
    FORMKERN_LEAF_OPERATIONS(Leaf)                               \
    Leaf::Leaf() = default;                                      \
    const Value &Leaf::getValue() const { return m_value; }      \
    void Leaf::setValue(const Value &value) { m_value = value; } \
    QString Leaf::toXMLString() const { return toString(); }     \
    void Leaf::fromString(const QString &text) { m_value = ::Formkern::Detail::leafValueFromText<Leaf>(text); }

// setValue() of a value and an alias, on the leaves that take the value as it is.
#define FORMKERN_VALUE_AND_ALIAS_SETTER(Leaf, Value)               \
    void Leaf::setValue(const Value &value, const QVariant &alias) \
    {                                                              \
        m_value = value;                                           \
        m_alias = alias;                                           \
    }

// Free text.
#define FORMKERN_TEXT_LEAF(Leaf)       \
    FORMKERN_VALUE_LEAF(Leaf, QString) \
    FORMKERN_VALUE_AND_ALIAS_SETTER(Leaf, QString)

// A known calendar date.
#define FORMKERN_DATE_LEAF(Leaf)     \
    FORMKERN_VALUE_LEAF(Leaf, QDate) \
    FORMKERN_VALUE_AND_ALIAS_SETTER(Leaf, QDate)

// A tax identification number, also set from its plain number.
#define FORMKERN_IDNR_LEAF(Leaf)                                    \
    FORMKERN_VALUE_LEAF(Leaf, ::Formkern::SteuerIdNr)               \
    void Leaf::setValue(quint64 value) { m_value.setValue(value); } \
    void Leaf::setValue(quint64 value, const QVariant &alias)       \
    {                                                               \
        m_value.setValue(value);                                    \
        m_alias = alias;                                            \
    }

// Whole number with alias and DruckNull (print zero); `savedZero` is its
// SavedZero rule.
#define FORMKERN_INTEGER_LEAF(Leaf, savedZero)                            \
    FORMKERN_SAVED_ZERO_RULE(Leaf, savedZero)                             \
    FORMKERN_LEAF_OPERATIONS(Leaf)                                        \
    Leaf::Leaf()                                                          \
        : m_value(0)                                                      \
        , m_druckNull(false)                                              \
    {                                                                     \
    }                                                                     \
    int Leaf::getValue() const { return m_value; }                        \
    bool Leaf::isDruckNull() const { return m_druckNull; }                \
    void Leaf::setValue(int value) { m_value = value; }                   \
    void Leaf::setValue(int value, const QVariant &alias, bool druckNull) \
    {                                                                     \
        m_value = value;                                                  \
        m_alias = alias;                                                  \
        m_druckNull = druckNull;                                          \
    }                                                                     \
    void Leaf::setDruckNull(bool druckNull) { m_druckNull = druckNull; }  \
    QString Leaf::toXMLString() const { return toString(); }              \
    void Leaf::fromString(const QString &text) { m_value = ::Formkern::Detail::leafValueFromText<Leaf>(text); }

// Enumerated value: names in JSON and for the host, ELSTER codes in XML.
#define FORMKERN_ENUM_LEAF(Leaf, codeTable)                                                                        \
    FORMKERN_LEAF_OPERATIONS(Leaf)                                                                                 \
    Leaf::Leaf() = default;                                                                                        \
    const ::Formkern::EnumType<Leaf::Type> &Leaf::getValue() const { return m_value; }                             \
    void Leaf::setValue(const ::Formkern::EnumType<Type> &value) { m_value = value; }                              \
    void Leaf::setValue(const ::Formkern::EnumType<Type> &value, const QVariant &alias)                            \
    {                                                                                                              \
        m_value = value;                                                                                           \
        m_alias = alias;                                                                                           \
    }                                                                                                              \
    void Leaf::setValue(const QString &text) { m_value = ::Formkern::EnumType<Type>::fromString(text); }           \
    void Leaf::setValue(const QString &text, const QVariant &alias)                                                \
    {                                                                                                              \
        setValue(text);                                                                                            \
        m_alias = alias;                                                                                           \
    }                                                                                                              \
    void Leaf::setValue(int number) { m_value = ::Formkern::EnumType<Type>::fromInt(number); }                     \
    void Leaf::setValue(int number, const QVariant &alias)                                                         \
    {                                                                                                              \
        setValue(number);                                                                                          \
        m_alias = alias;                                                                                           \
    }                                                                                                              \
    QString Leaf::toXMLString() const { return ::Formkern::Detail::enumCode(codeTable, int(m_value.getValue())); } \
    void Leaf::fromXMLString(const QString &text) { m_value = ::Formkern::Detail::enumFromCode<Type>(codeTable, text); }
