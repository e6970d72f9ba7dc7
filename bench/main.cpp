// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Benchmarks of the whole return: each job of the library next to its floor,
// the same job done by Qt alone from plain values, on returns of 10 to 1998
// businesses. Run through bench/run.sh; `--memory N` reports the memory that
// one return of N businesses takes instead, `--tree-memory N` the memory of
// one read from JSON and from XML, and `--hostile KIND COUNT` the time and
// peak memory of reading a hostile document (see hostileReport()).

#include "document_reader.h"
#include "floors.h"
#include "generator.h"
#include "process_status.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/document.h>
#include <e34a/v2021/groups.h>
#include <e34a/v2021/xmlreader.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

const int sizes[] = {10, 100, 500, 1998};

int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        ++warnings;
        std::fprintf(stderr, "unexpected message: %s\n", message.toLocal8Bit().constData());
    }
}

[[noreturn]] void fail(const char *what, int businesses)
{
    std::fprintf(stderr, "setup check failed for %d businesses: %s\n", businesses, what);
    std::exit(1);
}

// ---- the returns -----------------------------------------------------------

struct Fixture
{
    int businesses = 0;
    int leaves = 0;
    Bench::Node plain;
    E34a_CType form;
    E34a_CType twin; // built separately: equal, but sharing no storage
    std::vector<Bench::XmlEvent> events;
    std::vector<Bench::JsonStep> steps;
    QJsonObject json; // the saved return, withEmpty false
    QJsonObject jsonComplete; // withEmpty true
    QByteArray jsonText; // as the host reads it from a file
    QByteArray xmlText; // the ELSTER document, as a host reads it back
};

template <class Write>
QByteArray xmlDocument(Write &&write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    write(writer);
    writer.writeEndDocument();
    return bytes;
}

void collectLeaves(const Bench::Node &node, std::vector<const Bench::Node *> &leaves)
{
    if (node.kind == Bench::Node::Leaf)
        leaves.push_back(&node);
    for (const Bench::Node &child : node.children)
        collectLeaves(child, leaves);
}

// Once per size, outside the timings: the floors must do exactly the
// library's job, so their results are compared with the library's.
void checkFixture(Fixture &f)
{
    const int n = f.businesses;
    const QByteArray library = xmlDocument([&](QXmlStreamWriter &w) { f.form.writeXML(w); });
    E34a_CType readBack;
    if (!readXML(library, readBack).isEmpty() || !(readBack == f.form))
        fail("readXML does not read the document back to the return", n);
    const QByteArray floor = xmlDocument([&](QXmlStreamWriter &w) { Bench::writeEvents(w, f.events); });
    if (library != floor)
        fail("writeXML and the XML floor write different bytes", n);

    QJsonObject saved;
    f.form.writeJSON(saved, false);
    if (saved != f.json)
        fail("writeJSON(false) and the JSON floor build different trees", n);
    QJsonObject complete;
    f.form.writeJSON(complete, true);
    if (complete != f.jsonComplete)
        fail("writeJSON(true) and the JSON floor build different trees", n);

    if (!(f.form == f.twin) || f.form != f.twin)
        fail("the two returns generated alike are not equal", n);
    E34a_CType restored;
    restored.readJSON(f.json);
    if (restored != f.form)
        fail("readJSON does not restore the saved return", n);
    if (f.form.isEmpty() || f.form.isEmptyXML())
        fail("the return is empty", n);

    std::vector<Bench::Restored> values;
    Bench::restoreJson(f.steps, f.json, values);
    std::vector<const Bench::Node *> leaves;
    collectLeaves(f.plain, leaves);
    if (values.size() != leaves.size() || int(leaves.size()) != f.leaves)
        fail("the JSON floor does not read every leaf", n);
    for (size_t i = 0; i < leaves.size(); ++i) {
        const Bench::Node &leaf = *leaves[i];
        const Bench::Restored &r = values[i];
        bool same = r.alias == leaf.alias;
        switch (leaf.leafKind) {
        case Bench::LeafKind::Integer:
            same = same && r.number == leaf.jsonText.toInt();
            break;
        case Bench::LeafKind::Text:
            same = same && r.text == leaf.jsonText;
            break;
        case Bench::LeafKind::Date:
            same = same && r.date == QDate::fromString(leaf.jsonText, QStringLiteral("dd.MM.yyyy"));
            break;
        case Bench::LeafKind::IdNr:
            same = same && r.number == qint64(leaf.jsonText.toULongLong());
            break;
        case Bench::LeafKind::Enum:
            same = same && r.number > 0;
            break;
        }
        if (!same)
            fail("the JSON floor converts a leaf wrongly", n);
    }
    if (Bench::checkRestored(f.steps, values) != 0)
        fail("the floor's check finds a value beyond its limits", n);
    E34a_CType checked;
    if (!readJSONChecked(checked, f.json).isEmpty() || checked != f.form)
        fail("readJSONChecked does not read the saved return without findings", n);
    E34a_CType hosted;
    if (!readDocument(f.jsonText, hosted).isEmpty() || elsterDocument(hosted) != floor)
        fail("the host's road and its floor write different bytes", n);
    if (warnings != 0)
        fail("the library warned", n);
}

const Fixture &fixture(int businesses)
{
    static std::map<int, std::unique_ptr<Fixture>> made;
    std::unique_ptr<Fixture> &slot = made[businesses];
    if (!slot) {
        slot = std::make_unique<Fixture>();
        Fixture &f = *slot;
        // Each return on its own, as a host would hold it.
        Bench::Generated described = Bench::generateReturn(businesses, true);
        f.businesses = businesses;
        f.leaves = described.leaves;
        f.plain = std::move(described.plain);
        described = Bench::Generated();
        f.form = Bench::generateReturn(businesses, false).form;
        f.twin = Bench::generateReturn(businesses, false).form;
        f.events = Bench::xmlEvents(f.plain);
        f.steps = Bench::jsonSteps(f.plain);
        f.json = Bench::buildJson(f.steps, false);
        f.jsonComplete = Bench::buildJson(f.steps, true);
        f.jsonText = QJsonDocument(f.json).toJson(QJsonDocument::Indented);
        f.xmlText = xmlDocument([&](QXmlStreamWriter &w) { f.form.writeXML(w); });
        checkFixture(f);
    }
    return *slot;
}

// ---- the jobs ----------------------------------------------------------------

void floorXml(const Fixture &f)
{
    benchmark::DoNotOptimize(xmlDocument([&](QXmlStreamWriter &w) { Bench::writeEvents(w, f.events); }).size());
}

void libraryXml(const Fixture &f)
{
    benchmark::DoNotOptimize(xmlDocument([&](QXmlStreamWriter &w) { f.form.writeXML(w); }).size());
}

void floorJson(const Fixture &f) { benchmark::DoNotOptimize(Bench::buildJson(f.steps, false).size()); }

void libraryJson(const Fixture &f)
{
    QJsonObject saved;
    f.form.writeJSON(saved, false);
    benchmark::DoNotOptimize(saved.size());
}

void floorJsonComplete(const Fixture &f) { benchmark::DoNotOptimize(Bench::buildJson(f.steps, true).size()); }

void libraryJsonComplete(const Fixture &f)
{
    QJsonObject saved;
    f.form.writeJSON(saved, true);
    benchmark::DoNotOptimize(saved.size());
}

void floorRead(const Fixture &f)
{
    std::vector<Bench::Restored> values;
    values.reserve(size_t(f.leaves));
    Bench::restoreJson(f.steps, f.json, values);
    benchmark::DoNotOptimize(values.data());
}

void libraryRead(const Fixture &f)
{
    E34a_CType form;
    form.readJSON(f.json);
    benchmark::DoNotOptimize(&form);
}

// Reading with the check of every value against its limits, in one walk
// (the library) or the restore floor followed by its check of the values.
void floorReadChecked(const Fixture &f)
{
    std::vector<Bench::Restored> values;
    values.reserve(size_t(f.leaves));
    Bench::restoreJson(f.steps, f.json, values);
    benchmark::DoNotOptimize(Bench::checkRestored(f.steps, values));
}

void libraryReadChecked(const Fixture &f)
{
    E34a_CType form;
    benchmark::DoNotOptimize(readJSONChecked(form, f.json).size());
}

// The command-line host's road: the file's text read (parsed, keys given
// twice looked for, every value checked), its ELSTER document written.
void floorHost(const Fixture &f)
{
    const QJsonDocument document = QJsonDocument::fromJson(f.jsonText);
    std::vector<Bench::Restored> values;
    values.reserve(size_t(f.leaves));
    Bench::restoreJson(f.steps, document.object(), values);
    benchmark::DoNotOptimize(Bench::checkRestored(f.steps, values));
    benchmark::DoNotOptimize(xmlDocument([&](QXmlStreamWriter &w) { Bench::writeEvents(w, f.events); }).size());
}

void libraryHost(const Fixture &f)
{
    E34a_CType form;
    benchmark::DoNotOptimize(readDocument(f.jsonText, form).size());
    benchmark::DoNotOptimize(elsterDocument(form).size());
}

// Reading the document back: a bare pass of Qt's reader that touches every
// text and every attribute's value, against the library's reader.
void floorReadXml(const Fixture &f)
{
    DocumentReader document(f.xmlText);
    QXmlStreamReader &reader = document.reader;
    qsizetype characters = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            characters += reader.text().toString().size();
        } else if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                characters += attribute.value().toString().size();
        }
    }
    benchmark::DoNotOptimize(characters);
}

// A floor that keeps what it reads: the bare pass, each text and
// attribute's value kept as an exact copy (not the reader's whole buffer,
// which Qt 5's toString() hands out when a text fills it).
void floorReadXmlKeeping(const Fixture &f)
{
    DocumentReader document(f.xmlText);
    QXmlStreamReader &reader = document.reader;
    std::vector<QString> kept;
    kept.reserve(size_t(f.leaves) * 2);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            kept.emplace_back(reader.text().constData(), int(reader.text().size()));
        } else if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                kept.emplace_back(attribute.value().constData(), int(attribute.value().size()));
        }
    }
    benchmark::DoNotOptimize(kept.data());
}

void libraryReadXml(const Fixture &f)
{
    E34a_CType form;
    benchmark::DoNotOptimize(readXML(f.xmlText, form).size());
}

// The check of every field against its limits, set against writeXML.
void libraryCheckFields(const Fixture &f) { benchmark::DoNotOptimize(checkFields(f.form).size()); }

void libraryCopy(const Fixture &f)
{
    E34a_CType copy(f.form);
    benchmark::DoNotOptimize(&copy);
}

void libraryEqual(const Fixture &f) { benchmark::DoNotOptimize(f.form == f.twin); }

void libraryIsEmpty(const Fixture &f) { benchmark::DoNotOptimize(f.form.isEmpty()); }

void libraryIsEmptyXml(const Fixture &f) { benchmark::DoNotOptimize(f.form.isEmptyXML()); }

// A row of the table. A library row names the row it is measured against:
// its floor ("ratio", library / floor) or, for the cheap operations, the
// library's own writeXML ("of_writeXML").
struct Job
{
    const char *name;
    void (*run)(const Fixture &);
    const char *reference;
    const char *counter;
};

const Job jobs[] = {
    {"writeXML/floor", floorXml, nullptr, nullptr},
    {"writeXML", libraryXml, "writeXML/floor", "ratio"},
    {"writeJSON(false)/floor", floorJson, nullptr, nullptr},
    {"writeJSON(false)", libraryJson, "writeJSON(false)/floor", "ratio"},
    {"writeJSON(true)/floor", floorJsonComplete, nullptr, nullptr},
    {"writeJSON(true)", libraryJsonComplete, "writeJSON(true)/floor", "ratio"},
    {"readJSON/floor", floorRead, nullptr, nullptr},
    {"readJSON", libraryRead, "readJSON/floor", "ratio"},
    {"host/floor", floorHost, nullptr, nullptr},
    {"host", libraryHost, "host/floor", "ratio"},
    {"copy", libraryCopy, "writeXML", "of_writeXML"},
    {"operator==", libraryEqual, "writeXML", "of_writeXML"},
    {"isEmpty", libraryIsEmpty, "writeXML", "of_writeXML"},
    {"isEmptyXML", libraryIsEmptyXml, "writeXML", "of_writeXML"},
    {"readXML/floor", floorReadXml, nullptr, nullptr},
    {"readXML", libraryReadXml, "readXML/floor", "ratio"},
    {"checkFields", libraryCheckFields, "writeXML", "of_writeXML"},
    {"readJSONChecked/floor", floorReadChecked, nullptr, nullptr},
    {"readJSONChecked", libraryReadChecked, "readJSONChecked/floor", "ratio"},
    {"readXML/floor/keeping", floorReadXmlKeeping, "readXML/floor", "ratio"},
};

// ---- timings -------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

const Job &findJob(const char *name)
{
    return *std::find_if(
        std::begin(jobs), std::end(jobs), [&](const Job &j) { return std::strcmp(j.name, name) == 0; });
}

// Seconds per run of `job`, measured now for about `budget` seconds.
double measure(const Job &job, const Fixture &f, double budget)
{
    const auto start = Clock::now();
    long runs = 0;
    Clock::duration elapsed{};
    do {
        job.run(f);
        ++runs;
        elapsed = Clock::now() - start;
    } while (seconds(elapsed) < budget);
    return seconds(elapsed) / double(runs);
}

// Runs `measured` (timed) and `beside` (untimed, its partner) once each per
// iteration, which of them first alternating from pair to pair, so that
// neither always finds the memory the other has just given back; each run's
// seconds are kept in order, so that the pairs can be compared.
template <class Measured, class Beside>
void runInTurn(benchmark::State &state, Measured measured, Beside beside, std::vector<double> &measuredSeconds,
    std::vector<double> &besideSeconds)
{
    bool besideFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (besideFirst)
            besideSeconds.push_back(beside());
        state.ResumeTiming();
        measuredSeconds.push_back(measured());
        state.PauseTiming();
        if (!besideFirst)
            besideSeconds.push_back(beside());
        besideFirst = !besideFirst;
        state.ResumeTiming();
    }
}

// A library row with a floor runs the floor too, untimed, beside each of its
// own iterations, so that the ratio compares runs made side by side on a
// machine whose speed may drift. The cheap operations are set against a
// writeXML measured right after their own loop.
void runJob(benchmark::State &state, const Job *job)
{
    const Fixture &f = fixture(int(state.range(0)));
    const Job *reference = job->reference ? &findJob(job->reference) : nullptr;
    const bool interleaved = reference && std::strcmp(job->counter, "ratio") == 0;
    double own = 0; // seconds
    double floorTime = 0;
    if (interleaved) {
        const auto timed = [&f](const Job &run) {
            const auto start = Clock::now();
            run.run(f);
            return seconds(Clock::now() - start);
        };
        std::vector<double> ownRuns;
        std::vector<double> floorRuns;
        runInTurn(state, [&] { return timed(*job); }, [&] { return timed(*reference); }, ownRuns, floorRuns);
        own = std::accumulate(ownRuns.begin(), ownRuns.end(), 0.0);
        floorTime = std::accumulate(floorRuns.begin(), floorRuns.end(), 0.0);
    } else {
        const auto start = Clock::now();
        for (auto _ : state)
            job->run(f);
        own = seconds(Clock::now() - start);
    }
    const double iterations = double(state.iterations());
    state.counters["ns_per_business"] = own * 1e9 / iterations / f.businesses;
    if (interleaved) {
        state.counters[job->counter] = own / floorTime;
        state.counters["floor_ns_per_business"] = floorTime * 1e9 / iterations / f.businesses;
    } else if (reference && own >= 0.1) // only the runs that are reported
        state.counters[job->counter] = own / iterations / measure(*reference, f, 0.3);
}

void registerJobs()
{
    // Rows side by side: for each size a floor and then its library rows.
    const std::vector<std::vector<const Job *>> blocks = {
        {&jobs[0], &jobs[1]},
        {&jobs[2], &jobs[3]},
        {&jobs[4], &jobs[5]},
        {&jobs[6], &jobs[7]},
        {&jobs[8], &jobs[9]},
        {&jobs[10], &jobs[11], &jobs[12], &jobs[13]},
        {&jobs[14], &jobs[15], &jobs[19]},
        {&jobs[16]},
        {&jobs[17], &jobs[18]},
    };
    for (const auto &block : blocks) {
        for (int size : sizes) {
            for (const Job *job : block)
                benchmark::RegisterBenchmark(job->name, runJob, job)->Arg(size)->Unit(benchmark::kMicrosecond);
        }
    }
}

// The form's element tree for formkern_convert_floor: one node a line,
// indented by depth; a list is followed by its first entry.
void writeSchema(const Bench::Node &node, int depth, QByteArray &out)
{
    out += QByteArray(depth, ' ');
    switch (node.kind) {
    case Bench::Node::Group:
        out += "G " + node.key.toLatin1() + '\n';
        for (const Bench::Node &child : node.children)
            writeSchema(child, depth + 1, out);
        break;
    case Bench::Node::List:
        out += "L " + node.key.toLatin1() + ' ' + node.name.toLatin1() + '\n';
        writeSchema(node.children.front(), depth + 1, out);
        break;
    case Bench::Node::Leaf:
        switch (node.leafKind) {
        case Bench::LeafKind::Text:
            out += "T " + node.key.toLatin1() + ' ' + QByteArray::number(node.maxLength) + '\n';
            break;
        case Bench::LeafKind::Integer:
            out += "N " + node.key.toLatin1() + '\n';
            break;
        case Bench::LeafKind::Date:
            out += "D " + node.key.toLatin1() + '\n';
            break;
        case Bench::LeafKind::IdNr:
            out += "I " + node.key.toLatin1() + '\n';
            break;
        case Bench::LeafKind::Enum:
            out += "E " + node.key.toLatin1() + ' ' + QByteArray::number(int(node.table)) + '\n';
            break;
        }
        break;
    }
}

QByteArray schemaText()
{
    QByteArray out;
    writeSchema(Bench::generateReturn(1, true).plain, 0, out);
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// ---- whole processes ------------------------------------------------------
//
// e34a's commands as processes, each beside its floor on Qt alone (see
// convert_floor.cpp), and the batch mode at one and at eight jobs. Inputs
// and outputs are files in a temporary folder. Pin the program to one core
// (taskset -c N formkern_bench ...): the processes it starts inherit it.

struct ProcessFixture
{
    QTemporaryDir dir;
    QString json; // the return of 1998 businesses, saved
    QString xml; // the same return's ELSTER document
    QString schema;
    QString batch; // 1000 returns of 20 businesses
};

const ProcessFixture &processFixture()
{
    // Static, so that the temporary folder is removed at exit.
    static std::unique_ptr<ProcessFixture> made;
    if (!made) {
        made = std::make_unique<ProcessFixture>();
        if (!made->dir.isValid())
            fail("no temporary folder", 0);
        made->json = made->dir.filePath(QStringLiteral("return.json"));
        made->xml = made->dir.filePath(QStringLiteral("return.xml"));
        made->schema = made->dir.filePath(QStringLiteral("schema.txt"));
        made->batch = made->dir.filePath(QStringLiteral("batch"));
        if (!writeFile(made->json, fixture(1998).jsonText) || !writeFile(made->xml, fixture(1998).xmlText)
            || !writeFile(made->schema, schemaText()) || !QDir().mkpath(made->batch))
            fail("cannot write the process inputs", 1998);
        const QByteArray small = QJsonDocument(Bench::buildJson(fixture(20).steps, false)).toJson();
        for (int i = 0; i < 1000; ++i) {
            if (!writeFile(made->batch + QStringLiteral("/return-%1.json").arg(i, 4, 10, QLatin1Char('0')), small))
                fail("cannot write the batch", 20);
        }
    }
    return *made;
}

// Runs the program, its standard output into `output`; its exit status.
int runProcess(const QStringList &arguments, const QString &output)
{
    std::vector<QByteArray> bytes;
    for (const QString &a : arguments)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(output);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray err = out + ".stderr";
    posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// FORMKERN_BENCH_E34A times another build of e34a beside the same floors.
QString e34a()
{
    return qEnvironmentVariableIsSet("FORMKERN_BENCH_E34A") ? qEnvironmentVariable("FORMKERN_BENCH_E34A")
                                                             : QStringLiteral(E34A_CLI);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// One command of e34a on a file and its floor, each writing into `out`
// (or, for check, onto standard output, which goes to `out` too).
struct ProcessJob
{
    const char *name;
    const char *command; // xml, json or check
    bool fromXml; // the ELSTER document as input, else the saved return
    QStringList (*floorArguments)(const ProcessFixture &f, const QString &out);
    QStringList (*ownArguments)(const ProcessFixture &f, const QString &out);
};

QStringList commandArguments(const char *command, const QString &input, const QString &out)
{
    QStringList arguments{QString::fromLatin1(command), input};
    if (std::strcmp(command, "check") != 0)
        arguments << QStringLiteral("-o") << out;
    return arguments;
}

template <bool fromXml, const char *command>
QStringList floorOf(const ProcessFixture &f, const QString &out)
{
    QStringList arguments = commandArguments(command, fromXml ? f.xml : f.json, out);
    arguments.insert(1, f.schema);
    arguments.removeAll(QStringLiteral("-o"));
    return QStringList{QStringLiteral(FORMKERN_CONVERT_FLOOR)} + arguments;
}

template <bool fromXml, const char *command>
QStringList ownOf(const ProcessFixture &f, const QString &out)
{
    return QStringList{e34a()} + commandArguments(command, fromXml ? f.xml : f.json, out);
}

const char xmlCommand[] = "xml";
const char jsonCommand[] = "json";
const char checkCommand[] = "check";

#define FORMKERN_PROCESS_JOB(name, command, xml)                                                          \
    {                                                                                                    \
        name, command, xml, floorOf<xml, command>, ownOf<xml, command>                                    \
    }

const ProcessJob processJobs[] = {
    FORMKERN_PROCESS_JOB("process/xml big.json", xmlCommand, false),
    FORMKERN_PROCESS_JOB("process/check big.json", checkCommand, false),
    FORMKERN_PROCESS_JOB("process/check big.xml", checkCommand, true),
    FORMKERN_PROCESS_JOB("process/json big.json", jsonCommand, false),
    FORMKERN_PROCESS_JOB("process/xml big.xml", xmlCommand, true),
    FORMKERN_PROCESS_JOB("process/json big.xml", jsonCommand, true),
};

// Before any timing: each command writes the same bytes as its floor, and
// both succeed.
void checkProcess(const ProcessFixture &f, const ProcessJob &job)
{
    const QString floorOut = f.dir.filePath(QStringLiteral("floor.out"));
    const QString ownOut = f.dir.filePath(QStringLiteral("own.out"));
    QFile::remove(floorOut);
    QFile::remove(ownOut);
    if (runProcess(job.floorArguments(f, floorOut), floorOut + QStringLiteral(".stdout")) != 0
        || runProcess(job.ownArguments(f, ownOut), ownOut + QStringLiteral(".stdout")) != 0)
        fail(job.name, 1998);
    const bool toStandardOutput = std::strcmp(job.command, "check") == 0;
    const QString floorBytes = toStandardOutput ? floorOut + QStringLiteral(".stdout") : floorOut;
    const QString ownBytes = toStandardOutput ? ownOut + QStringLiteral(".stdout") : ownOut;
    if (fileBytes(floorBytes) != fileBytes(ownBytes))
        fail(job.name, 1998);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration runs e34a and its floor, one after the other, the order
// alternating from pair to pair. The row's time is e34a's; its counters are
// the median times of both (ms), the ratio of those medians and the
// smallest and the largest ratio of one pair.
void runProcessJob(benchmark::State &state, const ProcessJob *job)
{
    const ProcessFixture &f = processFixture();
    static std::set<const ProcessJob *> checked;
    if (checked.insert(job).second)
        checkProcess(f, *job);
    const QString out = f.dir.filePath(QStringLiteral("out"));
    const QString console = f.dir.filePath(QStringLiteral("stdout"));
    const auto timed = [&](const QStringList &arguments) {
        const auto start = Clock::now();
        if (runProcess(arguments, console) != 0)
            fail(job->name, 0);
        return seconds(Clock::now() - start);
    };
    std::vector<double> own;
    std::vector<double> floor;
    runInTurn(
        state, [&] { return timed(job->ownArguments(f, out)); }, [&] { return timed(job->floorArguments(f, out)); },
        own, floor);
    std::vector<double> ratios;
    for (size_t i = 0; i < own.size(); ++i)
        ratios.push_back(own[i] / floor[i]);
    state.counters["e34a_ms"] = median(own) * 1e3;
    state.counters["floor_ms"] = median(floor) * 1e3;
    state.counters["ratio"] = median(own) / median(floor);
    state.counters["pair_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["pair_max"] = *std::max_element(ratios.begin(), ratios.end());
}

// The batch: 1000 returns of 20 businesses at -j 1 and -j 8 in turn.
void runBatchJob(benchmark::State &state)
{
    const ProcessFixture &f = processFixture();
    const QString out = f.dir.filePath(QStringLiteral("batch-out"));
    const QString console = f.dir.filePath(QStringLiteral("stdout"));
    const auto batch = [&](int jobs) {
        QDir(out).removeRecursively();
        const auto start = Clock::now();
        if (runProcess(QStringList{e34a(), QStringLiteral("xml"), QStringLiteral("-j"), QString::number(jobs),
                           QStringLiteral("--output-dir"), out, f.batch},
                console)
            != 0)
            fail("process/batch", 20);
        return seconds(Clock::now() - start);
    };
    std::vector<double> one;
    std::vector<double> eight;
    runInTurn(state, [&] { return batch(8); }, [&] { return batch(1); }, eight, one);
    state.counters["j1_ms"] = median(one) * 1e3;
    state.counters["j8_ms"] = median(eight) * 1e3;
    state.counters["speedup"] = median(one) / median(eight);
}

void registerProcessJobs()
{
    for (const ProcessJob &job : processJobs)
        benchmark::RegisterBenchmark(job.name, runProcessJob, &job)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    benchmark::RegisterBenchmark("process/batch -j 8 beside -j 1", runBatchJob)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
}

// ---- memory --------------------------------------------------------------------

#define FORMKERN_PRINT_SIZE(Type) std::printf("sizeof %-45s %4zu\n", #Type, sizeof(Type))

int memoryReport(int businesses)
{
    if (businesses == 0) {
        FORMKERN_PRINT_SIZE(E34a_CType);
        FORMKERN_PRINT_SIZE(Anl_34a_2106330_CType);
        FORMKERN_PRINT_SIZE(Betr_m656925732_CType);
        FORMKERN_PRINT_SIZE(Beg_Betr_1329467995_CType);
        FORMKERN_PRINT_SIZE(Nachverst_1329467995_CType);
        FORMKERN_PRINT_SIZE(Entn_BW_1341750065_CType);
        FORMKERN_PRINT_SIZE(Vorsatz_2106330_CType);
        FORMKERN_PRINT_SIZE(Anl_34a_StB_2106330_CType);
        FORMKERN_PRINT_SIZE(Betriebsbez_1329467995_CType);
        FORMKERN_PRINT_SIZE(Ek_Art_1329467995_CType);
        FORMKERN_PRINT_SIZE(Festgest_Nachverst_1329467995_CType);
        FORMKERN_PRINT_SIZE(Uebernahme_1329467995_CType);
        FORMKERN_PRINT_SIZE(Uebertragung_1341750065_CType);
        FORMKERN_PRINT_SIZE(Art_m792047270_CType);
        FORMKERN_PRINT_SIZE(Uebern_Pers_m792047270_CType);
        FORMKERN_PRINT_SIZE(Weit_Ang_1341750065_CType);
        FORMKERN_PRINT_SIZE(Rueckuebermittlung_m1633432689_CType);
        FORMKERN_PRINT_SIZE(String_MinL1_MaxL999_CType);
        FORMKERN_PRINT_SIZE(GanzzahlPosOhneFuehrNull_MaxVK12_CType);
        FORMKERN_PRINT_SIZE(Ja1BaseCType);
        FORMKERN_PRINT_SIZE(DatumTTpMMpJJJJBekanntBaseCType);
        FORMKERN_PRINT_SIZE(IDNrBaseCType);
    }
    const long before = statusKilobytes("VmHWM");
    if (businesses == 0) {
        std::printf("empty process: VmHWM %ld kB, VmRSS %ld kB\n", before, statusKilobytes("VmRSS"));
        return 0;
    }
    const Bench::Generated generated = Bench::generateReturn(businesses, false);
    std::printf("holding one return of %d businesses (%d leaves): VmHWM %ld kB, VmRSS %ld kB (VmHWM before building: "
                "%ld kB)\n",
        businesses, generated.leaves, statusKilobytes("VmHWM"), statusKilobytes("VmRSS"), before);
    return 0;
}

// The heap a return read from its saved JSON and from its ELSTER document
// holds (glibc's count of bytes in use), once the text it was read from is
// parsed, read and freed again: what a host keeps of a return it read.
int treeMemory(int businesses)
{
    const Fixture &f = fixture(businesses);
    const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return qint64(info.uordblks + info.hblkhd);
    };
    const auto held = [&](auto read) {
        const qint64 before = inUse();
        auto *form = new E34a_CType;
        read(*form);
        const qint64 after = inUse();
        delete form;
        return after - before;
    };
    const auto fromJson = [&](E34a_CType &form) { form.readJSON(QJsonDocument::fromJson(f.jsonText).object()); };
    const auto fromXml = [&](E34a_CType &form) { readXML(f.xmlText, form); };
    // Once each first, so that the tables made on first use are not counted;
    // then in turn, the median of seven each: where the allocator places a
    // block (and whether it splits off what a block leaves over) depends on
    // what came before, by a few kilobytes either way.
    held(fromJson);
    held(fromXml);
    std::vector<qint64> jsonRuns;
    std::vector<qint64> xmlRuns;
    for (int i = 0; i < 7; ++i) {
        jsonRuns.push_back(held(fromJson));
        xmlRuns.push_back(held(fromXml));
    }
    const auto median = [](std::vector<qint64> runs) {
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    };
    const qint64 json = median(jsonRuns);
    const qint64 xml = median(xmlRuns);
    std::printf("a return of %d businesses holds %lld bytes read from JSON, %lld bytes read from XML\n", businesses,
        static_cast<long long>(json), static_cast<long long>(xml));
    return 0;
}

// ---- hostile documents ----------------------------------------------------------

int hostileWarnings = 0;

void countHostileWarnings(QtMsgType, const QMessageLogContext &, const QString &) { ++hostileWarnings; }

// A document of the form around `count` pieces made by `piece`, built in
// place, so that making it takes no more memory than it holds.
template <class Piece>
QByteArray formDocument(const char *open, int count, Piece piece, const char *close, qsizetype size)
{
    QByteArray document;
    document.reserve(size + 256);
    document += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><E34a version=\"2021\" "
                "xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\">";
    document += open;
    for (int i = 0; i < count; ++i)
        piece(document, i);
    document += close;
    document += "</E34a>";
    return document;
}

// The time and peak memory (VmHWM) of reading one hostile document of
// `count` items, made before the peak is taken:
//   xml-elements: `count` empty unknown elements in an annex (readXML);
//   json-entries: `count` empty entries in "Betr_Array" (checkSaved and
//     readJSONChecked, which warns for each beyond the limit: the warnings
//     are counted here, not kept);
//   attributes: one leaf with `count` attributes (readXML);
//   ordinary: generated returns whose documents are together about as long
//     as that of `attributes` (readXML of each: the largest return as often
//     as it fits, then a smaller one).
int hostileReport(const char *kind, int count)
{
    qInstallMessageHandler(countHostileWarnings);
    const std::string what = kind;
    QByteArray xml;
    std::vector<QByteArray> ordinary;
    QJsonObject json;
    if (what == "xml-elements") {
        xml = formDocument(
            "<Anl_34a>", count, [](QByteArray &d, int) { d += "<x/>"; }, "</Anl_34a>", qsizetype(count) * 4);
    } else if (what == "attributes" || what == "ordinary") {
        xml = formDocument(
            "<Vorsatz><AbsName", count,
            [](QByteArray &d, int i) {
                d += " a";
                d += QByteArray::number(i);
                d += "=\"1\"";
            },
            ">Erika</AbsName></Vorsatz>", qsizetype(count) * 13);
        if (what == "ordinary") {
            const auto documentOf = [](int businesses) {
                return xmlDocument(
                    [&](QXmlStreamWriter &w) { Bench::generateReturn(businesses, false).form.writeXML(w); });
            };
            const QByteArray largest = documentOf(1998);
            qint64 left = xml.size();
            for (; left >= largest.size(); left -= largest.size())
                ordinary.push_back(largest);
            if (left > 0)
                ordinary.push_back(documentOf(int(qMax<qint64>(1, 1998 * left / largest.size()))));
            qint64 total = 0;
            for (const QByteArray &d : ordinary)
                total += d.size();
            std::printf("%s: %zu documents, %lld bytes in all\n", kind, ordinary.size(), static_cast<long long>(total));
            xml.clear();
        }
    } else if (what == "json-entries") {
        QByteArray text = "{\"E34a\": {\"Version\": 2021, \"Anl_34a_Array\": [{\"Betr_Array\": [";
        text.reserve(text.size() + qsizetype(count) * 3 + 16);
        for (int i = 1; i < count; ++i)
            text += "{},";
        text += "{}]}]}}";
        json = QJsonDocument::fromJson(text).object();
        std::printf("%s: %d entries, %lld bytes of text\n", kind, count, static_cast<long long>(text.size()));
    } else {
        std::fprintf(stderr, "unknown kind %s\n", kind);
        return 1;
    }
    if (!xml.isEmpty())
        std::printf("%s: %d items, %lld bytes\n", kind, count, static_cast<long long>(xml.size()));
    const long before = statusKilobytes("VmHWM");
    const auto start = Clock::now();
    int findings = 0;
    if (!ordinary.empty()) {
        for (const QByteArray &d : ordinary) {
            E34a_CType form;
            findings += readXML(d, form).size();
        }
    } else if (!xml.isEmpty()) {
        E34a_CType form;
        findings = readXML(xml, form).size();
    } else {
        findings = checkSaved(json).size();
        std::printf("checkSaved: %d findings, %d warnings, %.3f s, VmHWM %ld kB (%ld kB before)\n", findings,
            hostileWarnings, seconds(Clock::now() - start), statusKilobytes("VmHWM"), before);
        const auto again = Clock::now();
        E34a_CType form;
        findings = readJSONChecked(form, json).size();
        std::printf("readJSONChecked: %d findings, %d warnings, %.3f s, VmHWM %ld kB\n", findings, hostileWarnings,
            seconds(Clock::now() - again), statusKilobytes("VmHWM"));
        return 0;
    }
    std::printf("readXML: %d findings, %.3f s, VmHWM %ld kB (%ld kB before)\n", findings, seconds(Clock::now() - start),
        statusKilobytes("VmHWM"), before);
    return 0;
}

// The saved return of N businesses, as the benchmark reads it, into FILE.
int writeReturn(int businesses, const char *path)
{
    if (!writeFile(QString::fromLocal8Bit(path), fixture(businesses).jsonText)) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(countWarnings);
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0)
        return memoryReport(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--tree-memory") == 0)
        return treeMemory(std::atoi(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--hostile") == 0)
        return hostileReport(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--return") == 0)
        return writeReturn(std::atoi(argv[2]), argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--schema") == 0)
        return writeFile(QString::fromLocal8Bit(argv[2]), schemaText()) ? 0 : 1;

    registerJobs();
    registerProcessJobs();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return warnings == 0 ? 0 : 1;
}
