// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Whole documents as bytes: the ELSTER document, the saved return, and reading either.
#pragma once

#include <e34a/v2021/finding.h>
#include <e34a/v2021/groups.h>
#include <formkern_34a_export.h>

#include <QByteArray>
#include <QJsonObject>
#include <QVector>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// The two forms of a return as a file, told apart by their content.
enum class DocumentFormat { SavedReturn, ElsterDocument };

// What a saved return holds: what is filled in, or every field (the complete
// structure, to be filled in and read back).
enum class SavedContent { Filled, Complete };

// The ELSTER document: the XML declaration and the element "E34a", in UTF-8;
// `indent` indents it by four spaces a level.
FORMKERN_34A_EXPORT QByteArray elsterDocument(const E34a_CType &form, bool indent = false);

// The saved return {"E34a": ...} as an object, and as the indented JSON text
// that reads back into the same return.
FORMKERN_34A_EXPORT QJsonObject savedReturnObject(const E34a_CType &form, SavedContent content = SavedContent::Filled);
FORMKERN_34A_EXPORT QByteArray savedReturn(const E34a_CType &form, SavedContent content = SavedContent::Filled);

// Any JSON document as savedReturn() writes it: indented, with U+FEFF escaped.
FORMKERN_34A_EXPORT QByteArray jsonDocumentText(const QJsonObject &document);

// An ELSTER document starts with "<" (after a byte order mark and white
// space) or with the byte order mark of UTF-16; anything else is taken for a
// saved return.
FORMKERN_34A_EXPORT DocumentFormat documentFormat(const QByteArray &bytes);

// Clears `form` and reads a saved return or an ELSTER document into it, told
// by content, with everything that did not reach the form and every field
// that breaks a limit. A finding with an empty path means nothing was read.
FORMKERN_34A_EXPORT QVector<Finding> readDocument(const QByteArray &bytes, E34a_CType &form);

// More bytes than any return of the form takes as a file, in either format.
FORMKERN_34A_EXPORT qint64 largestDocumentBytes();

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
