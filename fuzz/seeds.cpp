// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Seeds for the fuzz targets and their dictionary: returns of the
// benchmarks' generator (every leaf set), their complete structures, returns
// with lists at their limits, and every key and name of the form's tables.
//
//   fuzz_seeds DIRECTORY DICTIONARY
#include "generator.h"
#include "schema.h"

#include <e34a/v2021/groups.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray json(const E34a_CType &form, bool withEmpty)
{
    E34a_CType copy = form;
    QJsonObject obj;
    copy.writeJSON(obj, withEmpty);
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

// Every list at its limit, small enough for the fuzzer's length limit: a
// generated return whose first annex holds 999 businesses (all but the
// first of them empty objects, which read as default businesses), a second
// annex, and a transfer to 20 successors.
QByteArray atTheLimits()
{
    E34a_CType form = Bench::generateReturn(2, false).form;
    Uebertragung_1341750065_CType &transfer = form.Anl_34a[0].Betr[0].Nachverst.Uebertragung;
    transfer.Uebern_Pers.clear();
    for (unsigned int p = 0; p < Uebertragung_1341750065_CType::Uebern_Pers_maxIndex; ++p) {
        Uebern_Pers_m792047270_CType person;
        person.IdNr.setValue(quint64(12345678900ULL + p));
        transfer.Uebern_Pers.append(person);
    }
    QJsonObject document;
    form.writeJSON(document, false);
    QJsonObject saved = document.value(QStringLiteral("E34a")).toObject();
    QJsonArray annexes = saved.value(QStringLiteral("Anl_34a_Array")).toArray();
    QJsonObject first = annexes.at(0).toObject();
    QJsonArray businesses = first.value(QStringLiteral("Betr_Array")).toArray();
    while (businesses.size() < int(Anl_34a_2106330_CType::Betr_maxIndex))
        businesses.append(QJsonObject());
    first.insert(QStringLiteral("Betr_Array"), businesses);
    annexes.replace(0, first);
    saved.insert(QStringLiteral("Anl_34a_Array"), annexes);
    document.insert(QStringLiteral("E34a"), saved);
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds DIRECTORY DICTIONARY\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int businesses : {0, 1, 2, 3, 10}) {
        const E34a_CType form = Bench::generateReturn(businesses, false).form;
        ok = writeFile(dir.filePath(QStringLiteral("generated-%1.json").arg(businesses)), json(form, false)) && ok;
        if (businesses <= 1) {
            const QString name = QStringLiteral("generated-%1-complete.json").arg(businesses);
            ok = writeFile(dir.filePath(name), json(form, true)) && ok;
        }
    }
    ok = writeFile(dir.filePath(QStringLiteral("limits.json")), atTheLimits()) && ok;

    QByteArray dictionary = "# Keys and names of a saved E34A return, from the library's tables.\n";
    for (const QString &word : FuzzSchema::vocabulary())
        dictionary += "\"\\\"" + word.toLatin1() + "\\\"\"\n";
    dictionary += "\"" + QByteArray::number(FuzzSchema::version()) + "\"\n\"_Array\"\n\"{\\\"value\\\":\"\n";
    ok = writeFile(QString::fromLocal8Bit(argv[2]), dictionary) && ok;
    return ok ? 0 : 1;
}
