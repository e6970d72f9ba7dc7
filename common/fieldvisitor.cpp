#include <exml/fieldvisitor.h>

#include <common/tables_p.h>
#include <core/private/visit_p.h>

namespace Formkern {
namespace EXML {

FieldVisitor::~FieldVisitor() = default;
void FieldVisitor::enterGroup(const QString &, int) { }
void FieldVisitor::leaveGroup() { }
void FieldVisitor::enterList(const QString &, const QString &, int) { }
void FieldVisitor::leaveList() { }

QString jsonValueKey() { return Detail::valueKey(); }
QString jsonAliasKey() { return Detail::aliasKey(); }

void visitFields(const Anl_34a_StB_2106330_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Betriebsbez_1329467995_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Ek_Art_1329467995_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Festgest_Nachverst_1329467995_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Uebernahme_1329467995_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Art_m792047270_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Uebern_Pers_m792047270_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Uebertragung_1341750065_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Rueckuebermittlung_m1633432689_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Weit_Ang_1341750065_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }

} // namespace EXML
} // namespace Formkern
