// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// libFuzzer target: any bytes as an ELSTER document. Reading must not crash
// or hang, and what the library writes of the form it read must read back
// completely into a form that writes the same bytes again.
#include "fuzzsupport.h"

#include <e34a/v2021/xmlreader.h>

#include <cstdint>

using namespace Formkern::EXML::E34A::V2021;
using namespace FuzzSupport;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    E34a_CType first;
    readXML(input, first);

    // XML -> tree -> XML -> tree: the second and third stages agree.
    const QByteArray written = documentOf(first, true);
    E34a_CType second;
    const QVector<Finding> findings = readXML(written, second);
    for (const Finding &f : findings)
        require(f.isTakenOver(), "a written document reads back with a loss",
            f.pathText() + QStringLiteral(": ") + f.message() + QLatin1Char('\n') + QString::fromUtf8(written));
    require(documentOf(second, true) == written, "a written document does not read back to the same bytes",
        QString::fromUtf8(written));
    return 0;
}
