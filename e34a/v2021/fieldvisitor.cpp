#include <e34a/v2021/fieldvisitor.h>

#include <core/private/visit_p.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

QString jsonFormKey() { return Detail::rootElement(); }
QString jsonVersionKey() { return Detail::versionKey(); }

void visitFields(const Entn_BW_1341750065_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Nachverst_1329467995_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Beg_Betr_1329467995_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Betr_m656925732_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Anl_34a_2106330_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const Vorsatz_2106330_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }
void visitFields(const E34a_CType &g, FieldVisitor &v) { Detail::visitWith(g, v); }

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
