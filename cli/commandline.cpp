// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's commands and options in one table, and what is built from it: the parser, --help and the manual page.
#include "commandline.h"

#include "batch.h"
#include "commands.h"
#include "output.h"

#include <e34a/v2021/document.h>
#include <formkern_version.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Help is filled to this many columns.
const int width = 79;
// Where the help of an option starts: "  -o, --output FILE   write ...".
const int optionColumn = 22;

// Goes into the manual page's NAME section, where it is escaped but not passed through expanded(),
// so a placeholder such as {name} would be printed literally here.
const char summary[] = "convert, save and check returns of the ELSTER form E34A (2021)";

// Shared by the program's --help, which wraps it with filled(), and the manual page's DESCRIPTION.
// It has to stay one paragraph without '\n': filled() splits at spaces only, so a line break would
// count as part of a word and throw off the column.
const char description[] = "Converts, saves and checks returns of the ELSTER form E34A (Anlage 34a), schema version "
                           "2021. FILE is a saved return (JSON) or an ELSTER document (XML), told apart by their "
                           "content; \"-\" or no FILE reads standard input.";

// The manual page's NOTES, one paragraph each (not in --help).
const char *const notes[] = {
    "File names are taken as the bytes they are, UTF-8 or not; a message shows a byte that is not UTF-8 as \\xHH.",
    "With --output-dir the outputs are written into unnamed files of DIR, synced to disk once per group of files, "
    "then renamed into place; the folder is synced at the end. After a crash or a power cut every output is its old "
    "file or the new one, whole. A run killed while renaming may leave temporary files .e34a-XXXXXXXX.tmp in DIR; "
    "the next run into DIR removes them.",
    "Reports (--format json): a file's report is one JSON object: \"report\": \"findings\", \"command\", \"file\" "
    "(as named), \"format\" (\"savedReturn\", \"elsterDocument\", or null when it was not read), \"status\" (the "
    "exit status it gives), \"error\" (why it failed or was refused, or null), \"findings\" (every member of each "
    "finding: \"code\", \"path\" as steps and \"pathText\", \"message\" in the language of the locale, "
    "\"takenOver\", \"text\", \"key\", \"jsonType\", \"limit\", \"count\", \"position\", \"character\", "
    "\"line\", \"column\") and \"warnings\" (the library's warnings that no finding names). diff's report: "
    "\"report\": \"differences\", \"before\", \"after\", \"matching\" (\"ByPosition\" or "
    "\"BusinessesByNumber\"), \"status\" and \"differences\" (each with \"kind\", \"path\", \"pathText\", "
    "\"before\" and \"after\"). '{name} schema --report' writes their JSON Schema.",
};

// Printed at the end of the program's --help and under EXIT STATUS in the manual page. A command's
// own help does not repeat it, so a command whose status differs says so in its description.
const char exitStatus[] = "0 success, 1 check found problems (or xml refused a return with a field that breaks a "
                          "limit, unless --unchecked is given; or diff found the returns differ), 2 error (nothing "
                          "written). With --output-dir, the status of the worst file.";

} // namespace

// The parser, the help and the manual page all read this table, so a new option is described once,
// here. A row holds the option, its letter ('\0' for none), its long name, the name of its value
// (nullptr for a flag), whether it belongs to runs over many files, whether every command takes
// it, and the help text. The order of the rows is the order in the program's --help and the manual
// page.
const std::vector<OptionInfo> &optionTable()
{
    // Built once, at the first call, and never changed afterwards. Callers therefore may keep
    // references and pointers to rows, as optionInfo() and the parser do.
    static const std::vector<OptionInfo> options = {
        {Option::Output, 'o', "output", "FILE", false, false,
            "write to FILE instead of standard output (\"-\": standard output); a regular file, or a path that does "
            "not exist yet, is replaced only when the whole output was written and synced to disk, else the old file "
            "stays as it was; a symbolic link is followed and the file it names replaced (a link to nothing is "
            "refused); a device, pipe or socket is written into as a shell's \">\" would"},
        {Option::Indent, '\0', "indent", nullptr, false, false, "indent the XML document"},
        {Option::Unchecked, '\0', "unchecked", nullptr, false, false,
            "write the document also when a field breaks a limit of its ELSTER type"},
        {Option::Complete, '\0', "complete", nullptr, false, false, "write every field, also the empty ones"},
        {Option::Format, '\0', "format", "FORMAT", false, false,
            "text (the default) or json: check writes one JSON report of the file instead of its lines (with "
            "--output-dir DIR/<name>.findings.json), diff one report of the differences; xml, json and diff write "
            "the report of a file they refuse to standard error, as one line (the manual page names the members)"},
        {Option::ByNumber, '\0', "by-number", nullptr, false, false,
            "pair the businesses of an annex by their business number (Betrieb) rather than by their place: a "
            "deleted business is one entry removed"},
        {Option::JsonSchema, '\0', "json", nullptr, false, false,
            "the JSON Schema (draft 2020-12) of a saved return: valid exactly when check finds nothing in it, but "
            "for a key given twice"},
        {Option::XsdSchema, '\0', "xsd", nullptr, false, false,
            "the XML Schema of the ELSTER document that xml writes"},
        {Option::ReportSchema, '\0', "report", nullptr, false, false,
            "the JSON Schema of the reports of --format json"},
        {Option::MaxSize, '\0', "max-size", "BYTES", false, false,
            "refuse a file (for serve: a request's body, with 413) larger than BYTES before reading it; K, M, G "
            "multiply by 1024. The default, {maxsize}, is the largest return the schema allows, with room for the "
            "longest text in every field"},
        {Option::OutputDir, '\0', "output-dir", "DIR", true, false,
            "convert or check every FILE into {output}, each written whole or not at all; FILE may be a folder "
            "(its *.json and *.xml files, not hidden ones) or \"-\" (the paths on standard input, one a line). A "
            "file that fails leaves no output and does not stop the others; a file given twice, two files of one "
            "name, a file whose output would replace an input (told by device and inode, not by spelling), and an "
            "output whose name in DIR is a symbolic link (which no output follows) fail alone. On a terminal a "
            "progress line shows on standard error; a summary follows, with the first ten failures in the order of "
            "the input. The exit status is the worst file's."},
        {Option::Jobs, 'j', "jobs", "N", true, false,
            "files at once with --output-dir, requests worked on at once by serve; by default as many as there "
            "are cores"},
        {Option::Listen, '\0', "listen", "ADDR:PORT", false, false,
            "listen on this address and port (default 127.0.0.1:8034; [::1]:8034 for IPv6; port 0 takes a free "
            "port, which the first line of the log names)"},
        {Option::Socket, '\0', "socket", "PATH", false, false, "listen on a Unix socket instead"},
        {Option::MaxConnections, '\0', "max-connections", "N", false, false,
            "open connections (default 512); beyond them 503"},
        {Option::MaxRequests, '\0', "max-requests", "N", false, false,
            "requests in flight (default 256); beyond them 503 with Retry-After, as when the bodies held would pass "
            "-j times --max-size"},
        {Option::ReadTimeout, '\0', "read-timeout", "S", false, false,
            "seconds for a request to arrive whole, or for its answer to be taken (default 30); a slower client is "
            "cut off"},
        {Option::IdleTimeout, '\0', "idle-timeout", "S", false, false,
            "seconds a connection may be silent (default 10)"},
        {Option::ShutdownTimeout, '\0', "shutdown-timeout", "S", false, false,
            "seconds for the requests in flight after SIGTERM (default 20); then the service ends anyway (exit 1)"},
        {Option::Help, 'h', "help", nullptr, false, true,
            "show the help; '{name} COMMAND --help' shows a command's own"},
        {Option::Version, '\0', "version", nullptr, false, true, "show the version"},
    };
    return options;
}

// The order of the rows is the order in which the commands are listed everywhere. Within a row,
// the order of the options is the order in the command's own help and in its synopsis. Help and
// Version appear in no row, because takes() accepts them for every command. Operands must be a
// string, "" for none and never nullptr, since usageLines() and manualPage() read its first
// character.
const std::vector<CommandInfo> &commandTable()
{
    // CommandLine::command points into this vector, so it has to live as long as the program and
    // must not be changed after it is built.
    static const std::vector<CommandInfo> commands = {
        {"xml", Command::Xml,
            {Option::Output, Option::Indent, Option::Unchecked, Option::Format, Option::MaxSize, Option::OutputDir,
                Option::Jobs},
            1, "[FILE|-]", "write the ELSTER XML document of the return",
            "Reads a saved return (JSON) or an ELSTER document (XML, normalised) from FILE or standard input and "
            "writes its ELSTER XML document, the one that is filed with the tax office. A return that the library "
            "cannot take over completely is refused (exit 2); one with a field that breaks a limit of its ELSTER "
            "type too (exit 1, the findings on standard error), unless --unchecked is given. Nothing is written "
            "then.",
            {"{name} xml --indent -o return.xml return.json", "{name} xml --output-dir filed/ returns/"}},
        {"json", Command::Json,
            {Option::Output, Option::Complete, Option::Format, Option::MaxSize, Option::OutputDir, Option::Jobs}, 1,
            "[FILE|-]", "write the return back as JSON (only what is filled in)",
            "Reads a saved return (JSON) or an ELSTER document (XML) from FILE or standard input and writes it as "
            "JSON as the library saves it: only what is filled in, or with --complete every field. In a complete "
            "structure a whole-number field that is not filled in has the value \"\", which {name} reads back as "
            "not filled in (\"0\" is a printed zero). A return that the library cannot take over completely is "
            "refused (exit 2).",
            {"{name} json --complete -o complete.json return.json", "{name} json -o return.json filed.xml"}},
        {"template", Command::Template, {Option::Output}, 0, "", "write the complete JSON structure of an empty return",
            "Reads nothing and writes the complete JSON structure of an empty return: every field with an empty "
            "value, every list with one entry, to be filled in and read back by the other commands.",
            {"{name} template -o new-return.json"}},
        {"check", Command::Check, {Option::Format, Option::MaxSize, Option::OutputDir, Option::Jobs}, 1, "[FILE|-]",
            "check every field against the limits of its ELSTER type and ELSTER's character set; one line per "
            "finding",
            "Reads a saved return (JSON) or an ELSTER document (XML) from FILE or standard input and writes one "
            "line per finding to standard output, in the order of the form: a field that breaks a limit of its "
            "ELSTER type or ELSTER's character set, and every part of the file that the library would not take "
            "over (for a document, what its reader refuses, with line and column, comes first). A line is "
            "\"path: what\", for example \"E34a/Anl_34a[1]/Betr[2]/Betrieb: 0 is not a business number from 1 to "
            "999\". Exit status 0 without findings, 1 with findings, 2 when the file is no return.",
            {"{name} check return.json", "{name} check --format json return.json",
                "{name} check --output-dir findings/ returns/"}},
        {"diff", Command::Diff, {Option::Output, Option::ByNumber, Option::Format, Option::MaxSize}, 2, "BEFORE AFTER",
            "what changed from one return to another, one change a line",
            "Reads two returns, BEFORE and AFTER, each a saved return (JSON) or an ELSTER document (XML) (\"-\": "
            "standard input, for one of them), and writes what changed, one change a line in the order of the form: "
            "\"path: before \u2192 after\", a value as a quoted text, \"(none)\" where there is none, a list entry "
            "added or removed as its saved JSON; \"path (alias): ...\", \"path (print zero): false \u2192 true\", and "
            "with --by-number \"path (moved): Betr[1] \u2192 Betr[3]\". Entries of a list are paired by their place, "
            "or with --by-number the businesses of an annex by their business number. A return that the library "
            "cannot take over completely is refused (exit 2). Exit status 0 when the returns are equal, 1 when they "
            "differ.",
            {"{name} diff --by-number filed.xml amended.json"}},
        {"schema", Command::Schema, {Option::Output, Option::JsonSchema, Option::XsdSchema, Option::ReportSchema}, 0,
            "--json|--xsd|--report",
            "write the JSON Schema of a saved return, the XML Schema of the document, or the JSON Schema of the "
            "reports",
            "Reads nothing and writes a schema generated from the form's field tables, the same bytes as the schema "
            "files installed with it (under share/): with "
            "--json the JSON Schema of a saved return, with --xsd the XML Schema of the ELSTER document, with "
            "--report the JSON Schema of the reports of --format json. One of the three is needed.",
            {"{name} schema --xsd -o form.xsd"}},
        {"serve", Command::Serve,
            {Option::Listen, Option::Socket, Option::Jobs, Option::MaxSize, Option::MaxConnections, Option::MaxRequests,
                Option::ReadTimeout, Option::IdleTimeout, Option::ShutdownTimeout},
            0, "", "answer HTTP requests with these commands",
            "Reads returns from HTTP requests and answers what the other commands write: POST /v1/xml, /v1/json and "
            "/v1/check take a saved return (JSON) or an ELSTER document (XML) and answer the same bytes as xml, "
            "json and check --format json; POST /v1/diff takes two returns, {\"before\": ..., \"after\": ...}, "
            "and answers what diff --format json writes for two files of those names (?by=number as --by-number); "
            "POST /v1/batch takes many returns at once; GET /v1/schema answers what schema writes (?format=json, "
            "xsd or report); GET /v1/template, /openapi.json (the description of every resource), /healthz and "
            "/metrics (Prometheus). Messages are German or English, as Accept-Language asks; every error is an "
            "RFC 9457 problem document. It listens on 127.0.0.1:8034 unless told otherwise, or on the socket that "
            "systemd hands over (socket activation). Standard error has one line per request: its id (also the "
            "X-Request-Id header), method, path, status, bytes in and out, time; never anything of its body or "
            "query. SIGTERM or SIGINT stops it: no new requests are taken, those in flight are answered, then it "
            "exits (0; 1 when --shutdown-timeout cut requests off; 2 when it cannot start).",
            {"{name} serve -j 8 --listen 127.0.0.1:8034"}},
    };
    return commands;
}

// Requires a row in optionTable() for the option: the result of the search is dereferenced without
// comparing it to the end. A new Option value therefore needs its row before a command lists it.
const OptionInfo &optionInfo(Option option)
{
    const std::vector<OptionInfo> &options = optionTable();
    return *std::find_if(options.begin(), options.end(), [&](const OptionInfo &o) { return o.option == option; });
}

// Decides both what a command accepts and what the help says about it. For example, check does not
// list Output, so takes(check, Output) is false, while takes(check, Help) is true because the row
// of Help is marked as valid everywhere.
bool takes(const CommandInfo &command, Option option)
{
    return optionInfo(option).everywhere
        || std::find(command.options.begin(), command.options.end(), option) != command.options.end();
}

QString programName() { return QStringLiteral(E34A_NAME); }

// Sets the application's name and version before parsing, so both are in place even when the
// command line turns out to be wrong. Parse errors are not reported here; they come back in the
// returned CommandLine.
CommandLine programCommandLine(int argc, char **argv)
{
    // These setters are static, so no QCoreApplication object has to exist yet.
    QCoreApplication::setApplicationName(programName());
    QCoreApplication::setApplicationVersion(QStringLiteral(FORMKERN_VERSION_STR));
    // mid(1) drops the program's own name, which would otherwise be taken for the command word.
    return parseCommandLine(argumentsAsGiven(argc, argv).mid(1));
}

QString optionNotTaken(const CommandLine &line)
{
    for (const GivenOption &given : line.given) {
        if (!takes(*line.command, given.option))
            return QStringLiteral("the command %1 has no option '%2'").arg(line.commandWord, given.spelling);
    }
    return QString();
}

// The message is passed as an argument and not as the format, so a '%' in a file name is printed
// as it is. The temporary UTF-8 bytes live until the end of the full expression, thus long enough
// for fprintf.
void printError(const QString &message) { std::fprintf(stderr, "%s: %s\n", E34A_NAME, message.toUtf8().constData()); }

// Returns the exit status, so that a caller can report the error and leave in one statement.
int usageError(const CommandLine &line, const QString &message)
{
    printError(message);
    // Points to the command's own help when the command was recognised. With an unknown or missing
    // command, line.command is null and the hint names the program's help instead.
    const QString help
        = line.command ? programName() + QLatin1Char(' ') + QLatin1String(line.command->name) : programName();
    std::fprintf(stderr, "Try '%s --help'.\n", help.toUtf8().constData());
    return Failure;
}

// Lets the last occurrence win when an option is repeated: after "-o a -o b" this finds the one
// with value b. Returns nullptr when the option was not given. The pointer leads into `given`, so
// it holds only while this CommandLine exists and its list is not changed.
const GivenOption *CommandLine::last(Option option) const
{
    const auto found
        = std::find_if(given.rbegin(), given.rend(), [&](const GivenOption &g) { return g.option == option; });
    return found == given.rend() ? nullptr : &*found;
}

// Walks the arguments once and sorts them into options and words; the first word is the command,
// the others are files. Options may therefore stand before or after the command. An error does not
// stop the walk, so the command is still found and usageError() can point to its help. Whether the
// command takes the options is left to optionNotTaken().
CommandLine parseCommandLine(const QStringList &arguments)
{
    const std::vector<OptionInfo> &options = optionTable();
    // Gives a pointer to the table row that matches, or nullptr. The parameter is generic because
    // each call passes a lambda, and every lambda has a type of its own.
    const auto named = [&](auto matches) {
        const auto found = std::find_if(options.begin(), options.end(), matches);
        return found == options.end() ? nullptr : &*found;
    };
    CommandLine line;
    QStringList words;
    // Keeps the first error only; later ones may merely follow from it, such as the value of an
    // unknown option being read as a word.
    const auto fail = [&](const QString &error) {
        if (line.error.isEmpty())
            line.error = error;
    };
    bool optionsEnd = false;
    // An index rather than a range loop, because an option with a separate value also consumes the
    // next argument.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" is a word, as it stands for standard input. An empty argument is a word too,
        // since it does not start with a hyphen. After "--" everything is a word, so "-- -x.json"
        // names the file -x.json.
        if (optionsEnd || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            words.append(argument);
            continue;
        }
        // The first "--" is dropped. A second one never gets here, because the test above already
        // takes it as a word.
        if (argument == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        const OptionInfo *info = nullptr;
        GivenOption given;
        bool attached = false; // the value is in this argument
        if (argument.startsWith(QLatin1String("--"))) {
            // Split at the first '=' only, so a value may contain further ones: "--output=a=b"
            // gives the name "output" and the value "a=b".
            const int equals = argument.indexOf(QLatin1Char('='));
            given.spelling = equals < 0 ? argument : argument.left(equals);
            const QString name = given.spelling.mid(2);
            // The whole name has to match; abbreviations such as "--out" are unknown options.
            info = named([&](const OptionInfo &o) { return name == QLatin1String(o.longName); });
            if (!info) {
                fail(QStringLiteral("unknown option '%1'").arg(given.spelling));
                continue;
            }
            if (equals >= 0) {
                // Tests for the '=' and not for a value, so "--indent=" is refused just like
                // "--indent=yes".
                if (!info->valueName) {
                    fail(QStringLiteral("option '%1' takes no value, not '%2'")
                             .arg(given.spelling, argument.mid(equals + 1)));
                    continue;
                }
                given.value = argument.mid(equals + 1);
                // Recorded apart from the value because the value may be empty: "--output=" has an
                // empty value and must not go on to swallow the next argument.
                attached = true;
            }
        } else {
            // There is a second character: a lone "-" was already taken as a word above.
            const QChar letter = argument.at(1);
            // Most rows have '\0' as their letter, which means none; the first test keeps them
            // from ever matching.
            info
                = named([&](const OptionInfo &o) { return o.shortName != '\0' && letter == QLatin1Char(o.shortName); });
            // Flags cannot be bundled: "-hx" is refused, since -h takes no value and so nothing
            // may follow its letter. With a letter that takes a value, the rest is that value, so
            // "-jobs" is -j with the value "obs" and does not reach the hint below.
            if (!info || (!info->valueName && argument.size() > 2)) {
                // "-indent": the user may have meant "--indent".
                const OptionInfo *meant
                    = named([&](const OptionInfo &o) { return argument.mid(1) == QLatin1String(o.longName); });
                // The argument already has one hyphen, so '-%1' adds the second: for "-help" the
                // hint reads '--help'.
                fail(meant ? QStringLiteral("unknown option '%1' (did you mean '-%1'?)").arg(argument)
                           : QStringLiteral("unknown option '%1'").arg(argument));
                continue;
            }
            given.spelling = argument.left(2);
            if (info->valueName && argument.size() > 2) {
                // Everything after the letter belongs to the value, an '=' included: "-j4" gives
                // "4", "-j=4" gives "=4".
                given.value = argument.mid(2);
                attached = true;
            }
        }
        // The next argument is taken whatever it looks like. That lets "-o -" name standard
        // output, but it also means that "-o --indent" reads "--indent" as the file name.
        if (info->valueName && !attached) {
            if (i + 1 == arguments.size()) {
                fail(QStringLiteral("missing value after '%1'").arg(argument));
                continue;
            }
            // Advancing i here keeps the value from being read again as a word or an option.
            given.value = arguments.at(++i);
        }
        given.option = info->option;
        // Reached only by options that were read completely; every error above continues with the
        // next argument. The order of the command line is kept, which last() relies on.
        line.given.push_back(given);
    }
    // Without any word the command word stays empty. With an unknown one, commandWord keeps what
    // was typed while command is null, so a caller can tell the two cases apart.
    if (!words.isEmpty()) {
        line.commandWord = words.takeFirst();
        const std::vector<CommandInfo> &commands = commandTable();
        const auto found = std::find_if(commands.begin(), commands.end(),
            [&](const CommandInfo &c) { return line.commandWord == QLatin1String(c.name); });
        line.command = found == commands.end() ? nullptr : &*found;
    }
    // What is left after the command word was taken off, in the order given. How many files the
    // command allows is not checked here.
    line.files = words;
    return line;
}

namespace {

// The words of `text` in lines of at most `width` columns, the first after
// `first` (which ends at column `indent`, or beyond: then the text starts
// on a line of its own), the others indented by `indent`.
QString filled(const QString &text, int indent, const QString &first = QString())
{
    QString out = first;
    // The column reached on the current line, counted in QChars. From here on it never exceeds
    // `indent` while the line is empty, so the padding computed below cannot be negative.
    int column = int(first.size());
    // A first part that leaves less than two spaces before the text's
    // column stands on a line of its own.
    if (column > indent || (!first.isEmpty() && !first.endsWith(QStringLiteral("  ")))) {
        // Removes the caller's padding, which would otherwise trail at the end of the line. For
        // example, "  --max-connections N" has 21 columns and is padded with one space to 22; that
        // is not two spaces, so the space goes and the help starts on the next line.
        while (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        out += QLatin1Char('\n');
        column = 0;
    }
    // Says that no word of `text` is on the line yet; `first` does not count as one.
    bool lineEmpty = true;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. At column 70 a word of 8 characters still fits (70 +
        // 1 + 8 = 79), one of 9 does not. A word too long for any line is put on a line of its own
        // and left whole, since an empty line takes any word.
        if (!lineEmpty && column + 1 + word.size() > width) {
            out += QLatin1Char('\n');
            column = 0;
            lineEmpty = true;
        }
        if (lineEmpty) {
            // Fills up to the text's column: by `indent` on a fresh line, by nothing when `first`
            // already ends there.
            out += QString(indent - column, QLatin1Char(' '));
            column = indent;
        } else {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
        lineEmpty = false;
    }
    // There is always a final line break, also for an empty text, so callers can append one result
    // to the next.
    return out + QLatin1Char('\n');
}

// What --output-dir writes, for one command or (nullptr) for each that has
// the option.
QString outputs(const CommandInfo *command)
{
    // expanded() calls this for every text, whether or not it contains {output}, so
    // outputExtension() is also asked about commands that have no --output-dir, such as diff.
    if (command)
        return QStringLiteral("DIR/<name>.") + outputExtension(command->command);
    QStringList each;
    for (const CommandInfo &c : commandTable()) {
        if (takes(c, Option::OutputDir))
            each.append(QStringLiteral("DIR/<name>.%1 (%2)").arg(outputExtension(c.command), QLatin1String(c.name)));
    }
    // Needs at least one command that takes --output-dir, as takeLast() must not be called on an
    // empty list. With the three entries for xml, json and check, the result has the form "a, b or
    // c".
    const QString last = each.takeLast();
    return each.isEmpty() ? last : each.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// A text of the table with its placeholders filled in.
QString expanded(const char *text, const CommandInfo *command = nullptr)
{
    // The texts are read as UTF-8 because some contain characters beyond ASCII, such as the arrow
    // in the description of diff. {maxsize} is asked from the library, so the help follows the
    // limit in force.
    return QString::fromUtf8(text)
        .replace(QLatin1String("{name}"), programName())
        .replace(QLatin1String("{output}"), outputs(command))
        .replace(QLatin1String("{maxsize}"), QString::number(Formkern::EXML::E34A::V2021::largestDocumentBytes()));
}

// "-o, --output FILE", "--indent".
QString optionNames(const OptionInfo &info)
{
    QString names = info.shortName ? QStringLiteral("-%1, ").arg(QLatin1Char(info.shortName)) : QString();
    names += QStringLiteral("--") + QLatin1String(info.longName);
    if (info.valueName)
        names += QLatin1Char(' ') + QLatin1String(info.valueName);
    return names;
}

// "xml, json, template": the commands that take an option.
QString commandsTaking(const OptionInfo &info)
{
    // Goes through takes(), so it agrees with what the parser's caller accepts: for -j it gives
    // "xml, json, check, serve".
    QStringList names;
    for (const CommandInfo &c : commandTable()) {
        if (takes(c, info.option))
            names.append(QLatin1String(c.name));
    }
    return names.join(QStringLiteral(", "));
}

// The help of an option, for the program (nullptr: naming the commands that
// take it) or for one command.
QString optionHelp(const OptionInfo &info, const CommandInfo *command)
{
    QString help = expanded(info.help, command);
    // An option that every command takes gets no list of commands. In a command's own help the
    // list is left out too, since the reader has already chosen the command.
    if (!command && !info.everywhere)
        help += QStringLiteral(" (") + commandsTaking(info) + QLatin1Char(')');
    return help;
}

QString usageLines(const CommandInfo &command)
{
    const QString start = programName() + QLatin1Char(' ') + QLatin1String(command.name);
    // An empty operands string adds nothing, not even the space before it, so the line of template
    // ends with "[OPTIONS]".
    QString lines = QStringLiteral("Usage: ") + start + QStringLiteral(" [OPTIONS]")
        + (*command.operands ? QStringLiteral(" ") + QLatin1String(command.operands) : QString()) + QLatin1Char('\n');
    // Commands that can work on many files have a second form. Its seven spaces are as wide as
    // "Usage: ", which puts both forms under each other.
    if (takes(command, Option::OutputDir))
        lines += QStringLiteral("       ") + start + QStringLiteral(" [OPTIONS] --output-dir DIR FILE|DIR|-...\n");
    return lines;
}

} // namespace

// Returns the text without printing it. With nullptr it is the program's help, listing the
// commands and all options; with a command it is that command's usage, description, options and
// examples.
QString helpText(const CommandInfo *command)
{
    if (!command) {
        QString text = QStringLiteral("Usage: ") + programName() + QStringLiteral(" COMMAND [OPTIONS] [FILE|-]\n\n")
            + filled(expanded(description), 0) + QStringLiteral("\nCommands:\n");
        // The column where the summaries start: the longest name plus two spaces before and two
        // after it. With "template" (8) that is 12. The two spaces after the longest name are what
        // filled() needs to start the summary on the same line.
        int column = 0;
        for (const CommandInfo &c : commandTable())
            column = std::max(column, int(qstrlen(c.name)) + 4);
        for (const CommandInfo &c : commandTable()) {
            const QString name = QStringLiteral("  ") + QLatin1String(c.name);
            text += filled(expanded(c.summary), column, name + QString(column - name.size(), QLatin1Char(' ')));
        }
        text += QStringLiteral("\nOptions:\n");
        for (const OptionInfo &o : optionTable()) {
            const QString names = QStringLiteral("  ") + optionNames(o);
            // qMax keeps the padding from going negative when the names are wider than the column.
            // "  --shutdown-timeout S" is exactly 22 wide and gets none, so filled() puts its help
            // on the next line.
            text += filled(optionHelp(o, nullptr), optionColumn,
                names + QString(qMax(0, optionColumn - int(names.size())), QLatin1Char(' ')));
        }
        return text + QLatin1Char('\n') + filled(QStringLiteral("Exit status: ") + expanded(exitStatus), 0);
    }
    QString text = usageLines(*command) + QLatin1Char('\n') + filled(expanded(command->description, command), 0);
    // Two passes over the same options, first the general ones, then those for many files; each
    // group keeps the order of the command's row.
    for (const bool manyFiles : {false, true}) {
        QString rows;
        for (const Option option : command->options) {
            const OptionInfo &o = optionInfo(option);
            // An option for many files counts as one only if the command also takes --output-dir.
            // Hence -j stands under "Many files" for xml, but under "Options" for serve, which has
            // no --output-dir.
            if ((o.manyFiles && takes(*command, Option::OutputDir)) != manyFiles)
                continue;
            const QString names = QStringLiteral("  ") + optionNames(o);
            rows += filled(optionHelp(o, command), optionColumn,
                names + QString(qMax(0, optionColumn - int(names.size())), QLatin1Char(' ')));
        }
        // A group without rows gets no heading, as with template, which has nothing for many
        // files.
        if (!rows.isEmpty())
            text += (manyFiles ? QStringLiteral("\nMany files:\n") : QStringLiteral("\nOptions:\n")) + rows;
    }
    text += command->examples.size() == 1 ? QStringLiteral("\nExample:\n") : QStringLiteral("\nExamples:\n");
    for (const char *example : command->examples)
        text += filled(expanded(example, command), 2);
    return text;
}

namespace {

// Text as roff prints it: backslashes and hyphens escaped, characters
// beyond ASCII as groff's \[uXXXX], no control character at the start of a
// line.
QString roff(QString text)
{
    // Backslashes have to come first. The other way round, the backslash added before a hyphen
    // would itself be escaped, and "-o" would become "\e-o" instead of "\-o".
    text.replace(QLatin1Char('\\'), QLatin1String("\\e")).replace(QLatin1Char('-'), QLatin1String("\\-"));
    QString ascii;
    // Goes by code points and not by QChars, so a character outside the basic plane gives one
    // escape and not two surrogates. The number is padded to four digits: U+00FC becomes \[u00FC].
    // These backslashes are added after the replacement above and so stay as they are.
    for (const uint c : text.toUcs4())
        ascii += c < 0x80
            ? QString(QChar(c))
            : QStringLiteral("\\[u%1]").arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    text = ascii;
    // A '.' or an apostrophe at the start of a line would make roff read the line as a request; \&
    // prints nothing and prevents that. Only the start of the text is looked at, so the text must
    // be a single line.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QLatin1String("\\&"));
    return text;
}

// The font codes are added around the escaped text. The result is finished roff and must not be
// passed to roff() again, which would escape the codes.
QString bold(const QString &text) { return QStringLiteral("\\fB") + roff(text) + QStringLiteral("\\fR"); }
QString italic(const QString &text) { return QStringLiteral("\\fI") + roff(text) + QStringLiteral("\\fR"); }

// "\fB\-o\fR \fIFILE\fR", and the long name too when `both`.
QString roffOption(const OptionInfo &info, bool both)
{
    QString names;
    if (info.shortName)
        names = bold(QStringLiteral("-%1").arg(QLatin1Char(info.shortName)));
    // Without `both` the long name is used only when there is no letter. For Output this gives "-o
    // FILE" in the synopsis and "-o, --output FILE" in the list of options, but for Indent
    // "--indent" in either.
    if (!info.shortName || both)
        names += (names.isEmpty() ? QString() : QStringLiteral(", "))
            + bold(QStringLiteral("--") + QLatin1String(info.longName));
    if (info.valueName)
        names += QLatin1Char(' ') + italic(QLatin1String(info.valueName));
    return names;
}

} // namespace

// Returns the page as one string of ASCII roff source; writing it out is up to the caller.
// Requests have to start a line, so each piece added here ends with a line break. Table texts go
// through roff(), while strings that already contain roff codes are added as they are.
QString manualPage()
{
    const QString name = programName();
    QString page = QStringLiteral(".\\\" The manual page of %1, written at build time from the table that its --help\n"
                                  ".\\\" prints (cli/commandline.cpp).\n")
                       .arg(name);
    // The third argument of .TH, the date, is left empty, so the page does not change with the day
    // it is built.
    page += QStringLiteral(".TH %1 1 \"\" \"formkern %2\" \"User Commands\"\n")
                .arg(roff(name.toUpper()), QStringLiteral(FORMKERN_VERSION_STR));
    // The form "name \- summary" on one line is what the tools that index manual pages for whatis
    // and apropos look for.
    page += QStringLiteral(".SH NAME\n") + roff(name) + QStringLiteral(" \\- ") + roff(QString::fromUtf8(summary))
        + QLatin1Char('\n');
    page += QStringLiteral(".SH SYNOPSIS\n");
    for (const CommandInfo &c : commandTable()) {
        QStringList line;
        for (const Option option : c.options) {
            const OptionInfo &o = optionInfo(option);
            // Options for many files are left to the second form below, if the command has one.
            // Serve has none, so its -j is shown here.
            if (!o.manyFiles || !takes(c, Option::OutputDir))
                line.append(QLatin1Char('[') + roffOption(o, false) + QLatin1Char(']'));
        }
        if (*c.operands)
            line.append(roff(QLatin1String(c.operands)));
        // The .br ends the output line; without it roff would run the next form on in the same
        // line.
        page += QStringLiteral(".B %1 %2\n").arg(roff(name), QLatin1String(c.name)) + line.join(QLatin1Char(' '))
            + QStringLiteral("\n.br\n");
        if (takes(c, Option::OutputDir)) {
            // Starts the list afresh for the second form. --output-dir has no brackets because it
            // is what selects this form; the general options are summed up as [OPTIONS].
            line = QStringList{QLatin1Char('[') + italic(QStringLiteral("OPTIONS")) + QLatin1Char(']'),
                roffOption(optionInfo(Option::OutputDir), false)};
            for (const Option option : c.options) {
                const OptionInfo &o = optionInfo(option);
                // --output-dir is already in the line. For xml this leaves -j, giving "[OPTIONS]
                // --output-dir DIR [-j N] FILE|DIR|-...".
                if (o.manyFiles && o.option != Option::OutputDir)
                    line.append(QLatin1Char('[') + roffOption(o, false) + QLatin1Char(']'));
            }
            // The hyphen is escaped by hand here, as this piece does not go through roff().
            line.append(italic(QStringLiteral("FILE")) + QLatin1Char('|') + italic(QStringLiteral("DIR"))
                + QStringLiteral("|\\-..."));
            page += QStringLiteral(".B %1 %2\n").arg(roff(name), QLatin1String(c.name)) + line.join(QLatin1Char(' '))
                + QStringLiteral("\n.br\n");
        }
    }
    page += QStringLiteral(".SH DESCRIPTION\n") + roff(expanded(description)) + QLatin1Char('\n');
    page += QStringLiteral(".SH COMMANDS\n");
    for (const CommandInfo &c : commandTable())
        page += QStringLiteral(".SS %1\n").arg(QLatin1String(c.name)) + roff(expanded(c.description, &c))
            + QLatin1Char('\n');
    page += QStringLiteral(".SH OPTIONS\n");
    // After .TP roff takes the next line as the tag and what follows as the indented text, so the
    // names must fill exactly one line and come before the help.
    for (const OptionInfo &o : optionTable())
        page += QStringLiteral(".TP\n") + roffOption(o, true) + QLatin1Char('\n') + roff(optionHelp(o, nullptr))
            + QLatin1Char('\n');
    page += QStringLiteral(".SH EXIT STATUS\n") + roff(expanded(exitStatus)) + QLatin1Char('\n');
    page += QStringLiteral(".SH NOTES\n");
    // Compares pointers to find the first note, which follows the heading directly; each later one
    // needs .PP to start a paragraph of its own.
    for (const char *note : notes)
        page += (note == notes[0] ? QString() : QStringLiteral(".PP\n")) + roff(expanded(note)) + QLatin1Char('\n');
    // .nf turns filling off, so every example keeps its own line until .fi below turns it on
    // again. Unlike in --help, where filled() wraps them, long examples are not broken here.
    page += QStringLiteral(".SH EXAMPLES\n.nf\n");
    for (const CommandInfo &c : commandTable()) {
        for (const char *example : c.examples)
            page += roff(expanded(example, &c)) + QLatin1Char('\n');
    }
    return page + QStringLiteral(".fi\n");
}
