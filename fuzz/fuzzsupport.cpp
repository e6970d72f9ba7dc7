// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the fuzz targets share: reading, writing and the properties' failures.
#include "fuzzsupport.h"

#include "jsontree.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {
namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

void silenceMessages() { qInstallMessageHandler(quiet); }

void fail(const char *property, const QString &details)
{
    std::fprintf(stderr, "\n== property broken: %s\n%s\n", property, details.toLocal8Bit().constData());
    std::abort();
}

bool readDocument(const uint8_t *data, size_t size, QJsonObject &document)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    bool duplicates = false;
    if (!FuzzJson::scan(bytes, size, duplicates))
        return false;
    QByteArray text = QByteArray::fromRawData(bytes, int(size));
    if (duplicates) {
        FuzzJson::Value tree;
        FuzzJson::parse(bytes, size, tree);
        FuzzJson::keepLastOfDuplicates(tree);
        text = FuzzJson::write(tree);
    }
    const QJsonDocument parsed = QJsonDocument::fromJson(text);
    if (!parsed.isObject())
        return false;
    document = parsed.object();
    return true;
}

QByteArray compact(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

bool wellFormed(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QByteArray documentOf(const Formkern::EXML::E34A::V2021::Betr_m656925732_CType &business)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Betr"));
    business.writeXML(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

} // namespace FuzzSupport
