// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header, not part of the installed API: where a walk over the
// field tables stands, kept once for the check, the XML reader and the debug
// output.
#pragma once

#include <core/private/composite_p.h>

#include <QString>
#include <QVarLengthArray>

namespace Formkern {
namespace Detail {

// The path of the group a walk stands in: element names and list indices.
// The names are the tables' own strings (or the caller's, for a start path),
// which outlive the walk, so a step is two words and pushing one allocates
// nothing; a path's text is made only when a finding or a line asks for it.
class FieldPath
{
public:
    struct Step
    {
        const QString *element;
        int index; // -1 for a field that is not repeated
    };

    void push(const QString &element, int index = -1) { m_steps.append({&element, index}); }
    void pop() { m_steps.removeLast(); }

    const Step *begin() const { return m_steps.cbegin(); }
    const Step *end() const { return m_steps.cend(); }
    int size() const { return int(m_steps.size()); }

    // "Anl_34a[1]/Betr[2]/", each step as hosts read it and followed by a
    // slash; empty at the top.
    QString prefixText() const
    {
        QString text;
        for (const Step &step : m_steps)
            text += pathStepText(*step.element, step.index) + QLatin1Char('/');
        return text;
    }

private:
    QVarLengthArray<Step, 16> m_steps;
};

// The walk of walkContent with its path: `inner` is told where it stands.
// It offers what walkContent's walker does, each with the path first:
//   bool enterGroup(path, element, index, group) (path: the group's own),
//   void leaveGroup(path), void enterList(path, element, key, limit),
//   void leaveList(path), void leaf(path, element, leaf) (path: the
//   leaf's group; the leaf's own step is `element`).
// PathWalker has them all doing nothing, for a walker to hide those it needs.
struct PathWalker
{
    template <class G>
    bool enterGroup(const FieldPath &, const QString &, int, const G &)
    {
        return true;
    }
    void leaveGroup(const FieldPath &) { }
    void enterList(const FieldPath &, const QString &, const QString &, int) { }
    void leaveList(const FieldPath &) { }
};

template <class W>
class PathWalk
{
public:
    PathWalk(W &inner, FieldPath &path)
        : m_inner(inner)
        , m_path(path)
    {
    }

    template <class G>
    bool enterGroup(const QString &element, int index, const G &group)
    {
        m_path.push(element, index);
        if (m_inner.enterGroup(m_path, element, index, group))
            return true;
        m_path.pop();
        return false;
    }

    void leaveGroup()
    {
        m_inner.leaveGroup(m_path);
        m_path.pop();
    }

    void enterList(const QString &element, const QString &key, int limit)
    {
        m_inner.enterList(m_path, element, key, limit);
    }

    void leaveList() { m_inner.leaveList(m_path); }

    template <class L>
    void leaf(const QString &element, const L &leaf)
    {
        m_inner.leaf(m_path, element, leaf);
    }

private:
    W &m_inner;
    FieldPath &m_path;
};

// Walks the fields of `group` below `path`, telling `walker` where it stands.
template <class T, class W>
void walkWithPath(const T &group, W &walker, FieldPath &path)
{
    PathWalk<W> walk(walker, path);
    walkContent(group, walk);
}

} // namespace Detail
} // namespace Formkern
