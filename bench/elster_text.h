// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The floors' check of a text on Qt alone: its length in characters and ELSTER's character set.
#pragma once

#include <QString>

namespace Bench {

// Printable ASCII and ISO 8859-15 above it but for five characters, as
// ELSTER's schemas take them.
inline bool elsterTakes(uint c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xA3) || c == 0xA5 || c == 0xA7 || (c >= 0xAA && c <= 0xAC)
        || (c >= 0xAE && c <= 0xB3) || c == 0xB5 || (c >= 0xB9 && c <= 0xBB) || (c >= 0xBF && c <= 0xFF) || c == 0x152
        || c == 0x153 || c == 0x160 || c == 0x161 || c == 0x178 || c == 0x17D || c == 0x17E || c == 0x20AC;
}

// Whether a text has at most `maxLength` characters (code points), all of
// them taken (an empty one is not filled in, nothing to check).
inline bool textFits(const QString &text, int maxLength)
{
    const QChar *c = text.constData();
    const int n = text.size();
    int length = 0;
    bool taken = true;
    for (int i = 0; i < n; ++i, ++length) {
        uint u = c[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && c[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(c[i], c[i + 1]);
            ++i;
        }
        taken = taken && elsterTakes(u);
    }
    return taken && length <= maxLength;
}

} // namespace Bench
