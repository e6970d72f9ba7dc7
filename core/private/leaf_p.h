// Internal header, not part of the installed API: what every leaf of both
// libraries shares, and one implementation per leaf layout.
#pragma once

#include <core/enumtype.h>
#include <core/private/qtcompat_p.h>

#include <QDebug>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QXmlStreamWriter>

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

// The content of a leaf inside the element its parent opened: the alias
// attribute (attributes must come straight after the start tag), then the text.
inline void writeLeafXML(QXmlStreamWriter &writer, const QVariant &alias, const QString &text)
{
    QString converted;
    QString cleaned;
    const QString &aliasValue = aliasText(alias, converted);
    if (!aliasValue.isEmpty())
        writer.writeAttribute(aliasKey(), xmlText(aliasValue, cleaned));
    writer.writeCharacters(xmlText(text, cleaned));
}

inline void readAlias(const QJsonObject &obj, QVariant &alias)
{
    const auto it = obj.constFind(aliasKey());
    if (it != obj.constEnd())
        alias = QVariant(it.value().toString());
}

// The text under "value", when the key is present; a value that is not a
// JSON string reads as empty text.
inline bool readValueText(const QJsonObject &obj, QString &text)
{
    const auto it = obj.constFind(valueKey());
    if (it == obj.constEnd())
        return false;
    text = it.value().toString();
    return true;
}

inline void writeAlias(QJsonObject &obj, const QVariant &alias, bool withEmpty)
{
    QString converted;
    const QString &aliasValue = aliasText(alias, converted);
    if (withEmpty || !aliasValue.isEmpty())
        obj.insert(aliasKey(), aliasValue);
}

inline void writeValueText(QJsonObject &obj, const QString &text) { obj.insert(valueKey(), text); }

// "<what> failed with" "<text>", as the number and date leaves report text
// they cannot read.
inline void warnParseFailure(const char *what, const QString &text)
{
    QMessageLogger().warning() << QString::fromLatin1(what) << text;
}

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

// Integer layout: decimal text, zero-padded to `width` digits for the
// fixed-length String_ types (width 0: no padding).
inline QString integerText(int value, int width)
{
    return decimalText(value < 0 ? 0 - quint64(qint64(value)) : quint64(value), value < 0, width);
}

// The number that `count` ASCII digits spell, or false when one of them is
// not a digit.
inline bool asciiDigits(const QChar *units, int count, quint64 &value)
{
    quint64 number = 0;
    for (int i = 0; i < count; ++i) {
        const ushort c = units[i].unicode();
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    value = number;
    return true;
}

inline int parseInteger(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // At most nine digits after an optional minus sign cannot overflow, and
    // toInt() reads them as they stand: read them directly.
    const int sign = text.at(0) == QLatin1Char('-') ? 1 : 0;
    const int digits = text.size() - sign;
    quint64 magnitude = 0;
    if (digits >= 1 && digits <= 9 && asciiDigits(text.constData() + sign, digits, magnitude))
        return sign ? -int(magnitude) : int(magnitude);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        warnParseFailure("QString::toInt() failed with", text);
    return value;
}

// Enumeration layout: the ELSTER code of a value, or a warning and a null
// string for a value outside the type's code table.
inline QString enumCode(const QMap<int, QString> &codeTable, int value)
{
    const auto it = codeTable.constFind(value);
    if (it == codeTable.constEnd()) {
        QMessageLogger().warning() << QStringLiteral("unsupported type.");
        return QString();
    }
    return it.value();
}

// EnumType<E>::fromString() of a text that is exactly one of E's names,
// compared in place instead of converted for the meta enum's lookup; any
// other text takes the whole way.
template <class E>
EnumType<E> enumFromName(const QString &text)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text == QLatin1String(meta.key(i)) && meta.value(i) != -1)
            return EnumType<E>(E(meta.value(i)));
    }
    return EnumType<E>::fromString(text);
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

} // namespace Detail
} // namespace Formkern

// The member functions of one leaf layout, written once. A leaf's header
// declares them; its source names the layout.

#define FORMKERN_LEAF_COMMON(Leaf)                                                           \
    bool Leaf::operator!=(const Leaf &other) const { return !(*this == other); }             \
    void Leaf::clear() { *this = Leaf(); }                                                   \
    bool Leaf::isEmpty() const { return *this == ::Formkern::Detail::defaultValue<Leaf>(); } \
    const QVariant &Leaf::getAlias() const { return m_alias; }                               \
    void Leaf::setAlias(const QVariant &alias) { m_alias = alias; }                          \
    void Leaf::writeXML(QXmlStreamWriter &writer) const                                      \
    {                                                                                        \
        ::Formkern::Detail::writeLeafXML(writer, m_alias, toXMLString());                    \
    }

// A leaf of a value and an alias, default-constructed by its members, with
// content for XML exactly when its value is set.
#define FORMKERN_VALUE_LEAF(Leaf)                                                                     \
    FORMKERN_LEAF_COMMON(Leaf)                                                                        \
    Leaf::Leaf() = default;                                                                           \
    bool Leaf::operator==(const Leaf &other) const                                                    \
    {                                                                                                 \
        return &other == this                                                                         \
            || (m_value == other.m_value && ::Formkern::Detail::aliasEquals(m_alias, other.m_alias)); \
    }                                                                                                 \
    bool Leaf::isEmptyXML() const { return isValueDefault(); }

// Whole number with alias and DruckNull (print zero).
#define FORMKERN_INTEGER_LEAF(Leaf, width)                                                           \
    FORMKERN_LEAF_COMMON(Leaf)                                                                       \
    Leaf::Leaf()                                                                                     \
        : m_value(0)                                                                                 \
        , m_druckNull(false)                                                                         \
    {                                                                                                \
    }                                                                                                \
    bool Leaf::operator==(const Leaf &other) const                                                   \
    {                                                                                                \
        return &other == this                                                                        \
            || (m_value == other.m_value && ::Formkern::Detail::aliasEquals(m_alias, other.m_alias)  \
                && m_druckNull == other.m_druckNull);                                                \
    }                                                                                                \
    bool Leaf::isEmptyXML() const { return !m_druckNull && isValueDefault(); }                       \
    int Leaf::getValue() const { return m_value; }                                                   \
    bool Leaf::isDruckNull() const { return m_druckNull; }                                           \
    void Leaf::setValue(int value) { m_value = value; }                                              \
    void Leaf::setValue(int value, const QVariant &alias, bool druckNull)                            \
    {                                                                                                \
        m_value = value;                                                                             \
        m_alias = alias;                                                                             \
        m_druckNull = druckNull;                                                                     \
    }                                                                                                \
    void Leaf::setDruckNull(bool druckNull) { m_druckNull = druckNull; }                             \
    bool Leaf::isValueDefault() const { return m_value == 0; }                                       \
    QString Leaf::toString() const { return ::Formkern::Detail::integerText(m_value, width); }       \
    QString Leaf::toXMLString() const { return toString(); }                                         \
    void Leaf::fromString(const QString &text) { m_value = ::Formkern::Detail::parseInteger(text); } \
    void Leaf::readJSON(const QJsonObject &obj)                                                      \
    {                                                                                                \
        ::Formkern::Detail::readAlias(obj, m_alias);                                                 \
        QString text;                                                                                \
        if (::Formkern::Detail::readValueText(obj, text)) {                                          \
            fromString(text);                                                                        \
            m_druckNull = m_value == 0;                                                              \
        }                                                                                            \
    }                                                                                                \
    void Leaf::writeJSON(QJsonObject &obj, bool withEmpty) const                                     \
    {                                                                                                \
        ::Formkern::Detail::writeAlias(obj, m_alias, withEmpty);                                     \
        if (withEmpty || m_value != 0 || m_druckNull)                                                \
            ::Formkern::Detail::writeValueText(obj, toString());                                     \
    }

// Enumerated value: names in JSON and for the host, ELSTER codes in XML.
#define FORMKERN_ENUM_LEAF(Leaf, codeTable)                                                                        \
    FORMKERN_VALUE_LEAF(Leaf)                                                                                      \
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
    bool Leaf::isValueDefault() const { return m_value == ::Formkern::EnumType<Type>(); }                          \
    QString Leaf::toString() const { return m_value.toString(); }                                                  \
    QString Leaf::toXMLString() const { return ::Formkern::Detail::enumCode(codeTable, int(m_value.getValue())); } \
    void Leaf::fromXMLString(const QString &text)                                                                  \
    {                                                                                                              \
        m_value = ::Formkern::Detail::enumFromCode<Type>(codeTable, text);                                         \
    }                                                                                                              \
    void Leaf::readJSON(const QJsonObject &obj)                                                                    \
    {                                                                                                              \
        ::Formkern::Detail::readAlias(obj, m_alias);                                                               \
        m_value = ::Formkern::Detail::enumFromName<Type>(obj.value(::Formkern::Detail::valueKey()).toString());    \
    }                                                                                                              \
    void Leaf::writeJSON(QJsonObject &obj, bool withEmpty) const                                                   \
    {                                                                                                              \
        ::Formkern::Detail::writeAlias(obj, m_alias, withEmpty);                                                   \
        ::Formkern::Detail::writeValueText(obj, toString());                                                       \
    }

// Free text.
#define FORMKERN_TEXT_LEAF(Leaf)                                     \
    FORMKERN_VALUE_LEAF(Leaf)                                        \
    const QString &Leaf::getValue() const { return m_value; }        \
    void Leaf::setValue(const QString &value) { m_value = value; }   \
    void Leaf::setValue(const QString &value, const QVariant &alias) \
    {                                                                \
        m_value = value;                                             \
        m_alias = alias;                                             \
    }                                                                \
    bool Leaf::isValueDefault() const { return m_value.isEmpty(); }  \
    QString Leaf::toString() const { return m_value; }               \
    QString Leaf::toXMLString() const { return m_value; }            \
    void Leaf::fromString(const QString &text) { m_value = text; }   \
    void Leaf::readJSON(const QJsonObject &obj)                      \
    {                                                                \
        ::Formkern::Detail::readAlias(obj, m_alias);                 \
        ::Formkern::Detail::readValueText(obj, m_value);             \
    }                                                                \
    void Leaf::writeJSON(QJsonObject &obj, bool withEmpty) const     \
    {                                                                \
        ::Formkern::Detail::writeAlias(obj, m_alias, withEmpty);     \
        if (withEmpty || !m_value.isEmpty())                         \
            ::Formkern::Detail::writeValueText(obj, m_value);        \
    }
