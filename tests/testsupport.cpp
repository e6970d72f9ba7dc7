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

// A deterministic return with every kind of content a leaf can hold, drawn
// from `seed`.
Formkern::EXML::E34A::V2021::E34a_CType randomReturn(quint32 seed)
{
    using namespace Formkern::EXML::E34A::V2021;
    using namespace Formkern::EXML;
    quint32 state = seed * 2654435761u + 1;
    const auto next = [&state](quint32 bound) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state % bound;
    };
    const QStringList texts = {QStringLiteral("Obstbau"), QStringLiteral("a\r\nb\rc\td"), QStringLiteral("<&>\"'"),
        QStringLiteral("  "), QString::fromUtf8("Grüße € Œ \xF0\x9F\x98\x80"), QStringLiteral("x\u0001y"),
        QString(999, QLatin1Char('z'))};
    const auto text = [&] { return texts.at(int(next(quint32(texts.size())))); };
    const auto alias = [&]() -> QVariant {
        switch (next(4)) {
        case 0:
            return QVariant();
        case 1:
            return QVariant(text());
        case 2:
            return QVariant(int(next(100)));
        default:
            return QVariant(QStringLiteral("row-%1").arg(next(1000)));
        }
    };
    E34a_CType form;
    const int annexes = int(next(3));
    for (int a = 0; a < annexes; ++a) {
        Anl_34a_2106330_CType annex;
        annex.Person.setValue(int(next(3)), alias());
        const int businesses = int(next(4));
        for (int b = 0; b < businesses; ++b) {
            Betr_m656925732_CType business;
            business.Betrieb.setValue(int(next(1100)), alias(), next(2) == 0);
            business.E2910001.setValue(text(), alias());
            business.Ek_Art.E2910041.setValue(int(next(4)));
            business.Beg_Betr.E2910061.setValue(int(next(200000)) - 100000, alias(), next(3) == 0);
            business.Beg_Betr.E2910131.setValue(0, alias(), next(2) == 0);
            business.Nachverst.Entn_BW.E2910161.setValue(text(), alias());
            business.Nachverst.Uebertragung.Art.Datum.setValue(
                next(3) ? QDate(1 + int(next(9999)), 1 + int(next(12)), 1 + int(next(28))) : QDate(), alias());
            for (int p = int(next(3)); p > 0; --p) {
                Uebern_Pers_m792047270_CType person;
                person.Name.setValue(text());
                person.IdNr.setValue(quint64(next(1000000)) * 100000ull + next(100000), alias());
                business.Nachverst.Uebertragung.Uebern_Pers.append(person);
            }
            business.Nachverst.Weit_Ang.Antrag_Nachverst.setValue(int(next(2)), alias());
            annex.Betr.append(business);
        }
        form.Anl_34a.append(annex);
    }
    form.Vorsatz.Unterfallart.setValue(int(next(100)), alias(), next(2) == 0);
    form.Vorsatz.Vorgang.setValue(int(next(2)));
    form.Vorsatz.ID.setValue(quint64(next(100000)) * 1000000ull + next(1000000));
    form.Vorsatz.Zeitraum.setValue(2000 + int(next(30)));
    form.Vorsatz.AbsPlz.setValue(int(next(100000)));
    form.Vorsatz.AbsName.setValue(text(), alias());
    form.Vorsatz.Rueckuebermittlung.Bescheid.setValue(int(next(3)));
    form.Anl_34a_StB.Erlaeuterungen.setValue(text());
    return form;
}

} // namespace Test
} // namespace Formkern
