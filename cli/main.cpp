// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a: converts, saves and checks E34A 2021 returns from the command line.
#include "batch.h"
#include "commandline.h"
#include "commands.h"
#include "input.h"
#include "output.h"
#include "launch.h"

#include <e34a/v2021/document.h>
#include <e34a/v2021/groups.h>
#include <formkern_version.h>

#include <QCoreApplication>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Formkern::EXML::E34A::V2021;

namespace {

// Help and version go to standard output, which may fail like any output.
int print(const QByteArray &text)
{
    QString error;
    if (!writeTo(
            QStringLiteral("-"),
            [&](QIODevice &device, QString &) {
                device.write(text);
                return true;
            },
            error)) {
        printError(error);
        return Failure;
    }
    return Ok;
}

// One file's run reads its input into Qt's JSON tree (or the reader's
// buffers), frees them, then writes: glibc keeps the small blocks freed in
// "fast bins" and merges them all at the next large allocation, a pass over
// the whole freed tree when it is no longer in the cache (a sixth of
// `e34a xml` of the largest return). Without fast bins each block is merged
// as it is freed.
void mergeFreedBlocksAtOnce()
{
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const CommandLine line = programCommandLine(argc, argv);
    if (!line.error.isEmpty())
        return usageError(line, line.error);
    if (line.isSet(Option::Help))
        return print(helpText(line.command).toUtf8());
    if (line.isSet(Option::Version))
        // The host as it was built, then the libraries and Qt it runs with.
        return print(QByteArray(E34A_NAME " " FORMKERN_VERSION_STR " (form E34A, schema version ")
            + QByteArray::number(E34a_CType::Version) + ")\nformkern " + Formkern::versionString() + " (Qt "
            + qVersion() + ")\n");

    if (line.commandWord.isEmpty())
        return usageError(line, QStringLiteral("no command given"));
    if (!line.command)
        return usageError(line, QStringLiteral("unknown command '%1'").arg(line.commandWord));
    const CommandInfo &command = *line.command;
    const QString notTaken = optionNotTaken(line);
    if (!notTaken.isEmpty())
        return usageError(line, notTaken);
    // The service runs as a program of its own, which answers in each
    // request's language.
    if (command.command == Command::Serve)
        return runServeProgram(argv);
    // The findings in the language of the locale (the library holds German).
    QTranslator translator;
    if (translator.load(
            QLocale(), QStringLiteral("formkern"), QStringLiteral("_"), QStringLiteral(":/formkern/translations")))
        QCoreApplication::installTranslator(&translator);

    Options options;
    options.command = command.command;
    options.indent = line.isSet(Option::Indent);
    options.complete = line.isSet(Option::Complete);
    options.unchecked = line.isSet(Option::Unchecked);
    options.byBusinessNumber = line.isSet(Option::ByNumber);
    if (const GivenOption *format = line.last(Option::Format)) {
        if (format->value != QLatin1String("text") && format->value != QLatin1String("json"))
            return usageError(
                line, QStringLiteral("option '%1' is text or json, not '%2'").arg(format->spelling, format->value));
        options.format = format->value == QLatin1String("json") ? Format::Json : Format::Text;
    }
    if (command.command == Command::Schema) {
        const bool json = line.isSet(Option::JsonSchema);
        const bool xsd = line.isSet(Option::XsdSchema);
        const bool report = line.isSet(Option::ReportSchema);
        if (int(json) + int(xsd) + int(report) != 1)
            return usageError(line, QStringLiteral("schema needs one of --json, --xsd and --report"));
        options.schema = xsd ? SchemaKind::Document : report ? SchemaKind::Report : SchemaKind::SavedReturn;
    }
    options.maxBytes = largestDocumentBytes();
    if (const GivenOption *maxSize = line.last(Option::MaxSize)) {
        options.maxBytes = parseBytes(maxSize->value);
        if (options.maxBytes < 0)
            return usageError(line,
                QStringLiteral("option '%1' needs a number of bytes, not '%2'").arg(maxSize->spelling, maxSize->value));
    }
    const GivenOption *output = line.last(Option::Output);
    const GivenOption *outputDir = line.last(Option::OutputDir);
    const GivenOption *jobs = line.last(Option::Jobs);
    if (output && output->value.isEmpty())
        return usageError(
            line, QStringLiteral("option '%1' needs a file name ('-' is standard output)").arg(output->spelling));
    if (output && outputDir)
        return usageError(line,
            QStringLiteral("options '%1' and '%2' exclude each other").arg(output->spelling, outputDir->spelling));

    if (outputDir) {
        if (outputDir->value.isEmpty())
            return usageError(line, QStringLiteral("option '%1' needs a folder").arg(outputDir->spelling));
        if (line.files.isEmpty())
            return usageError(line, QStringLiteral("option '%1' needs files, folders or '-'").arg(outputDir->spelling));
        int threads = QThread::idealThreadCount();
        if (jobs) {
            bool ok = false;
            threads = jobs->value.toInt(&ok);
            if (!ok || threads < 1 || threads > 1024)
                return usageError(line,
                    QStringLiteral("option '%1' needs a number from 1 to 1024, not '%2'")
                        .arg(jobs->spelling, jobs->value));
        }
        return runBatch(options, line.files, outputDir->value, threads);
    }
    if (jobs)
        return usageError(line, QStringLiteral("option '%1' works only with --output-dir").arg(jobs->spelling));
    if (command.command == Command::Diff) {
        if (line.files.size() != 2)
            return usageError(line, QStringLiteral("diff needs two returns, not %1").arg(line.files.size()));
        if (line.files.at(0) == QLatin1String("-") && line.files.at(1) == QLatin1String("-"))
            return usageError(line, QStringLiteral("diff reads standard input once, not for both returns"));
        options.after = line.files.at(1);
    } else if (line.files.size() > command.files)
        return usageError(line,
            QStringLiteral("too many arguments for %1: '%2'%3")
                .arg(line.commandWord, line.files.at(command.files),
                    takes(command, Option::OutputDir) ? QStringLiteral(" (many files need --output-dir)") : QString()));

    const QString target = output ? output->value : QStringLiteral("-");
    options.alone = true;
    mergeFreedBlocksAtOnce();
    const Outcome outcome = runCommand(options, line.files.value(0, QStringLiteral("-")), target);
    std::fwrite(outcome.standardError().constData(), 1, size_t(outcome.standardError().size()), stderr);
    return outcome.status;
}
