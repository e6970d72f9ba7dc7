// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The group types of form E34A 2021, members in schema order.
#pragma once

#include <core/safearray.h>
#include <e34a/v2021/leaves.h>
#include <exml/group_types.h>
#include <formkern_34a_export.h>

#include <QJsonObject>
#include <QXmlStreamWriter>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// Withdrawals (Entn_BW) inside the subsequent taxation of a business.
class FORMKERN_34A_EXPORT Entn_BW_1341750065_CType
{
public:
    Entn_BW_1341750065_CType();
    Entn_BW_1341750065_CType(const Entn_BW_1341750065_CType &) = default;
    Entn_BW_1341750065_CType &operator=(const Entn_BW_1341750065_CType &) = default;
    ~Entn_BW_1341750065_CType() = default;

    bool operator==(const Entn_BW_1341750065_CType &other) const;
    bool operator!=(const Entn_BW_1341750065_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType E2910141;
    Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType E2910151;
    Formkern::EXML::String_MinL1_MaxL999_CType E2910161;
};

// Subsequent taxation (Nachversteuerung) of a business.
class FORMKERN_34A_EXPORT Nachverst_1329467995_CType
{
public:
    Nachverst_1329467995_CType();
    Nachverst_1329467995_CType(const Nachverst_1329467995_CType &) = default;
    Nachverst_1329467995_CType &operator=(const Nachverst_1329467995_CType &) = default;
    ~Nachverst_1329467995_CType() = default;

    bool operator==(const Nachverst_1329467995_CType &other) const;
    bool operator!=(const Nachverst_1329467995_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    Entn_BW_1341750065_CType Entn_BW;
    Formkern::EXML::Uebertragung_1341750065_CType Uebertragung;
    Formkern::EXML::Weit_Ang_1341750065_CType Weit_Ang;
};

// Favoured profit (begünstigter Betrag) of a business: lines E2910061 to E2910131.
class FORMKERN_34A_EXPORT Beg_Betr_1329467995_CType
{
public:
    Beg_Betr_1329467995_CType();
    Beg_Betr_1329467995_CType(const Beg_Betr_1329467995_CType &) = default;
    Beg_Betr_1329467995_CType &operator=(const Beg_Betr_1329467995_CType &) = default;
    ~Beg_Betr_1329467995_CType() = default;

    bool operator==(const Beg_Betr_1329467995_CType &other) const;
    bool operator!=(const Beg_Betr_1329467995_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    Formkern::EXML::GanzzahlOhneFuehrNull_MaxVK12_CType E2910061;
    Formkern::EXML::GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType E2910071;
    Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType E2910081;
    Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType E2910091;
    Formkern::EXML::GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType E2910101;
    Formkern::EXML::GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType E2910111;
    Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType E2910121;
    Formkern::EXML::GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType E2910131;
};

// One business (Betr) of an annex.
class FORMKERN_34A_EXPORT Betr_m656925732_CType
{
public:
    Betr_m656925732_CType();
    Betr_m656925732_CType(const Betr_m656925732_CType &) = default;
    Betr_m656925732_CType &operator=(const Betr_m656925732_CType &) = default;
    ~Betr_m656925732_CType() = default;

    bool operator==(const Betr_m656925732_CType &other) const;
    bool operator!=(const Betr_m656925732_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    GanzzahlPos_MaxW999_Muster1432007987_CType Betrieb;
    Formkern::EXML::String_MinL1_MaxL999_CType E2910001;
    Formkern::EXML::String_MinL1_MaxL999_CType E2910002;
    Formkern::EXML::Ek_Art_1329467995_CType Ek_Art;
    Formkern::EXML::Betriebsbez_1329467995_CType Betriebsbez;
    Formkern::EXML::Festgest_Nachverst_1329467995_CType Festgest_Nachverst;
    Beg_Betr_1329467995_CType Beg_Betr;
    Nachverst_1329467995_CType Nachverst;
    Formkern::EXML::Uebernahme_1329467995_CType Uebernahme;
};

// One annex (Anl_34a): a person and that person's businesses.
class FORMKERN_34A_EXPORT Anl_34a_2106330_CType
{
public:
    Anl_34a_2106330_CType();
    Anl_34a_2106330_CType(const Anl_34a_2106330_CType &) = default;
    Anl_34a_2106330_CType &operator=(const Anl_34a_2106330_CType &) = default;
    ~Anl_34a_2106330_CType() = default;

    bool operator==(const Anl_34a_2106330_CType &other) const;
    bool operator!=(const Anl_34a_2106330_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    // Greatest number of businesses (a count, not an index).
    static const unsigned int Betr_maxIndex = 999;

    Formkern::EXML::Enum_INDEXFELD_PERSON_AB_1_BaseCType Person;
    Formkern::SafeArray<Betr_m656925732_CType, Betr_maxIndex> Betr;
};

// Header (Vorsatz) of the return: the administrative data.
class FORMKERN_34A_EXPORT Vorsatz_2106330_CType
{
public:
    Vorsatz_2106330_CType();
    Vorsatz_2106330_CType(const Vorsatz_2106330_CType &) = default;
    Vorsatz_2106330_CType &operator=(const Vorsatz_2106330_CType &) = default;
    ~Vorsatz_2106330_CType() = default;

    bool operator==(const Vorsatz_2106330_CType &other) const;
    bool operator!=(const Vorsatz_2106330_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    Formkern::EXML::String_MinL2_MaxL2_Muster1570_CType Unterfallart;
    Enum_Vorsatz_Vorgang_CType Vorgang;
    Formkern::EXML::SteuernummerBaseCType StNr;
    Formkern::EXML::String_MinL13_MaxL13_CType Ordnungsbegriff;
    Formkern::EXML::IDNrBaseCType ID;
    Formkern::EXML::IDNrBaseCType IDEhefrau;
    Formkern::EXML::String_MinL4_MaxL4_Musterm1643987249_CType Zeitraum;
    Formkern::EXML::String_MinL1_MaxL45_CType AbsName;
    Formkern::EXML::String_MinL1_MaxL30_CType AbsStr;
    Formkern::EXML::String_MinL5_MaxL5_Muster676297287_CType AbsPlz;
    Formkern::EXML::String_MinL1_MaxL29_CType AbsOrt;
    Formkern::EXML::String_MinL1_MaxL50_CType Copyright;
    Formkern::EXML::String_MinL3_MaxL3_Muster1991846654_CType TeleNummer;
    Formkern::EXML::String_MinL1_MaxL1_Muster83686_CType OrdNrArt;
    Formkern::EXML::Rueckuebermittlung_m1633432689_CType Rueckuebermittlung;
};

// The whole return E34A (Anlage 34a), schema version 2021. Unlike the other
// groups it writes its own element "E34a" and keeps its JSON object under
// "E34a", and it reads only a saved return of its own version.
class FORMKERN_34A_EXPORT E34a_CType
{
public:
    E34a_CType();
    E34a_CType(const E34a_CType &) = default;
    E34a_CType &operator=(const E34a_CType &) = default;
    ~E34a_CType() = default;

    bool operator==(const E34a_CType &other) const;
    bool operator!=(const E34a_CType &other) const;
    void clear();
    bool isEmpty() const;
    bool isEmptyXML() const;
    void readJSON(const QJsonObject &obj);
    void writeJSON(QJsonObject &obj, bool withEmpty) const;
    void writeXML(QXmlStreamWriter &writer) const;

    // Schema version: the "version" attribute, the namespace and the JSON "Version".
    static const unsigned int Version = 2021;
    // Greatest number of annexes (a count, not an index).
    static const unsigned int Anl_34a_maxIndex = 2;

    Formkern::SafeArray<Anl_34a_2106330_CType, Anl_34a_maxIndex> Anl_34a;
    Formkern::EXML::Anl_34a_StB_2106330_CType Anl_34a_StB;
    Vorsatz_2106330_CType Vorsatz;
};

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
