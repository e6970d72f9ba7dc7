// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_34a, not installed: how the checks and the
// XML reader note a finding.
#pragma once

#include <core/private/path_p.h>
#include <e34a/v2021/finding.h>

#include <QMetaEnum>

#include <utility>
#include <vector>

namespace Formkern {
namespace Detail {

// The steps of `path`, then the leaf's element (when `leaf` is set), then
// `below` (when it is not null): a finding's path.
inline QVector<EXML::E34A::V2021::PathStep> stepsOf(
    const FieldPath &path, const QString *leaf = nullptr, const QString &below = QString())
{
    QVector<EXML::E34A::V2021::PathStep> steps;
    steps.reserve(path.size() + 2);
    for (const FieldPath::Step &step : path)
        steps.append({*step.element, step.index});
    if (leaf)
        steps.append({*leaf, -1});
    if (!below.isNull())
        steps.append({below, -1});
    return steps;
}

// The findings of one check or reading, in the order they are found. Of the
// findings on what did not reach the form, at most maxOfOneKind of each code
// are kept; the next one of that code becomes a finding MoreFindings in its
// place, which counts it and every later one of the code. So a hostile file
// of millions of refused elements or keys costs memory for a thousand
// findings, not for millions; a finding on a value that reached the form
// is always kept (there are no more of them than the form has fields).
class Findings
{
public:
    using Finding = EXML::E34A::V2021::Finding;
    using PathStep = EXML::E34A::V2021::PathStep;

    static constexpr int maxOfOneKind = 1000;

    // A new finding of `code` at the path that `makePath()` returns, for the
    // caller to fill in; a finding left out is filled in and dropped. The
    // path is made only for a finding that is kept.
    template <class MakePath>
    Finding &add(Finding::Code code, MakePath &&makePath, qint64 line = 0, qint64 column = 0)
    {
        m_scratch = Finding();
        m_scratch.code = code;
        if (!m_scratch.isTakenOver() && ++countOf(code) > maxOfOneKind) {
            int &summary = summaryOf(code);
            if (summary < 0) {
                summary = m_list.size();
                Finding more;
                more.code = Finding::Code::MoreFindings;
                more.path = makePath();
                more.text = QString::fromLatin1(QMetaEnum::fromType<Finding::Code>().valueToKey(int(code)));
                more.limit = maxOfOneKind;
                more.line = line;
                more.column = column;
                m_list.append(std::move(more));
            }
            ++m_list[summary].count;
            return m_scratch;
        }
        m_scratch.path = makePath();
        m_scratch.line = line;
        m_scratch.column = column;
        m_list.append(std::move(m_scratch));
        return m_list.last();
    }

    Finding &add(Finding::Code code, const QVector<PathStep> &path, const QString &below = QString())
    {
        return add(code, [&] {
            QVector<PathStep> steps = path;
            if (!below.isNull())
                steps.append({below, -1});
            return steps;
        });
    }

    bool isEmpty() const { return m_list.isEmpty(); }
    QVector<Finding> take() { return std::move(m_list); }

private:
    int &countOf(Finding::Code code)
    {
        const std::size_t at = std::size_t(code);
        if (m_counts.size() <= at)
            m_counts.resize(at + 1, 0);
        return m_counts[at];
    }

    int &summaryOf(Finding::Code code)
    {
        const std::size_t at = std::size_t(code);
        if (m_summaries.size() <= at)
            m_summaries.resize(at + 1, -1);
        return m_summaries[at];
    }

    QVector<Finding> m_list;
    std::vector<int> m_counts; // per code: how many were found
    std::vector<int> m_summaries; // per code: where its MoreFindings stands, or -1
    Finding m_scratch;
};

} // namespace Detail
} // namespace Formkern
