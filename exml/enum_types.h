// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared enumeration types of the ELSTER schemas.
#pragma once

#include <core/enumtype.h>
#include <formkern_common_export.h>

#include <QObject>

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QXmlStreamWriter>

namespace Formkern {
namespace EXML {

// The enumerated types export their whole class: Qt 5 has no other way to
// export the staticMetaObject that Q_GADGET declares.

// Person index of an annex: person A (taxpayer, husband) or person B (wife).
class FORMKERN_COMMON_EXPORT Enum_INDEXFELD_PERSON_AB_1_BaseCType
{
    Q_GADGET

public:
    enum class Type : int {
        None = 0,
        PersonA = 1,
        PersonB = 2,
    };
    Q_ENUM(Type)

    Enum_INDEXFELD_PERSON_AB_1_BaseCType();
    Enum_INDEXFELD_PERSON_AB_1_BaseCType(const Enum_INDEXFELD_PERSON_AB_1_BaseCType &) = default;
    Enum_INDEXFELD_PERSON_AB_1_BaseCType &operator=(const Enum_INDEXFELD_PERSON_AB_1_BaseCType &) = default;
    ~Enum_INDEXFELD_PERSON_AB_1_BaseCType() = default;

    bool operator==(const Enum_INDEXFELD_PERSON_AB_1_BaseCType &other) const;
    bool operator!=(const Enum_INDEXFELD_PERSON_AB_1_BaseCType &other) const;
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

// Kind of income of a business (E2910041).
class FORMKERN_COMMON_EXPORT Enum_Anl_34a_Betr_Ek_Art_E2910041_CType
{
    Q_GADGET

public:
    enum class Type : int {
        None = 0,
        LandUndForstwirtschaft = 1,
        Gewerbebetrieb = 2,
        SelbstaendigeArbeit = 3,
    };
    Q_ENUM(Type)

    Enum_Anl_34a_Betr_Ek_Art_E2910041_CType();
    Enum_Anl_34a_Betr_Ek_Art_E2910041_CType(const Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &) = default;
    Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &operator=(const Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &) = default;
    ~Enum_Anl_34a_Betr_Ek_Art_E2910041_CType() = default;

    bool operator==(const Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &other) const;
    bool operator!=(const Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &other) const;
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

// Kind of transfer of a business (E2910171).
class FORMKERN_COMMON_EXPORT Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType
{
    Q_GADGET

public:
    enum class Type : int {
        None = 0,
        UnentgeltlicheUebertragung = 1,
        Einbringung = 2,
    };
    Q_ENUM(Type)

    Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType();
    Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType(
        const Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &)
        = default;
    Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &operator=(
        const Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &)
        = default;
    ~Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType() = default;

    bool operator==(const Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &other) const;
    bool operator!=(const Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &other) const;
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

// Yes flag: 1 or nothing.
class FORMKERN_COMMON_EXPORT Ja1BaseCType
{
    Q_GADGET

public:
    enum class Type : int {
        None = 0,
        Ja = 1,
    };
    Q_ENUM(Type)

    Ja1BaseCType();
    Ja1BaseCType(const Ja1BaseCType &) = default;
    Ja1BaseCType &operator=(const Ja1BaseCType &) = default;
    ~Ja1BaseCType() = default;

    bool operator==(const Ja1BaseCType &other) const;
    bool operator!=(const Ja1BaseCType &other) const;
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

// Yes (1) or no (2).
class FORMKERN_COMMON_EXPORT JaNein12BaseCType
{
    Q_GADGET

public:
    enum class Type : int {
        None = 0,
        Ja = 1,
        Nein = 2,
    };
    Q_ENUM(Type)

    JaNein12BaseCType();
    JaNein12BaseCType(const JaNein12BaseCType &) = default;
    JaNein12BaseCType &operator=(const JaNein12BaseCType &) = default;
    ~JaNein12BaseCType() = default;

    bool operator==(const JaNein12BaseCType &other) const;
    bool operator!=(const JaNein12BaseCType &other) const;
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

} // namespace EXML
} // namespace Formkern
