// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the tests share: warnings, documents, processes and planted fixtures.
#include "testsupport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FORMKERN_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FORMKERN_LEAK_CHECKS 1
#endif
#ifdef FORMKERN_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

#include <QProcess>

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace Formkern {
namespace Test {

namespace {

struct Expected
{
    QString message;
    QByteArray testFunction;
    QByteArray dataTag;
    int remaining;
};

QtMessageHandler previousHandler = nullptr;
QList<Expected> expected;
LogContext lastContext;

QByteArray currentFunction() { return QByteArray(QTest::currentTestFunction()); }
QByteArray currentTag() { return QByteArray(QTest::currentDataTag()); }

// Qt 5 has no QTest::failOnWarning: this handler fails the running test on
// every warning that expectWarning() did not announce, then hands the message
// on to Qt Test, which swallows the announced ones through ignoreMessage().
void guard(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        lastContext.file = QByteArray(context.file);
        lastContext.line = context.line;
        lastContext.function = QByteArray(context.function);
        bool announced = false;
        for (int i = 0; i < expected.size(); ++i) {
            const Expected &e = expected.at(i);
            if (e.message == message && e.testFunction == currentFunction() && e.dataTag == currentTag()) {
                if (--expected[i].remaining == 0)
                    expected.removeAt(i);
                announced = true;
                break;
            }
        }
        if (!announced && QTest::currentTestFunction()) {
            const QByteArray what = "unexpected warning: " + message.toUtf8();
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        }
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void expectWarning(const QString &message, int count)
{
    expected.append({message, currentFunction(), currentTag(), count});
    const QByteArray text = message.toUtf8();
    for (int i = 0; i < count; ++i)
        QTest::ignoreMessage(QtWarningMsg, text.constData());
}

LogContext lastWarningContext() { return lastContext; }

QString listLimitWarning(const char *elementType, int limit)
{
    return QString::fromUtf8("\"Arraygrenze überschritten! Neues Item wird nicht angehaengt.\" "
                             "Formkern::SafeArray<class ")
        + QString::fromLatin1(elementType) + QLatin1Char(',') + QString::number(limit)
        + QStringLiteral(">::append 138");
}

void verifyEmptyLogContext()
{
    const LogContext context = lastWarningContext();
    QVERIFY2(context.file.isEmpty(), context.file.constData());
    QCOMPARE(context.line, 0);
    QVERIFY2(context.function.isEmpty(), context.function.constData());
}

QString parseWarning(const char *what, const QString &text)
{
    QString message;
    QDebug(&message) << QString::fromLatin1(what) + QStringLiteral(" failed with") << text;
    return message.trimmed();
}

namespace {
QList<QPair<QString, int>> captured;

void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (!captured.isEmpty() && captured.last().first == message) {
        ++captured.last().second;
        return;
    }
    for (auto &entry : captured) {
        if (entry.first == message) {
            ++entry.second;
            return;
        }
    }
    captured.append({message, 1});
}
} // namespace

CapturedWarnings::CapturedWarnings()
{
    captured.clear();
    m_previous = qInstallMessageHandler(capture);
}

CapturedWarnings::~CapturedWarnings() { qInstallMessageHandler(m_previous); }

QList<QPair<QString, int>> CapturedWarnings::counts() const { return captured; }

QString xmlContent(const std::function<void(QXmlStreamWriter &)> &write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartElement(QStringLiteral("w"));
    write(writer);
    writer.writeEndElement();
    return QString::fromUtf8(bytes);
}

void GuardedTest::initTestCase() { previousHandler = qInstallMessageHandler(guard); }

QByteArray elsterDocument(const Formkern::EXML::E34A::V2021::E34a_CType &form, bool indent)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(indent);
    writer.writeStartDocument();
    form.writeXML(writer);
    writer.writeEndDocument();
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QJsonDocument parseJson(const QByteArray &text, QJsonParseError *error)
{
#ifdef FORMKERN_LEAK_CHECKS
    __lsan_disable();
#endif
    const QJsonDocument document = QJsonDocument::fromJson(text, error);
#ifdef FORMKERN_LEAK_CHECKS
    __lsan_enable();
#endif
    return document;
}

QJsonObject readJsonFile(const QString &path)
{
    QJsonParseError error;
    const QJsonDocument doc = parseJson(readFile(path), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("%s: %s", qPrintable(path), qPrintable(error.errorString()));
    return doc.object();
}

QJsonObject parseObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = parseJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("not a JSON object (%s): %s", qPrintable(error.errorString()), text.constData());
    return document.object();
}

namespace {

QJsonValue plantAt(const QJsonValue &node, QStringList path, const QJsonValue &value)
{
    if (path.isEmpty())
        return value;
    const QString key = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        if (!isIndex || index < 0 || index > array.size())
            qFatal("no index %s in an array of %d", qPrintable(key), int(array.size()));
        if (index == array.size())
            array.append(plantAt(QJsonValue(), path, value));
        else
            array[index] = plantAt(array.at(index), path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    object[key] = plantAt(object.value(key), path, value);
    return object;
}

} // namespace

ProcessRun runProcess(
    const QString &program, const QStringList &arguments, const QByteArray &input, const QString &standardOutput)
{
    ProcessRun run;
    QProcess process;
    if (!standardOutput.isEmpty())
        process.setStandardOutputFile(standardOutput);
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        run.err = program.toUtf8() + " did not start: " + process.errorString().toUtf8();
        return run;
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    else
        run.err.prepend(program.toUtf8() + " crashed: ");
    return run;
}

QJsonObject planted(const QJsonObject &base, const QByteArray &plants)
{
    QJsonValue root = base;
    const QJsonObject fragments = parseObject(plants);
    for (auto it = fragments.begin(); it != fragments.end(); ++it)
        root = plantAt(root, it.key().split(QLatin1Char('/')), it.value());
    return root.toObject();
}

} // namespace Test
} // namespace Formkern
