// e34a: converts, saves and checks E34A 2021 returns from the command line.
#include "returnfile.h"

#include <e34a/v2021/check.h>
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

using namespace Formkern::EXML::E34A::V2021;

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
  --unchecked    write the document also when a field breaks a limit of its
                 ELSTER type (xml)
  --complete     write every field, also the empty ones (json)
  -h, --help     show this help
  --version      show the version

Exit status: 0 success, 1 check found problems, 2 error (nothing written).
xml exits with 1 and writes nothing when a field breaks a limit, unless
--unchecked is given.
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

// One line of what check prints: "path: what".
struct Line
{
    QString text;
    bool takenOver; // the value reached the form (and breaks a limit)
};

// Reads the return into `form` and finds what of the file did not reach it
// and what breaks a limit, in tree order. The library's warnings while
// reading (a list beyond its limit, a number or date that does not parse)
// name no field; the check names each, so a warning is kept only when the
// check found nothing of the kind.
bool readForm(const QString &source, E34a_CType &form, QVector<Line> &lines)
{
    QJsonObject document;
    QString error;
    if (!loadDocument(source, document, error)) {
        printError(error);
        return false;
    }
    WarningCollector collector;
    const QVector<Finding> findings = readJSONChecked(form, document);
    if (!findings.isEmpty() && findings.first().path.isEmpty()) {
        // Not a return of this form: nothing was read.
        printError(displayName(source) + QLatin1Char(' ') + findings.first().message());
        return false;
    }
    lines.clear();
    for (const Finding &finding : findings)
        lines.append({finding.pathText() + QStringLiteral(": ") + finding.message(), finding.isTakenOver()});
    if (std::all_of(lines.cbegin(), lines.cend(), [](const Line &l) { return l.takenOver; })) {
        const QStringList warnings = collector.warnings();
        for (auto it = warnings.crbegin(); it != warnings.crend(); ++it)
            lines.prepend({QStringLiteral("E34a: not taken over: ") + *it, false});
    }
    return true;
}

// The lines of one kind under a headline, on standard error.
void printLines(const QString &headline, const QVector<Line> &lines, bool takenOver)
{
    printError(headline);
    for (const Line &line : lines) {
        if (line.takenOver == takenOver)
            std::fprintf(stderr, "  %s\n", line.text.toLocal8Bit().constData());
    }
}

// For the conversions: the return as the file holds it, or nothing. A
// return that lost part of the file on reading is refused, rather than
// written out changed.
bool readCompletely(const QString &source, E34a_CType &form, QVector<Line> &lines)
{
    if (!readForm(source, form, lines))
        return false;
    if (std::all_of(lines.cbegin(), lines.cend(), [](const Line &l) { return l.takenOver; }))
        return true;
    printLines(QStringLiteral("%1: the return cannot be taken over completely:").arg(displayName(source)), lines, false);
    return false;
}

int commandXml(const QString &source, bool indent, bool unchecked, const QString &output)
{
    E34a_CType form;
    QVector<Line> lines;
    if (!readCompletely(source, form, lines))
        return Failure;
    // The document is meant for the tax office, which rejects a field that
    // breaks a limit of its type.
    if (!lines.isEmpty() && !unchecked) {
        printLines(QStringLiteral("%1: the return breaks limits of its ELSTER types; nothing is written "
                                  "(--unchecked writes it anyway):")
                       .arg(displayName(source)),
            lines, true);
        return Findings;
    }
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
    QVector<Line> lines;
    if (!readCompletely(source, form, lines))
        return Failure;
    return writeOutput(jsonText(form, complete), output);
}

int commandCheck(const QString &source)
{
    E34a_CType form;
    QVector<Line> lines;
    if (!readForm(source, form, lines))
        return Failure;
    QByteArray bytes;
    for (const Line &line : lines)
        bytes += line.text.toUtf8() + '\n';
    const int written = writeOutput(bytes, QString());
    if (written != Ok)
        return written;
    return lines.isEmpty() ? Ok : Findings;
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
    const QCommandLineOption unchecked(QStringLiteral("unchecked"), QString());
    parser.addOptions({help, version, output, indent, complete, unchecked});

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
        {"xml", {&output, &indent, &unchecked}, true},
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
    for (const QCommandLineOption *option : {&output, &indent, &complete, &unchecked}) {
        if (parser.isSet(*option) && !chosen->options.contains(option))
            return usageError(
                QStringLiteral("the command %1 has no option --%2").arg(command, option->names().first()));
    }
    if (files.size() > (chosen->readsReturn ? 1 : 0))
        return usageError(QStringLiteral("too many arguments for %1").arg(command));
    const QString source = files.value(0, QStringLiteral("-"));
    const QString target = parser.value(output);

    if (command == QLatin1String("xml"))
        return commandXml(source, parser.isSet(indent), parser.isSet(unchecked), target);
    if (command == QLatin1String("json"))
        return commandJson(source, parser.isSet(complete), target);
    if (command == QLatin1String("template"))
        return writeOutput(jsonText(E34a_CType(), true), target);
    return commandCheck(source);
}
