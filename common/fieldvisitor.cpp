#include <exml/fieldvisitor.h>

namespace Formkern {
namespace EXML {

FieldVisitor::~FieldVisitor() = default;
void FieldVisitor::enterGroup(const QString &, int) { }
void FieldVisitor::leaveGroup() { }

void FieldVisitor::visit(const QString &, const String_MinL1_MaxL10_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL1_MaxL29_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL1_MaxL30_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL1_MaxL33_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL1_MaxL45_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL1_MaxL50_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL1_MaxL999_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL1_MaxL2997_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL13_MaxL13_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL1_MaxL1_Muster83686_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL3_MaxL3_Muster1991846654_CType &) { }
void FieldVisitor::visit(const QString &, const EMail_MinL1_MaxL290_CType &) { }
void FieldVisitor::visit(const QString &, const SteuernummerBaseCType &) { }
void FieldVisitor::visit(const QString &, const String_MinL2_MaxL2_Muster1570_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL4_MaxL4_Musterm1643987249_CType &) { }
void FieldVisitor::visit(const QString &, const String_MinL5_MaxL5_Muster676297287_CType &) { }
void FieldVisitor::visit(const QString &, const GanzzahlPosOhneFuehrNull_MaxVK12_CType &) { }
void FieldVisitor::visit(const QString &, const GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &) { }
void FieldVisitor::visit(const QString &, const GanzzahlOhneFuehrNull_MaxVK12_CType &) { }
void FieldVisitor::visit(const QString &, const Enum_INDEXFELD_PERSON_AB_1_BaseCType &) { }
void FieldVisitor::visit(const QString &, const Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &) { }
void FieldVisitor::visit(const QString &, const Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &) { }
void FieldVisitor::visit(const QString &, const Ja1BaseCType &) { }
void FieldVisitor::visit(const QString &, const JaNein12BaseCType &) { }
void FieldVisitor::visit(const QString &, const DatumTTpMMpJJJJBekanntBaseCType &) { }
void FieldVisitor::visit(const QString &, const IDNrBaseCType &) { }

} // namespace EXML
} // namespace Formkern
