// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header, not part of the installed API: what Qt 5 and Qt 6 would
// answer differently, answered alike under both.
#pragma once

#include <core/decimal.h>

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <cmath>

namespace Formkern {
namespace Detail {

// The alias types a host realistically sets, as aliasEquals() tells them apart.
enum class AliasKind { Invalid, Text, Bool, Int, UInt, LongLong, ULongLong, Double, Other };

inline AliasKind aliasKind(const QVariant &alias)
{
    switch (alias.userType()) {
    case QMetaType::UnknownType:
        return AliasKind::Invalid;
    case QMetaType::QString:
        return AliasKind::Text;
    case QMetaType::Bool:
        return AliasKind::Bool;
    case QMetaType::Int:
        return AliasKind::Int;
    case QMetaType::UInt:
        return AliasKind::UInt;
    case QMetaType::LongLong:
        return AliasKind::LongLong;
    case QMetaType::ULongLong:
        return AliasKind::ULongLong;
    case QMetaType::Double:
        return AliasKind::Double;
    default:
        return AliasKind::Other;
    }
}

inline bool isNumberKind(AliasKind kind) { return kind >= AliasKind::Bool && kind <= AliasKind::Double; }

// The bits of a whole number (or bool) alias, as Qt 5 fetched them.
inline qlonglong integerBits(const QVariant &alias, AliasKind kind)
{
    switch (kind) {
    case AliasKind::Bool:
        return alias.value<bool>() ? 1 : 0;
    case AliasKind::Int:
        return alias.value<int>();
    case AliasKind::UInt:
        return alias.value<uint>();
    case AliasKind::LongLong:
        return alias.value<qlonglong>();
    case AliasKind::ULongLong:
        return qlonglong(alias.value<qulonglong>());
    case AliasKind::Double:
    case AliasKind::Invalid:
    case AliasKind::Text:
    case AliasKind::Other:
        return 0;
    }
    return 0;
}

inline double realValue(const QVariant &alias, AliasKind kind)
{
    switch (kind) {
    case AliasKind::Double:
        return alias.value<double>();
    case AliasKind::UInt:
    case AliasKind::ULongLong:
        return double(qulonglong(integerBits(alias, kind)));
    case AliasKind::Bool:
    case AliasKind::Int:
    case AliasKind::LongLong:
    case AliasKind::Invalid:
    case AliasKind::Text:
    case AliasKind::Other:
        return double(integerBits(alias, kind));
    }
    return 0;
}

// Two numbers after C++'s promotion, doubles with qFuzzyCompare unless one
// is zero, infinite or NaN.
inline bool numbersEqual(const QVariant &a, AliasKind ka, const QVariant &b, AliasKind kb)
{
    if (ka == AliasKind::Double || kb == AliasKind::Double) {
        const double x = realValue(a, ka);
        const double y = realValue(b, kb);
        if (x == y)
            return true;
        const auto finite = [](double d) {
            const int c = std::fpclassify(d);
            return c == FP_NORMAL || c == FP_SUBNORMAL;
        };
        return finite(x) && finite(y) && qFuzzyCompare(x, y);
    }
    const qlonglong x = integerBits(a, ka);
    const qlonglong y = integerBits(b, kb);
    if (ka == AliasKind::Bool && kb == AliasKind::Bool)
        return x == y;
    if (ka == AliasKind::ULongLong || kb == AliasKind::ULongLong)
        return qulonglong(x) == qulonglong(y);
    if (ka == AliasKind::LongLong || kb == AliasKind::LongLong)
        return x == y;
    if (ka == AliasKind::UInt || kb == AliasKind::UInt)
        return uint(x) == uint(y);
    return int(x) == int(y);
}

// A number as Qt 5 turned it into text.
inline QString numberText(const QVariant &alias, AliasKind kind)
{
    switch (kind) {
    case AliasKind::Bool:
        return alias.value<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case AliasKind::Double:
        return QString::number(alias.value<double>(), 'g', QLocale::FloatingPointShortest);
    case AliasKind::UInt:
    case AliasKind::ULongLong:
        return QString::number(qulonglong(integerBits(alias, kind)));
    case AliasKind::Int:
    case AliasKind::LongLong:
    case AliasKind::Invalid:
    case AliasKind::Text:
    case AliasKind::Other:
        return QString::number(integerBits(alias, kind));
    }
    return QString();
}

// Text read as a number of the kind `kind`, as Qt 5 converted it: false when
// it does not parse; whole numbers cut to the width of their type. Whole
// numbers are read by the library's own reading (Qt 5's toLongLong() and
// toULongLong(), which Qt 6's stop at a NUL and trim fewer spaces).
inline bool textEqualsNumber(const QString &text, const QVariant &number, AliasKind kind)
{
    qlonglong whole = 0;
    qulonglong unsignedWhole = 0;
    switch (kind) {
    case AliasKind::Bool: {
        // toLower(), as Qt 5 converts: a case-insensitive comparison would
        // fold "ſ" (U+017F) to "s".
        const QString lower = text.toLower();
        const bool value = !(lower.isEmpty() || lower == QLatin1String("0") || lower == QLatin1String("false"));
        return value == number.value<bool>();
    }
    case AliasKind::Int:
        return readWholeNumber(text, whole) && int(whole) == number.value<int>();
    case AliasKind::UInt:
        return readWholeNumber(text, unsignedWhole) && uint(unsignedWhole) == number.value<uint>();
    case AliasKind::LongLong:
        return readWholeNumber(text, whole) && whole == number.value<qlonglong>();
    case AliasKind::ULongLong:
        return readWholeNumber(text, unsignedWhole) && unsignedWhole == number.value<qulonglong>();
    case AliasKind::Double: {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && value == number.value<double>();
    }
    case AliasKind::Invalid:
    case AliasKind::Text:
    case AliasKind::Other:
        return false;
    }
    return false;
}

// Whether two aliases are equal, with Qt 5's answer under Qt 5 and Qt 6 alike
// for invalid, text, bool and number aliases (Qt 6 no longer converts between
// these types as Qt 5 did, and compares doubles exactly). Like Qt 5, it reads
// the right alias as the type of the left one: QVariant(1) equals
// QVariant("01"), but QVariant("01") does not equal QVariant(1). Aliases of
// other types compare with QVariant::operator==.
inline bool aliasEquals(const QVariant &a, const QVariant &b)
{
    const AliasKind ka = aliasKind(a);
    const AliasKind kb = aliasKind(b);
    // Bytes read as a bool, as Qt 5 converts them (Qt 6 does not convert).
    if (ka == AliasKind::Bool && b.userType() == QMetaType::QByteArray) {
        const QByteArray lower = b.toByteArray().toLower();
        return !(lower.isEmpty() || lower == "0" || lower == "false") == a.value<bool>();
    }
    if (ka == AliasKind::Other || kb == AliasKind::Other)
        return a == b;
    // Both invalid, or both text, compared in place: a copy of the text would
    // touch its reference count, a write where the comparison only reads.
    if (ka == kb && !isNumberKind(ka))
        return ka == AliasKind::Invalid
            || *static_cast<const QString *>(a.constData()) == *static_cast<const QString *>(b.constData());
    if (isNumberKind(ka) && isNumberKind(kb))
        return numbersEqual(a, ka, b, kb);
    if (ka == AliasKind::Invalid || kb == AliasKind::Invalid)
        return false;
    if (ka == AliasKind::Text)
        return a.value<QString>() == numberText(b, kb);
    return textEqualsNumber(b.value<QString>(), a, ka);
}

} // namespace Detail
} // namespace Formkern
