// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared date type of the ELSTER schemas.
#pragma once

#include <formkern_common_export.h>

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QXmlStreamWriter>

namespace Formkern {
namespace EXML {

// A known calendar date, written as ELSTER's TT.MM.JJJJ ("dd.MM.yyyy").
// The null date is the default and has no content.
class DatumTTpMMpJJJJBekanntBaseCType
{
public:
    FORMKERN_COMMON_EXPORT DatumTTpMMpJJJJBekanntBaseCType();
    DatumTTpMMpJJJJBekanntBaseCType(const DatumTTpMMpJJJJBekanntBaseCType &) = default;
    DatumTTpMMpJJJJBekanntBaseCType &operator=(const DatumTTpMMpJJJJBekanntBaseCType &) = default;
    ~DatumTTpMMpJJJJBekanntBaseCType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const DatumTTpMMpJJJJBekanntBaseCType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const DatumTTpMMpJJJJBekanntBaseCType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QDate &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QDate &value);
    FORMKERN_COMMON_EXPORT void setValue(const QDate &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

private:
    QDate m_value;
    QVariant m_alias;
};

} // namespace EXML
} // namespace Formkern
