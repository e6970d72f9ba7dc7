// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a-editor through its widgets, offscreen: a return entered from nothing,
// undone and redone, saved, opened again and exported, beside what e34a makes.

#include "testsupport.h"

#include "editorwindow.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/document.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <memory>

using namespace Formkern::EXML::E34A::V2021;
using Formkern::Editor::EditorWindow;
using Formkern::Editor::Prompts;

namespace {

// The user's answers, given before the question comes.
class Answers : public Prompts
{
public:
    QString openFileName(QWidget *) override { return open; }
    QString saveFileName(QWidget *, const QString &) override { return save; }
    QString exportFileName(QWidget *, const QString &) override { return exportTo; }
    Unsaved askUnsaved(QWidget *, const QString &question) override
    {
        asked << question;
        return unsaved;
    }
    bool askOpenIncomplete(QWidget *, const QString &question) override
    {
        asked << question;
        return false;
    }
    void tell(QWidget *, const QString &message) override { told << message; }

    QString open;
    QString save;
    QString exportTo;
    Unsaved unsaved = Unsaved::Cancel;
    QStringList asked;
    QStringList told;
};

using Formkern::Test::pathSteps;

// Drives one window as a user does, with the mouse and the keyboard.
class User
{
public:
    explicit User(EditorWindow &window)
        : m_window(window)
    {
    }

    QModelIndex row(const QString &path, int column = FormModel::FieldColumn) const
    {
        const QModelIndex index = m_window.model()->indexOf(pathSteps(path), column);
        if (!index.isValid())
            qFatal("no row %s", qPrintable(path));
        return index;
    }

    void click(const QModelIndex &index)
    {
        QTreeView *tree = m_window.tree();
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
        QCOMPARE(tree->currentIndex(), index);
    }

    void keys(const QKeySequence &sequence) { QTest::keySequence(m_window.tree(), sequence); }

    // The editor of a value opened with F2: the widget that has the focus.
    QWidget *openEditor(const QString &path, int column = FormModel::ValueColumn)
    {
        click(row(path, column));
        QTest::keyClick(m_window.tree(), Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == m_window.tree())
            qFatal("no editor for %s", qPrintable(path));
        return editor;
    }

    // Return commits the editor, through a queued call of the delegate.
    static void commit(QWidget *widget)
    {
        QTest::keyClick(widget, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // Key by key, letters beyond ASCII as the text of their key event.
    static void keyClicks(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(widget, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    void type(const QString &path, const QString &text, int column = FormModel::ValueColumn)
    {
        QWidget *editor = openEditor(path, column);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        keyClicks(editor, text);
        commit(editor);
    }

    void choose(const QString &path, int downs)
    {
        auto *combo = qobject_cast<QComboBox *>(openEditor(path));
        QVERIFY(combo);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        commit(combo);
    }

    void date(const QString &path, const QString &text)
    {
        auto *edit = qobject_cast<QDateEdit *>(openEditor(path));
        QVERIFY(edit);
        // The day selected, the digits move on from section to section.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
        keyClicks(edit, text);
        commit(edit);
    }

    // The list row's new entry, added with Ctrl+Insert.
    void add(const QString &list)
    {
        click(row(list));
        keys(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    }

private:
    EditorWindow &m_window;
};

QString value(EditorWindow &window, const QString &path)
{
    return window.model()->indexOf(pathSteps(path), FormModel::ValueColumn).data(Qt::EditRole).toString();
}

void show(EditorWindow &window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the window does not become active");
}

// Screenshots for the README, when FORMKERN_SCREENSHOTS names a folder.
void screenshot(QWidget &widget, const QString &name)
{
    const QPixmap shot = widget.grab();
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.size(), widget.size() * shot.devicePixelRatio());
    const QString folder = qEnvironmentVariable("FORMKERN_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(shot.save(QDir(folder).filePath(name)));
}

const QString business = QStringLiteral("E34a/Anl_34a[1]/Betr[1]");

} // namespace

// The offscreen platform says, on every window shown, that it has no
// window manager to pass size hints to: a note about the platform, not
// about the editor, which every other message still fails.
QtMessageHandler guard = nullptr;
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    guard(type, context, message);
}

class Test_editor : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!guard)
            guard = qInstallMessageHandler(withoutPlatformNotes);
        // The findings in German, as under a German locale.
        QVERIFY(m_german.load(QLocale(QLocale::German), QStringLiteral("formkern"), QStringLiteral("_"),
            QStringLiteral(":/formkern/translations")));
        QCoreApplication::installTranslator(&m_german);
        QVERIFY(m_folder.isValid());
    }

    void cleanup() { QCoreApplication::removeTranslator(&m_german); }

    // A return entered from nothing through the widgets, saved, opened
    // again, exported, and each file compared with what e34a makes.
    void enterSaveOpenExport()
    {
        Answers answers;
        EditorWindow window;
        window.setPrompts(&answers);
        show(window);
        User user(window);
        FormModel &model = *window.model();
        QVERIFY(!window.isWindowModified());

        user.add(QStringLiteral("E34a/Anl_34a"));
        user.choose(QStringLiteral("E34a/Anl_34a[1]/Person"), 1);
        user.add(QStringLiteral("E34a/Anl_34a[1]/Betr"));
        user.type(business + "/Betrieb", QStringLiteral("1"));
        user.type(business + "/E2910001", QStringLiteral("Obstbau Müller & Söhne"));
        user.choose(business + "/Ek_Art/E2910041", 2);
        user.type(business + "/Betriebsbez/Bezeichnung", QStringLiteral("Hof am See"));
        user.type(business + "/Beg_Betr/E2910061", QStringLiteral("-2500"));
        user.type(business + "/Beg_Betr/E2910081", QStringLiteral("12000"));
        // The print-zero check box of the number's editor, shown open.
        QWidget *spin = user.openEditor(business + "/Beg_Betr/E2910101");
        auto *printZero = spin->parentWidget()->findChild<QCheckBox *>();
        QVERIFY(printZero);
        QTest::mouseClick(printZero, Qt::LeftButton, Qt::NoModifier, printZero->rect().center());
        screenshot(window, QStringLiteral("editor-number.png"));
        User::commit(printZero);
        user.choose(business + "/Nachverst/Uebertragung/Art/E2910171", 1);
        user.date(business + "/Nachverst/Uebertragung/Art/Datum", QStringLiteral("01032021"));
        user.add(business + "/Nachverst/Uebertragung/Uebern_Pers");
        user.type(business + "/Nachverst/Uebertragung/Uebern_Pers[1]/Name", QStringLiteral("Erika Muster"));
        user.type(business + "/Nachverst/Uebertragung/Uebern_Pers[1]/IdNr", QStringLiteral("02345678901x"));
        user.type(QStringLiteral("E34a/Vorsatz/Zeitraum"), QStringLiteral("2021"));
        user.type(QStringLiteral("E34a/Vorsatz/AbsPlz"), QStringLiteral("01067"));
        user.type(QStringLiteral("E34a/Vorsatz/AbsName"), QStringLiteral("Erika Muster"));
        user.type(QStringLiteral("E34a/Vorsatz/AbsOrt"), QStringLiteral("Dresden"));
        user.type(QStringLiteral("E34a/Vorsatz/AbsOrt"), QStringLiteral("ort-1"), FormModel::AliasColumn);
        user.choose(QStringLiteral("E34a/Vorsatz/Vorgang"), 1);

        const E34a_CType &form = model.form();
        QCOMPARE(form.Anl_34a.size(), 1);
        QCOMPARE(form.Anl_34a.at(0).Person.getValue().toString(), QStringLiteral("PersonA"));
        const Betr_m656925732_CType &b = form.Anl_34a.at(0).Betr.at(0);
        QCOMPARE(b.Betrieb.getValue(), 1);
        QCOMPARE(b.E2910001.getValue(), QStringLiteral("Obstbau Müller & Söhne"));
        QCOMPARE(b.Ek_Art.E2910041.getValue().toString(), QStringLiteral("Gewerbebetrieb"));
        QCOMPARE(b.Beg_Betr.E2910061.getValue(), -2500);
        QVERIFY(b.Beg_Betr.E2910101.isDruckNull());
        QCOMPARE(b.Nachverst.Uebertragung.Art.Datum.getValue(), QDate(2021, 3, 1));
        // The line edit took eleven digits and no letter.
        QCOMPARE(b.Nachverst.Uebertragung.Uebern_Pers.at(0).IdNr.toString(), QStringLiteral("02345678901"));
        QCOMPARE(form.Vorsatz.AbsPlz.getValue(), 1067);
        QCOMPARE(form.Vorsatz.AbsOrt.getAlias().toString(), QStringLiteral("ort-1"));
        QCOMPARE(form.Vorsatz.Vorgang.getValue().toString(), QStringLiteral("Veranlagung"));
        QVERIFY(window.isWindowModified());
        QVERIFY(window.findingsView()->count() == 0);

        // Characters that ELSTER refuses are not taken; a text too short
        // is, and its finding shows at once, in German; choosing it selects
        // the field; the export is refused as e34a xml refuses it.
        user.type(QStringLiteral("E34a/Vorsatz/Ordnungsbegriff"), QStringLiteral("12Ω3"));
        QCOMPARE(form.Vorsatz.Ordnungsbegriff.getValue(), QStringLiteral("123"));
        QCOMPARE(window.findingsView()->count(), 1);
        const Finding tooShort = model.findings().first();
        QCOMPARE(tooShort.code, Finding::Code::TooShort);
        QCOMPARE(
            window.findingsView()->item(0)->text(), tooShort.pathText() + QStringLiteral(": ") + tooShort.message());
        QVERIFY(tooShort.message() != QStringLiteral("is shorter than 13 characters"));
        user.click(user.row(business + "/E2910001"));
        QListWidget *pane = window.findingsView();
        QTest::mouseClick(
            pane->viewport(), Qt::LeftButton, Qt::NoModifier, pane->visualItemRect(pane->item(0)).center());
        QCOMPARE(window.tree()->currentIndex(), user.row(QStringLiteral("E34a/Vorsatz/Ordnungsbegriff"), 1));
        screenshot(window, QStringLiteral("editor.png"));
        const QString exported = m_folder.filePath(QStringLiteral("return.xml"));
        answers.exportTo = exported;
        user.keys(QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(answers.told.size(), 1);
        QVERIFY(answers.told.first().contains(tooShort.message()));
        QVERIFY(!QFileInfo::exists(exported));
        window.tree()->setFocus();
        QTest::keyClick(window.tree(), Qt::Key_Delete);
        QVERIFY(form.Vorsatz.Ordnungsbegriff.isEmpty());
        QCOMPARE(window.findingsView()->count(), 0);

        // Save, then the same bytes as e34a json makes of the file.
        const QString saved = m_folder.filePath(QStringLiteral("return.json"));
        answers.save = saved;
        user.keys(QKeySequence::Save);
        QVERIFY(!window.isWindowModified());
        QVERIFY(window.windowTitle().startsWith(QStringLiteral("return.json[*]")));
        const QByteArray savedBytes = Formkern::Test::readFile(saved);
        const Formkern::Test::ProcessRun json = Formkern::Test::runProcess(QStringLiteral(E34A_CLI), {"json", saved});
        QCOMPARE(json.exitCode, 0);
        QCOMPARE(json.out, savedBytes);

        // Export: what e34a xml makes of the saved file.
        user.keys(QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(answers.told.size(), 1);
        const Formkern::Test::ProcessRun xml = Formkern::Test::runProcess(QStringLiteral(E34A_CLI), {"xml", saved});
        QCOMPARE(xml.exitCode, 0);
        QCOMPARE(Formkern::Test::readFile(exported), xml.out);

        // Opened again in a new window: the same return, the same document.
        Answers again;
        EditorWindow second;
        second.setPrompts(&again);
        show(second);
        again.open = saved;
        QTest::keyClick(second.tree(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(second.filePath(), saved);
        QCOMPARE(second.model()->form(), model.form());
        QVERIFY(!second.isWindowModified());
        again.exportTo = m_folder.filePath(QStringLiteral("again.xml"));
        QVERIFY(second.exportDocument());
        QCOMPARE(Formkern::Test::readFile(again.exportTo), xml.out);
        // And the exported document opens to the same document.
        again.open = exported;
        QTest::keyClick(second.tree(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(elsterDocument(second.model()->form()), xml.out);
        QVERIFY(again.told.isEmpty());
    }

    // Every edit undone and redone, consecutive edits of one field as one
    // step; entries added, moved and removed within their limits.
    void undoAndEntries()
    {
        Answers answers;
        EditorWindow window;
        window.setPrompts(&answers);
        show(window);
        User user(window);
        const FormModel &model = *window.model();
        const QString name = business + "/E2910001";
        user.add(QStringLiteral("E34a/Anl_34a"));
        user.add(QStringLiteral("E34a/Anl_34a[1]/Betr"));
        user.type(name, QStringLiteral("Obstbau"));
        const int steps = window.undoStack()->count();
        user.type(name, QStringLiteral("Weinbau"));
        user.type(name, QStringLiteral("Weinbau am Hang"));
        QCOMPARE(window.undoStack()->count(), steps);
        user.keys(QKeySequence::Undo);
        QCOMPARE(value(window, name), QString());
        user.keys(QKeySequence::Redo);
        QCOMPARE(value(window, name), QStringLiteral("Weinbau am Hang"));

        // A second business after the first, moved before it, undone.
        user.click(user.row(business));
        user.keys(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QCOMPARE(model.form().Anl_34a.at(0).Betr.size(), 2);
        QCOMPARE(window.tree()->currentIndex(), user.row(QStringLiteral("E34a/Anl_34a[1]/Betr[2]")));
        user.type(QStringLiteral("E34a/Anl_34a[1]/Betr[2]/E2910001"), QStringLiteral("Forst"));
        user.click(user.row(QStringLiteral("E34a/Anl_34a[1]/Betr[2]")));
        user.keys(QKeySequence(Qt::ALT | Qt::Key_Up));
        QCOMPARE(model.form().Anl_34a.at(0).Betr.at(0).E2910001.getValue(), QStringLiteral("Forst"));
        QCOMPARE(window.tree()->currentIndex().data().toString(), QStringLiteral("Betr 1"));
        screenshot(window, QStringLiteral("editor-entries.png"));
        user.keys(QKeySequence::Undo);
        QCOMPARE(model.form().Anl_34a.at(0).Betr.at(1).E2910001.getValue(), QStringLiteral("Forst"));
        user.keys(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // The undone move changed the entries in place: the first is gone.
        QCOMPARE(model.form().Anl_34a.at(0).Betr.size(), 1);
        QCOMPARE(model.form().Anl_34a.at(0).Betr.at(0).E2910001.getValue(), QStringLiteral("Forst"));
        user.keys(QKeySequence::Undo);
        QCOMPARE(model.form().Anl_34a.at(0).Betr.size(), 2);

        // Annexes: two at most; the action refuses the third.
        user.click(user.row(QStringLiteral("E34a/Anl_34a")));
        user.keys(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QCOMPARE(model.form().Anl_34a.size(), 2);
        user.click(user.row(QStringLiteral("E34a/Anl_34a")));
        const E34a_CType full = model.form();
        const int before = window.undoStack()->count();
        user.keys(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QCOMPARE(model.form(), full);
        QCOMPARE(window.undoStack()->count(), before);

        // Everything undone: the empty return, nothing left to save.
        while (window.undoStack()->canUndo())
            user.keys(QKeySequence::Undo);
        QVERIFY(model.form().isEmpty());
        QVERIFY(!window.isWindowModified());
        QVERIFY(answers.told.isEmpty());
    }

    // Unsaved changes are not lost without a question, answered here in
    // Qt's own dialog.
    void questionBeforeLosing()
    {
        EditorWindow window;
        show(window);
        User user(window);
        user.type(QStringLiteral("E34a/Vorsatz/AbsOrt"), QStringLiteral("Dresden"));
        QVERIFY(window.isWindowModified());
        QStringList questions;
        const auto answer = [&](QMessageBox::StandardButton button) {
            QTimer::singleShot(0, [&questions, button] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                questions << box->text();
                QTest::mouseClick(box->button(button), Qt::LeftButton);
            });
        };
        answer(QMessageBox::Cancel);
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(questions.size(), 1);
        show(window);
        answer(QMessageBox::Cancel);
        QTest::keyClick(window.tree(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(window.model()->form().Vorsatz.AbsOrt.getValue(), QStringLiteral("Dresden"));
        QCOMPARE(questions.size(), 2);
        show(window);
        answer(QMessageBox::Discard);
        QTest::keyClick(window.tree(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(window.model()->form().isEmpty());
        QVERIFY(!window.isWindowModified());
        QVERIFY(window.close());
        QCOMPARE(questions.size(), 3);
    }

    // "Save" as the answer saves first.
    void saveAsTheAnswer()
    {
        Answers answers;
        EditorWindow window;
        window.setPrompts(&answers);
        show(window);
        User user(window);
        user.type(QStringLiteral("E34a/Vorsatz/AbsOrt"), QStringLiteral("Dresden"));
        answers.unsaved = Prompts::Unsaved::Save;
        answers.save = m_folder.filePath(QStringLiteral("answer.json"));
        QVERIFY(window.close());
        QCOMPARE(answers.asked.size(), 1);
        E34a_CType read;
        QVERIFY(readDocument(Formkern::Test::readFile(answers.save), read).isEmpty());
        QCOMPARE(read.Vorsatz.AbsOrt.getValue(), QStringLiteral("Dresden"));

        // A file that is no return is refused; one of which part cannot be
        // taken over opens only when the user says so.
        EditorWindow second;
        second.setPrompts(&answers);
        const auto written = [&](const char *name, const QByteArray &bytes) {
            const QString path = m_folder.filePath(QString::fromLatin1(name));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(path));
            return path;
        };
        QVERIFY(!second.openFile(written("other.json", "{\"E34A\": {}}")));
        QCOMPARE(answers.told.size(), 1);
        QVERIFY(!second.openFile(written("partly.json",
            "{\"E34a\": {\"Version\": 2021, \"Vorsatz\": {\"AbsOrt\": "
            "{\"value\": \"Dresden\"}}, \"Unbekannt\": {}}}")));
        QCOMPARE(answers.asked.size(), 2);
        QVERIFY(answers.asked.last().contains(QStringLiteral("E34a/Unbekannt")));
        QVERIFY(second.model()->form().isEmpty());
        QVERIFY(second.filePath().isEmpty());
    }

private:
    QTranslator m_german;
    QTemporaryDir m_folder;
};

// Offscreen, with a runtime folder of its own (Qt would make one in /tmp).
int main(int argc, char **argv)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> app;
    Formkern::Test::withoutLeakChecks([&] { app = std::make_unique<QApplication>(argc, argv); });
    Test_editor test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor.moc"
