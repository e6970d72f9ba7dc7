// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a schema: the schemas of what e34a reads and writes, as it writes them.
#include "schema.h"

#include "report.h"

#include <e34a/v2021/document.h>
#include <e34a/v2021/schema.h>

using namespace Formkern::EXML::E34A::V2021;

const char schemaHelp[] = R"(Usage: e34a schema [OPTIONS] --json|--xsd|--report

Reads nothing and writes a schema generated from the form's field tables,
the same bytes as the files installed in share/formkern/:

  --json      the JSON Schema (draft 2020-12) of a saved return: valid exactly
              when e34a check finds nothing in it, but for a key given twice
  --xsd       the XML Schema of the ELSTER document that e34a xml writes
  --report    the JSON Schema of the reports of --format json (check, xml,
              json, diff)

Options:
  -o, --output FILE   write to FILE instead of standard output ("-": standard
                      output), as xml does

Example:
  e34a schema --json -o e34a-2021.schema.json
)";

QByteArray schemaText(SchemaKind kind)
{
    switch (kind) {
    case SchemaKind::SavedReturn:
        return jsonDocumentText(savedReturnJsonSchema());
    case SchemaKind::Document:
        return elsterDocumentXsd();
    case SchemaKind::Report:
        return jsonDocumentText(reportJsonSchema());
    }
    return QByteArray();
}
