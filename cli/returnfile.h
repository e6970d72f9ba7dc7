#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Reads FILE, or standard input for "-": the bytes, then the JSON object.
// On failure `error` says what the user can mend. Whether it holds a return
// of this form is the library's check.
bool loadDocument(const QString &source, QJsonObject &document, QString &error);

// "standard input" for "-".
QString displayName(const QString &source);

// Collects the library's warnings for as long as it lives.
class WarningCollector
{
public:
    WarningCollector();
    ~WarningCollector();
    QStringList warnings() const;
};
