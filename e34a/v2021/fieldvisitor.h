#pragma once

#include <e34a/v2021/groups.h>
#include <exml/fieldvisitor.h>
#include <formkern_34a_export.h>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// Walks the form's groups in schema order, down to every leaf, the shared
// ones included (see Formkern::EXML::FieldVisitor). Lists are visited entry
// by entry; the root's own element "E34a" is not announced.
class FORMKERN_34A_EXPORT FormFieldVisitor : public Formkern::EXML::FieldVisitor
{
public:
    using Formkern::EXML::FieldVisitor::visit;
    ~FormFieldVisitor() override;

    virtual void visit(const QString &element, const GanzzahlPos_MaxW999_Muster1432007987_CType &field);
    virtual void visit(const QString &element, const Enum_Vorsatz_Vorgang_CType &field);
};

FORMKERN_34A_EXPORT void visitFields(const Entn_BW_1341750065_CType &group, FormFieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Nachverst_1329467995_CType &group, FormFieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Beg_Betr_1329467995_CType &group, FormFieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Betr_m656925732_CType &group, FormFieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Anl_34a_2106330_CType &group, FormFieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Vorsatz_2106330_CType &group, FormFieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const E34a_CType &group, FormFieldVisitor &visitor);

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
