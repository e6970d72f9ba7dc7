// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a for programs, run as a child process: the schemas it writes and installs, its reports (--format json) against their schema, and diff.
#include "testsupport.h"

#include <e34a/v2021/document.h>
#include <e34a/v2021/schema.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace Formkern::EXML::E34A::V2021;
using Formkern::Test::JsonSchemaValidator;
using Run = Formkern::Test::ProcessRun;

namespace {

Run runCli(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    return Formkern::Test::runProcess(QStringLiteral(E34A_CLI), arguments, input);
}

using Formkern::Test::writeFile;

QByteArray saved(const char *form) { return QByteArray("{\"E34a\": {\"Version\": 2021, ") + form + "}}"; }

// A return of one annex with the businesses of these numbers.
QByteArray withBusinesses(const QVector<int> &numbers)
{
    QByteArray list;
    for (const int number : numbers) {
        list += QByteArray(list.isEmpty() ? "" : ", ") + "{\"Betrieb\": {\"value\": \"" + QByteArray::number(number)
            + "\"}, \"E2910001\": {\"value\": \"Betrieb " + QByteArray::number(number) + "\"}}";
    }
    return "{\"E34a\": {\"Version\": 2021, \"Anl_34a_Array\": [{\"Betr_Array\": [" + list + "]}]}}";
}

QJsonObject object(const QByteArray &text) { return Formkern::Test::parseObject(text); }

} // namespace

class Test_reports : public Formkern::Test::GuardedTest
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<JsonSchemaValidator> m_reports;
    QString m_why;

    // The validator of the reports' schema as e34a writes it; null (why
    // in m_why) when it does not run.
    JsonSchemaValidator *reports()
    {
        if (!m_reports && m_why.isEmpty()) {
            const Run schema = runCli({"schema", "--report"});
            m_reports = std::make_unique<JsonSchemaValidator>();
            if (schema.exitCode != 0 || !m_reports->start(object(schema.out), m_why)) {
                m_reports.reset();
                m_why = QStringLiteral("the reports' schema does not run (Debian package python3-jsonschema): ") + m_why
                    + QString::fromUtf8(schema.err);
            }
        }
        return m_reports.get();
    }

    // `text` is a report that its schema takes.
    bool validReport(const QByteArray &text, QString &verdict)
    {
        JsonSchemaValidator *validator = reports();
        verdict = validator ? validator->verdictOfText(text) : m_why;
        return verdict == QLatin1String("valid");
    }

private slots:
    // e34a schema writes what the library generates, and the build leaves
    // the same bytes where they are installed from.
    void schemasAsInstalled_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("saved return") << "--json"
                                      << "e34a-2021.schema.json" << jsonDocumentText(savedReturnJsonSchema());
        QTest::newRow("document") << "--xsd"
                                  << "e34a-2021.xsd" << elsterDocumentXsd();
        QTest::newRow("reports") << "--report"
                                 << "e34a-report.schema.json" << QByteArray();
    }

    void schemasAsInstalled()
    {
        QFETCH(QString, option);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        const Run run = runCli({"schema", option});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        if (!bytes.isEmpty())
            QCOMPARE(run.out, bytes);
        QCOMPARE(Formkern::Test::readFile(QStringLiteral(E34A_SCHEMA_DIR "/") + file), run.out);
        const QString written = m_dir.filePath(file);
        const Run toFile = runCli({"schema", option, "-o", written});
        QCOMPARE(toFile.exitCode, 0);
        QCOMPARE(Formkern::Test::readFile(written), run.out);
    }

    void schemaNeedsOneKind_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("none") << QStringList{"schema"}
                              << QByteArray(E34A_NAME ": schema needs one of --json, --xsd and --report\n");
        QTest::newRow("two") << QStringList{"schema", "--json", "--xsd"}
                             << QByteArray(E34A_NAME ": schema needs one of --json, --xsd and --report\n");
        QTest::newRow("a file") << QStringList{"schema", "--json", "return.json"}
                                << QByteArray(E34A_NAME ": too many arguments for schema: 'return.json'\n");
        QTest::newRow("an option of another command") << QStringList{
            "schema", "--json", "--indent"} << QByteArray(E34A_NAME ": the command schema has no option '--indent'\n");
        QTest::newRow("another format") << QStringList{"check", "--format", "xml", "-"}
                                        << QByteArray(E34A_NAME ": option '--format' is text or json, not 'xml'\n");
    }

    void schemaNeedsOneKind()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // The command's own help is named.
        QCOMPARE(run.err, message + "Try '" E34A_NAME " " + arguments.first().toUtf8() + " --help'.\n");
    }

    // check --format json: one report on standard output, whose status is
    // the exit status; a file that is no return has its report on
    // standard error, as every failure.
    void checkReports_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("error");
        QTest::newRow("clean") << saved(R"("Vorsatz": {"AbsName": {"value": "Erika"}})") << 0 << QStringList()
                               << QString();
        QTest::newRow("a limit") << saved(R"("Vorsatz": {"AbsName": {"value": "a\u00b6"}})") << 1
                                 << QStringList{"BadCharacter"} << QString();
        QTest::newRow("not taken over") << saved(R"("Vorsatz": {"Zeitraum": {"value": "x"}, "Zeitraumm": {}})") << 1
                                        << QStringList{"NotAWholeNumber", "UnknownKey"} << QString();
        QTest::newRow("a document") << QByteArray("<E34a version=\"2020\" xmlns=\"http://finkonsens.de/elster/"
                                                  "elstererklaerung/e34a/v2021\"/>")
                                    << 1 << QStringList{"XmlOtherVersion"} << QString();
        QTest::newRow("no JSON") << QByteArray("{\"E34a\": ") << 2 << QStringList{"JsonNotWellFormed"}
                                 << "standard input is not valid JSON: unterminated object (line 1, column 10)";
        QTest::newRow("no return") << QByteArray("{}") << 2 << QStringList{"NoReturn"}
                                   << "standard input holds no E34A return: the key \"E34a\" is missing";
    }

    void checkReports()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QStringList, codes);
        QFETCH(QString, error);
        const Run run = runCli({"check", "--format", "json", "-"}, input);
        QCOMPARE(run.exitCode, status);
        const QByteArray text = status == 2 ? run.err : run.out;
        QCOMPARE(status == 2 ? run.out : run.err, QByteArray());
        if (status == 2) // one line, among the others of a batch
            QVERIFY2(text.endsWith('\n') && text.count('\n') == 1, text.constData());
        const QJsonObject report = object(text);
        QCOMPARE(report.value(QStringLiteral("report")).toString(), QStringLiteral("findings"));
        QCOMPARE(report.value(QStringLiteral("command")).toString(), QStringLiteral("check"));
        QCOMPARE(report.value(QStringLiteral("file")).toString(), QStringLiteral("-"));
        QCOMPARE(report.value(QStringLiteral("status")).toInt(), status);
        QCOMPARE(report.value(QStringLiteral("error")), error.isEmpty() ? QJsonValue() : QJsonValue(error));
        QStringList found;
        for (const QJsonValue &f : report.value(QStringLiteral("findings")).toArray())
            found << f.toObject().value(QStringLiteral("code")).toString();
        QCOMPARE(found, codes);
        QString verdict;
        QVERIFY2(validReport(text, verdict), qPrintable(verdict));
        // The findings are the library's own objects.
        if (codes.contains(QLatin1String("NotAWholeNumber")))
            Formkern::Test::expectWarning(Formkern::Test::parseWarning("QString::toInt()", QStringLiteral("x")));
        E34a_CType form;
        QCOMPARE(report.value(QStringLiteral("findings")).toArray(), findingsToJson(readDocument(input, form)));
    }

    // A finding's message in the language of the locale, in the report as
    // in the lines; the rest of the report is the same in every language.
    void messagesInTheLocalesLanguage()
    {
        const QByteArray input = saved(R"("Vorsatz": {"AbsName": {"value": "a\u00b6"}})");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(E34A_CLI), {"check", "--format", "json", "-"});
        QVERIFY(process.waitForStarted(-1));
        process.write(input);
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(-1));
        QCOMPARE(process.exitCode(), 1);
        QJsonObject german = object(process.readAllStandardOutput());
        QJsonObject finding = german.value(QStringLiteral("findings")).toArray().at(0).toObject();
        QCOMPARE(finding.value(QStringLiteral("message")).toString(),
            QStringLiteral("enth\u00e4lt ein Zeichen, das ELSTER nicht annimmt: U+00B6 an Stelle 2"));

        QJsonObject english = object(runCli({"check", "--format", "json", "-"}, input).out);
        QJsonObject englishFinding = english.value(QStringLiteral("findings")).toArray().at(0).toObject();
        QCOMPARE(englishFinding.value(QStringLiteral("message")).toString(),
            QStringLiteral("contains a character ELSTER does not accept: U+00B6 at character 2"));
        finding.remove(QStringLiteral("message"));
        englishFinding.remove(QStringLiteral("message"));
        QCOMPARE(finding, englishFinding);
    }

    // xml and json write nothing when they refuse a return, and with
    // --format json its report on standard error.
    void refusalsReported_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("takenOver");
        const QByteArray limit = saved(R"("Vorsatz": {"AbsName": {"value": "a\u00b6"}})");
        const QByteArray lost = saved(R"("Vorsatz": {"Zeitraum": {"value": "x"}})");
        QTest::newRow("xml, a limit") << QStringList{"xml", "--format", "json", "-"} << limit << 1 << true;
        QTest::newRow("xml, not taken over") << QStringList{"xml", "--format", "json", "-"} << lost << 2 << false;
        QTest::newRow("json, not taken over") << QStringList{"json", "--format", "json", "-"} << lost << 2 << false;
    }

    void refusalsReported()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(bool, takenOver);
        const Run run = runCli(arguments, input);
        QCOMPARE(run.exitCode, status);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        const QJsonObject report = object(run.err);
        QCOMPARE(report.value(QStringLiteral("command")).toString(), arguments.first());
        QCOMPARE(report.value(QStringLiteral("status")).toInt(), status);
        QVERIFY(
            report.value(QStringLiteral("error")).toString().startsWith(QStringLiteral("standard input: the return ")));
        QCOMPARE(report.value(QStringLiteral("findings")).toArray().at(0).toObject().value(QStringLiteral("takenOver")),
            QJsonValue(takenOver));
        QString verdict;
        QVERIFY2(validReport(run.err, verdict), qPrintable(verdict));
        // Without the option, the lines as before.
        const Run text = runCli(arguments.mid(0, 1) + arguments.mid(3), input);
        QCOMPARE(text.exitCode, status);
        QVERIFY(text.err.startsWith(E34A_NAME ": standard input: the return "));
    }

    // In batch, check writes each file's report to DIR/<name>.findings.json;
    // a file that fails has its report on standard error, before the summary.
    void batchReports()
    {
        QTemporaryDir in;
        writeFile(in, QStringLiteral("clean.json"), saved(R"("Vorsatz": {"AbsName": {"value": "Erika"}})"));
        writeFile(in, QStringLiteral("limit.json"), saved(R"("Vorsatz": {"AbsName": {"value": "a\u00b6"}})"));
        writeFile(in, QStringLiteral("broken.json"), "{");
        QTemporaryDir out;
        const Run run = runCli({"check", "--format", "json", "-j", "2", "--output-dir", out.path(), in.path()});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList({"clean.findings.json", "limit.findings.json"}));
        for (const QString &name : {QStringLiteral("clean"), QStringLiteral("limit")}) {
            const QByteArray text = Formkern::Test::readFile(out.filePath(name + QStringLiteral(".findings.json")));
            QCOMPARE(object(text).value(QStringLiteral("status")).toInt(), name == QLatin1String("clean") ? 0 : 1);
            QString verdict;
            QVERIFY2(validReport(text, verdict), qPrintable(verdict));
        }
        const QList<QByteArray> lines = run.err.split('\n');
        QVERIFY2(lines.at(0).startsWith("{"), run.err.constData());
        QCOMPARE(
            object(lines.at(0)).value(QStringLiteral("file")).toString(), in.filePath(QStringLiteral("broken.json")));
        QVERIFY2(lines.at(1).startsWith(E34A_NAME ": 3 files in "), run.err.constData());
        QVERIFY2(lines.at(1).endsWith(": 1 without findings, 1 with findings, 1 failed"), run.err.constData());
    }

    // Business 2 of 5 deleted: by position each later business changes and
    // the last is removed; by number one business is removed.
    void deletedBusiness()
    {
        const QString before = writeFile(m_dir, QStringLiteral("five.json"), withBusinesses({1, 2, 3, 4, 5}));
        const QString after = writeFile(m_dir, QStringLiteral("four.json"), withBusinesses({1, 3, 4, 5}));
        const Run byPosition = runCli({"diff", before, after});
        QCOMPARE(byPosition.err, QByteArray());
        QCOMPARE(byPosition.exitCode, 1);
        QCOMPARE(byPosition.out,
            QByteArray(
                "E34a/Anl_34a[1]/Betr[2]/Betrieb: \"2\" \xe2\x86\x92 \"3\"\n"
                "E34a/Anl_34a[1]/Betr[2]/E2910001: \"Betrieb 2\" \xe2\x86\x92 \"Betrieb 3\"\n"
                "E34a/Anl_34a[1]/Betr[3]/Betrieb: \"3\" \xe2\x86\x92 \"4\"\n"
                "E34a/Anl_34a[1]/Betr[3]/E2910001: \"Betrieb 3\" \xe2\x86\x92 \"Betrieb 4\"\n"
                "E34a/Anl_34a[1]/Betr[4]/Betrieb: \"4\" \xe2\x86\x92 \"5\"\n"
                "E34a/Anl_34a[1]/Betr[4]/E2910001: \"Betrieb 4\" \xe2\x86\x92 \"Betrieb 5\"\n"
                "E34a/Anl_34a[1]/Betr[5]: {\"Betrieb\":{\"value\":\"5\"},\"E2910001\":{\"value\":\"Betrieb 5\"}} "
                "\xe2\x86\x92 (none)\n"));
        const Run byNumber = runCli({"diff", "--by-number", before, after});
        QCOMPARE(byNumber.exitCode, 1);
        QCOMPARE(byNumber.out,
            QByteArray(
                "E34a/Anl_34a[1]/Betr[2]: {\"Betrieb\":{\"value\":\"2\"},\"E2910001\":{\"value\":\"Betrieb 2\"}} "
                "\xe2\x86\x92 (none)\n"));

        const Run report = runCli({"diff", "--by-number", "--format", "json", before, after});
        QCOMPARE(report.exitCode, 1);
        const QJsonObject differences = object(report.out);
        QCOMPARE(differences.value(QStringLiteral("matching")).toString(), QStringLiteral("BusinessesByNumber"));
        QCOMPARE(differences.value(QStringLiteral("status")).toInt(), 1);
        const QJsonArray found = differences.value(QStringLiteral("differences")).toArray();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("EntryRemoved"));
        QCOMPARE(found.at(0).toObject().value(QStringLiteral("pathText")).toString(),
            QStringLiteral("E34a/Anl_34a[1]/Betr[2]"));
        QString verdict;
        QVERIFY2(validReport(report.out, verdict), qPrintable(verdict));
        QVERIFY2(validReport(runCli({"diff", "--format", "json", before, after}).out, verdict), qPrintable(verdict));
    }

    // diff's exit status, as diff's: 0 equal (a saved return and its own
    // document too), 1 different, 2 when either is no return.
    void diffStatus_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        const QByteArray example = Formkern::Test::readFile(QStringLiteral(FORMKERN_EXAMPLES "/return.json"));
        const QByteArray document = Formkern::Test::readFile(QStringLiteral(FORMKERN_EXAMPLES "/return.xml"));
        QTest::newRow("equal") << example << example << 0 << QByteArray() << QByteArray();
        QTest::newRow("a return and its document") << example << document << 0 << QByteArray() << QByteArray();
        QTest::newRow("an alias and a text with a line break")
            << saved(R"("Vorsatz": {"AbsName": {"value": "a\nb", "alias": "r1"}})")
            << saved(R"("Vorsatz": {"AbsName": {"value": "a\nb"}})") << 1
            << QByteArray("E34a/Vorsatz/AbsName (alias): \"r1\" \xe2\x86\x92 (none)\n") << QByteArray();
        QTest::newRow("not taken over") << example << saved(R"("Vorsatz": {"AbsOrtt": {}})") << 2 << QByteArray()
                                        << QByteArray(E34A_NAME ": after.json: the return cannot be taken over completely:\n"
                                                      "  E34a/Vorsatz/AbsOrtt: unknown key: not taken over\n");
        QTest::newRow("no return") << QByteArray("[]") << example << 2 << QByteArray()
                                   << QByteArray(E34A_NAME ": before.json does not hold a JSON object\n");
    }

    void diffStatus()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QTemporaryDir dir;
        const Run run = runCli({"diff", writeFile(dir, QStringLiteral("before.json"), before),
            writeFile(dir, QStringLiteral("after.json"), after)});
        QCOMPARE(QString::fromUtf8(run.err),
            QString::fromUtf8(err)
                .replace(QLatin1String("before.json"), dir.filePath(QStringLiteral("before.json")))
                .replace(QLatin1String("after.json"), dir.filePath(QStringLiteral("after.json"))));
        QCOMPARE(run.exitCode, status);
        QCOMPARE(run.out, out);
    }

    void diffArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("one return") << QStringList{"diff", "a.json"}
                                    << QByteArray(E34A_NAME ": diff needs two returns, not 1\n");
        QTest::newRow("three returns") << QStringList{"diff", "a", "b", "c"}
                                       << QByteArray(E34A_NAME ": diff needs two returns, not 3\n");
        QTest::newRow("standard input twice") << QStringList{
            "diff", "-", "-"} << QByteArray(E34A_NAME ": diff reads standard input once, not for both returns\n");
        QTest::newRow("many files") << QStringList{"diff", "--output-dir", "out", "a", "b"}
                                    << QByteArray(E34A_NAME ": the command diff has no option '--output-dir'\n");
    }

    void diffArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run run = runCli(arguments);
        // The command's own help is named.
        QCOMPARE(run.err, message + "Try '" E34A_NAME " " + arguments.first().toUtf8() + " --help'.\n");
        QCOMPARE(run.exitCode, 2);
    }

    // Every document e34a xml writes validates against the XSD e34a writes:
    // those of the bundled returns and of every return of the fuzz corpus
    // that it does not refuse.
    void writtenDocumentsValidate()
    {
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        QVERIFY2(!xmllint.isEmpty(), "xmllint (Debian package libxml2-utils) is not installed");
        const QString xsd = writeFile(m_dir, QStringLiteral("e34a.xsd"), runCli({"schema", "--xsd"}).out);
        QTemporaryDir out;
        // The corpus's files have no extension: their paths on standard input.
        // Those with a key given twice, which e34a refuses, stay out: Qt 5's
        // parser leaks on some, which a leak checker in e34a would report.
        QByteArray corpus;
        auto quiet
            = std::make_unique<Formkern::Test::CapturedWarnings>(); // the corpus's warnings are not the question here
        for (const QString &path : Formkern::Test::fuzzCorpus()) {
            E34a_CType form;
            const QVector<Finding> findings = Formkern::Test::readCorpusDocument(Formkern::Test::readFile(path), form);
            if (std::none_of(findings.cbegin(), findings.cend(),
                    [](const Finding &f) { return f.code == Finding::Code::DuplicateKey; }))
                corpus += QFile::encodeName(path) + '\n';
        }
        quiet.reset();
        const Run batch = runCli({"xml", "-j", "2", "--output-dir", out.path(), "-", QStringLiteral(FORMKERN_EXAMPLES),
                                     QStringLiteral(FORMKERN_TEST_DATA)},
            corpus);
        QVERIFY2(batch.exitCode == 2, batch.err.right(400).constData()); // the corpus holds returns it refuses
        QStringList documents;
        for (const QString &name : QDir(out.path()).entryList({QStringLiteral("*.xml")}, QDir::Files))
            documents << out.filePath(name);
        QVERIFY2(documents.size() > 600, qPrintable(QString::number(documents.size())));
        int valid = 0;
        for (int from = 0; from < documents.size(); from += 400) {
            const Run lint = Formkern::Test::runProcess(xmllint,
                QStringList{QStringLiteral("--noout"), QStringLiteral("--schema"), xsd} + documents.mid(from, 400));
            QVERIFY2(lint.exitCode == 0, lint.err.right(600).constData());
            valid += lint.err.count(" validates\n");
        }
        QCOMPARE(valid, documents.size());
    }
};

FORMKERN_TEST_MAIN(Test_reports)
#include "tst_reports.moc"
