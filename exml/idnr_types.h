// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared identification-number type of the ELSTER schemas.
#pragma once

#include <core/steueridnr.h>
#include <formkern_common_export.h>

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QXmlStreamWriter>

namespace Formkern {
namespace EXML {

// Tax identification number, written with its 11 digits, zero-padded.
// 0 is the default and has no content.
class IDNrBaseCType
{
public:
    FORMKERN_COMMON_EXPORT IDNrBaseCType();
    IDNrBaseCType(const IDNrBaseCType &) = default;
    IDNrBaseCType &operator=(const IDNrBaseCType &) = default;
    ~IDNrBaseCType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const IDNrBaseCType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const IDNrBaseCType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const Formkern::SteuerIdNr &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const Formkern::SteuerIdNr &value);
    FORMKERN_COMMON_EXPORT void setValue(quint64 value);
    FORMKERN_COMMON_EXPORT void setValue(quint64 value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

private:
    Formkern::SteuerIdNr m_value;
    QVariant m_alias;
};

} // namespace EXML
} // namespace Formkern
