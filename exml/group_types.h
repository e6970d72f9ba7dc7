// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared group types of the ELSTER schemas, members in schema order.
#pragma once

#include <core/safearray.h>
#include <exml/date_types.h>
#include <exml/enum_types.h>
#include <exml/idnr_types.h>
#include <exml/integer_types.h>
#include <exml/text_types.h>
// FORMKERN_34A_EXPORT: formkern_34a defines the limits of these types
// (e34a/exported_constants.cpp); all else of them is formkern_common's.
#include <formkern_34a_export.h>
#include <formkern_common_export.h>

#include <QJsonObject>
#include <QXmlStreamWriter>

namespace Formkern {
namespace EXML {

// Remarks of the tax adviser on the annexes (Anl_34a_StB).
class Anl_34a_StB_2106330_CType
{
public:
    FORMKERN_COMMON_EXPORT Anl_34a_StB_2106330_CType();
    Anl_34a_StB_2106330_CType(const Anl_34a_StB_2106330_CType &) = default;
    Anl_34a_StB_2106330_CType &operator=(const Anl_34a_StB_2106330_CType &) = default;
    ~Anl_34a_StB_2106330_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Anl_34a_StB_2106330_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Anl_34a_StB_2106330_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    String_MinL1_MaxL999_CType Erlaeuterungen;
};

// Designation of a business.
class Betriebsbez_1329467995_CType
{
public:
    FORMKERN_COMMON_EXPORT Betriebsbez_1329467995_CType();
    Betriebsbez_1329467995_CType(const Betriebsbez_1329467995_CType &) = default;
    Betriebsbez_1329467995_CType &operator=(const Betriebsbez_1329467995_CType &) = default;
    ~Betriebsbez_1329467995_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Betriebsbez_1329467995_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Betriebsbez_1329467995_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    String_MinL1_MaxL33_CType Bezeichnung;
};

// Kind of income of a business.
class Ek_Art_1329467995_CType
{
public:
    FORMKERN_COMMON_EXPORT Ek_Art_1329467995_CType();
    Ek_Art_1329467995_CType(const Ek_Art_1329467995_CType &) = default;
    Ek_Art_1329467995_CType &operator=(const Ek_Art_1329467995_CType &) = default;
    ~Ek_Art_1329467995_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Ek_Art_1329467995_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Ek_Art_1329467995_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    Enum_Anl_34a_Betr_Ek_Art_E2910041_CType E2910041;
};

// Amount subject to subsequent taxation as established for the previous year.
class Festgest_Nachverst_1329467995_CType
{
public:
    FORMKERN_COMMON_EXPORT Festgest_Nachverst_1329467995_CType();
    Festgest_Nachverst_1329467995_CType(const Festgest_Nachverst_1329467995_CType &) = default;
    Festgest_Nachverst_1329467995_CType &operator=(const Festgest_Nachverst_1329467995_CType &) = default;
    ~Festgest_Nachverst_1329467995_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Festgest_Nachverst_1329467995_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Festgest_Nachverst_1329467995_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    GanzzahlPosOhneFuehrNull_MaxVK12_CType Betrag;
};

// Amounts taken over from a predecessor.
class Uebernahme_1329467995_CType
{
public:
    FORMKERN_COMMON_EXPORT Uebernahme_1329467995_CType();
    Uebernahme_1329467995_CType(const Uebernahme_1329467995_CType &) = default;
    Uebernahme_1329467995_CType &operator=(const Uebernahme_1329467995_CType &) = default;
    ~Uebernahme_1329467995_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Uebernahme_1329467995_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Uebernahme_1329467995_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    GanzzahlPosOhneFuehrNull_MaxVK12_CType Betrag_Uebernommen;
    GanzzahlPosOhneFuehrNull_MaxVK12_CType Betrag_Verbleibend;
};

// Kind and date of a transfer of a business.
class Art_m792047270_CType
{
public:
    FORMKERN_COMMON_EXPORT Art_m792047270_CType();
    Art_m792047270_CType(const Art_m792047270_CType &) = default;
    Art_m792047270_CType &operator=(const Art_m792047270_CType &) = default;
    ~Art_m792047270_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Art_m792047270_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Art_m792047270_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType E2910171;
    DatumTTpMMpJJJJBekanntBaseCType Datum;
};

// A person who takes over the business.
class Uebern_Pers_m792047270_CType
{
public:
    FORMKERN_COMMON_EXPORT Uebern_Pers_m792047270_CType();
    Uebern_Pers_m792047270_CType(const Uebern_Pers_m792047270_CType &) = default;
    Uebern_Pers_m792047270_CType &operator=(const Uebern_Pers_m792047270_CType &) = default;
    ~Uebern_Pers_m792047270_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Uebern_Pers_m792047270_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Uebern_Pers_m792047270_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    String_MinL1_MaxL33_CType Name;
    IDNrBaseCType IdNr;
};

// Transfer of the business (free of charge or as a contribution) to at most 20 successors.
class Uebertragung_1341750065_CType
{
public:
    FORMKERN_COMMON_EXPORT Uebertragung_1341750065_CType();
    Uebertragung_1341750065_CType(const Uebertragung_1341750065_CType &) = default;
    Uebertragung_1341750065_CType &operator=(const Uebertragung_1341750065_CType &) = default;
    ~Uebertragung_1341750065_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Uebertragung_1341750065_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Uebertragung_1341750065_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    // Greatest number of successors (a count, not an index).
    FORMKERN_34A_EXPORT static const unsigned int Uebern_Pers_maxIndex = 20;

    Art_m792047270_CType Art;
    Formkern::SafeArray<Uebern_Pers_m792047270_CType, Uebern_Pers_maxIndex> Uebern_Pers;
};

// Electronic return of the tax assessment (Bescheid).
class Rueckuebermittlung_m1633432689_CType
{
public:
    FORMKERN_COMMON_EXPORT Rueckuebermittlung_m1633432689_CType();
    Rueckuebermittlung_m1633432689_CType(const Rueckuebermittlung_m1633432689_CType &) = default;
    Rueckuebermittlung_m1633432689_CType &operator=(const Rueckuebermittlung_m1633432689_CType &) = default;
    ~Rueckuebermittlung_m1633432689_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Rueckuebermittlung_m1633432689_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Rueckuebermittlung_m1633432689_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    JaNein12BaseCType Bescheid;
    String_MinL1_MaxL10_CType ArtRueckuebermittlung;
    String_MinL1_MaxL2997_CType SchluesselRueckuebermittlung;
    EMail_MinL1_MaxL290_CType AdresseRueckuebermittlung;
};

// Further details on the subsequent taxation.
class Weit_Ang_1341750065_CType
{
public:
    FORMKERN_COMMON_EXPORT Weit_Ang_1341750065_CType();
    Weit_Ang_1341750065_CType(const Weit_Ang_1341750065_CType &) = default;
    Weit_Ang_1341750065_CType &operator=(const Weit_Ang_1341750065_CType &) = default;
    ~Weit_Ang_1341750065_CType() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Weit_Ang_1341750065_CType &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Weit_Ang_1341750065_CType &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    Ja1BaseCType Veraeusserung_Aufgabe;
    Ja1BaseCType Einbringung_Umwandlung;
    Ja1BaseCType Wechsel_Gewinnermittlung;
    Ja1BaseCType Antrag_Nachverst;
    GanzzahlPosOhneFuehrNull_MaxVK12_CType Betrag_Stundung;
    GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType Betrag_Nachverst;
};

} // namespace EXML
} // namespace Formkern
