// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The floors of `e34a json` and `e34a check` as whole processes: the
// converter's parsing and writing on Qt, and between them the library's own
// work and nothing of the host's.
//
//   formkern_library_floor json INPUT OUTPUT   fromJson, readJSON, writeJSON(false), toJson
//   formkern_library_floor check INPUT OUTPUT  fromJson, readJSONChecked, one line per finding
//
// formkern_bench checks that the output is the same bytes as e34a's before
// it times the two.

#include <e34a/v2021/check.h>
#include <e34a/v2021/groups.h>

#include <QFile>
#include <QJsonDocument>

#include <cstdio>
#include <cstring>

using namespace Formkern::EXML::E34A::V2021;

int main(int argc, char **argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "json") != 0 && std::strcmp(argv[1], "check") != 0)) {
        std::fprintf(stderr, "usage: formkern_library_floor json|check INPUT OUTPUT\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly))
        return 2;
    const QJsonObject document = QJsonDocument::fromJson(input.readAll()).object();
    E34a_CType form;
    QByteArray bytes;
    if (std::strcmp(argv[1], "json") == 0) {
        form.readJSON(document);
        QJsonObject saved;
        form.writeJSON(saved, false);
        bytes = QJsonDocument(saved).toJson(QJsonDocument::Indented);
    } else {
        for (const Finding &finding : readJSONChecked(form, document))
            bytes += (finding.pathText() + QStringLiteral(": ") + finding.message()).toUtf8() + '\n';
    }
    QFile output(QString::fromLocal8Bit(argv[3]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(bytes) != bytes.size()
        || !output.flush())
        return 2;
    return 0;
}
