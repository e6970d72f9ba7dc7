// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's commands and options in one table, and what is built from it: the parser, --help and the manual page.
#pragma once

#include "commands.h"

#include <QString>
#include <QStringList>

#include <vector>

// Every option of e34a. A new one is a row of optionTable() and an entry in
// the option lists of the commands that take it.
enum class Option {
    Output,
    Indent,
    Unchecked,
    Complete,
    Format,
    ByNumber,
    JsonSchema,
    XsdSchema,
    ReportSchema,
    MaxSize,
    OutputDir,
    Jobs,
    Listen,
    Socket,
    MaxConnections,
    MaxRequests,
    ReadTimeout,
    IdleTimeout,
    ShutdownTimeout,
    Help,
    Version,
};

struct OptionInfo
{
    Option option;
    char shortName; // '\0': none
    const char *longName;
    const char *valueName; // nullptr: a switch
    // Listed under "Many files:" in the help of a command that takes
    // --output-dir.
    bool manyFiles;
    // Taken by every command, and without one.
    bool everywhere;
    // One paragraph, filled to the width when printed. {name} is the
    // program's name, {output} what --output-dir writes, {maxsize} the
    // default bound.
    const char *help;
};

struct CommandInfo
{
    const char *name;
    Command command;
    // The options it takes, beside --help and --version.
    std::vector<Option> options;
    // Files it reads without --output-dir (0, 1, or diff's 2), as the
    // usage names them ("[FILE|-]", "BEFORE AFTER").
    int files;
    const char *operands;
    // One line for the list of commands.
    const char *summary;
    // The paragraph of its help and of its section in the manual page.
    const char *description;
    std::vector<const char *> examples;
};

const std::vector<OptionInfo> &optionTable();
const std::vector<CommandInfo> &commandTable();
const OptionInfo &optionInfo(Option option);
bool takes(const CommandInfo &command, Option option);

// One option as the user gave it: its spelling ("-j", "--jobs") and value.
struct GivenOption
{
    Option option;
    QString spelling;
    QString value;
};

struct CommandLine
{
    // The first argument that is not an option, and the command it names
    // (nullptr when it names none).
    QString commandWord;
    const CommandInfo *command = nullptr;
    // Every option in the order given.
    std::vector<GivenOption> given;
    // The arguments after the command.
    QStringList files;
    // The first argument that could not be parsed, said in the user's words.
    QString error;

    bool isSet(Option option) const { return last(option) != nullptr; }
    // The last occurrence of `option`, or nullptr.
    const GivenOption *last(Option option) const;
};

// Parses the arguments after the program's name: short options with their
// value attached or after them (-j8, -j 8, -oFILE, -o FILE), long ones with
// "=" or after them (--jobs=8, --jobs 8); "--" ends the options; "-" is an
// argument (standard input).
CommandLine parseCommandLine(const QStringList &arguments);

// The command line of this process, parsed, once the application (its
// QCoreApplication) has its name and version.
CommandLine programCommandLine(int argc, char **argv);

// The help of `command`, or of the program for nullptr, filled to 79 columns.
QString helpText(const CommandInfo *command);

// The manual page (man(7) macros) of the program.
QString manualPage();

// The program's name as installed: e34a, e34a-qt6.
QString programName();

// The usage error of the first option given that the command does not
// take, or an empty text. `line` names a command.
QString optionNotTaken(const CommandLine &line);

// An error on standard error, after the program's name.
void printError(const QString &message);

// A mistake on the command line, with where to read how it goes (the
// command's help where the command is known); returns the exit status 2.
int usageError(const CommandLine &line, const QString &message);
