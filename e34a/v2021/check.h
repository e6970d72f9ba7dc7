// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The checks of a return against its schema limits and of a saved file against what is taken over.
#pragma once

#include <e34a/v2021/finding.h>
#include <e34a/v2021/groups.h>
#include <formkern_34a_export.h>

#include <QJsonObject>
#include <QVector>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// Every field against the limits its schema type publishes and ELSTER's
// character set, findings in tree order. The form's paths start at "E34a";
// a group's start below it, after `at` (for example {{"E34a"}, {"Anl_34a", 0},
// {"Betr", 11}}).
FORMKERN_34A_EXPORT QVector<Finding> checkFields(const E34a_CType &form);
FORMKERN_34A_EXPORT QVector<Finding> checkFields(const Vorsatz_2106330_CType &group, const QVector<PathStep> &at = {});
FORMKERN_34A_EXPORT QVector<Finding> checkFields(const Anl_34a_2106330_CType &group, const QVector<PathStep> &at = {});
FORMKERN_34A_EXPORT QVector<Finding> checkFields(const Betr_m656925732_CType &group, const QVector<PathStep> &at = {});
FORMKERN_34A_EXPORT QVector<Finding> checkFields(
    const Beg_Betr_1329467995_CType &group, const QVector<PathStep> &at = {});
FORMKERN_34A_EXPORT QVector<Finding> checkFields(
    const Nachverst_1329467995_CType &group, const QVector<PathStep> &at = {});
FORMKERN_34A_EXPORT QVector<Finding> checkFields(
    const Entn_BW_1341750065_CType &group, const QVector<PathStep> &at = {});

// What readJSON() would not take over of a saved return `document` (the
// object that holds "E34a"): keys beside "E34a", no return or another
// version, unknown keys, values of the wrong JSON type, texts that do not
// parse for their field, list entries beyond a limit; and saved digits of
// another count than a fixed-digit field has, which would reach the document
// as other digits. It only looks: no message is logged.
FORMKERN_34A_EXPORT QVector<Finding> checkSaved(const QJsonObject &document);

// form.readJSON(document) (with its warnings), with what checkSaved() and
// checkFields() find, in one list in tree order, from one walk: what a host
// restoring and filing a return asks. A saved whole number that did not read has that finding
// alone: what checkFields() would say of the value left in its place is not
// repeated. (Read into a form that is not empty, the findings of the saved
// return come first, then checkFields() of the whole form.)
FORMKERN_34A_EXPORT QVector<Finding> readJSONChecked(E34a_CType &form, const QJsonObject &document);

// Whether ELSTER's schemas accept the character (a Unicode code point) in a
// text: printable ASCII and the letters and signs of ISO 8859-15, but for
// the no-break space, the soft hyphen, ©, ¶ and ·.
FORMKERN_34A_EXPORT bool elsterAllows(uint codePoint);

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
