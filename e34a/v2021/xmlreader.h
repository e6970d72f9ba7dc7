// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading an ELSTER document back into the tree.
#pragma once

#include <e34a/v2021/finding.h>
#include <e34a/v2021/groups.h>
#include <formkern_34a_export.h>

#include <QByteArray>
#include <QVector>
#include <QXmlStreamReader>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// Reads the ELSTER XML of the form back into the tree: the inverse of
// E34a_CType::writeXML. It finds the element "E34a" of the form's namespace
// wherever it stands (alone, or inside an envelope), clears `form` and reads
// the element into it, and leaves `reader` after its end element. Whatever
// does not fit the form (an unknown or misplaced element, text that is no
// value of its field, an unknown code, a list beyond its limit) is not taken
// over and comes back as a finding with its line, column and path; the rest
// is read. Whether to use a form read with findings is the host's choice.
// A document type declaration ends the reading before anything is taken
// over: no entity is ever expanded. Qt parses each token whole before the
// library sees it (a start tag of many thousands of attributes takes it
// minutes): hand over a reader only for documents of a known source.
FORMKERN_34A_EXPORT QVector<Finding> readXML(QXmlStreamReader &reader, E34a_CType &form);

// The same for a whole document in memory, read to its end (the rest must
// be well-formed, a second form is a finding), in the encoding its start
// names: UTF-8, UTF-16 or the ISO-8859-15 that ELSTER documents often
// declare (decoded by the library, so under Qt 5 and Qt 6 alike). Before Qt
// reads a byte, a document type declaration, start tags beyond the bounds
// ELSTER needs by far, and bytes its encoding cannot hold refuse it.
FORMKERN_34A_EXPORT QVector<Finding> readXML(const QByteArray &document, E34a_CType &form);

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
