// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The generated schemas against the library: the JSON Schema's verdicts against the check's, the XSD's against the reader's.
#include "testsupport.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/differences.h>
#include <e34a/v2021/document.h>
#include <e34a/v2021/fieldvisitor.h>
#include <e34a/v2021/schema.h>

#include <QDir>
#include <QJsonArray>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace Formkern::EXML::E34A::V2021;
using Formkern::Test::JsonSchemaValidator;

namespace {

// What readDocument() finds that no JSON Schema can express: a key given
// twice, of which a JSON parser hands the validator one value.
const QStringList inexpressible = {QStringLiteral("DuplicateKey")};

QString codeName(Finding::Code code)
{
    return QString::fromLatin1(QMetaEnum::fromType<Finding::Code>().valueToKey(int(code)));
}

QStringList codes(const QVector<Finding> &findings)
{
    QStringList names;
    for (const Finding &f : findings)
        names.append(codeName(f.code));
    return names;
}

// The codes of what a schema can express; a count of further findings of an
// inexpressible code (MoreFindings naming it) is as inexpressible as they.
QStringList expressible(const QVector<Finding> &findings)
{
    QStringList names;
    for (const Finding &f : findings) {
        const QString name = f.code == Finding::Code::MoreFindings ? f.text : codeName(f.code);
        if (!inexpressible.contains(name))
            names.append(codeName(f.code));
    }
    return names;
}

QStringList filesIn(const QString &folder, const QStringList &filters = {})
{
    QStringList paths;
    const QDir dir(QStringLiteral(FORMKERN_SOURCE_DIR "/") + folder);
    for (const QString &name : dir.entryList(filters, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// Every saved return of the repository: the fuzz corpus and its
// regressions, the reference returns and the example.
QStringList savedReturnFiles()
{
    return Formkern::Test::fuzzCorpus() + filesIn(QStringLiteral("fuzz/regressions"))
        + filesIn(QStringLiteral("tests/data"), {QStringLiteral("*-return.json")})
        + filesIn(QStringLiteral("examples"), {QStringLiteral("*.json")});
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A saved return with `leaf` (JSON text, written as it stands) at `path`
// below "E34a"; a number in the path is the one entry of a list.
QByteArray savedWith(const QString &path, const QByteArray &leaf)
{
    QByteArray text = leaf;
    const QStringList steps = path.split(QLatin1Char('/'));
    for (int i = steps.size() - 1; i >= 0; --i) {
        bool entry = false;
        steps.at(i).toInt(&entry);
        text = entry ? "[" + text + "]" : "{\"" + steps.at(i).toUtf8() + "\": " + text + "}";
    }
    return "{\"E34a\": {\"Version\": 2021, " + text.mid(1, text.size() - 2) + "}}";
}

QByteArray leafValue(const QByteArray &value) { return "{\"value\": \"" + value + "\"}"; }

// The document of the form with `content` (XML) at `path` below "E34a".
QByteArray documentWith(const QString &path, const QByteArray &content, const QByteArray &attributes = QByteArray())
{
    QByteArray text = content;
    const QStringList steps = path.split(QLatin1Char('/'));
    for (int i = steps.size() - 1; i >= 0; --i) {
        const QByteArray name = steps.at(i).toUtf8();
        text = "<" + name + (i == steps.size() - 1 ? attributes : QByteArray()) + ">" + text + "</" + name + ">";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<E34a version=\"2021\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\">"
        + text + "</E34a>\n";
}

// xmllint's verdict on each of `files` against the schema `xsd`: whether it validates.
QMap<QString, bool> xmllintVerdicts(const QString &xsd, const QStringList &files, QString &error)
{
    QMap<QString, bool> verdicts;
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    for (int from = 0; from < files.size(); from += 400) {
        const QStringList chunk = files.mid(from, 400);
        const Formkern::Test::ProcessRun run = Formkern::Test::runProcess(
            xmllint, QStringList{QStringLiteral("--noout"), QStringLiteral("--schema"), xsd} + chunk);
        for (const QByteArray &line : run.err.split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text.endsWith(QLatin1String(" validates")))
                verdicts.insert(text.left(text.size() - 10), true);
            else if (text.endsWith(QLatin1String(" fails to validate")))
                verdicts.insert(text.left(text.size() - 18), false);
        }
        if (run.exitCode < 0)
            error = QString::fromUtf8(run.err);
    }
    return verdicts;
}

// The keys the schema gives an object: the properties of the definition
// that `schema` names (through "$ref").
QJsonObject resolved(const QJsonObject &root, const QJsonObject &schema)
{
    const QString ref = schema.value(QStringLiteral("$ref")).toString();
    if (ref.isEmpty())
        return schema;
    return root.value(QStringLiteral("$defs"))
        .toObject()
        .value(ref.mid(ref.lastIndexOf(QLatin1Char('/')) + 1))
        .toObject();
}

// Compares the keys of `object` with the properties of `schema`, down the
// tree; a mismatch is named in `where`.
bool sameKeys(
    const QJsonObject &root, const QJsonObject &schema, const QJsonObject &object, const QString &at, QString &where)
{
    const QJsonObject definition = resolved(root, schema);
    const QJsonObject properties = definition.value(QStringLiteral("properties")).toObject();
    if (definition.value(QStringLiteral("additionalProperties")) != QJsonValue(false)) {
        where = at + QStringLiteral(": other keys allowed");
        return false;
    }
    QStringList keys = object.keys();
    if (at == QLatin1String("E34a"))
        keys.removeAll(QStringLiteral("Version"));
    QStringList named = properties.keys();
    named.removeAll(QStringLiteral("Version"));
    if (keys != named) {
        where = at + QStringLiteral(": ") + keys.join(QLatin1Char(',')) + QStringLiteral(" against ")
            + named.join(QLatin1Char(','));
        return false;
    }
    for (const QString &key : keys) {
        const QJsonObject field = resolved(root, properties.value(key).toObject());
        const QJsonValue value = object.value(key);
        if (value.isArray()) {
            if (!sameKeys(root, field.value(QStringLiteral("items")).toObject(), value.toArray().at(0).toObject(),
                    at + QLatin1Char('/') + key, where))
                return false;
        } else if (field.value(QStringLiteral("properties")).toObject().contains(QStringLiteral("value"))) {
            if (QStringList{QStringLiteral("alias"), QStringLiteral("value")} != value.toObject().keys()) {
                where = at + QLatin1Char('/') + key + QStringLiteral(": a leaf's keys");
                return false;
            }
        } else if (!sameKeys(root, field, value.toObject(), at + QLatin1Char('/') + key, where)) {
            return false;
        }
    }
    return true;
}

} // namespace

class Test_schema : public Formkern::Test::GuardedTest
{
    Q_OBJECT

    std::unique_ptr<JsonSchemaValidator> m_savedReturn;
    QString m_why;
    QTemporaryDir m_dir;

    // The validator of the saved return's schema, started once; null (and
    // why in m_why) when it does not run.
    JsonSchemaValidator *savedReturnValidator()
    {
        if (!m_savedReturn && m_why.isEmpty()) {
            m_savedReturn = std::make_unique<JsonSchemaValidator>();
            if (!m_savedReturn->start(savedReturnJsonSchema(), m_why)) {
                m_savedReturn.reset();
                m_why = QStringLiteral("the JSON Schema validator does not run (Debian package python3-jsonschema): ")
                    + m_why;
            }
        }
        return m_savedReturn.get();
    }

    QString xsdPath()
    {
        const QString path = m_dir.filePath(QStringLiteral("e34a.xsd"));
        if (!QFile::exists(path))
            writeFile(path, elsterDocumentXsd());
        return path;
    }

    static bool hasXmllint() { return !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(); }
    static constexpr const char *noXmllint = "xmllint (Debian package libxml2-utils) is not installed";

private slots:
    // Every key of the complete structure, and no other, in the schema;
    // every object closed, as the check reports any other key.
    void everyKeyOfTheSavedReturn()
    {
        const QJsonObject schema = savedReturnJsonSchema();
        QCOMPARE(schema.value(QStringLiteral("$schema")).toString(),
            QStringLiteral("https://json-schema.org/draft/2020-12/schema"));
        const QJsonObject complete = savedReturnObject(E34a_CType(), SavedContent::Complete);
        const QJsonObject form
            = schema.value(QStringLiteral("properties")).toObject().value(QStringLiteral("E34a")).toObject();
        QString where;
        QVERIFY2(
            sameKeys(schema, form, complete.value(QStringLiteral("E34a")).toObject(), QStringLiteral("E34a"), where),
            qPrintable(where));
        QCOMPARE(schema.value(QStringLiteral("additionalProperties")), QJsonValue(false));
    }

    // For every saved return of the repository and every one the tests
    // make, the schema's verdict is the check's: valid exactly when
    // readDocument() finds nothing but what no schema can express.
    void savedReturnsAgreeWithTheCheck()
    {
        JsonSchemaValidator *validator = savedReturnValidator();
        QVERIFY2(validator, qPrintable(m_why));
        auto quiet
            = std::make_unique<Formkern::Test::CapturedWarnings>(); // the corpus's warnings are not the question here

        QStringList files = savedReturnFiles();
        // What the tests make: the template, random returns, and each return
        // read from the files, saved again, filled and complete.
        QVector<E34a_CType> made = {E34a_CType()};
        for (quint32 seed = 0; seed < 100; ++seed)
            made.append(Formkern::Test::randomReturn(seed));
        const int fromFiles = files.size();
        for (int i = 0; i < fromFiles; ++i) {
            E34a_CType form;
            Formkern::Test::readCorpusDocument(Formkern::Test::readFile(files.at(i)), form);
            if (i % 32 == 0 || files.at(i).contains(QLatin1String("return")))
                made.append(form);
        }
        for (int i = 0; i < made.size(); ++i) {
            for (const SavedContent content : {SavedContent::Filled, SavedContent::Complete}) {
                const QString path = m_dir.filePath(QStringLiteral("made-%1-%2.json")
                                                        .arg(i)
                                                        .arg(content == SavedContent::Filled ? "filled" : "complete"));
                QVERIFY(writeFile(path, savedReturn(made.at(i), content)));
                files.append(path);
            }
        }

        int valid = 0;
        int invalid = 0;
        int withInexpressible = 0;
        QStringList disagreements;
        for (const QString &path : files) {
            E34a_CType form;
            const QVector<Finding> findings = Formkern::Test::readCorpusDocument(Formkern::Test::readFile(path), form);
            const QStringList found = expressible(findings);
            withInexpressible += found.size() < findings.size() ? 1 : 0;
            const QString verdict = validator->verdict(path);
            if ((verdict == QLatin1String("valid")) != found.isEmpty())
                disagreements.append(
                    path + QStringLiteral(": ") + found.join(QLatin1Char(',')) + QStringLiteral(" | ") + verdict);
            (found.isEmpty() ? valid : invalid) += 1;
        }
        quiet.reset();
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.mid(0, 20).join(QLatin1Char('\n'))));
        qInfo("%d saved returns (%d of the repository): %d valid, %d invalid; %d with a finding no schema can express",
            int(files.size()), fromFiles, valid, invalid, withInexpressible);
        QVERIFY(valid > 600);
        QVERIFY(invalid > 2000);
    }

    // Each limit of a saved value, and the structure: the value at it valid
    // and without a finding, the value beyond it refused with the check's finding.
    void savedValueLimits_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QString>("warning"); // what the library says while it reads
        const auto row = [](const char *name, const QString &path, const QByteArray &leaf, const QStringList &found,
                             const QString &warning = QString()) {
            QTest::newRow(name) << savedWith(path, leaf) << found << warning;
        };
        using Formkern::Test::parseWarning;
        const char *toInt = "QString::toInt()";
        const QString name = QStringLiteral("Vorsatz/AbsName");
        row("text of 45", name, leafValue(QByteArray(45, 'a')), {});
        row("text of 46", name, leafValue(QByteArray(46, 'a')), {"TooLong"});
        row("text of 45 characters, 46 UTF-16 units", name, leafValue(QByteArray(43, 'a') + "\\ud83d\\ude00b"),
            {"BadCharacter"});
        row("text of ELSTER's signs", name, leafValue("\xe2\x82\xac\xc5\xbd\xc5\x93\xc3\xbf ~"), {});
        row("text with a pilcrow", name, leafValue("a\xc2\xb6"), {"BadCharacter"});
        row("text ending in a line feed", name, leafValue("a\\n"), {"BadCharacter"});
        row("text of a raw byte order mark", name,
            leafValue("\xef\xbb\xbf"
                      "a"),
            {"BadCharacter"});
        row("empty text", name, leafValue(""), {});
        const QString order = QStringLiteral("Vorsatz/Ordnungsbegriff");
        row("text of exactly 13", order, leafValue("1234567890123"), {});
        row("text of 12 for 13", order, leafValue("123456789012"), {"TooShort"});
        row("text of 14 for 13", order, leafValue("12345678901234"), {"TooLong"});

        const QString positive = QStringLiteral("Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910081");
        row("positive at 1", positive, leafValue("1"), {});
        row("positive at 2147483647", positive, leafValue("2147483647"), {});
        row("positive at 2147483648", positive, leafValue("2147483648"), {"NotStorable"},
            parseWarning(toInt, QStringLiteral("2147483648")));
        row("positive of 13 digits", positive, leafValue("1000000000000"), {"TooManyDigits"},
            parseWarning(toInt, QStringLiteral("1000000000000")));
        row("positive at 0", positive, leafValue("0"), {"NotPositive"});
        row("positive with spaces, sign, zeros", positive, leafValue("\\u2003\\t+007 \\n"), {});
        row("positive, only a line feed", positive, leafValue("\\n"), {"NotAWholeNumber"},
            parseWarning(toInt, QStringLiteral("\n")));
        row("positive, digits apart", positive, leafValue("1 2"), {"NotAWholeNumber"},
            parseWarning(toInt, QStringLiteral("1 2")));
        row("positive, not filled in", positive, leafValue(""), {});
        const QString notNegative = QStringLiteral("Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910071");
        row("not negative at -0", notNegative, leafValue("-0"), {});
        row("not negative at minus sign 0", notNegative, leafValue("\\u22120"), {});
        row("not negative at -1", notNegative, leafValue("-1"), {"Negative"});
        const QString anySign = QStringLiteral("Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910061");
        row("any sign at -2147483648", anySign, leafValue("-2147483648"), {});
        row("any sign at -2147483649", anySign, leafValue("-2147483649"), {"NotStorable"},
            parseWarning(toInt, QStringLiteral("-2147483649")));
        row("any sign with the minus sign", anySign, leafValue("\\u22125"), {});
        const QString business = QStringLiteral("Anl_34a_Array/0/Betr_Array/0/Betrieb");
        row("business number 999", business, leafValue("999"), {});
        row("business number 1000", business, leafValue("1000"), {"NotBusinessNumber"});
        row("business number 0", business, leafValue("0"), {"NotBusinessNumber"});
        row("business number not filled in", business, leafValue(""), {});
        const QString year = QStringLiteral("Vorsatz/Zeitraum");
        // Digits are counted, not characters: white space and a sign around
        // them are no digits.
        row("year of 4 digits", year, leafValue("2021"), {});
        row("year of 4 characters, 2 digits", year, leafValue(" +21"), {"WrongDigitCount"});
        row("year of 4 characters, 3 digits after a plus", year, leafValue("+202"), {"WrongDigitCount"});
        row("year of 4 characters, 3 digits after a space", year, leafValue(" 202"), {"WrongDigitCount"});
        row("year of 4 digits after a plus", year, leafValue("+2021"), {});
        row("year of 4 digits between spaces", year, leafValue("\\u2007 2021\\t"), {});
        row("year -000", year, leafValue("-000"), {"WrongDigitCount"});
        row("year -0000", year, leafValue("-0000"), {});
        row("year of 5 digits", year, leafValue("20211"), {"WrongDigitCount"});
        row("year of 3 digits", year, leafValue("021"), {"WrongDigitCount"});
        row("year -001", year, leafValue("-001"), {"WrongDigitCount"});
        row("year and a line feed", year, leafValue("2021\\n"), {});
        const QString postalCode = QStringLiteral("Vorsatz/AbsPlz");
        row("postal code of 5 digits between spaces", postalCode, leafValue(" 01067 "), {});
        row("postal code of 4 digits after a plus", postalCode, leafValue("+1067"), {"WrongDigitCount"});
        const QString id = QStringLiteral("Vorsatz/ID");
        row("identification number of 11", id, leafValue("01234567890"), {});
        row("identification number 0", id, leafValue("0"), {});
        row("identification number of 10", id, leafValue("1234567890"), {"WrongDigitCount"});
        row("identification number of 11 after a figure space", id, leafValue("\\u200731522421910"), {});
        row("identification number of 11 after a plus", id, leafValue("+04452397687"), {});
        row("identification number of 10 after a plus", id, leafValue("+4452397687"), {"WrongDigitCount"});
        row("identification number with a minus", id, leafValue("-1234567890"), {"NotAnIdNumber"},
            parseWarning("QString::toULongLong()", QStringLiteral("-1234567890")));
        const QString procedure = QStringLiteral("Vorsatz/Vorgang");
        row("enumeration name", procedure, leafValue("Veranlagung"), {});
        row("enumeration None", procedure, leafValue("None"), {});
        row("enumeration number", procedure, leafValue(" 01 "), {});
        row("enumeration number 0", procedure, leafValue("0"), {"UnknownName"});
        row("enumeration name in another case", procedure, leafValue("veranlagung"), {"UnknownName"});
        // A name may be qualified by the class that declares its enumeration, once.
        const QByteArray scope = "Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType";
        row("enumeration name qualified", procedure, leafValue(scope + "::Veranlagung"), {});
        row("enumeration None qualified", procedure, leafValue(scope + "::None"), {});
        row("enumeration name qualified twice", procedure, leafValue(scope + "::" + scope + "::Veranlagung"),
            {"UnknownName"});
        row("enumeration name qualified by a namespace", procedure, leafValue("Formkern::Veranlagung"),
            {"UnknownName"});
        const QString date = QStringLiteral("Anl_34a_Array/0/Betr_Array/0/Nachverst/Uebertragung/Art/Datum");
        row("date 29.02.2000", date, leafValue("29.02.2000"), {});
        row("date 29.02.1900", date, leafValue("29.02.1900"), {"NotADate"},
            parseWarning("QDate::fromString()", QStringLiteral("29.02.1900")));
        row("date 31.04.2021", date, leafValue("31.04.2021"), {"NotADate"},
            parseWarning("QDate::fromString()", QStringLiteral("31.04.2021")));
        row("date 01.01.0000", date, leafValue("01.01.0000"), {"NotADate"},
            parseWarning("QDate::fromString()", QStringLiteral("01.01.0000")));
        row("date in Arabic-Indic digits", date,
            leafValue("\\u0662\\u0669.\\u0660\\u0662.\\u0662\\u0660\\u0662\\u0664"), {});
        row("date and a line feed", date, leafValue("01.01.2021\\n"), {"NotADate"},
            parseWarning("QDate::fromString()", QStringLiteral("01.01.2021\n")));

        row("leaf with another key", name, R"({"value": "a", "valeu": "b"})", {"UnknownKey"});
        row("value that is a number", name, R"({"value": 5})", {"NotAString"});
        row("alias that is a number", name, R"({"value": "a", "alias": 5})", {"NotAString"});
        row("group that is an array", QStringLiteral("Vorsatz"), "[]", {"NotAnObject"});
        row("list that is an object", QStringLiteral("Anl_34a_Array"), "{}", {"NotAnArray"});
        QTest::newRow("list at its limit")
            << QByteArray(R"({"E34a": {"Version": 2021, "Anl_34a_Array": [{}, {}]}})") << QStringList() << QString();
        QTest::newRow("list beyond its limit")
            << QByteArray(R"({"E34a": {"Version": 2021, "Anl_34a_Array": [{}, {}, {}]}})")
            << QStringList{"ListBeyondLimit"}
            << Formkern::Test::listLimitWarning("Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType", 2);
        QTest::newRow("a second return") << QByteArray(R"({"E34a": {"Version": 2021}, "E34A": {}})")
                                         << QStringList{"UnknownKey"} << QString();
        QTest::newRow("version 2021.0") << QByteArray(R"({"E34a": {"Version": 2021.0}})") << QStringList() << QString();
        QTest::newRow("version as text") << QByteArray(R"({"E34a": {"Version": "2021"}})")
                                         << QStringList{"OtherVersion"} << QString();
        QTest::newRow("no return") << QByteArray(R"({"E34a": []})") << QStringList{"NoReturn"} << QString();
    }

    void savedValueLimits()
    {
        QFETCH(QByteArray, saved);
        QFETCH(QStringList, findings);
        QFETCH(QString, warning);
        if (!warning.isEmpty())
            Formkern::Test::expectWarning(warning);
        E34a_CType form;
        QCOMPARE(codes(readDocument(saved, form)), findings);
        JsonSchemaValidator *validator = savedReturnValidator();
        QVERIFY2(validator, qPrintable(m_why));
        const QString verdict = validator->verdictOfText(saved);
        QVERIFY2((verdict == QLatin1String("valid")) == findings.isEmpty(), qPrintable(verdict));
    }

    // Every document the library writes, of every saved return of the
    // repository (also of those with findings, as --unchecked writes them),
    // and every reference document: the XSD's verdict is the reader's.
    void documentsAgreeWithTheReader()
    {
        QVERIFY2(hasXmllint(), noXmllint);
        auto quiet
            = std::make_unique<Formkern::Test::CapturedWarnings>(); // the corpus's warnings are not the question here
        QStringList documents;
        QMap<QString, QStringList> read;
        int index = 0;
        int fromClean = 0;
        for (const QString &path : savedReturnFiles()) {
            E34a_CType form;
            const QVector<Finding> findings = Formkern::Test::readCorpusDocument(Formkern::Test::readFile(path), form);
            if (std::any_of(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.path.isEmpty(); }))
                continue;
            fromClean += findings.isEmpty() ? 1 : 0;
            const QByteArray document = elsterDocument(form, index % 2 == 1);
            const QString written = m_dir.filePath(QStringLiteral("document-%1.xml").arg(index++));
            QVERIFY(writeFile(written, document));
            E34a_CType back;
            read.insert(written, codes(readDocument(document, back)));
            documents.append(written);
        }
        for (const QString &path : filesIn(QStringLiteral("tests/data"), {QStringLiteral("*.xml")})
                + filesIn(QStringLiteral("examples"), {QStringLiteral("*.xml")})
                + filesIn(QStringLiteral("fuzz/corpus-xml"))) {
            const QByteArray bytes = Formkern::Test::readFile(path);
            if (bytes.contains("<Elster"))
                continue; // an envelope: the schema is the form's element's
            E34a_CType form;
            read.insert(path, codes(readDocument(bytes, form)));
            documents.append(path);
        }
        quiet.reset();
        QString error;
        const QMap<QString, bool> verdicts = xmllintVerdicts(xsdPath(), documents, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList disagreements;
        int valid = 0;
        for (const QString &path : documents) {
            QVERIFY2(verdicts.contains(path), qPrintable(path));
            valid += verdicts.value(path) ? 1 : 0;
            if (verdicts.value(path) != read.value(path).isEmpty())
                disagreements.append(path + QStringLiteral(": ") + read.value(path).join(QLatin1Char(',')));
        }
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.mid(0, 20).join(QLatin1Char('\n'))));
        qInfo("%d documents: %d valid (%d of returns without findings), %d refused", int(documents.size()), valid,
            fromClean, int(documents.size()) - valid);
        QVERIFY(fromClean > 600);
    }

    // Each facet of the XSD refuses one value beyond it; the reader finds
    // the same, but where it takes more than the library writes (the rows
    // "reader takes"; see the README).
    void documentFacets_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("findings");
        const auto row
            = [](const char *name, const QString &path, const QByteArray &value, bool valid, const QStringList &found) {
                  QTest::newRow(name) << documentWith(path, value) << valid << found;
              };
        const QString name = QStringLiteral("Vorsatz/AbsName");
        row("text at maxLength", name, QByteArray(45, 'a'), true, {});
        row("text beyond maxLength", name, QByteArray(46, 'a'), false, {"TooLong"});
        row("text below minLength", name, "", false, {"TooShort"});
        row("text beyond the character pattern", name, "a\xc2\xb6", false, {"BadCharacter"});
        row("text of ELSTER's signs", name, "\xe2\x82\xac\xc5\xbd\xc5\x93 ~", true, {});
        const QString order = QStringLiteral("Vorsatz/Ordnungsbegriff");
        row("text at minLength 13", order, "1234567890123", true, {});
        row("text below minLength 13", order, "123456789012", false, {"TooShort"});
        const QString business = QStringLiteral("Anl_34a/Betr/Betrieb");
        row("business number at maxInclusive", business, "999", true, {});
        row("business number beyond maxInclusive", business, "1000", false, {"NotBusinessNumber"});
        row("business number below minInclusive", business, "0", false, {"NotBusinessNumber"});
        row("whole number, white space collapsed", business, " 7\n", true, {});
        row("reader takes: leading zeros", business, "007", false, {});
        const QString anySign = QStringLiteral("Anl_34a/Betr/Beg_Betr/E2910061");
        row("whole number at minInclusive", anySign, "-2147483648", true, {});
        row("whole number beyond minInclusive", anySign, "-2147483649", false, {"NotAWholeNumber"});
        row("whole number beyond totalDigits", anySign, "1000000000000", false, {"NotAWholeNumber"});
        row("reader takes: -0", anySign, "-0", false, {});
        row("reader takes: a plus sign", anySign, "+5", false, {});
        // The reader collapses XML's white space only, and reads what is left strictly.
        row("whole number with the minus sign U+2212", anySign,
            "\xe2\x88\x92"
            "5",
            false, {"NotAWholeNumber"});
        row("whole number with a no-break space", anySign, "5\xc2\xa0", false, {"NotAWholeNumber"});
        row("not negative below minInclusive", QStringLiteral("Anl_34a/Betr/Beg_Betr/E2910071"), "-1", false,
            {"Negative"});
        row("positive below minInclusive", QStringLiteral("Anl_34a/Betr/Beg_Betr/E2910081"), "0", false,
            {"NotPositive"});
        const QString year = QStringLiteral("Vorsatz/Zeitraum");
        row("digits at their count", year, "2021", true, {});
        // The reader's finding, once: the check of the number read finds the same.
        row("digits beyond their count", year, "20211", false, {"WrongDigitCount"});
        row("digits below their count", year, "021", false, {"WrongDigitCount"});
        row("digits, white space collapsed", year, " 2021\n", true, {});
        row("digits with a no-break space", year, "2021\xc2\xa0", false, {"NotAWholeNumber"});
        row("digits padded to their count", year, " 021", false, {"WrongDigitCount"});
        row("reader takes: digits after a plus sign", year, "+2021", false, {});
        row("reader takes: a minus sign before zeros", year, "-0000", false, {});
        row("postal code", QStringLiteral("Vorsatz/AbsPlz"), "01067", true, {});
        const QString procedure = QStringLiteral("Vorsatz/Vorgang");
        row("code", procedure, "01", true, {});
        row("code beyond the enumeration", procedure, "1", false, {"XmlUnknownCode"});
        row("code with white space", procedure, " 01", false, {"XmlUnknownCode"});
        row("person code beyond the enumeration", QStringLiteral("Anl_34a/Person"), "3", false, {"XmlUnknownCode"});
        const QString date = QStringLiteral("Anl_34a/Betr/Nachverst/Uebertragung/Art/Datum");
        row("date of a leap year", date, "29.02.2000", true, {});
        row("date beyond the pattern: no leap year", date, "29.02.1900", false, {"NotADate"});
        row("date beyond the pattern: year 0", date, "01.01.0000", false, {"NotADate"});
        row("date, white space collapsed", date, "\t01.01.2021 ", true, {});
        row("date with a no-break space", date, "01.01.2021\xc2\xa0", false, {"NotADate"});
        row("reader takes: a date in Arabic-Indic digits", date,
            "\xd9\xa2\xd9\xa9.\xd9\xa0\xd9\xa2.\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4", false, {});
        const QString id = QStringLiteral("Anl_34a/Betr/Nachverst/Uebertragung/Uebern_Pers/IdNr");
        row("identification number", id, "01234567890", true, {});
        row("identification number beyond its digits", id, "1234567890", false, {"WrongDigitCount"});
        row("identification number, white space collapsed", id, "\n01234567890 ", true, {});
        row("identification number padded to its digits", id, " 1234567890", false, {"WrongDigitCount"});
        row("reader takes: identification number after a plus sign", id, "+01234567890", false, {});

        QTest::newRow("alias") << documentWith(name, "a", " alias=\"row-1\"") << true << QStringList();
        QTest::newRow("other attribute") << documentWith(name, "a", " name=\"x\"") << false
                                         << QStringList{"XmlUnknownAttribute"};
        QTest::newRow("element order") << documentWith(QStringLiteral("Vorsatz/Zeitraum"), "2021")
                                              .replace("</Vorsatz>", "</Vorsatz><Anl_34a><Person>1</Person></Anl_34a>")
                                       << false << QStringList{"XmlOutOfOrder"};
        QTest::newRow("list at maxOccurs")
            << documentWith(QStringLiteral("Anl_34a/Person"), "1").replace("</Anl_34a>", "</Anl_34a><Anl_34a/>") << true
            << QStringList();
        QTest::newRow("list beyond maxOccurs") << documentWith(QStringLiteral("Anl_34a/Person"), "1")
                                                      .replace("</Anl_34a>", "</Anl_34a><Anl_34a/><Anl_34a/>")
                                               << false << QStringList{"XmlRepeated"};
        QTest::newRow("element given again")
            << documentWith(year, "2021").replace("</Zeitraum>", "</Zeitraum><Zeitraum>2021</Zeitraum>") << false
            << QStringList{"XmlRepeated"};
        QTest::newRow("unknown element") << documentWith(QStringLiteral("Vorsatz/Zeitraumm"), "2021") << false
                                         << QStringList{"XmlUnknownElement"};
        QTest::newRow("other version") << documentWith(year, "2021").replace("version=\"2021\"", "version=\"2020\"")
                                       << false << QStringList{"XmlOtherVersion"};
    }

    void documentFacets()
    {
        QFETCH(QByteArray, document);
        QFETCH(bool, valid);
        QFETCH(QStringList, findings);
        QVERIFY2(hasXmllint(), noXmllint);
        E34a_CType form;
        QCOMPARE(codes(readDocument(document, form)), findings);
        const QString path = m_dir.filePath(QStringLiteral("facet.xml"));
        QVERIFY(writeFile(path, document));
        QString error;
        const QMap<QString, bool> verdicts = xmllintVerdicts(xsdPath(), {path}, error);
        QVERIFY2(verdicts.contains(path), qPrintable(error));
        QCOMPARE(verdicts.value(path), valid);
    }

    // What the library writes as JSON for programs matches its schemas:
    // the findings of the corpus, and differences of every kind.
    void objectsMatchTheirSchemas()
    {
        JsonSchemaValidator findingValidator;
        JsonSchemaValidator differenceValidator;
        const auto listOf = [](const QJsonObject &item) {
            return QJsonObject{{QStringLiteral("type"), QStringLiteral("array")}, {QStringLiteral("items"), item}};
        };
        QString why;
        QVERIFY2(findingValidator.start(listOf(findingJsonSchema()), why), qPrintable(why));
        QVERIFY2(differenceValidator.start(listOf(differenceJsonSchema()), why), qPrintable(why));

        Formkern::Test::CapturedWarnings quiet; // the corpus's warnings are not the question here
        QJsonArray findings;
        const QStringList files = savedReturnFiles();
        for (int i = 0; i < files.size(); i += 7) {
            E34a_CType form;
            for (const QJsonValue &f :
                findingsToJson(Formkern::Test::readCorpusDocument(Formkern::Test::readFile(files.at(i)), form)))
                findings.append(f);
        }
        E34a_CType form;
        for (const QJsonValue &f : findingsToJson(readDocument("<E34a/>", form)))
            findings.append(f);
        QVERIFY(findings.size() > 1000);
        QCOMPARE(findingValidator.verdictOfText(QJsonDocument(findings).toJson()), QStringLiteral("valid"));

        QJsonArray changes;
        // A printed zero and a moved business, which random returns seldom hold.
        E34a_CType before;
        before.Vorsatz.Zeitraum.setValue(2021, QVariant(), false);
        Anl_34a_2106330_CType annex;
        for (int number = 1; number <= 3; ++number) {
            Betr_m656925732_CType business;
            business.Betrieb.setValue(number);
            annex.Betr.append(business);
        }
        before.Anl_34a.append(annex);
        E34a_CType after = before;
        after.Vorsatz.Zeitraum.setDruckNull(true);
        after.Anl_34a[0].Betr.removeAt(0);
        after.Anl_34a[0].Betr.append(before.Anl_34a.at(0).Betr.at(0));
        for (const QJsonValue &d : differencesToJson(differences(before, after, EntryMatching::BusinessesByNumber)))
            changes.append(d);
        for (quint32 seed = 0; seed < 40; ++seed) {
            for (const EntryMatching matching : {EntryMatching::ByPosition, EntryMatching::BusinessesByNumber}) {
                for (const QJsonValue &d : differencesToJson(differences(
                         Formkern::Test::randomReturn(seed), Formkern::Test::randomReturn(seed + 1), matching)))
                    changes.append(d);
            }
        }
        QStringList kinds;
        for (const QJsonValue &d : changes) {
            if (!kinds.contains(d.toObject().value(QStringLiteral("kind")).toString()))
                kinds.append(d.toObject().value(QStringLiteral("kind")).toString());
        }
        kinds.sort();
        QCOMPARE(kinds,
            QStringList({"AliasChanged", "Changed", "Cleared", "EntryAdded", "EntryMoved", "EntryRemoved",
                "PrintZeroChanged", "Set"}));
        QCOMPARE(differenceValidator.verdictOfText(QJsonDocument(changes).toJson()), QStringLiteral("valid"));
    }
};

FORMKERN_TEST_MAIN(Test_schema)
#include "tst_schema.moc"
