#include "returnfile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>

QString displayName(const QString &source)
{
    return source == QLatin1String("-") ? QStringLiteral("standard input") : source;
}

namespace {

bool readAll(const QString &source, QByteArray &bytes, QString &error)
{
    QFile file;
    bool opened = false;
    if (source == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(source);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        error = QStringLiteral("cannot read %1: %2").arg(displayName(source), file.errorString());
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read %1: %2").arg(displayName(source), file.errorString());
        return false;
    }
    return true;
}

// Line and column (from 1, counted in characters) of a byte offset, for
// parse errors.
QString position(const QByteArray &bytes, int offset)
{
    const QString before = QString::fromUtf8(bytes.left(offset));
    const int line = before.count(QLatin1Char('\n')) + 1;
    const int column = before.size() - (before.lastIndexOf(QLatin1Char('\n')) + 1) + 1;
    return QStringLiteral("line %1, column %2 (offset %3)").arg(line).arg(column).arg(offset);
}

QStringList *collected = nullptr;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (collected && (type == QtWarningMsg || type == QtCriticalMsg))
        collected->append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

bool loadDocument(const QString &source, QJsonObject &document, QString &error)
{
    const QString name = displayName(source);
    QByteArray bytes;
    if (!readAll(source, bytes, error))
        return false;

    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1 is not valid JSON: %2 at %3")
                    .arg(name, parseError.errorString(), position(bytes, parseError.offset));
        return false;
    }
    if (!parsed.isObject()) {
        error = QStringLiteral("%1 does not hold a JSON object").arg(name);
        return false;
    }
    document = parsed.object();
    return true;
}

WarningCollector::WarningCollector()
{
    collected = new QStringList;
    previousHandler = qInstallMessageHandler(collect);
}

WarningCollector::~WarningCollector()
{
    qInstallMessageHandler(previousHandler);
    delete collected;
    collected = nullptr;
}

QStringList WarningCollector::warnings() const { return *collected; }
