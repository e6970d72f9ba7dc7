// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// FormModel: a Qt item model over one return, for views, delegates and QML.
#pragma once

#include <e34a/v2021/finding.h>
#include <e34a/v2021/groups.h>
#include <formkern_34a_export.h>

#include <QAbstractItemModel>
#include <QVector>

#include <memory>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

class FormModelPrivate;

// The return as a tree of rows: groups and list entries are parents, leaves
// are rows, a list is a row whose children are its entries. The model holds
// the form as a value: what is edited through it is in form() at once, and a
// copy the host took of form() never changes. Rows are made when a view
// first asks for them.
class FORMKERN_34A_EXPORT FormModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The field, its value as the document prints it (edited as the typed
    // value), its alias.
    enum Column { FieldColumn, ValueColumn, AliasColumn, ColumnCount };
    Q_ENUM(Column)

    enum class RowKind { Group, List, Entry, Leaf };
    Q_ENUM(RowKind)

    // How a leaf holds its value, for the choice of an editor.
    enum class Layout { None, Text, WholeNumber, FixedDigits, Enumeration, Date, IdNumber };
    Q_ENUM(Layout)

    enum Role {
        PathRole = Qt::UserRole + 1, // "E34a/Anl_34a[1]/Betr[12]/Beg_Betr/E2910081"
        ElementRole,
        KindRole, // RowKind
        LayoutRole, // Layout
        ValueRole, // the typed value, on any column
        AliasRole,
        MinLengthRole,
        MaxLengthRole,
        DigitsRole,
        MinimumRole,
        MaximumRole,
        ListLimitRole, // of a list row and its entries
        ListRoomRole, // entries the list may still take
        EnumNamesRole,
        EnumCodesRole,
        PrintZeroRole, // DruckNull of a whole number
        IsEmptyRole,
        IsEmptyXmlRole,
        FindingCodesRole,
        FindingMessagesRole,
    };
    Q_ENUM(Role)

    explicit FormModel(QObject *parent = nullptr);
    ~FormModel() override;

    const E34a_CType &form() const;
    // Rows that still exist keep their persistent indexes.
    void setForm(const E34a_CType &form);
    // Clears a row (a cell on the value or alias column), or with no index
    // the whole form.
    bool clear(const QModelIndex &index = QModelIndex());

    // Every field that breaks a limit, in tree order (checkFields()), and
    // those of one row and the rows below it.
    QVector<Finding> findings() const;
    QVector<Finding> findings(const QModelIndex &index) const;
    // The row of a path as findings spell it; invalid if there is none.
    QModelIndex indexOf(const QVector<PathStep> &path, int column = FieldColumn) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
        int destinationChild) override;

signals:
    void findingsChanged();

private:
    friend class FormModelPrivate;
    std::unique_ptr<FormModelPrivate> d;
};

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
