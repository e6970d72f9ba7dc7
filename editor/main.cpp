// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a-editor: enter, check, save and export a return of form E34A 2021.
#include "editorwindow.h"

#include <formkern_version.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(FORMKERN_EDITOR_NAME));
    QApplication::setApplicationVersion(QStringLiteral(FORMKERN_VERSION_STR));

    // The findings in the user's language (the library ships German).
    QTranslator findings;
    if (findings.load(
            QLocale(), QStringLiteral("formkern"), QStringLiteral("_"), QStringLiteral(":/formkern/translations")))
        QApplication::installTranslator(&findings);

    QCommandLineParser parser;
    parser.setApplicationDescription(QApplication::translate("main",
        "Enters, checks, saves and exports a return of form E34A 2021 (a saved return or an ELSTER document)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("file"), QApplication::translate("main", "The return to open."), QStringLiteral("[file]"));
    parser.process(app);

    Formkern::Editor::EditorWindow window;
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.openFile(parser.positionalArguments().first());
    return app.exec();
}
