// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header, not part of the installed API: QDebug output of the
// leaves and groups, one more fold over the field tables.
#pragma once

#include <core/private/composite_p.h>
#include <core/private/path_p.h>

#include <QDebug>
#include <QDebugStateSaver>

namespace Formkern {
namespace Detail {

// The class name without its namespaces, as Qt prints its own value types.
template <class T>
QByteArray debugName()
{
    const QByteArray name = qualifiedTypeName<T>();
    return name.mid(name.lastIndexOf(':') + 1);
}

// A leaf's content: its value as the host sees it (a name for an
// enumeration, a zero marked when it is printed), then its alias. Nothing
// for a leaf at its default.
template <class L>
void debugLeafContent(QDebug &debug, const L &leaf)
{
    bool written = false;
    if (leafHasValue(leaf)) {
        constexpr LeafLayout layout = layoutOf<L>();
        if constexpr (layout == LeafLayout::WholeNumber) {
            debug << leaf.getValue();
            if (leaf.getValue() == 0)
                debug << " (printed)";
        } else if constexpr (layout == LeafLayout::Text) {
            debug << leaf.getValue();
        } else if constexpr (layout == LeafLayout::Enumeration || layout == LeafLayout::Date
            || layout == LeafLayout::IdNumber) {
            debug << leaf.toString().toUtf8().constData();
        } else {
            FORMKERN_NO_LAYOUT_BRANCH(L);
        }
        written = true;
    }
    const QString alias = aliasText(leaf.getAlias());
    if (leaf.getAlias().isValid()) {
        if (written)
            debug << ' ';
        debug << "alias=" << alias;
    }
}

template <class L>
QDebug debugLeaf(QDebug debug, const L &leaf)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << debugName<L>().constData() << '(';
    debugLeafContent(debug, leaf);
    debug << ')';
    return debug;
}

// The filled leaves of a group with their paths below it, in schema order.
class DebugWalk : public PathWalker
{
public:
    // `first`: nothing written yet inside the parentheses, so that the first
    // leaf needs no ", " before it.
    explicit DebugWalk(QDebug &debug, bool first = true)
        : m_debug(debug)
        , m_first(first)
    {
    }

    template <class L>
    void leaf(const FieldPath &path, const QString &element, const L &leaf)
    {
        if (leaf.isEmpty())
            return;
        if (!m_first)
            m_debug << ", ";
        m_first = false;
        m_debug << (path.prefixText() + element).toUtf8().constData() << '=';
        debugLeafContent(m_debug, leaf);
    }

private:
    QDebug &m_debug;
    bool m_first;
};

template <class G>
QDebug debugGroup(QDebug debug, const G &group)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << debugName<G>().constData() << '(';
    DebugWalk walk(debug);
    FieldPath path;
    walkWithPath(group, walk, path);
    debug << ')';
    return debug;
}

// A list: its type and size, then the filled leaves of its entries, each
// path from the entry counted from 1, "[2]/Betrieb=2".
template <class T, unsigned int N>
QDebug debugList(QDebug debug, const SafeArray<T, N> &list)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "SafeArray<" << debugName<T>().constData() << ',' << N << ">(size=" << list.size();
    DebugWalk walk(debug, false);
    FieldPath path;
    PathWalk<DebugWalk> withPath(walk, path);
    // An entry's step is its index alone: "[2]".
    static const QString unnamed;
    int index = 0;
    for (const T &entry : list)
        walkMember(withPath, unnamed, index++, entry);
    debug << ')';
    return debug;
}

} // namespace Detail
} // namespace Formkern

// operator<< of one type, a leaf or a group.
#define FORMKERN_DEBUG_LEAF(Type) \
    QDebug operator<<(QDebug debug, const Type &value) { return ::Formkern::Detail::debugLeaf(debug, value); }
#define FORMKERN_DEBUG_GROUP(Type) \
    QDebug operator<<(QDebug debug, const Type &value) { return ::Formkern::Detail::debugGroup(debug, value); }
// operator<< of the list of a group type, at most `limit` entries.
#define FORMKERN_DEBUG_LIST(Type, limit)                                             \
    QDebug operator<<(QDebug debug, const ::Formkern::SafeArray<Type, limit> &value) \
    {                                                                                \
        return ::Formkern::Detail::debugList(debug, value);                          \
    }
