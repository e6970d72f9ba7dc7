#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// A saved return as the command reads it: the parsed document and the object
// under "E34a".
struct ReturnFile
{
    QJsonObject document;
    QJsonObject form;
};

// Reads FILE, or standard input for "-": the bytes, then the JSON, then the
// check that it is an E34A return of version 2021. On failure `error` says
// what the user can mend.
bool loadReturn(const QString &source, ReturnFile &file, QString &error);

// Collects the library's warnings for as long as it lives.
class WarningCollector
{
public:
    WarningCollector();
    ~WarningCollector();
    QStringList warnings() const;
};
