#include <e34a/v2021/fieldvisitor.h>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

FormFieldVisitor::~FormFieldVisitor() = default;
void FormFieldVisitor::visit(const QString &, const GanzzahlPos_MaxW999_Muster1432007987_CType &) { }
void FormFieldVisitor::visit(const QString &, const Enum_Vorsatz_Vorgang_CType &) { }

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
