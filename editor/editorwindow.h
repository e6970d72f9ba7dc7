// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The editor's window: the return as a tree, its findings, files and undo.
#pragma once

#include <e34a/v2021/formmodel.h>

#include <QMainWindow>
#include <QUndoStack>

#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QTreeView;

namespace Formkern {
namespace Editor {

// What the editor asks its user. The window's default shows Qt's dialogs;
// a test answers in their place.
class Prompts
{
public:
    enum class Unsaved { Save, Discard, Cancel };

    virtual ~Prompts();
    // Empty: the user cancelled.
    virtual QString openFileName(QWidget *parent);
    virtual QString saveFileName(QWidget *parent, const QString &suggested);
    virtual QString exportFileName(QWidget *parent, const QString &suggested);
    virtual Unsaved askUnsaved(QWidget *parent, const QString &question);
    // Whether to open a file of which part cannot be taken over.
    virtual bool askOpenIncomplete(QWidget *parent, const QString &question);
    // A refusal or a failure, for the user to read.
    virtual void tell(QWidget *parent, const QString &message);
};

class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Not owned; null shows Qt's dialogs.
    void setPrompts(Prompts *prompts);

    bool openFile(const QString &path);
    bool saveFile(const QString &path);
    bool exportFile(const QString &path);
    QString filePath() const;

    Formkern::EXML::E34A::V2021::FormModel *model();
    QTreeView *tree() const;
    QListWidget *findingsView() const;
    QUndoStack *undoStack();

public slots:
    void newReturn();
    void open();
    bool save();
    bool saveAs();
    bool exportDocument();
    void addEntry();
    void removeEntry();
    void moveEntryUp();
    void moveEntryDown();
    void clearCurrent();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool edit(const QString &text, const QString &mergeKey, const std::function<bool()> &change);
    void setField(const QModelIndex &index, const QVariant &value, int role);
    bool moveEntry(int by);
    bool write(const QString &path, const QByteArray &bytes);
    bool maybeSave();
    Prompts &prompts();
    void startOver(const Formkern::EXML::E34A::V2021::E34a_CType &form, const QString &path);
    void updateTitle();
    void updateActions();
    void showFindings();
    void selectFinding(int row);

    Formkern::EXML::E34A::V2021::FormModel m_model;
    QUndoStack m_undo;
    QTreeView *m_tree;
    QListWidget *m_findingsView;
    QLabel *m_findingsCount;
    QVector<Formkern::EXML::E34A::V2021::Finding> m_shown;
    QAction *m_add;
    QAction *m_remove;
    QAction *m_up;
    QAction *m_down;
    Prompts m_dialogs;
    Prompts *m_prompts = nullptr;
    QString m_path;
    bool m_pathIsSavedReturn = false;
};

} // namespace Editor
} // namespace Formkern
