// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The command-line host e34a, run as a child process: its commands on the
// bundled example, its refusals of input it cannot use, and the findings of
// "check" on copies of the example with faults planted into them.

#include "testsupport.h"

#include <formkern_version.h>

#include <e34a/v2021/groups.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using Formkern::EXML::E34A::V2021::E34a_CType;

namespace {

using Run = Formkern::Test::ProcessRun;

// Runs e34a (see Test::runProcess()).
Run runCli(const QStringList &arguments, const QByteArray &input = QByteArray(), const QString &standardOutput = {})
{
    // The path of the program is fixed at compile time by E34A_CLI, so no search path plays a
    // part. With `standardOutput` left empty, what the child prints comes back in Run::out;
    // helpUnwritable() passes a device there instead, so that the child's own writes fail.
    return Formkern::Test::runProcess(QStringLiteral(E34A_CLI), arguments, input, standardOutput);
}

// Every return bundled with the project.
QStringList bundledReturns()
{
    QStringList paths;
    // The examples come first, then the test data, each folder sorted by name, so the order of the
    // rows made from this list is stable. QDir lists a folder that does not exist as empty rather
    // than failing, which is why checkBundledReturns() demands a minimum number of paths.
    for (const QString &folder : {QStringLiteral(FORMKERN_EXAMPLES), QStringLiteral(FORMKERN_TEST_DATA)}) {
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            paths.append(folder + QLatin1Char('/') + name);
    }
    return paths;
}

// A device node of the given kind in `dir` (as the machine's own /dev/null
// or /dev/full, which a test must never write to), or an empty name where
// the test does not run as root.
QString deviceNode(const QTemporaryDir &dir, const QString &name, unsigned int minor)
{
    const QString path = dir.filePath(name);
    // Major number 1 is Linux's group of memory devices: minor 3 is the null device and minor 7
    // the full device, on which a write fails for lack of space. Whatever makes mknod() fail, the
    // caller sees it as an empty name, which it turns into a skipped test.
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        return QString();
    return path;
}

// What the path names: 'f' a regular file, 'p' a pipe, 'c' a device, 's' a
// socket, '-' nothing.
char kindOf(const QString &path)
{
    struct stat status;
    // lstat() and not stat(): a target replaced by a symbolic link to a pipe or a device would
    // otherwise still look like one. A link gives '?' here and fails the comparison. A failed call
    // of any kind counts as nothing being there.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return '-';
    return S_ISREG(status.st_mode) ? 'f'
        : S_ISFIFO(status.st_mode) ? 'p'
        : S_ISCHR(status.st_mode)  ? 'c'
        : S_ISSOCK(status.st_mode) ? 's'
                                   : '?';
}

// The value of `path` ("E34a/Vorsatz/AbsOrt/value", indices for arrays) in
// a JSON document.
QJsonValue valueAt(QJsonValue value, const QString &path)
{
    // The walk cannot fail half way. A missing key, an index past the end or a step into something
    // of another type gives an undefined value or an empty container, and the steps after it lead
    // to undefined as well. So the caller gets undefined for a path that does not exist.
    for (const QString &step : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        // A step that reads as a whole number is taken as an index, so "Betr_Array/1/Betrieb"
        // looks into the second element. An object key made of digits alone could not be reached
        // this way. A path must not start with a slash, because its empty first step would be
        // looked up as the key "".
        value = isIndex ? value.toArray().at(index) : value.toObject().value(step);
    }
    return value;
}

// The places where two JSON values differ, as paths.
void differences(const QJsonValue &a, const QJsonValue &b, const QString &at, QStringList &out)
{
    // Objects are compared key by key and arrays of equal length element by element. Arrays of
    // different lengths go to the last branch and are reported once, at the path of the array
    // itself, since their elements cannot be paired reliably.
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        // The keys of both sides are joined, so that a key present on one side only is found too:
        // on the other side it reads as undefined, which equals no real value, and its path is
        // reported.
        QStringList keys = x.keys() + y.keys();
        keys.removeDuplicates();
        for (const QString &key : keys)
            differences(x.value(key), y.value(key), at + QLatin1Char('/') + key, out);
    } else if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        for (int i = 0; i < a.toArray().size(); ++i)
            differences(a.toArray().at(i), b.toArray().at(i), at + QLatin1Char('/') + QString::number(i), out);
    } else if (a != b) {
        // Called with an empty `at`, the function builds paths that start with a slash, such as
        // "/E34a/Vorsatz/AbsOrt/value". valueAt() wants them without it.
        out.append(at);
    }
}

// The slash is joined to the macro by the compiler, so FORMKERN_EXAMPLES has to be a string
// literal and not an expression.
QString examplePath(const QString &name) { return QStringLiteral(FORMKERN_EXAMPLES "/") + name; }

QString exampleReturn() { return examplePath(QStringLiteral("return.json")); }

QByteArray exampleDocument() { return Formkern::Test::readFile(examplePath(QStringLiteral("return.xml"))); }

// The reference document as "xml" writes it without --indent: one line.
QByteArray compactDocument()
{
    QString text = QString::fromUtf8(exampleDocument());
    // Only white space that fills the whole gap between two tags goes away, so spaces within a
    // value stay. Whatever follows the last tag stays as well, as no further tag comes after it: a
    // newline at the end of the example is therefore expected of the compact form too.
    text.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    return text.toUtf8();
}

// What the library itself saves of the example.
QJsonObject savedByLibrary(bool withEmpty)
{
    E34a_CType form;
    form.readJSON(Formkern::Test::readJsonFile(exampleReturn()));
    QJsonObject document;
    // With `withEmpty` the fields that hold nothing are written as well. jsonNormalised() compares
    // against the short form and jsonComplete() against the long one.
    form.writeJSON(document, withEmpty);
    return document;
}

using Formkern::Test::parseObject;

// The example with the fragments of `plants` set into it (see Test::planted()).
QByteArray plantedReturn(const QByteArray &plants)
{
    // `plants` is a JSON object whose keys are paths as in valueAt() and whose values are the
    // fragments to put there; plant() makes one with a single entry. Qt serialises the result,
    // which matters to byteOrderMarkKept(), as Qt writes U+FEFF raw and not escaped.
    return QJsonDocument(Formkern::Test::planted(Formkern::Test::readJsonFile(exampleReturn()), plants)).toJson();
}

using Formkern::Test::writeFile;

// The list is taken by value, so the caller's stays as it was. The placeholder is replaced inside
// an argument too: "-o@out" and "--output=@out" work, and "@in.missing" becomes the input's path
// with ".missing" after it. The "@" keeps "@in" from matching the start of "--indent".
QStringList withPlaceholder(QStringList arguments, const QString &placeholder, const QString &value)
{
    arguments.replaceInStrings(placeholder, value);
    return arguments;
}

// Hidden files are asked for so that a temporary file with a leading dot, left behind by a write,
// shows up. Folders are not listed, nor are pipes, sockets and devices, which QDir lists only with
// QDir::System. Names come sorted, and outputOnFailure() relies on that.
QStringList filesIn(const QTemporaryDir &dir) { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

// Where the two businesses of the example stand.
const char business1[] = "E34a/Anl_34a_Array/0/Betr_Array/0/";
// Both prefixes end in a slash, so that the path of a field can be appended. In the findings of
// check the same place is written without "_Array" and counted from 1: this one is
// "E34a/Anl_34a[1]/Betr[2]/". As these are plain arrays, one side of a "+" has to be a QByteArray.
const char business2[] = "E34a/Anl_34a_Array/0/Betr_Array/1/";

// Gives an object with one entry: the path "E34a/Vorsatz/ID" and the fragment {"value": "123"}
// make {"E34a/Vorsatz/ID": {"value": "123"}}. Nothing is escaped, so the path must hold no quotes
// and the fragment must itself be valid JSON.
QByteArray plant(const QByteArray &path, const QByteArray &fragment) { return "{\"" + path + "\": " + fragment + "}"; }

} // namespace

// Qt Test runs each private slot as a test, after the slot of the same name with "_data" that
// fills its table of rows. The tests share no members; those that write make a temporary folder of
// their own. The exit status they expect is 0 for success, 1 for findings in the return and 2
// where the command could not be carried out. A failed QCOMPARE or QVERIFY returns from its
// function, so cleanup has to come before the checks.
class Test_cli : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // The commands on the example.
    void xmlDocument_data();
    void xmlDocument();
    void jsonNormalised();
    void jsonComplete();
    void templateStructure();
    void checkExample();
    void help_data();
    void help();
    void commandHelp_data();
    void commandHelp();
    void helpLayout_data();
    void helpLayout();
    void manualMatchesHelp();
    void version();
    void serveProgramMissing();
    void helpUnwritable_data();
    void helpUnwritable();
    void checkBundledReturns();

    // Input that is not a return of this form, and wrong command lines.
    void unreadableInput_data();
    void unreadableInput();
    void invalidReturn_data();
    void invalidReturn();
    void usageError_data();
    void usageError();
    void optionForms_data();
    void optionForms();

    // What check finds.
    void checkFindings_data();
    void checkFindings();
    void checkFixedLengthText_data();
    void checkFixedLengthText();

    // Input the library takes only in part.
    void convertRefusesPartialInput_data();
    void convertRefusesPartialInput();
    // The rows are shared, so each planted fault is tried on both sides: the conversions must
    // refuse it and check must report it. A row added there has to fill the columns of both tests.
    void checkReportsPartialInput_data() { convertRefusesPartialInput_data(); }
    void checkReportsPartialInput();

    // --output.
    void outputOnSuccess_data();
    void outputOnSuccess();
    void outputOnFailure_data();
    void outputOnFailure();
    void outputUnwritable();
    void outputStandard_data();
    void outputStandard();
    void outputIntoPipe();
    void outputIntoDevice();
    void outputIntoSocket();

    // xml refuses a return that breaks limits.
    void xmlRefusesFindings_data();
    void xmlRefusesFindings();
    void xmlUnchecked();

    // What e34a writes as JSON reads back to the same return.
    void byteOrderMarkKept_data();
    void byteOrderMarkKept();
    void completeRestores_data();
    void completeRestores();
    void duplicateKeyRefused();
    void templateFilesNothing();
    void templateZeroFiled();
    void emptyNumberFilesNothing_data();
    void emptyNumberFilesNothing();

    // The bound on a file's size.
    void tooLarge_data();
    void tooLarge();

    // ELSTER documents read wherever a saved return is.
    void xmlInput_data();
    void xmlInput();
    void xmlInputFindings();

    // Digits are ASCII whatever the locale.
    void localeOfDigits_data();
    void localeOfDigits();
};

void Test_cli::xmlDocument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // The bytes of the saved return, given on standard input by the last two rows, where the
    // command line names "-" or no file at all. Both must read standard input.
    const QByteArray saved = Formkern::Test::readFile(exampleReturn());
    QTest::addRow("compact") << QStringList{"xml", exampleReturn()} << QByteArray() << compactDocument();
    QTest::addRow("indented") << QStringList{"xml", "--indent", exampleReturn()} << QByteArray() << exampleDocument();
    // An option may stand before the command; the word "xml" is still found as the command and the
    // option applied to it.
    QTest::addRow("option first") << QStringList{"--indent", "xml", exampleReturn()} << QByteArray()
                                  << exampleDocument();
    QTest::addRow("standard input") << QStringList{"xml", "--indent", "-"} << saved << exampleDocument();
    QTest::addRow("standard input, no file") << QStringList{"xml"} << saved << compactDocument();
}

void Test_cli::xmlDocument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    const Run run = runCli(arguments, input);
    // Standard error is compared first in these tests: when the program fails, the report then
    // shows its own message and not just a wrong exit status or an empty output.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The end first: a difference there is cut off in the message of the
    // comparison of the whole.
    QCOMPARE(run.out.right(20), expected.right(20));
    QCOMPARE(run.out, expected);
}

void Test_cli::jsonNormalised()
{
    const Run run = runCli({"json", exampleReturn()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Compared as parsed objects, so neither the layout nor the order of keys counts here. The
    // bytes matter only further down, where the output of the second run is held against that of
    // the first.
    QCOMPARE(parseObject(run.out), savedByLibrary(false));

    // Read back, it is the same return: the same document, and saved again
    // the same bytes.
    const Run document = runCli({"xml", "--indent", "-"}, run.out);
    QCOMPARE(document.exitCode, 0);
    QCOMPARE(document.out, exampleDocument());
    const Run again = runCli({"json"}, run.out);
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, run.out);
}

void Test_cli::jsonComplete()
{
    const Run run = runCli({"json", "--complete", exampleReturn()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QJsonObject document = parseObject(run.out);
    // The library's complete save, but for the whole numbers that print
    // nothing: "" instead of "0", which would read back as a printed zero.
    const QJsonObject library = savedByLibrary(true);
    QStringList changed;
    differences(library, document, QString(), changed);
    // Without this the loop below would have nothing to look at and the test would pass even if
    // the complete save were the library's, zeros included.
    QVERIFY(!changed.isEmpty());
    for (const QString &path : changed) {
        // A difference anywhere but in a field's "value" fails here. That covers a key missing on
        // one side and an array of another length too, since differences() reports them at paths
        // that end in the name of that key or array.
        QVERIFY2(path.endsWith(QLatin1String("/value")), qPrintable(path));
        QCOMPARE(valueAt(library, path.mid(1)).toString(), QStringLiteral("0"));
        // mid(1) drops the leading slash that differences() writes. The comparison is with a JSON
        // value and not through toString(), because toString() gives "" for a missing key as well:
        // the field has to be there and hold an empty text.
        QCOMPARE(valueAt(document, path.mid(1)), QJsonValue(QString()));
    }
    // One field known to hold an unprinted zero is named, so that the rule is shown to reach a
    // deeply nested amount and not only some field of the header.
    QVERIFY(changed.contains("/E34a/Anl_34a_Array/0/Betr_Array/0/Uebernahme/Betrag_Uebernommen/value"));

    // Empty fields are there too, beside the filled ones.
    const QJsonObject form = document.value("E34a").toObject();
    // An empty group or field is present as an object. contains() and isObject() tell that apart
    // from a missing key, for which toObject() would quietly give an empty object.
    QVERIFY(form.contains("Anl_34a_StB"));
    const QJsonObject header = form.value("Vorsatz").toObject();
    QCOMPARE(header.value("AbsOrt").toObject().value("value").toString(), QStringLiteral("München"));
    QVERIFY(header.value("IDEhefrau").isObject());
    QVERIFY(header.value("TeleNummer").isObject());
    const QJsonObject business
        = form.value("Anl_34a_Array").toArray().at(0).toObject().value("Betr_Array").toArray().at(0).toObject();
    QVERIFY(business.value("Uebernahme").isObject());
    QVERIFY(business.value("Beg_Betr").toObject().value("E2910131").isObject());
    QVERIFY(business.value("Nachverst").toObject().value("Weit_Ang").isObject());
}

void Test_cli::templateStructure()
{
    const Run run = runCli({"template"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QJsonObject document = parseObject(run.out);
    // The template has to be a complete return by itself, with "E34a" as its only top-level key,
    // so that it can be filled in and given back to the program. templateFilesNothing() does this
    // with the unfilled template.
    QCOMPARE(document.keys(), QStringList{"E34a"});

    const QJsonObject form = document.value("E34a").toObject();
    // The version has to be a JSON number: invalidReturn_data() holds the row in which the text
    // "2021" is refused.
    QCOMPARE(form.value("Version"), QJsonValue(2021));
    QVERIFY(form.value("Anl_34a_StB").isObject());

    const QJsonArray annexes = form.value("Anl_34a_Array").toArray();
    // Every list examined here has exactly one element, at each level: an empty list would not
    // show which fields its elements take. Reading the template back must not file these blank
    // elements.
    QCOMPARE(annexes.size(), 1);
    const QJsonObject annex = annexes.at(0).toObject();
    QVERIFY(annex.value("Person").toObject().contains("value"));

    const QJsonArray businesses = annex.value("Betr_Array").toArray();
    QCOMPARE(businesses.size(), 1);
    const QJsonObject business = businesses.at(0).toObject();
    for (const char *key : {"Betrieb", "E2910001", "E2910002", "Ek_Art", "Betriebsbez", "Festgest_Nachverst",
             "Beg_Betr", "Nachverst", "Uebernahme"})
        QVERIFY2(business.value(QLatin1String(key)).isObject(), key);
    const QJsonObject leaf = business.value("Betrieb").toObject();
    // isString() is false for a missing key, so this demands that "value" and "alias" are both
    // written although they are empty.
    QVERIFY(leaf.value("value").isString());
    QVERIFY(leaf.value("alias").isString());
    QVERIFY(business.value("Beg_Betr").toObject().value("E2910061").isObject());

    const QJsonObject transfer = business.value("Nachverst").toObject().value("Uebertragung").toObject();
    QVERIFY(transfer.value("Art").toObject().value("Datum").isObject());
    const QJsonArray transferees = transfer.value("Uebern_Pers_Array").toArray();
    QCOMPARE(transferees.size(), 1);
    QVERIFY(transferees.at(0).toObject().value("IdNr").isObject());

    const QJsonObject header = form.value("Vorsatz").toObject();
    for (const char *key : {"Unterfallart", "Vorgang", "StNr", "Ordnungsbegriff", "ID", "AbsOrt", "Rueckuebermittlung"})
        QVERIFY2(header.value(QLatin1String(key)).isObject(), key);
    QVERIFY(header.value("Rueckuebermittlung").toObject().value("Bescheid").isObject());
}

void Test_cli::checkExample()
{
    // A clean return gives no output at all: silence together with exit status 0 is what check
    // means by success.
    const Run run = runCli({"check", exampleReturn()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 0);
}

void Test_cli::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("--help") << QStringList{"--help"};
    QTest::addRow("-h") << QStringList{"-h"};
    // "convert" is not a command, and usageError_data() expects it to be refused on its own. With
    // --help before it the program's general help is printed instead, with exit status 0.
    QTest::addRow("option before the command") << QStringList{"--help", "convert"};
}

void Test_cli::help()
{
    QFETCH(QStringList, arguments);

    const Run run = runCli(arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Usage: " E34A_NAME " COMMAND [OPTIONS] [FILE|-]\n"), run.out.constData());
    // Each command is looked for at the start of a line, after two spaces and with a space behind
    // it, so that the same word in running text does not count.
    for (const char *word : {"\n  xml ", "\n  json ", "\n  template ", "\n  check ", "\n  diff ", "\n  schema ",
             "--output FILE", "--indent", "--complete", "--format FORMAT", "--help", "--version",
             "Exit status: 0 success, 1 check found problems"})
        QVERIFY2(run.out.contains(word), word);
}

void Test_cli::commandHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options");

    // The options for work on many files, shared by xml, json and check. They are added to each
    // row's own options, as the help of each of these commands has to list them too.
    const QStringList batch{"--output-dir DIR", "-j, --jobs N", "--max-size BYTES"};
    QTest::addRow("xml") << QStringList{"xml", "--help"} << "xml"
                         << QStringList{"-o, --output FILE", "--indent", "--unchecked", "--format FORMAT"} + batch;
    // Help wins over the work: with a file named as well, the output has to start with the usage
    // line, so the document is not written.
    QTest::addRow("xml -h, with a file") << QStringList{"xml", "-h", exampleReturn()} << "xml"
                                         << QStringList{"-o, --output FILE", "--indent", "--unchecked"} + batch;
    QTest::addRow("json") << QStringList{"json", "--help"} << "json"
                          << QStringList{"-o, --output FILE", "--complete", "--format FORMAT"} + batch;
    // Unlike the unknown word in help_data(), a known command after --help gives the help of that
    // command and not the general one.
    QTest::addRow("template") << QStringList{"--help", "template"} << "template" << QStringList{"-o, --output FILE"};
    QTest::addRow("check") << QStringList{"check", "--help"} << "check" << QStringList{"--format FORMAT"} + batch;
    QTest::addRow("diff") << QStringList{"diff", "--help"} << "diff"
                          << QStringList{"-o, --output FILE", "--by-number", "--format FORMAT", "--max-size BYTES"};
    QTest::addRow("schema") << QStringList{"schema", "--help"} << "schema"
                            << QStringList{"-o, --output FILE", "--json", "--xsd", "--report"};
}

void Test_cli::commandHelp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, command);
    QFETCH(QStringList, options);

    const Run run = runCli(arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QString text = QString::fromUtf8(run.out);
    QVERIFY2(text.startsWith("Usage: " E34A_NAME " " + command + " [OPTIONS]"), qPrintable(text));
    QVERIFY2(text.contains("\nReads "), qPrintable(text));
    // The heading may be in the singular or the plural, but the line right below it has to be a
    // call of this very command.
    QVERIFY2(text.contains(QRegularExpression("\nExamples?:\n  " E34A_NAME " " + command + " ")), qPrintable(text));
    // Each option is in the command's help and in the manual page.
    const QString manual = QString::fromUtf8(Formkern::Test::readFile(QStringLiteral(E34A_MANUAL)));
    for (const QString &option : options) {
        // The option has to start a line after two spaces, in exactly this spelling with its
        // value's name, and be followed by a space. A mention within a paragraph does not satisfy
        // it.
        QVERIFY2(text.contains("\n  " + option + " "), qPrintable(option));
        // "-o, --output FILE" is split into "-o" and "--output FILE". section() then cuts off the
        // value's name, and each hyphen is escaped as the manual's source writes it, which leaves
        // "\-o" and "\-\-output" to look for.
        for (const QString &name : option.split(QStringLiteral(", "))) {
            QString roff = name.section(QLatin1Char(' '), 0, 0);
            roff.replace(QLatin1String("-"), QLatin1String("\\-"));
            QVERIFY2(manual.contains(roff), qPrintable(roff));
        }
    }
    // Each command needs a subsection of its own in the manual page, with nothing but its name in
    // the heading.
    QVERIFY2(manual.contains("\n.SS " + command + "\n"), qPrintable(command));
}

// Every help within 79 columns, filled at words, naming the program by
// its installed name only.
void Test_cli::helpLayout_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("--help") << QStringList{"--help"};
    // serve is in this list although commandHelp_data() has no row for it: its help is held to the
    // same layout.
    for (const char *command : {"xml", "json", "template", "check", "diff", "schema", "serve"})
        QTest::addRow("%s --help", command) << QStringList{command, "--help"};
}

void Test_cli::helpLayout()
{
    QFETCH(QStringList, arguments);

    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 0);
    QString text = QString::fromUtf8(run.out);
    // The final newline makes split() return an empty last element. The loop below visits it too,
    // and it passes every check.
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Where text starts on a line: 0 for paragraphs, 12 after a command's
    // name, 22 after an option's.
    const auto startsAt = [](const QString &line, int column) {
        // The length is tested first, since at() must not be called past the end. A line "  xml
        // Writes" starts at 12: two spaces, three letters and seven spaces put the W there, with a
        // space before it. At column 0 nothing comes before, so that part is left out.
        return line.size() > column && line.at(column) != QLatin1Char(' ')
            && (column == 0 || line.at(column - 1) == QLatin1Char(' '));
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // The length is that of the decoded text, so a character outside ASCII counts as one and
        // not as its two or three bytes.
        QVERIFY2(line.size() <= 79, qPrintable(line));
        QVERIFY2(!line.endsWith(QLatin1Char(' ')), qPrintable(line));
        // An option's names stand two spaces or more before its text, or on
        // a line of their own.
        if (line.startsWith(QLatin1String("  -")))
            QVERIFY2(QRegularExpression(QStringLiteral("^  -[^ ]+(, --[^ ]+)?( [A-Z:]+)?(  +[^ ]|$)"))
                         .match(line)
                         .hasMatch(),
                qPrintable(line));
        // Filled at words: the first word of a paragraph's next line would
        // not have fitted on this one.
        const QString next = lines.value(i + 1);
        // The columns are tried one by one because a line with an option's name starts in column 2
        // and its text in column 22. Behind the last line value() gives an empty text, for which
        // startsAt() is false.
        for (const int column : {0, 12, 22}) {
            // The next line counts as a continuation only if nothing but spaces stands before the
            // column. A line that begins a new entry has a name there, and the line before it may
            // be as short as it likes.
            if (startsAt(line, column) && startsAt(next, column) && next.left(column).trimmed().isEmpty()) {
                const QString word = next.mid(column).section(QLatin1Char(' '), 0, 0);
                // The 1 is the space that would have joined them. After a line of 70 characters
                // the word "written" would have ended at 78 and so should have stood on that line,
                // which fails; after one of 74 it would have ended at 82, which is right.
                QVERIFY2(line.size() + 1 + word.size() > 79, qPrintable(line + QLatin1Char('\n') + next));
            }
        }
    }
    // This has to come before the next check, because remove() there changes `text` itself and
    // takes out the very names looked for here.
    QVERIFY2(text.contains(QStringLiteral(E34A_NAME " ")), qPrintable(text));
    // The installed name may itself contain "e34a", so it is taken out first; what is then left
    // must not name the program in lower case. The search minds case, so the form's name "E34a" is
    // allowed.
    QVERIFY2(!text.remove(QStringLiteral(E34A_NAME)).contains(QLatin1String("e34a")), qPrintable(text));
}

// The manual page is built from the table that --help prints: both name
// the same commands and options, and the page names the program.
void Test_cli::manualMatchesHelp()
{
    const QString manual = QString::fromUtf8(Formkern::Test::readFile(QStringLiteral(E34A_MANUAL)));
    // The manual is read as source and not as rendered, so a hyphen in the program's name has to
    // be looked for in its escaped form. toUpper() leaves the escape as it is.
    const QString roffName = QStringLiteral(E34A_NAME).replace(QLatin1String("-"), QLatin1String("\\-"));
    QVERIFY2(manual.contains("\n.TH " + roffName.toUpper() + " 1 "), qPrintable(manual));
    QVERIFY2(manual.contains("\n.SH NAME\n" + roffName + " \\- "), qPrintable(manual));
    // Comments and the batch's temporary files (.e34a-XXXXXXXX.tmp) aside,
    // the program is named by its own name only.
    QVERIFY(!QString(manual)
                 .remove(QRegularExpression(QStringLiteral("(^|\n)\\.\\\\\"[^\n]*")))
                 .remove(QStringLiteral(".e34a\\-XXXXXXXX.tmp"))
                 .remove(roffName)
                 .contains(QLatin1String("e34a")));

    const Run run = runCli({"--help"});
    QCOMPARE(run.exitCode, 0);
    const QString help = QString::fromUtf8(run.out);
    // Collects the first capture of every match and sorts them, so the order in which the help and
    // the manual list things does not count. Duplicates are kept: an option found twice on one
    // side and once on the other makes the lists differ.
    const auto matches = [](const QString &text, const QString &pattern) {
        QStringList found;
        QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
        while (it.hasNext())
            found.append(it.next().captured(1));
        found.sort();
        return found;
    };
    // The first section() takes everything after the heading, the second cuts at the first empty
    // line, which leaves the block of commands. Without the cut, indented lines of later blocks
    // could be taken for commands.
    const QString commandList = help.section(QStringLiteral("\nCommands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    // Exactly two spaces and then a letter: the wrapped text of an entry starts in column 12 and
    // so does not match.
    const QStringList commands = matches(commandList, QStringLiteral("(?:^|\n)  ([a-z]+) "));
    QCOMPARE(commands, (QStringList{"check", "diff", "json", "schema", "serve", "template", "xml"}));
    QCOMPARE(matches(manual, QStringLiteral("\n\\.SS ([a-z]+)\n")), commands);
    // The short form in front is optional and not captured, so "-j, --jobs N" gives "jobs".
    const QStringList options = matches(help, QStringLiteral("\n  (?:-[a-z], )?--([a-z-]+)"));
    // Two empty lists would be equal. Finding one known option shows that the pattern still fits
    // the layout of the help.
    QVERIFY(options.contains(QStringLiteral("output-dir")));
    // In the manual an option is a tagged paragraph with its name in bold. The capture still holds
    // the escaped hyphens, as in "output\-dir", which are turned back to "output-dir" before the
    // lists are compared.
    QCOMPARE(matches(manual, QStringLiteral("\n\\.TP\n[^\n]*\\\\fB\\\\-\\\\-([a-z\\\\-]+)\\\\fR"))
                 .replaceInStrings("\\-", "-"),
        options);

    // Without a complaint of groff's, where it is installed.
    QProcess groff;
    groff.start(QStringLiteral("groff"), {"-man", "-ww", "-z", QStringLiteral(E34A_MANUAL)});
    // Without groff on the machine the test ends here as passed, with everything before already
    // checked. The arguments turn all warnings on and suppress the formatted output, so whatever
    // appears on standard error is a complaint.
    if (!groff.waitForStarted())
        return;
    QVERIFY(groff.waitForFinished());
    QCOMPARE(groff.readAllStandardError(), QByteArray());
    QCOMPARE(groff.exitCode(), 0);
}

void Test_cli::version()
{
    const Run run = runCli({"--version"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The host's version as built, then the libraries' and Qt's as they run.
    QCOMPARE(run.out,
        QByteArray(E34A_NAME " " FORMKERN_VERSION_STR " (form E34A, schema version 2021)\nformkern ")
            + Formkern::versionString() + " (Qt " + qVersion() + ")\n");
}

// e34a serve runs the service program beside e34a or in the package's
// libexec folder; an e34a without it says where it looked and fails.
void Test_cli::serveProgramMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral(E34A_NAME));
    // The program is copied alone into an empty folder, so that neither place it looks in can hold
    // the service program, even where that was built. QFile::copy() carries the permissions over,
    // so the copy can be run.
    QVERIFY(QFile::copy(QStringLiteral(E34A_CLI), copy));
    const Run run = Formkern::Test::runProcess(copy, {"serve", "--listen", "127.0.0.1:0"}, QByteArray());
    // The message names the folder with symbolic links resolved, while the path of a temporary
    // folder may go through one. Compared without resolving, the test would depend on the machine.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
#if FORMKERN_SERVE_BUILT
    // arg() fills every place marked %1, so the folder appears in both of the paths named. The
    // place of the second one follows from FORMKERN_BIN_TO_LIBEXEC, a path relative to the
    // program's folder.
    const QString expected = QStringLiteral(E34A_NAME ": serve needs the service program " E34A_NAME
                                            "-serve, which is not installed (looked for %1/" E34A_NAME
                                            "-serve and %1/" FORMKERN_BIN_TO_LIBEXEC "/" E34A_NAME "-serve)\n")
                                 .arg(folder);
#else
    Q_UNUSED(folder);
    const QString expected = QStringLiteral(E34A_NAME
        ": serve is not built in: libmicrohttpd and libsystemd were not found when it was built (Debian: apt-get "
        "install pkg-config libmicrohttpd-dev libsystemd-dev, then build again)\n");
#endif
    // Both builds end the same way: one message on standard error, nothing on standard output and
    // exit status 2. Only the text depends on whether the service was built.
    QCOMPARE(QString::fromUtf8(run.err), expected);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 2);
}

void Test_cli::helpUnwritable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("--help") << QStringList{"--help"};
    QTest::addRow("xml --help") << QStringList{"xml", "--help"};
    QTest::addRow("--version") << QStringList{"--version"};
}

// Help and version written to a full device: a failed write is an error.
void Test_cli::helpUnwritable()
{
    QFETCH(QStringList, arguments);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString full = deviceNode(dir, QStringLiteral("full"), 7);
    if (full.isEmpty())
        QSKIP("making a device node needs root");
    // The device becomes the child's standard output. Writes to it fail as on a full disk, which
    // the program notices only if it checks the result of writing out its buffer.
    const Run run = runCli(arguments, QByteArray(), full);
    QCOMPARE(QString::fromUtf8(run.err),
        QStringLiteral(E34A_NAME ": cannot write standard output: no space left on device\n"));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(kindOf(full), 'c');
}

// Every return bundled with the project is clean.
void Test_cli::checkBundledReturns()
{
    const QStringList paths = bundledReturns();
    // An empty list would pass the loop below without a single check, for instance if one of the
    // folder macros named a folder that is not there.
    QVERIFY(paths.size() >= 3);
    for (const QString &path : paths) {
        const Run run = runCli({"check", path});
        // The path goes into the message, since the loop runs over many files within one test and
        // the line of the failure alone would not say which of them it was.
        QVERIFY2(run.err.isEmpty(), qPrintable(path + ": " + run.err));
        QVERIFY2(run.out.isEmpty(), qPrintable(path + ": " + run.out));
        QCOMPARE(run.exitCode, 0);
    }
}

void Test_cli::unreadableInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isDirectory");
    QTest::addRow("missing file") << QStringLiteral("missing.json") << false;
    // A directory, since a file without read permission is still read by root.
    QTest::addRow("directory") << QStringLiteral("returns") << true;
}

void Test_cli::unreadableInput()
{
    QFETCH(QString, name);
    QFETCH(bool, isDirectory);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // In the first row nothing is created under this name, and that is the case tested; in the
    // second a folder is made there, which exists but cannot be read as a file.
    const QString path = dir.filePath(name);
    if (isDirectory)
        QVERIFY(QDir(dir.path()).mkdir(name));

    for (const char *command : {"xml", "json", "check"}) {
        const Run run = runCli({QLatin1String(command), path});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // Only the part up to the reason is fixed. The reason comes last and depends on the
        // failure, so the checks below ask for one line that has some text there.
        const QByteArray start = E34A_NAME ": cannot read " + path.toUtf8() + ": ";
        QVERIFY2(run.err.startsWith(start), run.err.constData());
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        // The 1 stands for the newline at the end: the message has to be longer than its fixed
        // start plus that newline, and so has to give a reason.
        QVERIFY(run.err.size() > start.size() + 1);
    }
}

void Test_cli::invalidReturn_data()
{
    // In the row with "ß" the literal is split behind the two bytes of that letter, because a
    // hexadecimal escape in C++ takes in every hexadecimal digit that follows and the next letter
    // is an "e". The mark "x" is the 13th character of its line there but the 14th byte.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::addRow("empty") << QByteArray() << " is not valid JSON: illegal value (line 1, column 1)";
    // The text is nine characters long, so column 10 is the place right behind its end, where the
    // parser still expected a value.
    QTest::addRow("cut off") << QByteArray("{\"E34a\": ")
                             << " is not valid JSON: unterminated object (line 1, column 10)";
    // Four spaces, the nine characters of the quoted key, the colon and a space put the offending
    // "x" at column 16 of the third line.
    QTest::addRow("bad value on line 3") << QByteArray("{\n  \"E34a\": {\n    \"Version\": x\n}")
                                         << " is not valid JSON: illegal number (line 3, column 16)";
    // The column counts characters, not bytes: "ß" is one character.
    QTest::addRow("column after non-ASCII") << QByteArray("{\n  \"Stra\xc3\x9f"
                                                          "e\": x\n}")
                                            << " is not valid JSON: illegal number (line 2, column 13)";
    // The object itself is complete and ends at column 27. What follows it must still be refused,
    // as otherwise the rest of the file would be ignored without a word.
    QTest::addRow("trailing text") << QByteArray("{\"E34a\": {\"Version\": 2021}} x")
                                   << " is not valid JSON: garbage at the end of the document (line 1, column 29)";
    QTest::addRow("array") << QByteArray("[{\"E34a\": {\"Version\": 2021}}]") << " does not hold a JSON object";
    // Keys are matched with their case: "E34A" is the name of the form but not the key.
    // convertRefusesPartialInput_data() has the row in which it stands beside a proper "E34a".
    QTest::addRow("no E34a") << QByteArray("{\"E34A\": {\"Version\": 2021}}")
                             << " holds no E34A return: the key \"E34a\" is missing";
    QTest::addRow("E34a a number") << QByteArray("{\"E34a\": 2021}")
                                   << " holds no E34A return: \"E34a\" is 2021, not an object";
    QTest::addRow("E34a an array") << QByteArray("{\"E34a\": [{\"Version\": 2021}]}")
                                   << " holds no E34A return: \"E34a\" is an array, not an object";
    QTest::addRow("E34a null") << QByteArray("{\"E34a\": null}")
                               << " holds no E34A return: \"E34a\" is null, not an object";
    QTest::addRow("version 2020") << plantedReturn(R"({"E34a/Version": 2020})")
                                  << " is not a return of version 2021: its \"Version\" is 2020";
    // A version given as text is refused although its digits are right, and the message says why,
    // since quoting 2021 alone would look like a contradiction.
    QTest::addRow("version as text") << plantedReturn(R"({"E34a/Version": "2021"})")
                                     << " is not a return of version 2021: its \"Version\" is the text \"2021\" (the "
                                        "version must be a JSON number)";
    QTest::addRow("version not whole") << plantedReturn(R"({"E34a/Version": 2021.5})")
                                       << " is not a return of version 2021: its \"Version\" is 2021.5";
    // A missing version is not taken to be the current one: the program refuses rather than assume
    // what the values were written for.
    QTest::addRow("no version") << QByteArray("{\"E34a\": {\"Vorsatz\": {\"AbsOrt\": {\"value\": \"Ulm\"}}}}")
                                << " is not a return of version 2021: it has no \"Version\"";
}

void Test_cli::invalidReturn()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("return.json"), content);

    for (const char *command : {"xml", "json", "check"}) {
        // Each document goes in twice, as a file and on standard input. The message has to be the
        // same but for its start, which names the path or "standard input". check ends with 2 here
        // too, as there is no return in which it could find something.
        const Run fromFile = runCli({QLatin1String(command), path});
        QCOMPARE(fromFile.exitCode, 2);
        QCOMPARE(fromFile.out, QByteArray());
        QCOMPARE(QString::fromUtf8(fromFile.err), QStringLiteral(E34A_NAME ": ") + path + message + QLatin1Char('\n'));

        const Run fromInput = runCli({QLatin1String(command), "-"}, content);
        QCOMPARE(fromInput.exitCode, 2);
        QCOMPARE(fromInput.out, QByteArray());
        QCOMPARE(QString::fromUtf8(fromInput.err),
            QStringLiteral(E34A_NAME ": standard input") + message + QLatin1Char('\n'));
    }
}

void Test_cli::usageError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The command whose help the message points to ("": the program's).
    QTest::addColumn<QString>("helpOf");

    // In the rows below "@out" stands for a path in the temporary folder, which does not exist yet
    // when the table is built; usageError() puts it in.
    const QString example = exampleReturn();
    QTest::addRow("no command") << QStringList() << "no command given"
                                << "";
    QTest::addRow("only an option") << QStringList{"--indent"} << "no command given"
                                    << "";
    QTest::addRow("unknown command") << QStringList{"convert", example} << "unknown command 'convert'"
                                     << "";
    QTest::addRow("unknown option") << QStringList{"xml", "--pretty", example} << "unknown option '--pretty'"
                                    << "xml";
    QTest::addRow("unknown option with a value")
        << QStringList{"xml", "--pretty=yes", example} << "unknown option '--pretty'"
        << "xml";
    QTest::addRow("unknown option before the command")
        << QStringList{"--pretty", "json", example} << "unknown option '--pretty'"
        << "json";
    QTest::addRow("unknown short option") << QStringList{"xml", "-p", example} << "unknown option '-p'"
                                          << "xml";
    // Short options cannot be bundled: "-hj8" is refused as a whole and not read as "-h" followed
    // by "-j8", so no help is printed.
    QTest::addRow("short options run together") << QStringList{"xml", "-hj8", example} << "unknown option '-hj8'"
                                                << "xml";
    // One dash before the name of a long option is a likely slip, so the message suggests the
    // right spelling. The row with "-p" shows that no guess is made for a name that resembles
    // nothing.
    QTest::addRow("long option with one dash")
        << QStringList{"xml", "-indent", example} << "unknown option '-indent' (did you mean '--indent'?)"
        << "xml";
    QTest::addRow("value for a switch") << QStringList{"xml", "--indent=yes", example}
                                        << "option '--indent' takes no value, not 'yes'"
                                        << "xml";
    QTest::addRow("output without file") << QStringList{"xml", example, "--output"} << "missing value after '--output'"
                                         << "xml";
    QTest::addRow("-o without file") << QStringList{"xml", example, "-o"} << "missing value after '-o'"
                                     << "xml";
    // An empty value is told apart from a missing one: here the argument is present but names no
    // file. A script with an unset variable produces just this.
    QTest::addRow("output empty") << QStringList{"xml", example, "--output", ""}
                                  << "option '--output' needs a file name ('-' is standard output)"
                                  << "xml";
    QTest::addRow("--output= empty") << QStringList{"xml", example, "--output="}
                                     << "option '--output' needs a file name ('-' is standard output)"
                                     << "xml";
    QTest::addRow("-o empty") << QStringList{"json", "-o", "", example}
                              << "option '-o' needs a file name ('-' is standard output)"
                              << "json";
    // An option is quoted as it was typed, without its value: "-o" here, although the value is
    // attached to it. The rows for "-j" and "--jobs" check the same for the two spellings of one
    // option.
    QTest::addRow("output and output-dir") << QStringList{"xml", "-o@out", "--output-dir", "@out", example}
                                           << "options '-o' and '--output-dir' exclude each other"
                                           << "xml";
    QTest::addRow("jobs alone") << QStringList{"xml", "-j", "2", example} << "option '-j' works only with --output-dir"
                                << "xml";
    QTest::addRow("--jobs= alone") << QStringList{"xml", "--jobs=2", example}
                                   << "option '--jobs' works only with --output-dir"
                                   << "xml";
    // Zero lies just below the permitted range of 1 to 1024. The next row covers a value that is
    // no number at all; both get the same message.
    QTest::addRow("jobs 0") << QStringList{"xml", "-j0", "--output-dir", "@out", example}
                            << "option '-j' needs a number from 1 to 1024, not '0'"
                            << "xml";
    QTest::addRow("jobs not a number") << QStringList{"check", "--jobs=many", "--output-dir", "@out", example}
                                       << "option '--jobs' needs a number from 1 to 1024, not 'many'"
                                       << "check";
    QTest::addRow("max-size not a number") << QStringList{"check", "--max-size", "lots", example}
                                           << "option '--max-size' needs a number of bytes, not 'lots'"
                                           << "check";
    QTest::addRow("output-dir without files")
        << QStringList{"check", "--output-dir", "@out"} << "option '--output-dir' needs files, folders or '-'"
        << "check";
    QTest::addRow("output-dir empty") << QStringList{"check", "--output-dir=", example}
                                      << "option '--output-dir' needs a folder"
                                      << "check";
    QTest::addRow("template --output-dir")
        << QStringList{"template", "--output-dir", "@out"} << "the command template has no option '--output-dir'"
        << "template";
    QTest::addRow("check --indent") << QStringList{"check", "--indent", example}
                                    << "the command check has no option '--indent'"
                                    << "check";
    QTest::addRow("check -o") << QStringList{"check", "-o", "@out", example} << "the command check has no option '-o'"
                              << "check";
    // The option is known to the program but not to this command, which gives another message than
    // a name no command has. An output is named as well, so that the test can see that nothing was
    // written to it.
    QTest::addRow("json --indent") << QStringList{"json", "--indent", "--output", "@out", example}
                                   << "the command json has no option '--indent'"
                                   << "json";
    QTest::addRow("xml --complete") << QStringList{"xml", "--complete", "--output", "@out", example}
                                    << "the command xml has no option '--complete'"
                                    << "xml";
    QTest::addRow("template --indent") << QStringList{"template", "--indent"}
                                       << "the command template has no option '--indent'"
                                       << "template";
    // It is the second file that is one too many, and that one is quoted. Here both are the same
    // path, so the next row uses a different name to show which is meant.
    QTest::addRow("two files") << QStringList{"xml", "--output", "@out", example, example}
                               << "too many arguments for xml: '" + example + "' (many files need --output-dir)"
                               << "xml";
    // "second.json" does not exist, yet the complaint is about the number of arguments: the
    // command line is judged before any file is opened.
    QTest::addRow("check of two files") << QStringList{"check", example, "second.json"}
                                        << "too many arguments for check: 'second.json' (many files need --output-dir)"
                                        << "check";
    QTest::addRow("template of a file") << QStringList{"template", example}
                                        << "too many arguments for template: '" + example + "'"
                                        << "template";
}

// Each mistake said in the user's words, then where to read how it goes.
void Test_cli::usageError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(QString, helpOf);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Run run = runCli(withPlaceholder(arguments, QStringLiteral("@out"), dir.filePath("out")));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    // The hint leads to the help of the command in question where one was recognised, and to the
    // program's own help otherwise.
    const QString help = helpOf.isEmpty() ? QStringLiteral(E34A_NAME) : QStringLiteral(E34A_NAME " ") + helpOf;
    QCOMPARE(QString::fromUtf8(run.err), E34A_NAME ": " + message + "\nTry '" + help + " --help'.\n");
    // A mistake on the command line has to stop the program before it writes anything, even where
    // the output option itself was correct.
    QCOMPARE(filesIn(dir), QStringList());
}

// An option's value attached or apart, short or long, all alike; "--" ends
// the options.
void Test_cli::optionForms_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Where the JSON of the example is written.
    QTest::addColumn<QString>("written");

    const QString example = exampleReturn();
    QTest::addRow("-oFILE") << QStringList{"json", "-o@out", example} << "out";
    QTest::addRow("-o FILE") << QStringList{"json", "-o", "@out", example} << "out";
    QTest::addRow("--output=FILE") << QStringList{"json", "--output=@out", example} << "out";
    QTest::addRow("--output FILE") << QStringList{"json", "--output", "@out", example} << "out";
    QTest::addRow("options after the file") << QStringList{"json", example, "-o", "@out"} << "out";
    QTest::addRow("-- then the file") << QStringList{"json", "-o", "@out", "--", example} << "out";
    // The forms with a space are split into two arguments, as a shell would do it; the others stay
    // one. With an output folder the result keeps the name of its input, hence "out/return.json".
    for (const char *jobs : {"-j8", "-j 8", "--jobs=8", "--jobs 8"}) {
        QTest::addRow("%s", jobs) << QStringList{"json", "--output-dir", "@out"}
                + QString::fromLatin1(jobs).split(QLatin1Char(' ')) + QStringList{example}
                                  << "out/return.json";
    }
    QTest::addRow("--output-dir=DIR") << QStringList{"json", "--output-dir=@out", "-j1", example} << "out/return.json";
}

void Test_cli::optionForms()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Run run = runCli(withPlaceholder(arguments, QStringLiteral("@out"), dir.filePath("out")));
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The reference is what json prints for the same file, so every way of writing the option has
    // to lead to the same bytes. That includes the rows with --output-dir, which thus have to
    // agree with the conversion of a single file.
    QCOMPARE(Formkern::Test::readFile(dir.filePath(written)), runCli({"json", exampleReturn()}).out);
}

void Test_cli::checkFindings_data()
{
    QTest::addColumn<QByteArray>("plants");
    QTest::addColumn<QByteArray>("expected");

    // Copied into a QByteArray so that "+" joins the texts; with the plain arrays it would not
    // compile.
    const QByteArray b1 = business1;
    const QByteArray b2 = business2;

    // The planted "0" means a zero that is printed, which the range does not allow. Indices of 0
    // in the path of the plant appear as [1] in the finding.
    QTest::addRow("business number 0 printed")
        << plant(b1 + "Betrieb", R"({"value": "0"})")
        << QByteArray("E34a/Anl_34a[1]/Betr[1]/Betrieb: 0 is not a business number from 1 to 999\n");
    QTest::addRow("business number 1000")
        << plant(b2 + "Betrieb", R"({"value": "1000"})")
        << QByteArray("E34a/Anl_34a[1]/Betr[2]/Betrieb: 1000 is not a business number from 1 to 999\n");
    QTest::addRow("positive line 0 printed")
        << plant(b2 + "Beg_Betr/E2910081", R"({"value": "0"})")
        << QByteArray("E34a/Anl_34a[1]/Betr[2]/Beg_Betr/E2910081: 0 is not a positive whole number\n");
    QTest::addRow("positive line negative")
        << plant(b2 + "Nachverst/Entn_BW/E2910151", R"({"value": "-4500"})")
        << QByteArray("E34a/Anl_34a[1]/Betr[2]/Nachverst/Entn_BW/E2910151: -4500 is not a positive whole number\n");
    QTest::addRow("not negative line negative") << plant(b1 + "Beg_Betr/E2910101",
        R"({"value": "-5"})") << QByteArray("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910101: -5 is negative\n");
    // Eight letters, thirteen, three and three with three hyphens between them make 30, one above
    // the limit. The "ü" counts as one character; counted in bytes the length would be 31.
    QTest::addRow("text too long") << plant("E34a/Vorsatz/AbsOrt", R"({"value": "Garmisch-Partenkirchen-Süd-Ost"})")
                                   << QByteArray("E34a/Vorsatz/AbsOrt: \"Garmisch-Partenkirchen-Süd-Ost\" has a "
                                                 "length of 30, above the maximum of 29\n");
    // A long value is quoted with its first 40 characters and three dots, so that a finding stays
    // readable. The length named is still that of the whole value.
    QTest::addRow("long text shortened") << plant(b1 + "E2910001", "{\"value\": \"" + QByteArray(1000, 'x') + "\"}")
                                         << "E34a/Anl_34a[1]/Betr[1]/E2910001: \"" + QByteArray(40, 'x')
            + "...\" has a length of 1000, above the maximum of 999\n";
    // "Musterstraße" has 12 characters, so the line break is the 13th. The position counts from 1,
    // and in characters although "ß" takes two bytes.
    QTest::addRow("line break") << plant("E34a/Vorsatz/AbsStr", R"({"value": "Musterstraße\n12"})")
                                << QByteArray("E34a/Vorsatz/AbsStr: contains a character ELSTER does not accept: "
                                              "U+000A at character 13\n");
    // The escapes stand in a raw literal, so it is the JSON parser that turns them into
    // characters. Several bad characters in one value give one finding with their number and the
    // position of the first: "Obstbau" has seven letters, so that one is the 8th.
    QTest::addRow("no-break space and dash")
        << plant(b2 + "E2910001", R"({"value": "Obstbau\u00a0Mustermann \u2013 Hof"})")
        << QByteArray("E34a/Anl_34a[1]/Betr[2]/E2910001: contains 2 characters ELSTER does not accept, the first "
                      "U+00A0 at character 8\n");
    QTest::addRow("Ordnungsbegriff of 14") << plant("E34a/Vorsatz/Ordnungsbegriff", R"({"value": "91810815081551"})")
                                           << QByteArray("E34a/Vorsatz/Ordnungsbegriff: \"91810815081551\" has a "
                                                         "length of 14, above the maximum of 13\n");
    // Together with the row before it this pins the length to exactly 13: one more and one less
    // are both reported, each with the bound it breaks.
    QTest::addRow("Ordnungsbegriff of 12") << plant("E34a/Vorsatz/Ordnungsbegriff", R"({"value": "918108150815"})")
                                           << QByteArray("E34a/Vorsatz/Ordnungsbegriff: \"918108150815\" has a "
                                                         "length of 12, below the minimum of 13\n");
    QTest::addRow("ID of 12 digits") << plant("E34a/Vorsatz/ID", R"({"value": "123456789012"})")
                                     << QByteArray("E34a/Vorsatz/ID: \"123456789012\" does not have 11 digits\n");
    QTest::addRow("transferee's ID of 12 digits")
        << plant(b2 + "Nachverst/Uebertragung/Uebern_Pers_Array/0/IdNr", R"({"value": "575492850171"})")
        << QByteArray("E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Uebern_Pers[1]/IdNr: \"575492850171\" does "
                      "not have 11 digits\n");
    QTest::addRow("year of 5 digits") << plant("E34a/Vorsatz/Zeitraum", R"({"value": "20211"})")
                                      << QByteArray("E34a/Vorsatz/Zeitraum: \"20211\" does not have 4 digits\n");
    // A negative number cannot be written with a fixed number of digits, so the finding names the
    // sign along with the digits required.
    QTest::addRow("negative Unterfallart") << plant("E34a/Vorsatz/Unterfallart", R"({"value": "-1"})")
                                           << QByteArray("E34a/Vorsatz/Unterfallart: -1 is negative; 2 digits are "
                                                         "required\n");
    // "not taken over" marks the findings where the value does not reach the form at all. The rows
    // above are about values that were read but break a limit.
    QTest::addRow("unknown kind of income")
        << plant(b1 + "Ek_Art/E2910041", R"({"value": "Gewerbe"})")
        << QByteArray("E34a/Anl_34a[1]/Betr[1]/Ek_Art/E2910041: \"Gewerbe\" is not a value of this field: "
                      "not taken over\n");
    QTest::addRow("unknown procedure") << plant("E34a/Vorsatz/Vorgang", R"({"value": "veranlagung"})")
                                       << QByteArray("E34a/Vorsatz/Vorgang: \"veranlagung\" is not a value of this "
                                                     "field: not taken over\n");
    QTest::addRow("number under value")
        << plant(b1 + "Beg_Betr/E2910061", R"({"value": 148500})")
        << QByteArray("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061: \"value\" is a JSON number, not a "
                      "string: not taken over\n");
    QTest::addRow("number alias") << plant("E34a/Vorsatz/AbsName", R"({"value": "Erika Mustermann", "alias": 7})")
                                  << QByteArray(
                                         "E34a/Vorsatz/AbsName: \"alias\" is a JSON number, not a string: not taken "
                                         "over\n");
    // Whatever of the file the library would pass over must be named too.
    QTest::addRow("unknown key") << plant("E34a/Vorsatz/E2910082", R"({"value": "1"})")
                                 << QByteArray("E34a/Vorsatz/E2910082: unknown key: not taken over\n");
    QTest::addRow("list that is not an array") << plant("E34a/Anl_34a_Array/0/Betr_Array",
        R"("none")") << QByteArray("E34a/Anl_34a[1]/Betr_Array: is a JSON string, not an array: not taken over\n");
    QTest::addRow("group that is not an object") << plant(b2 + "Nachverst",
        "[]") << QByteArray("E34a/Anl_34a[1]/Betr[2]/Nachverst: is a JSON array, not an object: not taken over\n");
    QTest::addRow("leaf that is not an object") << plant("E34a/Vorsatz/AbsOrt", R"("München")")
                                                << QByteArray("E34a/Vorsatz/AbsOrt: is a JSON string, not an object: "
                                                              "not taken over\n");
    // A second annex is accepted, and its fields are checked like those of the first. A third is
    // too many, which the rows for partial input cover.
    QTest::addRow("second annex")
        << plant("E34a/Anl_34a_Array/1",
               R"({"Person": {"value": "PersonB"}, "Betr_Array": [{"Betrieb": {"value": "1000"}}]})")
        << QByteArray("E34a/Anl_34a[2]/Betr[1]/Betrieb: 1000 is not a business number from 1 to 999\n");
    // Findings come in the order of the tree, whatever the order of the keys.
    QTest::addRow("two faults") << QByteArray(R"({"E34a/Vorsatz/AbsOrt": {"value": "a\tb"},
                                    "E34a/Anl_34a_Array/0/Betr_Array/1/Beg_Betr/E2910081": {"value": "0"}})")
                                << QByteArray("E34a/Anl_34a[1]/Betr[2]/Beg_Betr/E2910081: 0 is not a positive whole "
                                              "number\nE34a/Vorsatz/AbsOrt: contains a character ELSTER does "
                                              "not accept: U+0009 at character 2\n");
    // The plants are given in reverse, yet the finding for Betrieb comes first, as that field
    // stands before the group Beg_Betr.
    QTest::addRow("two faults in one business")
        << QByteArray(R"({"E34a/Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910071": {"value": "-1"},
                          "E34a/Anl_34a_Array/0/Betr_Array/0/Betrieb": {"value": "0"}})")
        << QByteArray("E34a/Anl_34a[1]/Betr[1]/Betrieb: 0 is not a business number from 1 to 999\n"
                      "E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910071: -1 is negative\n");
}

void Test_cli::checkFindings()
{
    QFETCH(QByteArray, plants);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("return.json"), plantedReturn(plants));
    const Run run = runCli({"check", path});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(QString::fromUtf8(run.out), QString::fromUtf8(expected));
    // Findings are a result and not an error of the program: they go to standard output with exit
    // status 1, and standard error stays empty.
    QCOMPARE(run.exitCode, 1);
}

void Test_cli::checkFixedLengthText_data()
{
    // Fixed-length digit texts are held as numbers and written padded with
    // zeros: a text of the wrong length reaches the document as other
    // digits, so check must name it.
    QTest::addColumn<QByteArray>("plants");
    QTest::addColumn<QString>("path");

    // As a number this is 123, which padded to eleven digits would be filed as 00000000123: an ID
    // that looks valid but is not the one entered.
    QTest::addRow("ID of 3 digits") << plant("E34a/Vorsatz/ID", R"({"value": "123"})") << "E34a/Vorsatz/ID";
    // The text has 12 digits, but read as a number it is 44523976101, which has 11. A check of the
    // number alone would accept it, so the length of the text has to be looked at.
    QTest::addRow("ID of 12 with a leading zero")
        << plant("E34a/Vorsatz/ID", R"({"value": "044523976101"})") << "E34a/Vorsatz/ID";
    // Ten digits would be padded with a zero in front to 05754928501, again a number of the right
    // length.
    QTest::addRow("transferee's ID of 10 digits") << plant(
        QByteArray(business2) + "Nachverst/Uebertragung/Uebern_Pers_Array/0/IdNr",
        R"({"value": "5754928501"})") << "E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Uebern_Pers[1]/IdNr";
    QTest::addRow("year of 2 digits") << plant("E34a/Vorsatz/Zeitraum", R"({"value": "21"})")
                                      << "E34a/Vorsatz/Zeitraum";
}

void Test_cli::checkFixedLengthText()
{
    QFETCH(QByteArray, plants);
    QFETCH(QString, path);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = writeFile(dir, QStringLiteral("return.json"), plantedReturn(plants));
    const Run run = runCli({"check", file});
    QCOMPARE(run.err, QByteArray());
    // Only the place is fixed, not the wording of the finding. One line is required, so the same
    // fault must not be reported a second time for the padded number.
    QVERIFY2(run.out.startsWith((path + QStringLiteral(": ")).toUtf8()), run.out.constData());
    QCOMPARE(run.out.count('\n'), 1);
    QCOMPARE(run.exitCode, 1);
}

void Test_cli::convertRefusesPartialInput_data()
{
    // Every row is something of the file that does not reach the form: the
    // conversions must stop, and check must say where.
    QTest::addColumn<QByteArray>("plants");
    // `problem` is what the conversions have to mention on standard error. `findingStart` and
    // `findingNames` are the beginning of the line that check prints and a text it has to contain.
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<QString>("findingStart");
    QTest::addColumn<QByteArray>("findingNames");

    const QByteArray b1 = business1;
    const QByteArray b2 = business2;
    // This annex is valid by itself. Planted at the indices 1 and 2, next to the one the example
    // already has, it leaves the number of annexes as the only fault.
    const QByteArray annex = R"({"Person": {"value": "PersonB"}, "Betr_Array": [{"Betrieb": {"value": "1"}}]})";

    const QByteArray threeAnnexes
        = "{\"E34a/Anl_34a_Array/1\": " + annex + ", \"E34a/Anl_34a_Array/2\": " + annex + "}";

    QTest::addRow("three annexes") << threeAnnexes << QByteArray("Anl_34a") << "E34a" << QByteArray("Anl_34a");
    QTest::addRow("number text") << plant(b1 + "Beg_Betr/E2910061", R"({"value": "12a"})") << QByteArray("12a")
                                 << "E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061: " << QByteArray("12a");
    // The digits are all good; it is the size that cannot be taken over. Both outputs have to
    // quote the number as it was entered.
    QTest::addRow("amount of 12 digits") << plant(b1 + "Beg_Betr/E2910061", R"({"value": "148500000000"})")
                                         << QByteArray("148500000000")
                                         << "E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061: " << QByteArray("148500000000");
    // The text has the form of a date, but February has no 31st day. It has to be refused and not
    // moved to a day in March.
    QTest::addRow("no date") << plant(b2 + "Nachverst/Uebertragung/Art/Datum", R"({"value": "31.02.2021"})")
                             << QByteArray("31.02.2021") << "E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Art/Datum: "
                             << QByteArray("31.02.2021");
    // The last character is the letter O and not a zero, so the text has the right length and is
    // still no number.
    QTest::addRow("ID text") << plant("E34a/Vorsatz/ID", R"({"value": "0445239761O"})") << QByteArray("0445239761O")
                             << "E34a/Vorsatz/ID: " << QByteArray("0445239761O");
    // The proper "E34a" is in the file as well. The key beside it, in other case, could be a whole
    // second return, so it must not be passed over.
    QTest::addRow("second return") << plant("E34A", R"({"Version": 2021, "Vorsatz": {"StNr": {"value": "1"}}})")
                                   << QByteArray("E34A") << "E34A: " << QByteArray("unknown key");
    // The library reads these two without a word, as 0 and as no value.
    QTest::addRow("number under value") << plant(b1 + "Beg_Betr/E2910061", R"({"value": 148500})")
                                        << QByteArray("E2910061") << "E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061: "
                                        << QByteArray("\"value\" is a JSON number, not a string");
    QTest::addRow("unknown name") << plant(b1 + "Ek_Art/E2910041", R"({"value": "Gewerbe"})") << QByteArray("Gewerbe")
                                  << "E34a/Anl_34a[1]/Betr[1]/Ek_Art/E2910041: "
                                  << QByteArray("\"Gewerbe\" is not a value of this field");
}

void Test_cli::convertRefusesPartialInput()
{
    QFETCH(QByteArray, plants);
    QFETCH(QByteArray, problem);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("return.json"), plantedReturn(plants));
    for (const char *command : {"xml", "json"}) {
        const Run run = runCli({QLatin1String(command), path});
        // A conversion that cannot take over the whole input ends with 2 and prints nothing,
        // rather than a document that lacks a value. The same input gives exit status 1 with
        // check, whose task it is to report it.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.startsWith(E34A_NAME ": "), run.err.constData());
        QVERIFY2(run.err.contains(problem), run.err.constData());
    }
}

void Test_cli::checkReportsPartialInput()
{
    QFETCH(QByteArray, plants);
    QFETCH(QString, findingStart);
    QFETCH(QByteArray, findingNames);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("return.json"), plantedReturn(plants));
    const Run run = runCli({"check", path});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 1);
    // One cause gives one line: a value that was not taken over must not lead to a further finding
    // about the field it left empty.
    QCOMPARE(run.out.count('\n'), 1);
    QVERIFY2(run.out.startsWith(findingStart.toUtf8()), run.out.constData());
    QVERIFY2(run.out.contains(findingNames), run.out.constData());
}

void Test_cli::outputOnSuccess_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("existing");

    const QString example = exampleReturn();
    QTest::addRow("xml") << QStringList{"xml", example} << QByteArray();
    QTest::addRow("xml --indent") << QStringList{"xml", "--indent", example} << QByteArray();
    QTest::addRow("xml over a file") << QStringList{"xml", example} << QByteArray("old content\n");
    QTest::addRow("json") << QStringList{"json", example} << QByteArray();
    QTest::addRow("json --complete") << QStringList{"json", "--complete", example} << QByteArray();
    QTest::addRow("template") << QStringList{"template"} << QByteArray();
    // This row ends in the bare option, and the test appends the path to it. The other rows get
    // "--output" and the path.
    QTest::addRow("-o") << QStringList{"xml", example, "-o"} << QByteArray();
}

void Test_cli::outputOnSuccess()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, existing);

    QStringList plain = arguments;
    // Without a path the option would be an error, so it is taken off for the run that prints to
    // standard output and supplies the bytes to compare with.
    if (plain.endsWith("-o"))
        plain.removeLast();
    const Run printed = runCli(plain);
    QCOMPARE(printed.exitCode, 0);
    QVERIFY(!printed.out.isEmpty());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("out"));
    if (!existing.isEmpty())
        writeFile(dir, QStringLiteral("out"), existing);
    const QStringList withTarget
        = arguments.endsWith("-o") ? arguments + QStringList{target} : arguments + QStringList{"--output", target};
    const Run run = runCli(withTarget);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(Formkern::Test::readFile(target), printed.out);
    // Just the target is left in the folder. As hidden files are listed too, a temporary file that
    // was not renamed or removed would show here.
    QCOMPARE(filesIn(dir), QStringList{"out"});
}

void Test_cli::outputOnFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("content");

    QTest::addRow("value the library cannot read") << QStringList{
        "xml", "--indent", "@in"} << plantedReturn(plant(QByteArray(business1) + "Betrieb", R"({"value": "12a"})"));
    QTest::addRow("three annexes, json") << QStringList{"json", "@in"}
                                         << plantedReturn(R"({"E34a/Anl_34a_Array/1": {"Person": {"value": "PersonB"}},
                             "E34a/Anl_34a_Array/2": {"Person": {"value": "PersonA"}}})");
    QTest::addRow("version 2020") << QStringList{"json", "--complete", "@in"}
                                  << plantedReturn(R"({"E34a/Version": 2020})");
    QTest::addRow("not JSON") << QStringList{"xml", "@in"} << QByteArray("{\"E34a\": {");
    // The placeholder is replaced within the argument, so this names a file beside the input that
    // is never created.
    QTest::addRow("missing file") << QStringList{"xml", "@in.missing"} << QByteArray();
    // The input is the sound example, so the failure comes from the command line alone: --complete
    // does not belong to xml.
    QTest::addRow("usage error") << QStringList{"xml", "--complete", "@in"}
                                 << Formkern::Test::readFile(exampleReturn());
}

void Test_cli::outputOnFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString input = writeFile(dir, QStringLiteral("in"), content);
    const QString target = dir.filePath(QStringLiteral("out"));
    const QStringList command
        = withPlaceholder(arguments, QStringLiteral("@in"), input) + QStringList{"--output", target};

    // No file is made ...
    const Run run = runCli(command);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(E34A_NAME ": "), run.err.constData());
    // Not even an empty file may appear: the target must not be opened for writing before the
    // conversion has succeeded.
    QCOMPARE(filesIn(dir), QStringList{"in"});

    // ... and one that is there stays as it was.
    const QByteArray existing = "old content\n";
    writeFile(dir, QStringLiteral("out"), existing);
    const Run again = runCli(command);
    QCOMPARE(again.exitCode, 2);
    QCOMPARE(again.out, QByteArray());
    // The message is the same whether or not the target exists, so the failure is that of the
    // input and not one about the file in the way.
    QCOMPARE(again.err, run.err);
    QCOMPARE(Formkern::Test::readFile(target), existing);
    QCOMPARE(filesIn(dir), (QStringList{"in", "out"}));
}

void Test_cli::outputUnwritable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder "missing" is not there. The program has to report that it cannot write and not
    // create the folder.
    const QString target = dir.filePath(QStringLiteral("missing/out.xml"));
    const Run run = runCli({"xml", exampleReturn(), "--output", target});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(E34A_NAME ": cannot write " + target.toUtf8() + ": "), run.err.constData());
    QVERIFY(!QFile::exists(target));
}

void Test_cli::outputStandard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("--output -") << QStringList{"xml", "--indent", exampleReturn(), "--output", "-"};
    QTest::addRow("-o -") << QStringList{"xml", "--indent", "-o", "-", exampleReturn()};
}

void Test_cli::outputStandard()
{
    QFETCH(QStringList, arguments);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A "-" mistaken for a file name would create a file of that name in the current folder. The
    // child starts in the empty temporary folder, so the list of files at the end would show it.
    QVERIFY(QDir::setCurrent(dir.path()));
    const Run run = runCli(arguments);
    // The test leaves the folder before the QTemporaryDir removes it, so that the process does not
    // stay in one that is gone. It goes to the system's folder for temporary files and not back to
    // where it started, so later tests must not count on the first working folder.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, exampleDocument());
    QCOMPARE(filesIn(dir), QStringList());
}

// A named pipe stays a pipe, and its reader gets the document.
void Test_cli::outputIntoPipe()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opened for reading first, without waiting, so that e34a's open returns.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);

    // Nobody reads while the program runs, so the whole document has to fit into the pipe's
    // buffer; a larger one would block the writer. Linux gives a pipe 64 KiB by default, and the
    // array below has the same size.
    const Run run = runCli({"xml", "--indent", exampleReturn(), "-o", pipe});
    QByteArray received(1 << 16, '\0');
    // By now the program has ended and closed its side, so one read returns what the buffer holds,
    // or 0 if nothing was written. The descriptor is closed before the first check, because a
    // failed check leaves the function.
    const ssize_t got = ::read(reader, received.data(), size_t(received.size()));
    ::close(reader);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(got > 0);
    received.resize(int(got));
    QCOMPARE(received, exampleDocument());
    QCOMPARE(kindOf(pipe), 'p');
    // The pipe itself is not in this list, which holds regular files only. Anything in it would be
    // a temporary file written beside the pipe.
    QCOMPARE(filesIn(dir), QStringList());
}

// A device node stays the device (here a null device of the test's own).
void Test_cli::outputIntoDevice()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString null = deviceNode(dir, QStringLiteral("null"), 3);
    if (null.isEmpty())
        QSKIP("making a device node needs root");
    // Writing a file by replacing it would turn the node into a regular file. All three commands
    // that write are tried, and the kind of the node is looked at after each.
    for (const QStringList &arguments : {QStringList{"xml", exampleReturn(), "-o", null},
             QStringList{"json", exampleReturn(), "--output", null}, QStringList{"template", "-o", null}}) {
        const Run run = runCli(arguments);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(kindOf(null), 'c');
    }
    // A full device: the write fails, and the device stays.
    const QString full = deviceNode(dir, QStringLiteral("full"), 7);
    const Run run = runCli({"xml", exampleReturn(), "-o", full});
    QCOMPARE(QString::fromUtf8(run.err), E34A_NAME ": cannot write " + full + ": no space left on device\n");
    // The output is opened without trouble and fails only when data is written, so the error has
    // to be noticed at that point and must end in exit status 2.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(kindOf(full), 'c');
    QCOMPARE(filesIn(dir), QStringList());
}

// A socket cannot be opened for writing, as in a shell; it stays.
void Test_cli::outputIntoSocket()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("socket"));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(listening >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Strictly less leaves room for the terminating zero. The structure was zeroed when it was
    // declared, so copying the name without a terminator is enough.
    QVERIFY(size_t(name.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // bind() is what creates the socket in the folder; nothing has to listen on it. Closing the
    // descriptor does not remove the name, so it can still be looked at after the run.
    QCOMPARE(::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);

    const Run run = runCli({"xml", exampleReturn(), "-o", path});
    ::close(listening);
    QCOMPARE(QString::fromUtf8(run.err), E34A_NAME ": cannot write " + path + ": no such device or address\n");
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(kindOf(path), 's');
}

void Test_cli::xmlRefusesFindings_data()
{
    QTest::addColumn<QByteArray>("plants");
    QTest::addColumn<QByteArray>("findings");

    // The findings are those check would print, indented by two spaces as they stand below a
    // heading line. The quoted value is cut at 40 characters here too.
    QTest::addRow("name of 100 characters")
        << plant("E34a/Vorsatz/AbsName", "{\"value\": \"" + QByteArray(100, 'n') + "\"}")
        << "  E34a/Vorsatz/AbsName: \"" + QByteArray(40, 'n') + "...\" has a length of 100, above the maximum of 45\n";
    QTest::addRow("two in a business")
        << QByteArray(R"({"E34a/Anl_34a_Array/0/Betr_Array/1/Betrieb": {"value": "0"},
                          "E34a/Anl_34a_Array/0/Betr_Array/1/Beg_Betr/E2910071": {"value": "-3"}})")
        << QByteArray("  E34a/Anl_34a[1]/Betr[2]/Betrieb: 0 is not a business number from 1 to 999\n"
                      "  E34a/Anl_34a[1]/Betr[2]/Beg_Betr/E2910071: -3 is negative\n");
}

// The findings on standard error, exit 1, and nothing written: not to
// standard output, not to --output.
void Test_cli::xmlRefusesFindings()
{
    QFETCH(QByteArray, plants);
    QFETCH(QByteArray, findings);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString input = writeFile(dir, QStringLiteral("in.json"), plantedReturn(plants));
    // The heading names the file and the option that writes the document all the same. The whole
    // of standard error is compared, so nothing may follow the findings.
    const QByteArray expected = E34A_NAME ": " + input.toUtf8()
        + ": the return breaks limits of its ELSTER types; nothing is written (--unchecked writes it anyway):\n"
        + findings;
    const Run printed = runCli({"xml", input});
    QCOMPARE(QString::fromUtf8(printed.err), QString::fromUtf8(expected));
    QCOMPARE(printed.out, QByteArray());
    // Exit status 1 and not 2: the return was read completely, and it is the limits it breaks that
    // stop the document.
    QCOMPARE(printed.exitCode, 1);

    const QString target = dir.filePath(QStringLiteral("out.xml"));
    const Run toFile = runCli({"xml", "--indent", input, "-o", target});
    QCOMPARE(toFile.err, expected);
    QCOMPARE(toFile.exitCode, 1);
    QCOMPARE(filesIn(dir), QStringList{"in.json"});
    writeFile(dir, QStringLiteral("out.xml"), "old content\n");
    // The same refusal with a file already in place. What it held must survive, so the check of
    // the limits has to come before the target is touched.
    QCOMPARE(runCli({"xml", input, "--output", target}).exitCode, 1);
    QCOMPARE(Formkern::Test::readFile(target), QByteArray("old content\n"));
}

// --unchecked writes the document as the library writes it.
void Test_cli::xmlUnchecked()
{
    const QByteArray saved
        = plantedReturn(plant("E34a/Vorsatz/AbsName", "{\"value\": \"" + QByteArray(100, 'n') + "\"}"));
    // The expected document is made from the same bytes by the library in this process, with the
    // overlong name in full. The option must lift the refusal without shortening or leaving out
    // the value.
    E34a_CType form;
    form.readJSON(parseObject(saved));
    for (bool indent : {false, true}) {
        QStringList arguments{"xml", "--unchecked", "-"};
        // The option comes after the "-" that stands for standard input, so it also has to be
        // recognised behind the file argument.
        if (indent)
            arguments.append("--indent");
        const Run run = runCli(arguments, saved);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, elsterDocument(form, indent));
    }
}

void Test_cli::byteOrderMarkKept_data()
{
    QTest::addColumn<QByteArray>("plants");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");

    // The escape in the raw literal reaches the JSON parser as six characters, while the one in
    // QStringLiteral is already the character itself. Both stand for the same text, which the test
    // compares after a round trip.
    QTest::addRow("leading, in a value") << plant("E34a/Vorsatz/AbsName", R"({"value": "\ufeffErika"})")
                                         << "E34a/Vorsatz/AbsName/value" << QStringLiteral("\ufeffErika");
    QTest::addRow("leading, in an alias") << plant("E34a/Vorsatz/AbsOrt", R"({"value": "Ulm", "alias": "\ufeffrow-1"})")
                                          << "E34a/Vorsatz/AbsOrt/alias" << QStringLiteral("\ufeffrow-1");
    // Two marks inside the text, so that neither the position nor a repetition makes a difference
    // to the escaping.
    QTest::addRow("two, inside") << plant("E34a/Vorsatz/AbsStr", R"({"value": "a\ufeff\ufeffb"})")
                                 << "E34a/Vorsatz/AbsStr/value" << QStringLiteral("a\ufeff\ufeffb");
}

// Qt drops a raw U+FEFF at the start of a text when it reads JSON: e34a
// writes it escaped, so that each round keeps it.
void Test_cli::byteOrderMarkKept()
{
    QFETCH(QByteArray, plants);
    QFETCH(QString, path);
    QFETCH(QString, text);

    // Written by Qt, the mark would be lost before e34a reads it.
    const QByteArray saved = plantedReturn(plants).replace("\xEF\xBB\xBF", "\\ufeff");
    // Both ways of writing JSON are tried, as each has to escape the mark by itself for its output
    // to be read back unchanged.
    for (const QStringList &arguments : {QStringList{"json", "-"}, QStringList{"json", "--complete", "-"}}) {
        const Run first = runCli(arguments, saved);
        QCOMPARE(first.err, QByteArray());
        QCOMPARE(first.exitCode, 0);
        // The three bytes are the mark in UTF-8. Their absence alone could mean that the mark was
        // dropped, so the next line asks for the escaped form.
        QVERIFY2(!first.out.contains("\xEF\xBB\xBF"), first.out.constData());
        QVERIFY(first.out.contains("\\ufeff"));
        QCOMPARE(valueAt(parseObject(first.out), path).toString(), text);
        const Run second = runCli(arguments, first.out);
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.out, first.out);
    }
}

void Test_cli::completeRestores_data()
{
    QTest::addColumn<QString>("path");
    // The rows are named after the file without its folder, so files of the same name in the two
    // folders would give rows that look alike in the report.
    for (const QString &path : bundledReturns())
        QTest::addRow("%s", qPrintable(QFileInfo(path).fileName())) << path;
}

// The complete structure, read back by e34a, is the same return.
void Test_cli::completeRestores()
{
    QFETCH(QString, path);

    const Run complete = runCli({"json", "--complete", path});
    QCOMPARE(complete.exitCode, 0);
    for (bool indent : {false, true}) {
        QStringList arguments{"xml"};
        if (indent)
            arguments.append("--indent");
        // The document made straight from the return is the reference; the one made from its
        // complete structure has to match it byte for byte. An unprinted zero that came back as a
        // printed one would show here as an additional element.
        const Run original = runCli(arguments + QStringList{path});
        QCOMPARE(original.exitCode, 0);
        const Run restored = runCli(arguments + QStringList{"-"}, complete.out);
        QCOMPARE(restored.err, QByteArray());
        QCOMPARE(restored.exitCode, 0);
        QCOMPARE(restored.out, original.out);
    }
    // Saved again, it is what the return saves as, and the same structure.
    QCOMPARE(runCli({"json", "-"}, complete.out).out, runCli({"json", path}).out);
    // The complete structure is a fixed point: read and written again it does not change, so
    // repeated saving adds and loses nothing.
    QCOMPARE(runCli({"json", "--complete", "-"}, complete.out).out, complete.out);
}

// A key given twice in one object: Qt's parser keeps one, so the other
// would be lost without a word (a second return, a field saved twice).
void Test_cli::duplicateKeyRefused()
{
    const QByteArray twice = "{\"E34a\": {\"Version\": 2021, \"Vorsatz\": {\"StNr\": {\"value\": \"1\"}}},\n"
                             " \"E34a\": {\"Version\": 2021}}";
    for (const char *command : {"xml", "json"}) {
        const Run run = runCli({QLatin1String(command), "-"}, twice);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err,
            QByteArray(E34A_NAME
                ": standard input: the return cannot be taken over completely:\n"
                "  E34a: is given more than once in its object: only one value is read (line 2, column 2)\n"));
    }
    // check prints the same finding without the indent, on standard output, and ends with 1, while
    // the conversions stop with 2.
    const Run check = runCli({"check", "-"}, twice);
    QCOMPARE(check.exitCode, 1);
    QCOMPARE(check.out,
        QByteArray("E34a: is given more than once in its object: only one value is read (line 2, column 2)\n"));
}

void Test_cli::templateFilesNothing()
{
    const Run structure = runCli({"template"});
    QCOMPARE(structure.exitCode, 0);
    const Run run = runCli({"xml", "-"}, structure.out);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The template has an annex with a business in it, yet its document has to equal that of a
    // form never filled in. Blank elements of a list must therefore be dropped on reading or
    // writing.
    QCOMPARE(run.out, elsterDocument(E34a_CType(), false));
    // The text also matches the start of the element for Anl_34a_StB, so neither the list nor that
    // group may appear.
    QVERIFY2(!run.out.contains("<Anl_34a"), run.out.constData());
}

// "0" keeps meaning a printed zero.
void Test_cli::templateZeroFiled()
{
    // One field of the blank structure is set to "0". This is the counterpart of the test above:
    // the annex and the business now hold something and must be written.
    const QJsonObject structure = parseObject(runCli({"template"}).out);
    const QByteArray filled = QJsonDocument(Formkern::Test::planted(structure,
                                                R"({"E34a/Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910101":
                                                    {"value": "0"}})"))
                                  .toJson();
    E34a_CType form;
    form.Anl_34a.append(Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType());
    Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType annex = form.Anl_34a.items().first();
    Formkern::EXML::E34A::V2021::Betr_m656925732_CType business;
    business.Beg_Betr.E2910101.setValue(0);
    // The value 0 alone prints nothing, as jsonComplete() describes; this flag makes it a zero
    // that is printed, which is what "0" in the JSON has to be read as.
    business.Beg_Betr.E2910101.setDruckNull(true);
    annex.Betr.append(business);
    E34a_CType expected;
    expected.Anl_34a.append(annex);

    const Run run = runCli({"xml", "-"}, filled);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, elsterDocument(expected, false));
    // Looked for directly as well: if the library left the element out in both places, the two
    // documents would still be equal.
    QVERIFY(run.out.contains("<E2910101>0</E2910101>"));
}

void Test_cli::emptyNumberFilesNothing_data()
{
    QTest::addColumn<QByteArray>("path");
    // The rows mix header fields with an amount, as an empty text must not become a number in any
    // of them. For the year it must not be padded to four zeros either.
    QTest::addRow("Zeitraum") << QByteArray("E34a/Vorsatz/Zeitraum");
    QTest::addRow("AbsPlz") << QByteArray("E34a/Vorsatz/AbsPlz");
    QTest::addRow("Unterfallart") << QByteArray("E34a/Vorsatz/Unterfallart");
    QTest::addRow("amount") << QByteArray(business1) + "Beg_Betr/E2910061";
}

// A whole-number field saved as "" is not filled in.
void Test_cli::emptyNumberFilesNothing()
{
    QFETCH(QByteArray, path);

    const QJsonObject original = Formkern::Test::readJsonFile(exampleReturn());
    const QJsonObject changed = Formkern::Test::planted(original, plant(path, R"({"value": ""})"));
    // The reference has the field as an empty object, with no "value" at all. An empty text has to
    // give the same document as that.
    const QJsonObject without = Formkern::Test::planted(original, plant(path, "{}"));
    E34a_CType expected;
    expected.readJSON(without);

    const Run run = runCli({"xml", "-"}, QJsonDocument(changed).toJson());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, elsterDocument(expected, false));
    // The name behind the last slash is the element's name: "E34a/Vorsatz/Zeitraum" leads to a
    // search for the opening tag of Zeitraum.
    const QByteArray element = "<" + path.mid(path.lastIndexOf('/') + 1) + ">";
    QVERIFY2(!run.out.contains(element), element.constData());
    // An empty field is not a finding either, although a text of the wrong length in the same
    // field would be one.
    QCOMPARE(runCli({"check", "-"}, QJsonDocument(changed).toJson()).exitCode, 0);
}

void Test_cli::tooLarge_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");

    const QString example = exampleReturn();
    const QByteArray saved = Formkern::Test::readFile(example);
    const QString size = QString::number(saved.size());
    // A file's size is known before it is read, so the message can name it exactly, taken here
    // from the example itself. The bound is far below that size.
    QTest::addRow("file") << QStringList{"xml", "--max-size", "1000", example} << QByteArray()
                          << example + " is larger than any return (" + size
            + " bytes, at most 1000 are read; --max-size raises the bound)";
    // On standard input the total is unknown until everything has been read, so the message says
    // only that it is more than the bound. "1K" is 1024 bytes and not 1000.
    QTest::addRow("standard input") << QStringList{"check", "--max-size", "1K", "-"} << saved
                                    << "standard input is larger than any return (more than 1024 bytes, at most "
                                       "1024 are read; --max-size raises the bound)";
}

// A file larger than the bound is refused before it is parsed; the bound
// can be raised.
void Test_cli::tooLarge()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);

    const Run run = runCli(arguments, input);
    QCOMPARE(QString::fromUtf8(run.err), E34A_NAME ": " + message + "\n");
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());

    QStringList raised = arguments;
    // The value is the argument right behind the option, which both rows write as two arguments.
    // With one mebibyte the same input has to pass, which shows that the bound alone was the
    // reason for the refusal.
    raised[raised.indexOf("--max-size") + 1] = QStringLiteral("1M");
    const Run again = runCli(raised, input.isEmpty() ? input : input);
    QCOMPARE(again.err, QByteArray());
    QCOMPARE(again.exitCode, 0);
}

void Test_cli::xmlInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    const QString document = examplePath(QStringLiteral("return.xml"));
    // The program's own output for the saved return is the reference, so the two kinds of input
    // are compared with each other. jsonNormalised() checks that output against the library.
    const Run json = runCli({"json", exampleReturn()});
    QTest::addRow("json of the document is json of the saved return") << QStringList{"json", document} << json.out;
    QTest::addRow("xml of the document normalises it") << QStringList{"xml", "--indent", document} << exampleDocument();
    QTest::addRow("xml of the document, compact") << QStringList{"xml", document} << compactDocument();
    QTest::addRow("check of the document") << QStringList{"check", document} << QByteArray();
}

void Test_cli::xmlInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);
    const Run run = runCli(arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected);
    // The same from standard input, told apart by content.
    const Run piped = runCli(QStringList(arguments).replaceInStrings(arguments.last(), QStringLiteral("-")),
        Formkern::Test::readFile(arguments.last()));
    // The path is the last argument in every row, so replacing it by "-" and sending its bytes
    // gives the same command without a file name to go by.
    QCOMPARE(piped.out, expected);
}

// check names the reader's findings (with line and column) before those of
// the fields; the conversions refuse a document they cannot take over.
void Test_cli::xmlInputFindings()
{
    // "Erika" has five letters, so the tab behind it is character 6 of its value. The unknown
    // element is the last thing in its group and ends at column 135, which is the position the
    // reader names.
    const QByteArray document
        = "<E34a version=\"2021\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\"><Vorsatz>"
          "<AbsName>Erika\tMustermann</AbsName><Foo/></Vorsatz></E34a>";
    const Run check = runCli({"check", "-"}, document);
    QCOMPARE(check.exitCode, 1);
    QCOMPARE(check.out,
        QByteArray("E34a/Vorsatz/Foo: unknown element: not taken over (line 1, column 135)\n"
                   "E34a/Vorsatz/AbsName: contains a character ELSTER does not accept: U+0009 at character 6\n"));
    const Run xml = runCli({"xml", "-"}, document);
    // The unknown element stops the conversion with 2, not with the 1 of a broken limit: what
    // cannot be taken over weighs more than the tab, which is only a forbidden character.
    QCOMPARE(xml.exitCode, 2);
    QCOMPARE(xml.out, QByteArray());
    QVERIFY2(xml.err.contains("E34a/Vorsatz/Foo: unknown element"), xml.err.constData());

    const Run envelope = runCli({"check", "-"}, "<Elster><Nutzdaten/></Elster>");
    // Here check ends with 2 as well, because without an E34a element there is no return to
    // examine. Column 29 is the end of the document: only there is it certain that none will come.
    QCOMPARE(envelope.exitCode, 2);
    QCOMPARE(envelope.err,
        QByteArray(E34A_NAME ": standard input holds no element E34a of the namespace "
                             "http://finkonsens.de/elster/elstererklaerung/e34a/v2021 (line 1, column 29)\n"));
}

void Test_cli::localeOfDigits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("xml") << QStringList{"xml", "--indent", exampleReturn()};
    QTest::addRow("json") << QStringList{"json", exampleReturn()};
    QTest::addRow("complete json") << QStringList{"json", "--complete", exampleReturn()};
    // The one row that reads standard input, and so the only one the planted postcode reaches. The
    // others name the example file.
    QTest::addRow("check") << QStringList{"check", "-"};
}

// Under a locale whose digits are Arabic-Indic, e34a writes what it writes
// under the C locale: dates and numbers in ASCII digits (the document of the
// example holds a date).
void Test_cli::localeOfDigits()
{
    QFETCH(QStringList, arguments);
    const QByteArray planted = plantedReturn(R"({"E34a/Vorsatz/AbsPlz/value": "8033"})");
    // The child inherits the environment of this process, so the variable is changed here around
    // the two runs. It is put back before the first comparison, since a failed one would leave the
    // function and let the locale reach later tests.
    const QByteArray before = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    const Run plain = runCli(arguments, planted);
    qputenv("LC_ALL", "ar_SA.UTF-8");
    const Run arabic = runCli(arguments, planted);
    qputenv("LC_ALL", before);
    QCOMPARE(arabic.exitCode, plain.exitCode);
    QCOMPARE(arabic.out, plain.out);
    QCOMPARE(arabic.err, plain.err);
    // Two empty outputs would be equal and prove nothing. For check this means that the planted
    // postcode of four digits has to cause a finding; the unchanged example would give none.
    QVERIFY(!plain.out.isEmpty());
}

// The class with its Q_OBJECT stands in a source file and not in a header, so the code that moc
// generates for it is included below, where the class is already complete.
FORMKERN_TEST_MAIN(Test_cli)
#include "tst_cli.moc"
