// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a schema: the schemas of what e34a reads and writes, as it writes them.
#pragma once

#include "commands.h"

#include <QByteArray>

// The JSON Schema of a saved return, the XML Schema of the ELSTER document,
// or the JSON Schema of the reports, as the files that are installed hold them.
QByteArray schemaText(SchemaKind kind);

// The command's help.
extern const char schemaHelp[];
