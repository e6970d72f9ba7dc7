// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header, not part of the installed API: the public FieldVisitor
// as one more walk over the field tables.
#pragma once

#include <core/private/composite_p.h>
#include <exml/fieldvisitor.h>

namespace Formkern {
namespace Detail {

// Hands each leaf to the visitor's function for its layout, with the limits
// its type publishes.
class PublicVisit
{
public:
    explicit PublicVisit(EXML::FieldVisitor &visitor)
        : m_visitor(visitor)
    {
    }

    template <class G>
    bool enterGroup(const QString &element, int index, const G &)
    {
        m_visitor.enterGroup(element, index);
        return true;
    }

    void leaveGroup() { m_visitor.leaveGroup(); }
    void enterList(const QString &element, const QString &key, int limit) { m_visitor.enterList(element, key, limit); }
    void leaveList() { m_visitor.leaveList(); }

    template <class L>
    void leaf(const QString &element, const L &leaf)
    {
        constexpr LeafLayout layout = layoutOf<L>();
        if constexpr (layout == LeafLayout::Text) {
            m_visitor.visitText(element, leaf.getValue(), leaf.getAlias(), minLength<L>(), int(L::m_maxLength));
        } else if constexpr (layout == LeafLayout::WholeNumber && fixedWidth<L>() > 0) {
            m_visitor.visitFixedDigits(element, leaf.getValue(), leaf.isDruckNull(), leaf.getAlias(), fixedWidth<L>());
        } else if constexpr (layout == LeafLayout::WholeNumber) {
            m_visitor.visitWholeNumber(element, leaf.getValue(), leaf.isDruckNull(), leaf.getAlias(),
                WholeNumberRange<L>::minimum, WholeNumberRange<L>::maximum);
        } else if constexpr (layout == LeafLayout::Enumeration) {
            m_visitor.visitEnumeration(
                element, QMetaEnum::fromType<typename L::Type>(), int(leaf.getValue().getValue()), leaf.getAlias());
        } else if constexpr (layout == LeafLayout::Date) {
            m_visitor.visitDate(element, leaf.getValue(), leaf.getAlias());
        } else if constexpr (layout == LeafLayout::IdNumber) {
            m_visitor.visitIdNumber(element, leaf.getValue().getValue(), leaf.getAlias());
        } else {
            FORMKERN_NO_LAYOUT_BRANCH(L);
        }
    }

private:
    EXML::FieldVisitor &m_visitor;
};

template <class T>
void visitWith(const T &group, EXML::FieldVisitor &visitor)
{
    PublicVisit walk(visitor);
    walkContent(group, walk);
}

} // namespace Detail
} // namespace Formkern
