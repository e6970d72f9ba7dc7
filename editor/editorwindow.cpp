// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The editor's window: the return as a tree, its findings, files and undo.
#include "editorwindow.h"

#include "fielddelegate.h"

#include <e34a/v2021/document.h>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>

using namespace Formkern::EXML::E34A::V2021;

namespace Formkern {
namespace Editor {
namespace {

const QString fileFilter()
{
    return EditorWindow::tr("Returns (*.json *.xml);;Saved returns (*.json);;ELSTER documents (*.xml);;All files (*)");
}

// One edit as the forms before and after it: copies of the tree share
// their storage, so each step costs what the edit changed. Consecutive
// edits of one field merge into one step.
class FormChange : public QUndoCommand
{
public:
    FormChange(const QString &text, const QString &mergeKey, const E34a_CType &before, const E34a_CType &after,
        FormModel *model)
        : QUndoCommand(text)
        , m_mergeKey(mergeKey)
        , m_before(before)
        , m_after(after)
        , m_model(model)
    {
    }

    int id() const override { return m_mergeKey.isEmpty() ? -1 : 1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const FormChange *>(other);
        if (next->m_mergeKey != m_mergeKey)
            return false;
        m_after = next->m_after;
        return true;
    }

    // The first redo is the edit itself, already made in the model.
    void redo() override
    {
        if (m_done)
            m_model->setForm(m_after);
        m_done = true;
    }

    void undo() override { m_model->setForm(m_before); }

private:
    QString m_mergeKey;
    E34a_CType m_before;
    E34a_CType m_after;
    FormModel *m_model;
    bool m_done = false;
};

// The file the return was read from, in another format: "return.xml"
// beside "return.json".
QString beside(const QString &path, const QString &suffix)
{
    const QFileInfo info(path);
    return path.isEmpty() ? QStringLiteral("return.") + suffix
                          : info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + suffix);
}

} // namespace

Prompts::~Prompts() = default;

QString Prompts::openFileName(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, EditorWindow::tr("Open a return"), QString(), fileFilter());
}

QString Prompts::saveFileName(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(
        parent, EditorWindow::tr("Save the return"), suggested, EditorWindow::tr("Saved returns (*.json)"));
}

QString Prompts::exportFileName(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, EditorWindow::tr("Export the ELSTER document"), suggested,
        EditorWindow::tr("ELSTER documents (*.xml)"));
}

Prompts::Unsaved Prompts::askUnsaved(QWidget *parent, const QString &question)
{
    // Any other answer (the window closed) keeps the changes.
    const QMessageBox::StandardButton answer = QMessageBox::question(parent, QCoreApplication::applicationName(),
        question, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return Unsaved::Save;
    if (answer == QMessageBox::Discard)
        return Unsaved::Discard;
    return Unsaved::Cancel;
}

bool Prompts::askOpenIncomplete(QWidget *parent, const QString &question)
{
    return QMessageBox::warning(parent, QCoreApplication::applicationName(), question,
               QMessageBox::Open | QMessageBox::Cancel, QMessageBox::Cancel)
        == QMessageBox::Open;
}

void Prompts::tell(QWidget *parent, const QString &message)
{
    QMessageBox::warning(parent, QCoreApplication::applicationName(), message);
}

EditorWindow::EditorWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_tree(new QTreeView(this))
    , m_findingsView(new QListWidget(this))
    , m_findingsCount(new QLabel(this))
{
    m_tree->setModel(&m_model);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    // Not on a click into the selected row, which would delay F2 by a double-click's time.
    m_tree->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_tree->setItemDelegate(new FieldDelegate(
        [this](const QModelIndex &index, const QVariant &value, int role) { setField(index, value, role); }, this));
    m_tree->header()->resizeSection(FormModel::FieldColumn, 300);
    m_tree->header()->resizeSection(FormModel::ValueColumn, 280);
    setCentralWidget(m_tree);

    auto *dock = new QDockWidget(tr("Findings"), this);
    dock->setObjectName(QStringLiteral("findings"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto *pane = new QWidget(dock);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_findingsCount);
    layout->addWidget(m_findingsView);
    dock->setWidget(pane);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    resizeDocks({dock}, {160}, Qt::Vertical);
    connect(m_findingsView, &QListWidget::currentRowChanged, this, &EditorWindow::selectFinding);
    connect(m_findingsView, &QListWidget::itemActivated, this,
        [this](QListWidgetItem *item) { selectFinding(m_findingsView->row(item)); });

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), this, &EditorWindow::newReturn)->setShortcut(QKeySequence::New);
    file->addAction(tr("&Open..."), this, &EditorWindow::open)->setShortcut(QKeySequence::Open);
    file->addAction(tr("&Save"), this, &EditorWindow::save)->setShortcut(QKeySequence::Save);
    file->addAction(tr("Save &as..."), this, &EditorWindow::saveAs)->setShortcut(QKeySequence::SaveAs);
    file->addAction(tr("&Export ELSTER document..."), this, &EditorWindow::exportDocument)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
    file->addAction(tr("&Quit"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);

    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    QAction *undo = m_undo.createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undo.createRedoAction(this, tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    editMenu->addAction(undo);
    editMenu->addAction(redo);
    editMenu->addSeparator();
    m_add = editMenu->addAction(tr("&Add entry"), this, &EditorWindow::addEntry);
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    m_remove = editMenu->addAction(tr("&Remove entry"), this, &EditorWindow::removeEntry);
    m_remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m_up = editMenu->addAction(tr("Move entry &up"), this, &EditorWindow::moveEntryUp);
    m_up->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    m_down = editMenu->addAction(tr("Move entry &down"), this, &EditorWindow::moveEntryDown);
    m_down->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    QAction *clear = editMenu->addAction(tr("&Clear"), this, &EditorWindow::clearCurrent);
    clear->setShortcut(QKeySequence::Delete);
    clear->setShortcutContext(Qt::WidgetShortcut);
    m_tree->addAction(clear);

    // The menu's undo and redo name the step; the tool bar's stay short.
    QToolBar *tools = addToolBar(tr("Entries"));
    tools->setObjectName(QStringLiteral("entries"));
    QAction *undoTool = tools->addAction(tr("Undo"), &m_undo, &QUndoStack::undo);
    QAction *redoTool = tools->addAction(tr("Redo"), &m_undo, &QUndoStack::redo);
    undoTool->setEnabled(false);
    redoTool->setEnabled(false);
    connect(&m_undo, &QUndoStack::canUndoChanged, undoTool, &QAction::setEnabled);
    connect(&m_undo, &QUndoStack::canRedoChanged, redoTool, &QAction::setEnabled);
    tools->addSeparator();
    tools->addAction(m_add);
    tools->addAction(m_remove);
    tools->addAction(m_up);
    tools->addAction(m_down);

    connect(&m_undo, &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(&m_model, &FormModel::findingsChanged, this, &EditorWindow::showFindings);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &EditorWindow::updateActions);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &EditorWindow::updateActions);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &EditorWindow::updateActions);
    connect(&m_model, &QAbstractItemModel::rowsMoved, this, &EditorWindow::updateActions);

    resize(1000, 700);
    updateTitle();
    updateActions();
    showFindings();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::setPrompts(Prompts *prompts) { m_prompts = prompts; }

Prompts &EditorWindow::prompts() { return m_prompts ? *m_prompts : m_dialogs; }

FormModel *EditorWindow::model() { return &m_model; }
QTreeView *EditorWindow::tree() const { return m_tree; }
QListWidget *EditorWindow::findingsView() const { return m_findingsView; }
QUndoStack *EditorWindow::undoStack() { return &m_undo; }
QString EditorWindow::filePath() const { return m_path; }

// Every change of the return goes through here: the change itself, then
// one undo step of the forms before and after it.
bool EditorWindow::edit(const QString &text, const QString &mergeKey, const std::function<bool()> &change)
{
    const E34a_CType before = m_model.form();
    if (!change())
        return false;
    if (m_model.form() != before)
        m_undo.push(new FormChange(text, mergeKey, before, m_model.form(), &m_model));
    return true;
}

void EditorWindow::setField(const QModelIndex &index, const QVariant &value, int role)
{
    const QString path = index.data(FormModel::PathRole).toString();
    const bool alias = role == FormModel::AliasRole;
    edit(alias ? tr("Alias of %1").arg(path) : tr("Edit %1").arg(path),
        path + (alias ? QStringLiteral("#alias") : QString()), [&] { return m_model.setData(index, value, role); });
}

void EditorWindow::startOver(const E34a_CType &form, const QString &path)
{
    m_model.setForm(form);
    m_undo.clear();
    m_path = path;
    updateTitle();
    m_tree->setCurrentIndex(m_model.index(0, 0));
}

void EditorWindow::newReturn()
{
    if (!maybeSave())
        return;
    m_pathIsSavedReturn = false;
    startOver(E34a_CType(), QString());
}

void EditorWindow::open()
{
    if (!maybeSave())
        return;
    const QString path = prompts().openFileName(this);
    if (!path.isEmpty())
        openFile(path);
}

// As e34a reads a file: saved return or ELSTER document by content, within
// the bound of the largest return; a file that is no return is refused, one
// of which part does not reach the form only when the user says so.
bool EditorWindow::openFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompts().tell(this, tr("%1 cannot be opened: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.size() > largestDocumentBytes()) {
        prompts().tell(this, tr("%1 is larger than any return of the form.").arg(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    E34a_CType form;
    const QVector<Finding> findings = readDocument(bytes, form);
    const auto whole
        = std::find_if(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.path.isEmpty(); });
    if (whole != findings.cend()) {
        prompts().tell(this, path + QLatin1Char(' ') + whole->message());
        return false;
    }
    QStringList lost;
    for (const Finding &f : findings) {
        if (!f.isTakenOver())
            lost << f.pathText() + QStringLiteral(": ") + f.message();
    }
    if (!lost.isEmpty()
        && !prompts().askOpenIncomplete(this,
            tr("Part of %1 cannot be taken over; saving the return leaves it out:\n%2\n\nOpen the rest?")
                .arg(path, lost.mid(0, 10).join(QLatin1Char('\n')))))
        return false;
    m_pathIsSavedReturn = documentFormat(bytes) == DocumentFormat::SavedReturn;
    startOver(form, path);
    return true;
}

// Replaced at once, or left as it was.
bool EditorWindow::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        prompts().tell(this, tr("%1 cannot be written: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// The saved return exactly as e34a json writes it.
bool EditorWindow::saveFile(const QString &path)
{
    if (!write(path, savedReturn(m_model.form())))
        return false;
    m_path = path;
    m_pathIsSavedReturn = true;
    m_undo.setClean();
    updateTitle();
    return true;
}

bool EditorWindow::save()
{
    if (m_path.isEmpty() || !m_pathIsSavedReturn)
        return saveAs();
    return saveFile(m_path);
}

bool EditorWindow::saveAs()
{
    const QString path = prompts().saveFileName(this, beside(m_path, QStringLiteral("json")));
    return !path.isEmpty() && saveFile(path);
}

// The ELSTER document as e34a xml writes it, and refused as e34a xml
// refuses it while a field breaks a limit of its type.
bool EditorWindow::exportFile(const QString &path)
{
    const QVector<Finding> findings = m_model.findings();
    if (!findings.isEmpty()) {
        prompts().tell(this,
            tr("The return breaks limits of its ELSTER types; nothing is written:\n%1")
                .arg(findings.first().pathText() + QStringLiteral(": ") + findings.first().message()));
        m_findingsView->setCurrentRow(0);
        return false;
    }
    if (!write(path, elsterDocument(m_model.form())))
        return false;
    statusBar()->showMessage(tr("Exported to %1").arg(path), 5000);
    return true;
}

bool EditorWindow::exportDocument()
{
    const QString path = prompts().exportFileName(this, beside(m_path, QStringLiteral("xml")));
    return !path.isEmpty() && exportFile(path);
}

// On a list row: a new last entry; on an entry: a new one after it.
void EditorWindow::addEntry()
{
    const QModelIndex current = m_tree->currentIndex().siblingAtColumn(0);
    const auto kind = FormModel::RowKind(current.data(FormModel::KindRole).toInt());
    const bool onList = current.isValid() && kind == FormModel::RowKind::List;
    if (!onList && kind != FormModel::RowKind::Entry)
        return;
    const QModelIndex list = onList ? current : current.parent();
    const int row = onList ? m_model.rowCount(list) : current.row() + 1;
    if (!edit(tr("Add %1").arg(list.data(FormModel::PathRole).toString()), QString(),
            [&] { return m_model.insertRows(row, 1, list); }))
        return;
    const QModelIndex added = m_model.index(row, 0, list);
    m_tree->expand(list);
    m_tree->expand(added);
    m_tree->setCurrentIndex(added);
}

void EditorWindow::removeEntry()
{
    const QModelIndex current = m_tree->currentIndex().siblingAtColumn(0);
    if (FormModel::RowKind(current.data(FormModel::KindRole).toInt()) != FormModel::RowKind::Entry)
        return;
    const QModelIndex list = current.parent();
    const int row = current.row();
    const QString path = current.data(FormModel::PathRole).toString();
    if (!edit(tr("Remove %1").arg(path), QString(), [&] { return m_model.removeRows(row, 1, list); }))
        return;
    const int count = m_model.rowCount(list);
    m_tree->setCurrentIndex(count > 0 ? m_model.index(qMin(row, count - 1), 0, list) : list);
}

bool EditorWindow::moveEntry(int by)
{
    const QModelIndex current = m_tree->currentIndex().siblingAtColumn(0);
    if (FormModel::RowKind(current.data(FormModel::KindRole).toInt()) != FormModel::RowKind::Entry)
        return false;
    const QModelIndex list = current.parent();
    const int row = current.row();
    const int destination = by < 0 ? row + by : row + by + 1;
    return edit(tr("Move %1").arg(current.data(FormModel::PathRole).toString()), QString(),
        [&] { return m_model.moveRows(list, row, 1, list, destination); });
}

void EditorWindow::moveEntryUp() { moveEntry(-1); }
void EditorWindow::moveEntryDown() { moveEntry(1); }

// The current cell: a leaf's value or alias, or the whole row.
void EditorWindow::clearCurrent()
{
    const QModelIndex current = m_tree->currentIndex();
    if (!current.isValid())
        return;
    edit(tr("Clear %1").arg(current.data(FormModel::PathRole).toString()), QString(),
        [&] { return m_model.clear(current); });
}

bool EditorWindow::maybeSave()
{
    if (m_undo.isClean())
        return true;
    switch (prompts().askUnsaved(this, tr("The return has changes that are not saved. Save them?"))) {
    case Prompts::Unsaved::Save:
        return save();
    case Prompts::Unsaved::Discard:
        return true;
    case Prompts::Unsaved::Cancel:
        break;
    }
    return false;
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void EditorWindow::updateTitle()
{
    const QString name = m_path.isEmpty() ? tr("New return") : QFileInfo(m_path).fileName();
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, QCoreApplication::applicationName()));
    setWindowModified(!m_undo.isClean());
}

void EditorWindow::updateActions()
{
    const QModelIndex current = m_tree->currentIndex().siblingAtColumn(0);
    const auto kind = FormModel::RowKind(current.data(FormModel::KindRole).toInt());
    const bool entry = current.isValid() && kind == FormModel::RowKind::Entry;
    const bool list = current.isValid() && kind == FormModel::RowKind::List;
    m_add->setEnabled((entry || list) && current.data(FormModel::ListRoomRole).toInt() > 0);
    m_remove->setEnabled(entry);
    m_up->setEnabled(entry && current.row() > 0);
    m_down->setEnabled(entry && current.row() + 1 < m_model.rowCount(current.parent()));
}

void EditorWindow::showFindings()
{
    m_shown = m_model.findings();
    const QSignalBlocker blocker(m_findingsView);
    m_findingsView->clear();
    for (const Finding &f : std::as_const(m_shown))
        m_findingsView->addItem(f.pathText() + QStringLiteral(": ") + f.message());
    m_findingsCount->setText(m_shown.isEmpty() ? tr("No field breaks a limit of its type.")
            : m_shown.size() == 1              ? tr("1 finding")
                                               : tr("%1 findings").arg(m_shown.size()));
}

// A finding chosen: its field made current, its parents expanded.
void EditorWindow::selectFinding(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    const QModelIndex field = m_model.indexOf(m_shown.at(row).path, FormModel::ValueColumn);
    if (!field.isValid())
        return;
    m_tree->scrollTo(field);
    m_tree->setCurrentIndex(field);
}

} // namespace Editor
} // namespace Formkern
