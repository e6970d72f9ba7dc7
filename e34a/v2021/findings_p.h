// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_34a, not installed: how the checks and the
// XML reader note a finding.
#pragma once

#include <e34a/v2021/finding.h>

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
