// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Formkern::EnumType: one value of a scoped enumeration, named by its meta enum.
#pragma once

#include <core/decimal.h>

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

    // A name (exactly, every character of it; also qualified by its class,
    // as QMetaEnum reads it), else a decimal number that has a name, else
    // T(0). `ok` tells whether the text was a name.
    static EnumType fromString(const QString &text, bool *ok = nullptr)
    {
        const QMetaEnum meta = metaEnum();
        const QStringView name = unqualified(text, QLatin1String(meta.scope()));
        for (int i = 0; i < meta.keyCount(); ++i) {
            if (name == QLatin1String(meta.key(i))) {
                if (ok)
                    *ok = true;
                return EnumType(T(meta.value(i)));
            }
        }
        if (ok)
            *ok = false;
        int number = 0;
        if (Detail::readWholeNumber(text, number) && meta.valueToKey(number))
            return EnumType(T(number));
        return EnumType();
    }

    static EnumType fromInt(int number, bool *ok = nullptr)
    {
        return fromString(QString::fromLatin1(metaEnum().valueToKey(number)), ok);
    }

private:
    // Looked up once: QMetaEnum::fromType() searches the class's enumerators by name.
    static QMetaEnum metaEnum()
    {
        static const QMetaEnum meta = QMetaEnum::fromType<T>();
        return meta;
    }

    // The name without "Class::" of the class that declares T
    // ("Formkern::EXML::JaNein12BaseCType::Ja" is "Ja"); other text as it is.
    static QStringView unqualified(const QString &text, QLatin1String scope)
    {
        const QStringView view(text);
        const QLatin1String separator("::");
        if (scope.size() > 0 && view.size() > scope.size() + separator.size() && view.startsWith(scope)
            && view.mid(scope.size(), separator.size()) == separator)
            return view.mid(scope.size() + separator.size());
        return view;
    }

    qint32 m_value = 0;
};

} // namespace Formkern
