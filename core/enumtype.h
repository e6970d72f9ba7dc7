#pragma once

#include <QMetaEnum>
#include <QString>

namespace Formkern {

// One value of the scoped meta enum T, held as a 32-bit integer. Names come
// from the meta enum, so T must be declared with Q_ENUM.
template <class T>
class EnumType
{
public:
    EnumType() = default;
    EnumType(T value)
        : m_value(qint32(value))
    {
    }
    EnumType(const EnumType &) = default;
    EnumType &operator=(const EnumType &other)
    {
        if (&other != this)
            m_value = other.m_value;
        return *this;
    }
    ~EnumType() = default;

    bool operator==(const EnumType &other) const { return m_value == other.m_value; }
    bool operator!=(const EnumType &other) const { return m_value != other.m_value; }

    T getValue() const { return T(m_value); }

    // The enumerator's name; a null string for a value without one.
    QString toString() const { return QString::fromLatin1(metaEnum().valueToKey(m_value)); }

    // A name (exact, case-sensitive), else a number with a name, else T(0).
    static EnumType fromString(const QString &text, bool *ok = nullptr)
    {
        const QMetaEnum meta = metaEnum();
        const int byKey = meta.keyToValue(text.toLocal8Bit().constData(), ok);
        if (byKey != -1)
            return EnumType(T(byKey));
        bool isNumber = false;
        const int number = text.toInt(&isNumber, 10);
        if (isNumber && meta.valueToKey(number))
            return EnumType(T(number));
        return EnumType();
    }

    static EnumType fromInt(int number, bool *ok = nullptr)
    {
        return fromString(QString::fromLatin1(metaEnum().valueToKey(number)), ok);
    }

private:
    static QMetaEnum metaEnum() { return QMetaEnum::fromType<T>(); }

    qint32 m_value = 0;
};

} // namespace Formkern
