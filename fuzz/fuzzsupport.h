// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the fuzz targets share: reading the input as a host would, writing
// documents, and reporting a broken property.
#pragma once

#include <e34a/v2021/document.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

// Keeps the library's warnings (limits, parse failures) off the terminal.
void silenceMessages();

// Prints the property, what was compared and the input's size, then aborts,
// so that libFuzzer keeps the input.
[[noreturn]] void fail(const char *property, const QString &details = QString());
inline void require(bool condition, const char *property, const QString &details = QString())
{
    if (!condition)
        fail(property, details);
}

// The input as Qt's parser reads it, into the object a host would hand to
// the library; false when it is not a JSON object. Qt 5.15 leaks the value
// of a key that an object gives twice when that value is a non-empty object
// or array (docs/reliability.md), so such a document reaches Qt with only
// the last of each key (what Qt 6 keeps; Qt 5.15 keeps one of them, not
// always the last, in objects of more than 16 members); every other
// document reaches Qt as it is.
bool readDocument(const uint8_t *data, size_t size, QJsonObject &document);

QByteArray compact(const QJsonObject &object);

// The ELSTER document of the form, as a host files it (the library's own).
inline QByteArray documentOf(const Formkern::EXML::E34A::V2021::E34a_CType &form, bool indent = false)
{
    return Formkern::EXML::E34A::V2021::elsterDocument(form, indent);
}

// A business, written into an element "Betr" of a document of its own.
QByteArray documentOf(const Formkern::EXML::E34A::V2021::Betr_m656925732_CType &business);

// Whether QXmlStreamReader reads the document to its end without an error.
bool wellFormed(const QByteArray &document);

template <class T>
QJsonObject saved(const T &value)
{
    QJsonObject obj;
    value.writeJSON(obj, false);
    return obj;
}

// Restores `save` into a fresh T and saves again, until the save no longer
// changes or `rounds` rounds have passed; true when it settled, with the
// last save in `last`.
template <class T>
bool savesSettle(const QJsonObject &save, int rounds, QJsonObject &last)
{
    last = save;
    for (int round = 0; round < rounds; ++round) {
        T fresh;
        fresh.readJSON(last);
        const QJsonObject next = saved(fresh);
        if (next == last)
            return true;
        last = next;
    }
    return false;
}

} // namespace FuzzSupport
