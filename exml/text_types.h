// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared text types of the ELSTER schemas.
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

// Text of 1 to 10 characters.
class String_MinL1_MaxL10_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL10_CType();
    String_MinL1_MaxL10_CType(const String_MinL1_MaxL10_CType &) = default;
    String_MinL1_MaxL10_CType &operator=(const String_MinL1_MaxL10_CType &) = default;
    ~String_MinL1_MaxL10_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL10_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL10_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 10;

private:
    QString m_value;
    QVariant m_alias;
};

// Text of 1 to 29 characters.
class String_MinL1_MaxL29_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL29_CType();
    String_MinL1_MaxL29_CType(const String_MinL1_MaxL29_CType &) = default;
    String_MinL1_MaxL29_CType &operator=(const String_MinL1_MaxL29_CType &) = default;
    ~String_MinL1_MaxL29_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL29_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL29_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 29;

private:
    QString m_value;
    QVariant m_alias;
};

// Text of 1 to 30 characters.
class String_MinL1_MaxL30_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL30_CType();
    String_MinL1_MaxL30_CType(const String_MinL1_MaxL30_CType &) = default;
    String_MinL1_MaxL30_CType &operator=(const String_MinL1_MaxL30_CType &) = default;
    ~String_MinL1_MaxL30_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL30_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL30_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 30;

private:
    QString m_value;
    QVariant m_alias;
};

// Text of 1 to 33 characters.
class String_MinL1_MaxL33_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL33_CType();
    String_MinL1_MaxL33_CType(const String_MinL1_MaxL33_CType &) = default;
    String_MinL1_MaxL33_CType &operator=(const String_MinL1_MaxL33_CType &) = default;
    ~String_MinL1_MaxL33_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL33_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL33_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 33;

private:
    QString m_value;
    QVariant m_alias;
};

// Text of 1 to 45 characters.
class String_MinL1_MaxL45_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL45_CType();
    String_MinL1_MaxL45_CType(const String_MinL1_MaxL45_CType &) = default;
    String_MinL1_MaxL45_CType &operator=(const String_MinL1_MaxL45_CType &) = default;
    ~String_MinL1_MaxL45_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL45_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL45_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 45;

private:
    QString m_value;
    QVariant m_alias;
};

// Text of 1 to 50 characters.
class String_MinL1_MaxL50_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL50_CType();
    String_MinL1_MaxL50_CType(const String_MinL1_MaxL50_CType &) = default;
    String_MinL1_MaxL50_CType &operator=(const String_MinL1_MaxL50_CType &) = default;
    ~String_MinL1_MaxL50_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL50_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL50_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 50;

private:
    QString m_value;
    QVariant m_alias;
};

// Text of 1 to 999 characters.
class String_MinL1_MaxL999_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL999_CType();
    String_MinL1_MaxL999_CType(const String_MinL1_MaxL999_CType &) = default;
    String_MinL1_MaxL999_CType &operator=(const String_MinL1_MaxL999_CType &) = default;
    ~String_MinL1_MaxL999_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL999_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL999_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 999;

private:
    QString m_value;
    QVariant m_alias;
};

// Text of 1 to 2997 characters.
class String_MinL1_MaxL2997_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL2997_CType();
    String_MinL1_MaxL2997_CType(const String_MinL1_MaxL2997_CType &) = default;
    String_MinL1_MaxL2997_CType &operator=(const String_MinL1_MaxL2997_CType &) = default;
    ~String_MinL1_MaxL2997_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL2997_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL2997_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 2997;

private:
    QString m_value;
    QVariant m_alias;
};

// Text of exactly 13 characters (Ordnungsbegriff).
class String_MinL13_MaxL13_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL13_MaxL13_CType();
    String_MinL13_MaxL13_CType(const String_MinL13_MaxL13_CType &) = default;
    String_MinL13_MaxL13_CType &operator=(const String_MinL13_MaxL13_CType &) = default;
    ~String_MinL13_MaxL13_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL13_MaxL13_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL13_MaxL13_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 13;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 13;

private:
    QString m_value;
    QVariant m_alias;
};

// One character, bound to a schema pattern.
class String_MinL1_MaxL1_Muster83686_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL1_MaxL1_Muster83686_CType();
    String_MinL1_MaxL1_Muster83686_CType(const String_MinL1_MaxL1_Muster83686_CType &) = default;
    String_MinL1_MaxL1_Muster83686_CType &operator=(const String_MinL1_MaxL1_Muster83686_CType &) = default;
    ~String_MinL1_MaxL1_Muster83686_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL1_MaxL1_Muster83686_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL1_MaxL1_Muster83686_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 1;

private:
    QString m_value;
    QVariant m_alias;
};

// Three characters, bound to a schema pattern.
class String_MinL3_MaxL3_Muster1991846654_CType
{
public:
    FORMKERN_COMMON_EXPORT String_MinL3_MaxL3_Muster1991846654_CType();
    String_MinL3_MaxL3_Muster1991846654_CType(const String_MinL3_MaxL3_Muster1991846654_CType &) = default;
    String_MinL3_MaxL3_Muster1991846654_CType &operator=(const String_MinL3_MaxL3_Muster1991846654_CType &) = default;
    ~String_MinL3_MaxL3_Muster1991846654_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const String_MinL3_MaxL3_Muster1991846654_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const String_MinL3_MaxL3_Muster1991846654_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 3;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 3;

private:
    QString m_value;
    QVariant m_alias;
};

// E-mail address of 1 to 290 characters.
class EMail_MinL1_MaxL290_CType
{
public:
    FORMKERN_COMMON_EXPORT EMail_MinL1_MaxL290_CType();
    EMail_MinL1_MaxL290_CType(const EMail_MinL1_MaxL290_CType &) = default;
    EMail_MinL1_MaxL290_CType &operator=(const EMail_MinL1_MaxL290_CType &) = default;
    ~EMail_MinL1_MaxL290_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const EMail_MinL1_MaxL290_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const EMail_MinL1_MaxL290_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_minLength = 1;
    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 290;

private:
    QString m_value;
    QVariant m_alias;
};

// Tax number (Steuernummer); only an upper length limit.
class SteuernummerBaseCType
{
public:
    FORMKERN_COMMON_EXPORT SteuernummerBaseCType();
    SteuernummerBaseCType(const SteuernummerBaseCType &) = default;
    SteuernummerBaseCType &operator=(const SteuernummerBaseCType &) = default;
    ~SteuernummerBaseCType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const SteuernummerBaseCType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const SteuernummerBaseCType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 999;

private:
    QString m_value;
    QVariant m_alias;
};

} // namespace EXML
} // namespace Formkern
