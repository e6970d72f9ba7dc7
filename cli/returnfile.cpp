#include "returnfile.h"

#include <e34a/v2021/groups.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>

namespace {

QString displayName(const QString &source)
{
    return source == QLatin1String("-") ? QStringLiteral("standard input") : source;
}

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

QString describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return QStringLiteral("none");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::String:
        return QStringLiteral("the text \"%1\"").arg(value.toString());
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    }
    return QString();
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

bool loadReturn(const QString &source, ReturnFile &file, QString &error)
{
    const QString name = displayName(source);
    QByteArray bytes;
    if (!readAll(source, bytes, error))
        return false;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1 is not valid JSON: %2 at %3")
                    .arg(name, parseError.errorString(), position(bytes, parseError.offset));
        return false;
    }
    if (!document.isObject()) {
        error = QStringLiteral("%1 does not hold a JSON object").arg(name);
        return false;
    }
    file.document = document.object();

    const QString rootKey = QStringLiteral("E34a");
    if (!file.document.contains(rootKey)) {
        error = QStringLiteral("%1 holds no E34A return: the key \"E34a\" is missing").arg(name);
        return false;
    }
    const QJsonValue form = file.document.value(rootKey);
    if (!form.isObject()) {
        error = QStringLiteral("%1 holds no E34A return: \"E34a\" is %2, not an object").arg(name, describe(form));
        return false;
    }
    file.form = form.toObject();

    const unsigned int expected = Formkern::EXML::E34A::V2021::E34a_CType::Version;
    const QJsonValue version = file.form.value(QStringLiteral("Version"));
    if (version.isUndefined()) {
        error = QStringLiteral("%1 is not a return of version %2: it has no \"Version\"").arg(name).arg(expected);
        return false;
    }
    if (version.toInt(0) != int(expected)) {
        error = QStringLiteral("%1 is not a return of version %2: its \"Version\" is %3")
                    .arg(name)
                    .arg(expected)
                    .arg(describe(version));
        if (version.isString())
            error += QStringLiteral(" (the version must be a JSON number)");
        return false;
    }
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
