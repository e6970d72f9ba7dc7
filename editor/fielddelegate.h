// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The editor's delegate: an editor for each leaf layout, made from FormModel's roles.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace Formkern {
namespace Editor {

// Edits a leaf with the widget its layout asks for, within the limits its
// type publishes: a line edit of the greatest length that takes only the
// characters ELSTER accepts, a spin box within the digits and greatest value
// with a print-zero check box, a date edit, a combo box of the names. What
// the user enters goes to `commit`, so that the window keeps it undoable.
class FieldDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Commit = std::function<void(const QModelIndex &index, const QVariant &value, int role)>;

    explicit FieldDelegate(Commit commit, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Commit m_commit;
};

} // namespace Editor
} // namespace Formkern
