// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared whole-number types of the ELSTER schemas.
#pragma once

// FORMKERN_34A_EXPORT: formkern_34a defines the limits of these types
// (e34a/exported_constants.cpp); all else of them is formkern_common's.
#include <formkern_34a_export.h>
#include <formkern_common_export.h>

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QXmlStreamWriter>

namespace Formkern {
namespace EXML {

// Two digits held as a number, written zero-padded (Unterfallart).
class String_MinL2_MaxL2_Muster1570_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL2_MaxL2_Muster1570_CType();
    String_MinL2_MaxL2_Muster1570_CType(const String_MinL2_MaxL2_Muster1570_CType &) = default;
    String_MinL2_MaxL2_Muster1570_CType &operator=(const String_MinL2_MaxL2_Muster1570_CType &) = default;
    ~String_MinL2_MaxL2_Muster1570_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL2_MaxL2_Muster1570_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL2_MaxL2_Muster1570_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT int getValue() const;
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT bool isDruckNull() const;
    FORMKERN_COMMON_EXPORT void setValue(int value);
    FORMKERN_COMMON_EXPORT void setValue(int value, const QVariant &alias, bool druckNull);
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT void setDruckNull(bool druckNull);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 2;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 2;

private:
    int m_value;
    QVariant m_alias;
    bool m_druckNull;
};

// Four digits held as a number, written zero-padded (Zeitraum, the year).
class String_MinL4_MaxL4_Musterm1643987249_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL4_MaxL4_Musterm1643987249_CType();
    String_MinL4_MaxL4_Musterm1643987249_CType(const String_MinL4_MaxL4_Musterm1643987249_CType &) = default;
    String_MinL4_MaxL4_Musterm1643987249_CType &operator=(const String_MinL4_MaxL4_Musterm1643987249_CType &) = default;
    ~String_MinL4_MaxL4_Musterm1643987249_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL4_MaxL4_Musterm1643987249_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL4_MaxL4_Musterm1643987249_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT int getValue() const;
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT bool isDruckNull() const;
    FORMKERN_COMMON_EXPORT void setValue(int value);
    FORMKERN_COMMON_EXPORT void setValue(int value, const QVariant &alias, bool druckNull);
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT void setDruckNull(bool druckNull);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 4;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 4;

private:
    int m_value;
    QVariant m_alias;
    bool m_druckNull;
};

// Five digits held as a number, written zero-padded (postal code).
class String_MinL5_MaxL5_Muster676297287_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL5_MaxL5_Muster676297287_CType();
    String_MinL5_MaxL5_Muster676297287_CType(const String_MinL5_MaxL5_Muster676297287_CType &) = default;
    String_MinL5_MaxL5_Muster676297287_CType &operator=(const String_MinL5_MaxL5_Muster676297287_CType &) = default;
    ~String_MinL5_MaxL5_Muster676297287_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL5_MaxL5_Muster676297287_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL5_MaxL5_Muster676297287_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT int getValue() const;
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT bool isDruckNull() const;
    FORMKERN_COMMON_EXPORT void setValue(int value);
    FORMKERN_COMMON_EXPORT void setValue(int value, const QVariant &alias, bool druckNull);
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT void setDruckNull(bool druckNull);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 5;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 5;

private:
    int m_value;
    QVariant m_alias;
    bool m_druckNull;
};

// Positive whole number without leading zeros, at most 12 digits.
class GanzzahlPosOhneFuehrNull_MaxVK12_CType
{
public:
    FORMKERN_COMMON_EXPORT GanzzahlPosOhneFuehrNull_MaxVK12_CType();
    GanzzahlPosOhneFuehrNull_MaxVK12_CType(const GanzzahlPosOhneFuehrNull_MaxVK12_CType &) = default;
    GanzzahlPosOhneFuehrNull_MaxVK12_CType &operator=(const GanzzahlPosOhneFuehrNull_MaxVK12_CType &) = default;
    ~GanzzahlPosOhneFuehrNull_MaxVK12_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const GanzzahlPosOhneFuehrNull_MaxVK12_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const GanzzahlPosOhneFuehrNull_MaxVK12_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT int getValue() const;
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT bool isDruckNull() const;
    FORMKERN_COMMON_EXPORT void setValue(int value);
    FORMKERN_COMMON_EXPORT void setValue(int value, const QVariant &alias, bool druckNull);
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT void setDruckNull(bool druckNull);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_maxDigits = 12;

private:
    int m_value;
    QVariant m_alias;
    bool m_druckNull;
};

// Whole number, zero or positive, without leading zeros, at most 12 digits.
class GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType
{
public:
    FORMKERN_COMMON_EXPORT GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType();
    GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType(const GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &) = default;
    GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &operator=(const GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &)
        = default;
    ~GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT int getValue() const;
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT bool isDruckNull() const;
    FORMKERN_COMMON_EXPORT void setValue(int value);
    FORMKERN_COMMON_EXPORT void setValue(int value, const QVariant &alias, bool druckNull);
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT void setDruckNull(bool druckNull);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_maxDigits = 12;

private:
    int m_value;
    QVariant m_alias;
    bool m_druckNull;
};

// Whole number of either sign without leading zeros, at most 12 digits.
class GanzzahlOhneFuehrNull_MaxVK12_CType
{
public:
    FORMKERN_COMMON_EXPORT GanzzahlOhneFuehrNull_MaxVK12_CType();
    GanzzahlOhneFuehrNull_MaxVK12_CType(const GanzzahlOhneFuehrNull_MaxVK12_CType &) = default;
    GanzzahlOhneFuehrNull_MaxVK12_CType &operator=(const GanzzahlOhneFuehrNull_MaxVK12_CType &) = default;
    ~GanzzahlOhneFuehrNull_MaxVK12_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const GanzzahlOhneFuehrNull_MaxVK12_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const GanzzahlOhneFuehrNull_MaxVK12_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT int getValue() const;
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT bool isDruckNull() const;
    FORMKERN_COMMON_EXPORT void setValue(int value);
    FORMKERN_COMMON_EXPORT void setValue(int value, const QVariant &alias, bool druckNull);
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT void setDruckNull(bool druckNull);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_maxDigits = 12;

private:
    int m_value;
    QVariant m_alias;
    bool m_druckNull;
};

} // namespace EXML
} // namespace Formkern
