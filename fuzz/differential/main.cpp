// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Writes, for each saved return given, everything the libraries make of it
// into OUTDIR/<number>-<file name>.out: the save, the complete structure, the XML
// document, the findings of the check with their messages, and the
// library's warnings. scripts/qt-differential.sh runs it built with Qt 5
// and with Qt 6 and compares the files byte for byte.
//
// With --known, what Qt 5 and Qt 6 are known to read differently
// (docs/reliability.md) is taken out of each input first: of a key given
// twice in an object only the last is kept (Qt 5 keeps another in objects
// of more than 16 members). The libraries read numbers, dates and
// identification numbers with their own parsers, the same under both Qts.
//
//   formkern_differential [--known] OUTDIR FILE...
#include "../fuzzsupport.h"
#include "../jsontree.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/groups.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMetaEnum>

#include <cstdio>
#include <cstring>

using namespace Formkern::EXML::E34A::V2021;

namespace {

QStringList warnings;

void collect(QtMsgType, const QMessageLogContext &, const QString &message) { warnings.append(message); }

QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Every member, joined without QString::arg(), which would read the
// values as its own placeholders.
QByteArray finding(const Finding &f)
{
    const QMetaEnum codes = QMetaEnum::fromType<Finding::Code>();
    const QString text = QLatin1String(codes.valueToKey(int(f.code))) + QLatin1Char(' ') + f.pathText()
        + QStringLiteral(" text=") + f.text + QStringLiteral(" key=") + f.key + QStringLiteral(" jsonType=")
        + QString::number(int(f.jsonType)) + QStringLiteral(" limit=") + QString::number(f.limit)
        + QStringLiteral(" count=") + QString::number(f.count) + QStringLiteral(" position=")
        + QString::number(f.position) + QStringLiteral(" character=") + QString::number(f.character)
        + QStringLiteral(" taken=") + QString::number(f.isTakenOver() ? 1 : 0) + QStringLiteral(": ") + f.message();
    return text.toUtf8();
}

QByteArray describe(const QByteArray &bytes, bool known)
{
    warnings.clear();
    QByteArray out;
    QByteArray text = bytes;
    bool duplicates = false;
    if (known && FuzzJson::scan(bytes.constData(), size_t(bytes.size()), duplicates) && duplicates) {
        FuzzJson::Value tree;
        FuzzJson::parse(bytes.constData(), size_t(bytes.size()), tree);
        FuzzJson::keepLastOfDuplicates(tree);
        text = FuzzJson::write(tree);
    }
    QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return "-- not a JSON object\n";

    E34a_CType form;
    const QVector<Finding> findings = readJSONChecked(form, document.object());
    QJsonObject saved;
    form.writeJSON(saved, false);
    out += "-- saved\n" + json(saved) + '\n';
    out += "-- xml\n" + FuzzSupport::documentOf(form) + '\n';
    out += "-- xml, indented\n" + FuzzSupport::documentOf(form, true) + '\n';
    out += "-- findings\n";
    for (const Finding &f : findings)
        out += finding(f) + '\n';
    out += "-- checkSaved\n";
    for (const Finding &f : checkSaved(document.object()))
        out += finding(f) + '\n';

    E34a_CType copy = form;
    QJsonObject complete;
    copy.writeJSON(complete, true);
    out += "-- complete\n" + json(complete) + '\n';
    E34a_CType restored;
    restored.readJSON(saved);
    out += "-- restored, xml\n" + FuzzSupport::documentOf(restored) + '\n';
    out += "-- warnings\n";
    for (const QString &w : warnings)
        out += w.toUtf8() + '\n';
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const bool known = argc > 1 && std::strcmp(argv[1], "--known") == 0;
    const int first = known ? 2 : 1;
    if (argc < first + 1) {
        std::fprintf(stderr, "usage: formkern_differential [--known] OUTDIR FILE...\n");
        return 2;
    }
    qInstallMessageHandler(collect);
    const QDir outDir(QString::fromLocal8Bit(argv[first]));
    for (int i = first + 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QFile in(path);
        // Numbered, since inputs of different folders may share a name.
        const QString name
            = QStringLiteral("%1-%2.out").arg(i - first, 5, 10, QLatin1Char('0')).arg(QFileInfo(path).fileName());
        QFile out(outDir.filePath(name));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "formkern_differential: cannot read %s or write its output\n", argv[i]);
            return 1;
        }
        out.write(describe(in.readAll(), known));
    }
    return 0;
}
