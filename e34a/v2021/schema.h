// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The schemas of the form's two files and of the library's JSON objects, generated from the field tables.
#pragma once

#include <formkern_34a_export.h>

#include <QByteArray>
#include <QJsonObject>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// The JSON Schema (draft 2020-12) of a saved return as readDocument() reads
// it: valid exactly when it reads without a finding, but for the findings
// no schema can express (see the README).
FORMKERN_34A_EXPORT QJsonObject savedReturnJsonSchema();

// The XML Schema of the ELSTER document that elsterDocument() writes: the
// namespace, the version, the elements in schema order, the lists' limits,
// the values' facets and the alias attribute.
FORMKERN_34A_EXPORT QByteArray elsterDocumentXsd();

// The JSON Schema of one Finding::toJson() object, and of one
// Difference::toJson() object, for hosts that embed them in their own
// documents (under "$defs").
FORMKERN_34A_EXPORT QJsonObject findingJsonSchema();
FORMKERN_34A_EXPORT QJsonObject differenceJsonSchema();

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
