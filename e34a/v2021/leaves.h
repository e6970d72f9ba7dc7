// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The form's own leaves: the business number and the procedure enumeration.
#pragma once

#include <core/enumtype.h>
#include <formkern_34a_export.h>

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QXmlStreamWriter>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// Number of a business ("Betrieb"): a positive whole number of at most 999.
// The value is stored unchecked; m_maxValue is the limit for the host.
// DruckNull (print zero) makes a zero count as content.
class FORMKERN_34A_EXPORT GanzzahlPos_MaxW999_Muster1432007987_CType
{
public:
    GanzzahlPos_MaxW999_Muster1432007987_CType();
    GanzzahlPos_MaxW999_Muster1432007987_CType(const GanzzahlPos_MaxW999_Muster1432007987_CType &) = default;
    GanzzahlPos_MaxW999_Muster1432007987_CType &operator=(const GanzzahlPos_MaxW999_Muster1432007987_CType &) = default;
    ~GanzzahlPos_MaxW999_Muster1432007987_CType() = default;

    bool operator==(const GanzzahlPos_MaxW999_Muster1432007987_CType &other) const;
    bool operator!=(const GanzzahlPos_MaxW999_Muster1432007987_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    int getValue() const;
    const QVariant &getAlias() const;
    bool isDruckNull() const;
    void setValue(int value);
    void setValue(int value, const QVariant &alias, bool druckNull);
    void setAlias(const QVariant &alias);
    void setDruckNull(bool druckNull);
    bool isValueDefault() const;
    QString toString() const;
    QString toXMLString() const;
    void fromString(const QString &text);

    static const int m_maxValue = 999;

private:
    int m_value;
    QVariant m_alias;
    bool m_druckNull;
};

// Kind of procedure of the return ("Vorgang"): Veranlagung, ELSTER code 01.
// None means no value and is never written to the document.
class FORMKERN_34A_EXPORT Enum_Vorsatz_Vorgang_CType
{
    Q_GADGET

public:
    enum class Type : int {
        None = 0,
        Veranlagung = 1,
    };
    Q_ENUM(Type)

    Enum_Vorsatz_Vorgang_CType();
    Enum_Vorsatz_Vorgang_CType(const Enum_Vorsatz_Vorgang_CType &) = default;
    Enum_Vorsatz_Vorgang_CType &operator=(const Enum_Vorsatz_Vorgang_CType &) = default;
    ~Enum_Vorsatz_Vorgang_CType() = default;

    bool operator==(const Enum_Vorsatz_Vorgang_CType &other) const;
    bool operator!=(const Enum_Vorsatz_Vorgang_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    const Formkern::EnumType<Type> &getValue() const;
    void setValue(const Formkern::EnumType<Type> &value);
    void setValue(const Formkern::EnumType<Type> &value, const QVariant &alias);
    void setValue(const QString &text);
    void setValue(const QString &text, const QVariant &alias);
    void setValue(int number);
    void setValue(int number, const QVariant &alias);
    const QVariant &getAlias() const;
    void setAlias(const QVariant &alias);
    bool isValueDefault() const;
    QString toString() const;
    QString toXMLString() const;
    void fromXMLString(const QString &text);

private:
    Formkern::EnumType<Type> m_value;
    QVariant m_alias;
};

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
