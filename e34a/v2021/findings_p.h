// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_34a, not installed: how the checks and the
// XML reader note a finding.
#pragma once

#include <core/private/composite_p.h>
#include <e34a/v2021/finding.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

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

} // namespace Detail
} // namespace Formkern
