// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What restoring a saved return must give, worked out from the document
// alone: the README's JSON format and check.h's list of what is not taken
// over, with Qt's own conversions and none of the library's code. The key
// structure comes from schema.h. docs/reliability.md states the rules.
#pragma once

#include <e34a/v2021/finding.h>

#include <QJsonObject>
#include <QStringList>
#include <QVector>

namespace FuzzModel {

struct Expectation
{
    // writeJSON(obj, false) of a fresh form that read the document.
    QJsonObject saved;
    // What readJSON does not take over, each as describe() writes a finding, sorted.
    QStringList lost;
};

Expectation expect(const QJsonObject &document);

// "Code path" or "Code path key" (NotAString).
QString describe(const Formkern::EXML::E34A::V2021::Finding &finding);
QStringList describeAll(const QVector<Formkern::EXML::E34A::V2021::Finding> &findings);

} // namespace FuzzModel
