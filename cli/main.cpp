// e34a: converts, saves and checks E34A 2021 returns from the command line.
#include "checker.h"
#include "returnfile.h"

#include <e34a/v2021/groups.h>

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>

using Formkern::EXML::E34A::V2021::E34a_CType;

namespace {

enum Exit { Ok = 0, Findings = 1, Failure = 2 };

const char usageText[] = R"(Usage: e34a COMMAND [OPTIONS] [FILE|-]

Converts, saves and checks returns of the ELSTER form E34A (Anlage 34a),
schema version 2021. FILE is a saved return (JSON); "-" or no FILE reads
standard input.

Commands:
  xml       write the ELSTER XML document of the return
  json      write the return back as JSON (only what is filled in)
  template  write the complete JSON structure of an empty return
  check     check every field against the limits of its ELSTER type and
            ELSTER's character set; one line per finding

Options:
  --output FILE  write to FILE instead of standard output, and only when the
                 whole command succeeded (xml, json, template)
  --indent       indent the XML document (xml)
  --complete     write every field, also the empty ones (json)
  -h, --help     show this help
  --version      show the version

Exit status: 0 success, 1 check found problems, 2 error (nothing written).
)";

void printError(const QString &message) { std::fprintf(stderr, "e34a: %s\n", message.toLocal8Bit().constData()); }

int usageError(const QString &message)
{
    printError(message);
    std::fprintf(stderr, "Try 'e34a --help'.\n");
    return Failure;
}

// Writes the whole output at once, to standard output or through a
// QSaveFile, so that a failed command leaves no partial file behind.
int writeOutput(const QByteArray &bytes, const QString &output)
{
    if (output.isEmpty()) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            printError(QStringLiteral("cannot write to standard output"));
            return Failure;
        }
        return Ok;
    }
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        printError(QStringLiteral("cannot write %1: %2").arg(output, file.errorString()));
        return Failure;
    }
    return Ok;
}

QByteArray jsonText(const E34a_CType &form, bool withEmpty)
{
    QJsonObject document;
    form.writeJSON(document, withEmpty);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString displayName(const QString &source)
{
    return source == QLatin1String("-") ? QStringLiteral("standard input") : source;
}

// Reads the return into `form` and finds what of the file did not reach it.
// The library's warnings while reading (a list beyond its limit, a number or
// date that does not parse) name no field; the checker names each, so a
// warning is kept only when the checker found nothing of the kind.
bool readForm(const QString &source, E34a_CType &form, QList<Finding> &findings)
{
    ReturnFile file;
    QString error;
    if (!loadReturn(source, file, error)) {
        printError(error);
        return false;
    }
    WarningCollector collector;
    form.readJSON(file.document);
    const QStringList warnings = collector.warnings();
    findings = checkReturn(form, file.form);
    const bool explained
        = std::any_of(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.notTakenOver; });
    if (!explained) {
        for (const QString &warning : warnings)
            findings.prepend({QStringLiteral("E34a: not taken over: ") + warning, true});
    }
    return true;
}

// For the conversions: the return as the file holds it, or nothing. A
// return that lost part of the file on reading is refused, rather than
// written out changed.
bool readCompletely(const QString &source, E34a_CType &form)
{
    QList<Finding> findings;
    if (!readForm(source, form, findings))
        return false;
    QStringList lost;
    for (const Finding &finding : findings) {
        if (finding.notTakenOver)
            lost << finding.line;
    }
    if (lost.isEmpty())
        return true;
    printError(QStringLiteral("%1: the return cannot be taken over completely:").arg(displayName(source)));
    for (const QString &line : lost)
        std::fprintf(stderr, "  %s\n", line.toLocal8Bit().constData());
    return false;
}

int commandXml(const QString &source, bool indent, const QString &output)
{
    E34a_CType form;
    if (!readCompletely(source, form))
        return Failure;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(indent);
    writer.writeStartDocument();
    form.writeXML(writer);
    writer.writeEndDocument();
    if (writer.hasError()) {
        printError(QStringLiteral("the XML document could not be written"));
        return Failure;
    }
    return writeOutput(bytes, output);
}

int commandJson(const QString &source, bool complete, const QString &output)
{
    E34a_CType form;
    if (!readCompletely(source, form))
        return Failure;
    return writeOutput(jsonText(form, complete), output);
}

int commandCheck(const QString &source)
{
    E34a_CType form;
    QList<Finding> findings;
    if (!readForm(source, form, findings))
        return Failure;
    QByteArray bytes;
    for (const Finding &finding : findings)
        bytes += finding.line.toUtf8() + '\n';
    const int written = writeOutput(bytes, QString());
    if (written != Ok)
        return written;
    return findings.isEmpty() ? Ok : Findings;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("e34a"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FORMKERN_VERSION));

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption indent(QStringLiteral("indent"), QString());
    const QCommandLineOption complete(QStringLiteral("complete"), QString());
    parser.addOptions({help, version, output, indent, complete});

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(usageText, stdout);
        return Ok;
    }
    if (parser.isSet(version)) {
        std::printf("e34a %s (form E34A, schema version %u)\n", FORMKERN_VERSION, E34a_CType::Version);
        return Ok;
    }

    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = arguments.first();
    const QStringList files = arguments.mid(1);

    // Which options each command takes, and whether it reads a return.
    struct Command
    {
        const char *name;
        QList<const QCommandLineOption *> options;
        bool readsReturn;
    };
    const QList<Command> commands = {
        {"xml", {&output, &indent}, true},
        {"json", {&output, &complete}, true},
        {"template", {&output}, false},
        {"check", {}, true},
    };
    const Command *chosen = nullptr;
    for (const Command &c : commands) {
        if (command == QLatin1String(c.name))
            chosen = &c;
    }
    if (!chosen)
        return usageError(QStringLiteral("unknown command '%1'").arg(command));
    for (const QCommandLineOption *option : {&output, &indent, &complete}) {
        if (parser.isSet(*option) && !chosen->options.contains(option))
            return usageError(
                QStringLiteral("the command %1 has no option --%2").arg(command, option->names().first()));
    }
    if (files.size() > (chosen->readsReturn ? 1 : 0))
        return usageError(QStringLiteral("too many arguments for %1").arg(command));
    const QString source = files.value(0, QStringLiteral("-"));
    const QString target = parser.value(output);

    if (command == QLatin1String("xml"))
        return commandXml(source, parser.isSet(indent), target);
    if (command == QLatin1String("json"))
        return commandJson(source, parser.isSet(complete), target);
    if (command == QLatin1String("template"))
        return writeOutput(jsonText(E34a_CType(), true), target);
    return commandCheck(source);
}
