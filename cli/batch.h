// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's batch mode: many files at once into one folder.
#pragma once

#include "commands.h"

#include <QStringList>

// Many files in one call: every FILE, every *.json file of a directory, and
// for "-" every path that standard input lists (one a line), each converted
// or checked on its own into DIR/<name>.xml, .json or .txt (check's
// findings), on `jobs` threads. A file that fails leaves no output and does
// not stop the others. Progress goes to standard error while it is a
// terminal, then a summary. Returns the exit status of the worst file.
int runBatch(const Options &options, const QStringList &arguments, const QString &outputDir, int jobs);

// The extension of what `command` writes for each file: DIR/<name>.xml, .json, .txt.
QString outputExtension(Command command, Format format = Format::Text);
