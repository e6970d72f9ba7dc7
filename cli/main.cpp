// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a: converts, saves and checks E34A 2021 returns from the command line.
#include "batch.h"
#include "commands.h"
#include "diff.h"
#include "input.h"
#include "output.h"
#include "schema.h"
#include "serve/serve.h"
#include <e34a/v2021/document.h>

#include <e34a/v2021/groups.h>
#include <formkern_version.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <cstdio>

using namespace Formkern::EXML::E34A::V2021;

namespace {

const char usageHelp[] = R"(Usage: e34a COMMAND [OPTIONS] [FILE|-]

Converts, saves and checks returns of the ELSTER form E34A (Anlage 34a),
schema version 2021. FILE is a saved return (JSON) or an ELSTER document
(XML), told apart by their content; "-" or no FILE reads standard input.

Commands:
  xml       write the ELSTER XML document of the return
  json      write the return back as JSON (only what is filled in)
  template  write the complete JSON structure of an empty return
  check     check every field against the limits of its ELSTER type and
            ELSTER's character set; one line per finding
  diff      what changed from one return to another, one change a line
  schema    write the JSON Schema of a saved return, the XML Schema of the
            document, or the JSON Schema of the reports (--format json)
  serve     answer HTTP requests with these commands ('e34a serve --help')

Options:
  -o, --output FILE   write to FILE ("-": standard output) instead of standard
                      output, and only when the whole command succeeded (xml,
                      json, template)
  --output-dir DIR    many files at once (xml, json, check): see 'e34a xml --help'
  --indent            indent the XML document (xml)
  --unchecked         write the document also when a field breaks a limit of
                      its ELSTER type (xml)
  --complete          write every field, also the empty ones (json)
  --format FORMAT     text (the default) or json: findings, refusals and
                      differences as a JSON report (xml, json, check, diff)
  -h, --help          show this help; 'e34a COMMAND --help' shows a command's
  --version           show the version

Exit status: 0 success, 1 check found problems, 2 error (nothing written).
xml exits with 1 and writes nothing when a field breaks a limit, unless
--unchecked is given; diff exits with 1 when the returns differ.
)";

// What --format json does, for the help of the commands that take it.
const char formatHelp[] = R"(  --format FORMAT     text (the default), or json: %1
)";

// What the commands that read returns share: many files, and the bound.
const char batchHelp[] = R"(
Many files:
  --output-dir DIR    convert or check every FILE into DIR/<name>.%1, each
                      written whole or not at all; FILE may be a folder (its
                      *.json and *.xml files) or "-" (the paths on standard input, one a
                      line). A file that fails does not stop the others. On a
                      terminal a progress line shows on standard error; a
                      summary follows. The exit status is the worst file's.
  -j, --jobs N        files at once (default: the number of cores)
  --max-size BYTES    refuse a file larger than BYTES before reading it
                      (default %2, the largest return the schema allows with
                      room for the longest texts; K, M, G multiply by 1024)
)";

const char xmlHelp[] = R"(Usage: e34a xml [OPTIONS] [FILE|-]
       e34a xml [OPTIONS] --output-dir DIR FILE|DIR|-...

Reads a saved return (JSON) or an ELSTER document (XML, normalised) from
FILE or standard input and writes its ELSTER XML document, the one that is
filed with the tax office. A return
that the library cannot take over completely is refused (exit 2); one with
a field that breaks a limit of its ELSTER type too (exit 1), unless
--unchecked is given. Nothing is written then.

Options:
  -o, --output FILE   write to FILE instead of standard output ("-": standard
                      output); a regular file is replaced only when the whole
                      document was written, a device, pipe or socket is
                      written into as it is
  --indent            indent the document
  --unchecked         write the document also when a field breaks a limit
%2%1
Example:
  e34a xml --indent -o return.xml return.json
  e34a xml --output-dir filed/ returns/
)";

const char jsonHelp[] = R"(Usage: e34a json [OPTIONS] [FILE|-]
       e34a json [OPTIONS] --output-dir DIR FILE|DIR|-...

Reads a saved return (JSON) or an ELSTER document (XML) from FILE or
standard input and writes it as JSON as the library saves it: only what is filled in, or with --complete
every field. In a complete structure a whole-number field that is not filled
in has the value "", which e34a reads back as not filled in ("0" is a
printed zero). A return that the library cannot take over completely is
refused (exit 2).

Options:
  -o, --output FILE   write to FILE instead of standard output ("-": standard
                      output), as xml does
  --complete          write every field, also the empty ones
%2%1
Example:
  e34a json --complete -o complete.json return.json
)";

const char templateHelp[] = R"(Usage: e34a template [OPTIONS]

Reads nothing and writes the complete JSON structure of an empty return:
every field with an empty value, every list with one entry, to be filled in
and read back by the other commands.

Options:
  -o, --output FILE   write to FILE instead of standard output ("-": standard
                      output), as xml does

Example:
  e34a template -o new-return.json
)";

const char checkHelp[] = R"(Usage: e34a check [OPTIONS] [FILE|-]
       e34a check [OPTIONS] --output-dir DIR FILE|DIR|-...

Reads a saved return (JSON) or an ELSTER document (XML) from FILE or
standard input and writes one line per finding to standard output, in the
order of the form: a field that breaks a limit of its ELSTER type or
ELSTER's character set, and every part of the file that the library would
not take over (for a document, what its reader refuses, with line and
column, comes first). Exit status 0 without findings,
1 with findings, 2 when the file is no return.

Options:
%2%1
Example:
  e34a check return.json
  e34a check --output-dir findings/ returns/
)";

void printError(const QString &message) { std::fprintf(stderr, "e34a: %s\n", message.toUtf8().constData()); }

int usageError(const QString &message)
{
    printError(message);
    std::fprintf(stderr, "Try 'e34a --help'.\n");
    return Failure;
}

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

// QCommandLineParser's messages in e34a's words.
QString parseError(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("unknown option '%1%2'")
            .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.first());
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return reason(text);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("e34a"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FORMKERN_VERSION_STR));

    // The service has options of its own.
    if (QCoreApplication::arguments().value(1) == QLatin1String("serve"))
        return runServe(QCoreApplication::arguments().mid(2));

    // The findings in the language of the locale (the library holds German);
    // serve answers in each request's language, through a translator of its own.
    QTranslator translator;
    if (translator.load(
            QLocale(), QStringLiteral("formkern"), QStringLiteral("_"), QStringLiteral(":/formkern/translations")))
        QCoreApplication::installTranslator(&translator);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("FILE"));
    const QCommandLineOption outputDir(QStringLiteral("output-dir"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption jobs({QStringLiteral("j"), QStringLiteral("jobs")}, QString(), QStringLiteral("N"));
    const QCommandLineOption maxSize(QStringLiteral("max-size"), QString(), QStringLiteral("BYTES"));
    const QCommandLineOption indent(QStringLiteral("indent"), QString());
    const QCommandLineOption complete(QStringLiteral("complete"), QString());
    const QCommandLineOption unchecked(QStringLiteral("unchecked"), QString());
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption byNumber(QStringLiteral("by-number"), QString());
    const QCommandLineOption savedSchema(QStringLiteral("json"), QString());
    const QCommandLineOption documentSchema(QStringLiteral("xsd"), QString());
    const QCommandLineOption reportSchema(QStringLiteral("report"), QString());
    const QList<const QCommandLineOption *> commandOptions = {&output, &outputDir, &jobs, &maxSize, &indent, &complete,
        &unchecked, &format, &byNumber, &savedSchema, &documentSchema, &reportSchema};
    parser.addOptions({help, version, output, outputDir, jobs, maxSize, indent, complete, unchecked, format, byNumber,
        savedSchema, documentSchema, reportSchema});

    if (!parser.parse(argumentsAsGiven(argc, argv)))
        return usageError(parseError(parser));

    // Which options each command takes, and whether it reads returns.
    struct CommandLine
    {
        const char *name;
        Command command;
        QList<const QCommandLineOption *> options;
        bool readsReturn;
        const char *help;
        const char *format; // what --format json does
    };
    const QList<CommandLine> commands = {
        {"xml", Command::Xml, {&output, &outputDir, &jobs, &maxSize, &indent, &unchecked, &format}, true, xmlHelp,
            "a refused return's report on standard error"},
        {"json", Command::Json, {&output, &outputDir, &jobs, &maxSize, &complete, &format}, true, jsonHelp,
            "a refused return's report on standard error"},
        {"template", Command::Template, {&output}, false, templateHelp, nullptr},
        {"check", Command::Check, {&outputDir, &jobs, &maxSize, &format}, true, checkHelp,
            "the findings as one JSON report (with --output-dir, DIR/<name>.findings.json)"},
        {"diff", Command::Diff, {&output, &maxSize, &format, &byNumber}, true, diffHelp, nullptr},
        {"schema", Command::Schema, {&output, &savedSchema, &documentSchema, &reportSchema}, false, schemaHelp,
            nullptr},
    };
    const QStringList arguments = parser.positionalArguments();
    const CommandLine *chosen = nullptr;
    for (const CommandLine &c : commands) {
        if (!arguments.isEmpty() && arguments.first() == QLatin1String(c.name))
            chosen = &c;
    }

    if (parser.isSet(help)) {
        if (!chosen)
            return print(usageHelp);
        if (!chosen->readsReturn)
            return print(chosen->help);
        if (chosen->command == Command::Diff)
            return print(QString::fromUtf8(chosen->help).arg(largestDocumentBytes()).toUtf8());
        const QString batch = QString::fromLatin1(batchHelp)
                                  .arg(chosen->command == Command::Check ? QStringLiteral("txt (its findings)")
                                                                         : QString::fromLatin1(chosen->name))
                                  .arg(largestDocumentBytes());
        return print(QString::fromLatin1(chosen->help)
                         .arg(batch, QString::fromLatin1(formatHelp).arg(QString::fromLatin1(chosen->format)))
                         .toUtf8());
    }
    if (parser.isSet(version))
        // The host as it was built, then the libraries and Qt it runs with.
        return print(QByteArray("e34a " FORMKERN_VERSION_STR " (form E34A, schema version ")
            + QByteArray::number(E34a_CType::Version) + ")\nformkern " + Formkern::versionString() + " (Qt "
            + qVersion() + ")\n");

    if (arguments.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = arguments.first();
    if (!chosen)
        return usageError(QStringLiteral("unknown command '%1'").arg(command));
    for (const QCommandLineOption *option : commandOptions) {
        if (parser.isSet(*option) && !chosen->options.contains(option))
            return usageError(QStringLiteral("the command %1 has no option --%2").arg(command, option->names().last()));
    }

    Options options;
    options.command = chosen->command;
    options.indent = parser.isSet(indent);
    options.complete = parser.isSet(complete);
    options.unchecked = parser.isSet(unchecked);
    options.byBusinessNumber = parser.isSet(byNumber);
    if (parser.isSet(format)) {
        if (parser.value(format) != QLatin1String("text") && parser.value(format) != QLatin1String("json"))
            return usageError(QStringLiteral("--format is text or json, not '%1'").arg(parser.value(format)));
        options.format = parser.value(format) == QLatin1String("json") ? Format::Json : Format::Text;
    }
    if (chosen->command == Command::Schema) {
        const int kinds = (parser.isSet(savedSchema) ? 1 : 0) + (parser.isSet(documentSchema) ? 1 : 0)
            + (parser.isSet(reportSchema) ? 1 : 0);
        if (kinds != 1)
            return usageError(QStringLiteral("schema needs one of --json, --xsd and --report"));
        options.schema = parser.isSet(documentSchema) ? SchemaKind::Document
            : parser.isSet(reportSchema)              ? SchemaKind::Report
                                                      : SchemaKind::SavedReturn;
    }
    options.maxBytes = largestDocumentBytes();
    if (parser.isSet(maxSize)) {
        options.maxBytes = parseBytes(parser.value(maxSize));
        if (options.maxBytes < 0)
            return usageError(
                QStringLiteral("--max-size needs a number of bytes, not '%1'").arg(parser.value(maxSize)));
    }
    if (parser.isSet(output) && parser.value(output).isEmpty())
        return usageError(QStringLiteral("--output needs a file name ('-' is standard output)"));
    if (parser.isSet(output) && parser.isSet(outputDir))
        return usageError(QStringLiteral("--output and --output-dir exclude each other"));

    const QStringList files = arguments.mid(1);
    if (parser.isSet(outputDir)) {
        if (parser.value(outputDir).isEmpty())
            return usageError(QStringLiteral("--output-dir needs a folder"));
        if (files.isEmpty())
            return usageError(QStringLiteral("--output-dir needs files, folders or '-'"));
        int threads = QThread::idealThreadCount();
        if (parser.isSet(jobs)) {
            bool ok = false;
            threads = parser.value(jobs).toInt(&ok);
            if (!ok || threads < 1 || threads > 1024)
                return usageError(
                    QStringLiteral("--jobs needs a number from 1 to 1024, not '%1'").arg(parser.value(jobs)));
        }
        return runBatch(options, files, parser.value(outputDir), threads);
    }
    if (parser.isSet(jobs))
        return usageError(QStringLiteral("--jobs works only with --output-dir"));
    if (chosen->command == Command::Diff) {
        if (files.size() != 2)
            return usageError(QStringLiteral("diff needs two returns, not %1").arg(files.size()));
        if (files.at(0) == QLatin1String("-") && files.at(1) == QLatin1String("-"))
            return usageError(QStringLiteral("diff reads standard input once, not for both returns"));
        options.after = files.at(1);
    }
    if (chosen->command != Command::Diff && files.size() > (chosen->readsReturn ? 1 : 0))
        return usageError(chosen->readsReturn
                ? QStringLiteral("too many arguments for %1 (many files need --output-dir)").arg(command)
                : QStringLiteral("too many arguments for %1").arg(command));

    const QString target = parser.isSet(output) ? parser.value(output) : QStringLiteral("-");
    options.alone = true;
    const Outcome outcome = runCommand(options, files.value(0, QStringLiteral("-")), target);
    std::fwrite(outcome.standardError().constData(), 1, size_t(outcome.standardError().size()), stderr);
    return outcome.status;
}
