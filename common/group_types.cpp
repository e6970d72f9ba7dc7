#include <exml/group_types.h>

#include <core/private/composite_p.h>
#include <exml/fieldvisitor.h>

#define FORMKERN_VISIT_NAMESPACE Formkern::EXML
#define FORMKERN_VISITOR Formkern::EXML::FieldVisitor

using namespace Formkern::EXML;

// The element names (and JSON keys) of the shared groups' fields. Where the
// public ELSTER schemas fix a field code it is used; the other names are this
// library's own choice, kept here so that they can be matched to the official
// schema in this one place.

// clang-format off
FORMKERN_GROUP(Anl_34a_StB_2106330_CType,
               FORMKERN_NAMED_FIELD("Erlaeuterungen", Erlaeuterungen))
FORMKERN_GROUP(Betriebsbez_1329467995_CType,
               FORMKERN_NAMED_FIELD("Bezeichnung", Bezeichnung))
FORMKERN_GROUP(Ek_Art_1329467995_CType,
               FORMKERN_NAMED_FIELD("E2910041", E2910041))
FORMKERN_GROUP(Festgest_Nachverst_1329467995_CType,
               FORMKERN_NAMED_FIELD("Betrag", Betrag))
FORMKERN_GROUP(Uebernahme_1329467995_CType,
               FORMKERN_NAMED_FIELD("Betrag_Uebernommen", Betrag_Uebernommen),
               FORMKERN_NAMED_FIELD("Betrag_Verbleibend", Betrag_Verbleibend))
FORMKERN_GROUP(Art_m792047270_CType,
               FORMKERN_NAMED_FIELD("E2910171", E2910171),
               FORMKERN_NAMED_FIELD("Datum", Datum))
FORMKERN_GROUP(Uebern_Pers_m792047270_CType,
               FORMKERN_NAMED_FIELD("Name", Name),
               FORMKERN_NAMED_FIELD("IdNr", IdNr))
FORMKERN_GROUP(Uebertragung_1341750065_CType,
               FORMKERN_NAMED_FIELD("Art", Art),
               FORMKERN_NAMED_LIST("Uebern_Pers", Uebern_Pers, WriteDefault))
FORMKERN_GROUP(Rueckuebermittlung_m1633432689_CType,
               FORMKERN_NAMED_FIELD("Bescheid", Bescheid),
               FORMKERN_NAMED_FIELD("ArtRueckuebermittlung", ArtRueckuebermittlung),
               FORMKERN_NAMED_FIELD("SchluesselRueckuebermittlung", SchluesselRueckuebermittlung),
               FORMKERN_NAMED_FIELD("AdresseRueckuebermittlung", AdresseRueckuebermittlung))
FORMKERN_GROUP(Weit_Ang_1341750065_CType,
               FORMKERN_NAMED_FIELD("Veraeusserung_Aufgabe", Veraeusserung_Aufgabe),
               FORMKERN_NAMED_FIELD("Einbringung_Umwandlung", Einbringung_Umwandlung),
               FORMKERN_NAMED_FIELD("Wechsel_Gewinnermittlung", Wechsel_Gewinnermittlung),
               FORMKERN_NAMED_FIELD("Antrag_Nachverst", Antrag_Nachverst),
               FORMKERN_NAMED_FIELD("Betrag_Stundung", Betrag_Stundung),
               FORMKERN_NAMED_FIELD("Betrag_Nachverst", Betrag_Nachverst))
// clang-format on
