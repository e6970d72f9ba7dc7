// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The editor's delegate: an editor for each leaf layout, made from FormModel's roles.
#include "fielddelegate.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/formmodel.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <limits>

using Formkern::EXML::E34A::V2021::FormModel;

namespace Formkern {
namespace Editor {
namespace {

int refusedCharacters(const QString &text)
{
    int refused = 0;
    const QVector<uint> characters = text.toUcs4();
    for (uint c : characters)
        refused += Formkern::EXML::E34A::V2021::elsterAllows(c) ? 0 : 1;
    return refused;
}

// Takes no character that ELSTER refuses, beyond those a text read from a
// file already holds (the user removes them, the findings name them).
class ElsterValidator : public QValidator
{
public:
    ElsterValidator(int tolerated, QObject *parent)
        : QValidator(parent)
        , m_tolerated(tolerated)
    {
    }
    State validate(QString &input, int &) const override
    {
        return refusedCharacters(input) > m_tolerated ? Invalid : Acceptable;
    }

private:
    int m_tolerated;
};

// Fixed-digit fields show their zeros: a postal code 1067 as 01067.
class DigitsSpinBox : public QSpinBox
{
public:
    DigitsSpinBox(int width, QWidget *parent)
        : QSpinBox(parent)
        , m_width(width)
    {
    }

protected:
    QString textFromValue(int value) const override
    {
        return m_width > 0 ? QStringLiteral("%1").arg(value, m_width, 10, QLatin1Char('0'))
                           : QSpinBox::textFromValue(value);
    }

private:
    int m_width;
};

// A whole number and its DruckNull: 0 without "print 0" is no value.
class NumberEditor : public QWidget
{
public:
    NumberEditor(int width, QWidget *parent)
        : QWidget(parent)
        , spin(new DigitsSpinBox(width, this))
        , printZero(new QCheckBox(FieldDelegate::tr("print 0"), this))
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(spin, 1);
        layout->addWidget(printZero);
        setFocusProxy(spin);
        setAutoFillBackground(true);
    }

    DigitsSpinBox *spin;
    QCheckBox *printZero;
};

int clampedToInt(qlonglong value)
{
    return int(qBound(qlonglong(std::numeric_limits<int>::min()), value, qlonglong(std::numeric_limits<int>::max())));
}

FormModel::Layout layoutOf(const QModelIndex &index)
{
    return FormModel::Layout(index.data(FormModel::LayoutRole).toInt());
}

} // namespace

// Every value the user enters goes to `commit` rather than to the model,
// so that the window records it for undo.
FieldDelegate::FieldDelegate(Commit commit, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_commit(std::move(commit))
{
}

QWidget *FieldDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != FormModel::ValueColumn)
        return QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant value = index.data(FormModel::ValueRole);
    switch (layoutOf(index)) {
    case FormModel::Layout::Text: {
        auto *edit = new QLineEdit(parent);
        const QString text = value.toString();
        edit->setMaxLength(qMax(index.data(FormModel::MaxLengthRole).toInt(), int(text.size())));
        edit->setValidator(new ElsterValidator(refusedCharacters(text), edit));
        return edit;
    }
    case FormModel::Layout::WholeNumber:
    case FormModel::Layout::FixedDigits: {
        const bool fixed = layoutOf(index) == FormModel::Layout::FixedDigits;
        auto *editor = new NumberEditor(fixed ? index.data(FormModel::DigitsRole).toInt() : 0, parent);
        // Within the type's values, and the value the field holds.
        const int held = value.toInt();
        editor->spin->setRange(qMin(clampedToInt(index.data(FormModel::MinimumRole).toLongLong()), held),
            qMax(clampedToInt(index.data(FormModel::MaximumRole).toLongLong()), held));
        editor->spin->setMinimum(qMin(editor->spin->minimum(), 0));
        return editor;
    }
    case FormModel::Layout::Enumeration: {
        auto *combo = new QComboBox(parent);
        combo->addItem(QString(), QString());
        const QStringList names = index.data(FormModel::EnumNamesRole).toStringList();
        const QStringList codes = index.data(FormModel::EnumCodesRole).toStringList();
        for (int i = 0; i < names.size(); ++i)
            combo->addItem(QStringLiteral("%1 (%2)").arg(names.at(i), codes.value(i)), names.at(i));
        return combo;
    }
    case FormModel::Layout::Date: {
        auto *edit = new QDateEdit(parent);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        return edit;
    }
    case FormModel::Layout::IdNumber: {
        auto *edit = new QLineEdit(parent);
        const int digits = qMax(index.data(FormModel::DigitsRole).toInt(), int(value.toString().size()));
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), edit));
        return edit;
    }
    case FormModel::Layout::None:
        break;
    }
    return nullptr;
}

void FieldDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (index.column() != FormModel::ValueColumn) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(FormModel::ValueRole);
    if (auto *number = dynamic_cast<NumberEditor *>(editor)) {
        number->spin->setValue(value.toInt());
        number->printZero->setChecked(index.data(FormModel::PrintZeroRole).toBool());
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setCurrentIndex(qMax(0, combo->findData(value.toString())));
    } else if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        date->setDate(value.toDate().isValid() ? value.toDate() : QDate::currentDate());
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(value.toString());
    }
}

void FieldDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (index.column() == FormModel::AliasColumn) {
        m_commit(index, qobject_cast<QLineEdit *>(editor)->text(), FormModel::AliasRole);
        return;
    }
    QVariant value;
    if (auto *number = dynamic_cast<NumberEditor *>(editor)) {
        const int entered = number->spin->value();
        if (entered != 0 || number->printZero->isChecked())
            value = entered;
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        value = combo->currentData();
    } else if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        value = date->date();
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        value = line->text();
    }
    m_commit(index, value, FormModel::ValueRole);
}

// Enumerations by name and code; fields with findings, and the groups
// around them, in the colour of a link visited: there is something to see.
void FieldDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == FormModel::ValueColumn && layoutOf(index) == FormModel::Layout::Enumeration
        && !option->text.isEmpty()) {
        const QString name = index.data(FormModel::ValueRole).toString();
        option->text = QStringLiteral("%1 (%2)").arg(name, option->text);
    }
    if (!index.data(FormModel::FindingCodesRole).toStringList().isEmpty()) {
        option->palette.setColor(QPalette::Text, QColor(0xb0, 0x20, 0x20));
        option->palette.setColor(QPalette::HighlightedText, QColor(0xff, 0xe0, 0xe0));
    }
}

} // namespace Editor
} // namespace Formkern
