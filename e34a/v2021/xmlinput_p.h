// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_34a, not installed: a whole ELSTER document
// made ready for QXmlStreamReader, or refused before Qt reads a byte of it.
#pragma once

#include <e34a/v2021/finding.h>

#include <QByteArray>
#include <QString>

namespace Formkern {
namespace Detail {

// What one start tag may hold. Qt's reader takes time quadratic in the
// attributes of one element and in the namespace declarations in force, so
// both are bounded, far beyond any ELSTER document (a handful of each); and
// a tag's length, beyond the longest alias that reads (65,536 characters,
// each written as a six-byte reference).
constexpr int maxTagAttributes = 64;
constexpr int maxNamespacesInForce = 64;
constexpr int maxTagLength = 1 << 20;

// A document as QXmlStreamReader is to read it: its bytes as they are
// (UTF-8 and ISO-8859-1, which Qt decodes itself and reports when they do
// not decode), or the text decoded by the library (every other encoding);
// or the finding that refuses it.
struct XmlInput
{
    bool refused = false;
    EXML::E34A::V2021::Finding finding; // when refused
    bool decoded = false; // `text` holds the document; else its bytes are read as they are
    QString text;
};

// The encoding is the one that the byte-order mark or the XML declaration
// at the very start names (UTF-8 without either); a byte it cannot hold
// refuses the document (XmlBadEncoding), as do a document type declaration
// (XmlDtdRefused, which Qt would parse in time quadratic in its attribute
// lists) and a start tag beyond the bounds above (XmlTagTooLarge).
XmlInput prepareXmlInput(const QByteArray &document);

} // namespace Detail
} // namespace Formkern
