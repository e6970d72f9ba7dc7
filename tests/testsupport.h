// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the tests share: warnings, documents, processes and planted fixtures.
#pragma once

#include <e34a/v2021/document.h>
#include <e34a/v2021/groups.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QXmlStreamWriter>
#include <QtTest>

#include <functional>

namespace Formkern {
namespace Test {

// Announces a warning that the code under test must emit `count` times, with
// its exact text. A warning that was not announced fails the running test.
void expectWarning(const QString &message, int count = 1);

// The warning a leaf gives for text it cannot read: "<what> failed with"
// and the text, quoted and escaped as Qt's message stream writes them
// (what is "QString::toInt()", "QString::toULongLong()" or "QDate::fromString()").
QString parseWarning(const char *what, const QString &text);

// The warning of a list that refuses an element beyond its limit, for the
// element type spelled out ("Formkern::EXML::E34A::V2021::Betr_m656925732_CType").
QString listLimitWarning(const char *elementType, int limit);

// Checks that the last warning carried no source location, as the library's
// warnings do not.
void verifyEmptyLogContext();

// Takes every message while it lives, for code that warns many thousand
// times (Qt Test's ignore list grows slow beyond a few hundred entries); the
// test then asserts the counts exactly.
class CapturedWarnings
{
public:
    CapturedWarnings();
    ~CapturedWarnings();
    // How often each text came, in the order of first arrival.
    QList<QPair<QString, int>> counts() const;

private:
    QtMessageHandler m_previous;
};

// Log context of the last warning seen (file, line and function).
struct LogContext
{
    QByteArray file;
    int line = 0;
    QByteArray function;
};
LogContext lastWarningContext();

// The text a writer produces, for content written by `write` inside an
// element <w> (auto-formatting off, no declaration).
QString xmlContent(const std::function<void(QXmlStreamWriter &)> &write);

// Base of every test class. Qt Test replaces the message handler when it
// starts, so the warning guard is installed from initTestCase(), after it.
class GuardedTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
};

template <class T>
QJsonObject jsonOf(const T &value, bool withEmpty)
{
    QJsonObject obj;
    value.writeJSON(obj, withEmpty);
    return obj;
}

template <class T>
QString xmlOf(const T &value)
{
    return xmlContent([&](QXmlStreamWriter &writer) { value.writeXML(writer); });
}

// Qt's JSON parser, with the leak checker looking away while it parses:
// Qt 5.15 leaks the value of a key given twice when it is a non-empty object
// or array, which the fuzz corpus and the adversarial tests hold on purpose.
// What the libraries do with the result is checked as usual.
QJsonDocument parseJson(const QByteArray &text, QJsonParseError *error = nullptr);
QJsonObject readJsonFile(const QString &path);
QByteArray readFile(const QString &path);
// Text that must be a JSON object; anything else ends the test program.
QJsonObject parseObject(const QByteArray &text);

// What one run of a program left behind. A run that did not start or did
// not end normally has the exit code -1 and says why on `err`.
struct ProcessRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `program`; `input` is written to its standard input, which is then
// closed. `standardOutput` names a file for its standard output instead of
// a pipe.
ProcessRun runProcess(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray(),
    const QString &standardOutput = QString());

// `base` with the fragments of `plants` set into it: a JSON object from a
// path ("E34a/Vorsatz/AbsOrt", "E34a/Anl_34a_Array/0/...") to the value that
// replaces what stands there. A number names an index of an array; the
// index one past the end appends.
QJsonObject planted(const QJsonObject &base, const QByteArray &plants);

// A deterministic return with every kind of content a leaf can hold: texts
// with line breaks, markup, non-Latin characters and characters XML cannot
// carry, aliases of several types, printed zeros, dates, lists of 0 to 3.
Formkern::EXML::E34A::V2021::E34a_CType randomReturn(quint32 seed);

} // namespace Test
} // namespace Formkern

#define FORMKERN_TEST_MAIN(TestClass) QTEST_GUILESS_MAIN(TestClass)
