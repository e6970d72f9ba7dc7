// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// How the library reads a decimal whole number, inline, so that EnumType and
// both libraries hold the one rule without linking either library.
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <limits>
#include <type_traits>

namespace Formkern {
namespace Detail {

// A decimal whole number as Qt 5's QString::toInt() and toULongLong() read
// one in base 10: white space (QChar::isSpace) around it, an optional sign
// ('+', or '-' and U+2212 where `signedNumber`), then ASCII digits only.
// Written out here so that Qt 6, whose conversions differ (they stop at a
// NUL, trim other spaces), reads every text alike. False also when the
// magnitude exceeds `maximumMagnitude`.
inline bool readDecimal(
    QStringView text, bool signedNumber, quint64 maximumMagnitude, bool &negative, quint64 &magnitude)
{
    negative = false;
    magnitude = 0;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).isSpace())
        ++begin;
    while (end > begin && text.at(end - 1).isSpace())
        --end;
    if (begin == end)
        return false;
    const ushort first = text.at(begin).unicode();
    if (first == '+') {
        ++begin;
    } else if (first == '-' || first == 0x2212) {
        if (!signedNumber)
            return false;
        negative = true;
        ++begin;
    }
    if (begin == end)
        return false;
    quint64 number = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        const quint64 digit = c - '0';
        if (number > (maximumMagnitude - digit) / 10)
            return false;
        number = number * 10 + digit;
    }
    magnitude = number;
    return true;
}

// The whole number of a text within the range of the integer type T, read
// as readDecimal() reads it (a sign only where T is signed): false, and
// `value` unchanged, if it is none.
template <class T>
bool readWholeNumber(QStringView text, T &value)
{
    static_assert(std::is_integral<T>::value && sizeof(T) <= sizeof(quint64), "a whole number of at most 64 bits");
    using Limits = std::numeric_limits<T>;
    const quint64 largest = quint64(Limits::max());
    bool negative = false;
    quint64 magnitude = 0;
    if (!readDecimal(text, Limits::is_signed, Limits::is_signed ? largest + 1 : largest, negative, magnitude)
        || (!negative && magnitude > largest))
        return false;
    // -(m - 1) - 1 reaches the type's minimum without overflowing.
    value = negative ? T(-qint64(magnitude - 1) - 1) : T(magnitude);
    return true;
}

} // namespace Detail
} // namespace Formkern
