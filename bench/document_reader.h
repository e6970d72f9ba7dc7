// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Qt's XML reader over a document in memory, read through a device as the library reads one.
#pragma once

#include <QBuffer>
#include <QXmlStreamReader>

// Handed the bytes, Qt 5 decodes the whole document at once into one UTF-16
// copy; through a device it decodes a block at a time.
struct DocumentReader
{
    explicit DocumentReader(const QByteArray &bytes)
    {
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        reader.setDevice(&device);
    }

    QBuffer device;
    QXmlStreamReader reader;
};
