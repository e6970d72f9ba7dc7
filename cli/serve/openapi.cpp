// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a_openapi: writes e34a serve's OpenAPI description with the schemas e34a schema writes embedded, at build time.
#include "../report.h"

#include <e34a/v2021/schema.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

using namespace Formkern::EXML::E34A::V2021;

namespace {

// A schema as a part of the description at `at`: its references point
// into it where it stands (an OpenAPI tool resolves "#/..." against the
// whole description), and only a schema of its own names its dialect.
QJsonValue placed(const QJsonValue &value, const QString &at)
{
    if (value.isArray()) {
        QJsonArray items;
        for (const QJsonValue &item : value.toArray())
            items.append(placed(item, at));
        return items;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    object.remove(QStringLiteral("$schema"));
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString reference = it.value().toString();
        if (it.key() == QLatin1String("$ref") && reference.startsWith(QLatin1String("#/")))
            it.value() = at + reference.mid(1);
        else
            it.value() = placed(it.value(), at);
    }
    return object;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "e34a_openapi: %s\n", message.toUtf8().constData());
    return 1;
}

} // namespace

// e34a_openapi TEMPLATE OUTPUT: each schema component of the template that
// says "generated: e34a schema --json" (or --report) becomes that schema.
int main(int argc, char **argv)
{
    if (argc != 3)
        return fail(QStringLiteral("usage: e34a_openapi TEMPLATE OUTPUT"));
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(in.fileName(), in.errorString()));
    QByteArray text = in.readAll();
    struct Embedded
    {
        const char *component;
        const char *command;
        QJsonObject schema;
    };
    const Embedded embedded[] = {
        {"SavedReturn", "e34a schema --json", savedReturnJsonSchema()},
        {"Reports", "e34a schema --report", reportJsonSchema()},
    };
    for (const Embedded &e : embedded) {
        const QByteArray component = QByteArray("\"") + e.component + "\": ";
        const QByteArray marker = component + "\"generated: " + e.command + '"';
        if (text.count(marker) != 1)
            return fail(QStringLiteral("%1 does not hold %2 once").arg(in.fileName(), QString::fromUtf8(marker)));
        const QJsonValue schema = placed(e.schema, QStringLiteral("#/components/schemas/") + e.component);
        text.replace(marker, component + reportLine(schema.toObject()).trimmed());
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
    return 0;
}
