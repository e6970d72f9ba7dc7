// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_34a, not installed: how the checks and the
// XML reader note a finding.
#pragma once

#include <core/private/composite_p.h>
#include <core/private/path_p.h>
#include <e34a/v2021/finding.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

#include <utility>
#include <vector>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

class E34a_CType;

// A new finding of `code` at `path` (and, with `below`, at the key or
// element below it) at the end of `findings`, for the caller to fill in. In
// the form's namespace, as everything of one version is; the checks and the
// readers find it by the types of its arguments.
inline Finding &addFinding(
    QVector<Finding> &findings, Finding::Code code, const QVector<PathStep> &path, const QString &below = QString())
{
    findings.append(Finding());
    Finding &f = findings.last();
    f.code = code;
    f.path = path;
    if (!below.isNull())
        f.path.append({below, -1});
    return f;
}

// What a saved file holds instead ("number", "array", ...), as Finding::toJson()
// and the debug output name it; a null string for QJsonValue::Undefined.
QString jsonTypeName(QJsonValue::Type type);

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern

namespace Formkern {
namespace Detail {

// A path as people read it, "E34a/Anl_34a[1]/Betr[12]/Beg_Betr/E2910081"
// (indices from 1), for findings and differences alike.
inline QString pathText(const QVector<EXML::E34A::V2021::PathStep> &path)
{
    QString text;
    for (const EXML::E34A::V2021::PathStep &step : path) {
        if (!text.isEmpty())
            text += QLatin1Char('/');
        text += pathStepText(step.element, step.index);
    }
    return text;
}

// A path as programs read it: its steps, each {"element": ..., "index": ...}.
inline QJsonArray pathJson(const QVector<EXML::E34A::V2021::PathStep> &path)
{
    QJsonArray steps;
    for (const EXML::E34A::V2021::PathStep &step : path)
        steps.append(QJsonObject{{QStringLiteral("element"), step.element}, {QStringLiteral("index"), step.index}});
    return steps;
}

// toJson() of each, in their order: findings and differences alike.
template <class T>
QJsonArray jsonOfEach(const QVector<T> &items)
{
    QJsonArray array;
    for (const T &item : items)
        array.append(item.toJson());
    return array;
}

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

// How a saved return's "" reads: as any other text, or as not filled in
// under "alias" of every leaf and "value" of every whole number, as in a
// complete structure (SavedContent::Complete) read back by readDocument().
enum class EmptyText { Text, Unfilled };

// readJSONChecked(), with `empty` saying how "" reads.
QVector<EXML::E34A::V2021::Finding> readSavedChecked(
    EXML::E34A::V2021::E34a_CType &form, const QJsonObject &document, EmptyText empty);

} // namespace Detail
} // namespace Formkern
