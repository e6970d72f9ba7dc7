// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Formkern::SteuerIdNr: the tax identification number.
#pragma once

// FORMKERN_34A_EXPORT: Length is defined by formkern_34a
// (e34a/exported_constants.cpp); the rest of the class is inline.
#include <formkern_34a_export.h>

#include <QtGlobal>

namespace Formkern {

// The tax identification number (steuerliche Identifikationsnummer). Inline,
// so that both libraries can hold one; the number is stored unchecked.
class SteuerIdNr
{
public:
    explicit SteuerIdNr(quint64 value = 0)
        : m_value(value)
    {
    }
    SteuerIdNr(const SteuerIdNr &other)
        : m_value(other.m_value)
    {
    }
    virtual ~SteuerIdNr() { }
    SteuerIdNr &operator=(const SteuerIdNr &other)
    {
        m_value = other.m_value;
        return *this;
    }

    bool operator==(const SteuerIdNr &other) const { return m_value == other.m_value; }
    bool operator!=(const SteuerIdNr &other) const { return m_value != other.m_value; }

    const quint64 &getValue() const { return m_value; }
    void setValue(const quint64 &value) { m_value = value; }

    // Digits of an identification number.
    FORMKERN_34A_EXPORT static const unsigned int Length = 11;

private:
    quint64 m_value;
};

} // namespace Formkern
