#pragma once

#include <exml/group_types.h>
#include <formkern_common_export.h>

#include <QString>

namespace Formkern {
namespace EXML {

// Walks a group in schema order, down to its leaves: for a host that checks,
// displays or maps every field. Each call names the field's XML element;
// the default implementations do nothing.
class FORMKERN_COMMON_EXPORT FieldVisitor
{
public:
    virtual ~FieldVisitor();

    // A group field, or one entry of a list (index from 0; -1 for a field
    // that is not repeated). Its fields follow, then leaveGroup().
    virtual void enterGroup(const QString &element, int index);
    virtual void leaveGroup();

    virtual void visit(const QString &element, const String_MinL1_MaxL10_CType &field);
    virtual void visit(const QString &element, const String_MinL1_MaxL29_CType &field);
    virtual void visit(const QString &element, const String_MinL1_MaxL30_CType &field);
    virtual void visit(const QString &element, const String_MinL1_MaxL33_CType &field);
    virtual void visit(const QString &element, const String_MinL1_MaxL45_CType &field);
    virtual void visit(const QString &element, const String_MinL1_MaxL50_CType &field);
    virtual void visit(const QString &element, const String_MinL1_MaxL999_CType &field);
    virtual void visit(const QString &element, const String_MinL1_MaxL2997_CType &field);
    virtual void visit(const QString &element, const String_MinL13_MaxL13_CType &field);
    virtual void visit(const QString &element, const String_MinL1_MaxL1_Muster83686_CType &field);
    virtual void visit(const QString &element, const String_MinL3_MaxL3_Muster1991846654_CType &field);
    virtual void visit(const QString &element, const EMail_MinL1_MaxL290_CType &field);
    virtual void visit(const QString &element, const SteuernummerBaseCType &field);
    virtual void visit(const QString &element, const String_MinL2_MaxL2_Muster1570_CType &field);
    virtual void visit(const QString &element, const String_MinL4_MaxL4_Musterm1643987249_CType &field);
    virtual void visit(const QString &element, const String_MinL5_MaxL5_Muster676297287_CType &field);
    virtual void visit(const QString &element, const GanzzahlPosOhneFuehrNull_MaxVK12_CType &field);
    virtual void visit(const QString &element, const GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &field);
    virtual void visit(const QString &element, const GanzzahlOhneFuehrNull_MaxVK12_CType &field);
    virtual void visit(const QString &element, const Enum_INDEXFELD_PERSON_AB_1_BaseCType &field);
    virtual void visit(const QString &element, const Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &field);
    virtual void visit(
        const QString &element, const Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &field);
    virtual void visit(const QString &element, const Ja1BaseCType &field);
    virtual void visit(const QString &element, const JaNein12BaseCType &field);
    virtual void visit(const QString &element, const DatumTTpMMpJJJJBekanntBaseCType &field);
    virtual void visit(const QString &element, const IDNrBaseCType &field);
};

FORMKERN_COMMON_EXPORT void visitFields(const Anl_34a_StB_2106330_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Betriebsbez_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Ek_Art_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Festgest_Nachverst_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Uebernahme_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Art_m792047270_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Uebern_Pers_m792047270_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Uebertragung_1341750065_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Rueckuebermittlung_m1633432689_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Weit_Ang_1341750065_CType &group, FieldVisitor &visitor);

} // namespace EXML
} // namespace Formkern
