// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a reads and writes of whole numbers: the shape of a saved return.
#include "shape.h"

#include <e34a/v2021/fieldvisitor.h>

#include <QJsonArray>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

const QString valueKey = jsonValueKey();

// Digits and sign of the widest number from `minimum` to `maximum`.
qint64 widthOf(qint64 minimum, qint64 maximum)
{
    return QString::number(qMax(qAbs(minimum), qAbs(maximum))).size() + (minimum < 0 ? 1 : 0);
}

class ShapeVisitor : public FieldVisitor
{
public:
    explicit ShapeVisitor(Shape &root) { m_open.push_back(&root); }

    void enterGroup(const QString &element, int index) override
    {
        if (index < 0) {
            m_open.push_back(&m_open.back()->fields[element]);
            return;
        }
        Shape &list = *m_lists.back();
        list.entries.emplace_back();
        m_open.push_back(&list.entries.back());
    }
    void leaveGroup() override { m_open.pop_back(); }
    void enterList(const QString &, const QString &key, int limit) override
    {
        Shape &list = m_open.back()->fields[key];
        list.kind = Shape::List;
        list.limit = limit;
        m_lists.push_back(&list);
    }
    void leaveList() override { m_lists.pop_back(); }

    void visitText(const QString &element, const QString &, const QVariant &, int, int maxLength) override
    {
        leaf(element, Shape::Leaf, maxLength);
    }
    void visitWholeNumber(
        const QString &element, int value, bool druckNull, const QVariant &, qint64 minimum, qint64 maximum) override
    {
        leaf(element, Shape::WholeNumber, widthOf(minimum, maximum)).printsNothing = value == 0 && !druckNull;
    }
    void visitFixedDigits(const QString &element, int value, bool druckNull, const QVariant &, int digits) override
    {
        leaf(element, Shape::WholeNumber, digits).printsNothing = value == 0 && !druckNull;
    }
    void visitEnumeration(const QString &element, const QMetaEnum &values, int, const QVariant &) override
    {
        qint64 longest = 0;
        for (int i = 0; i < values.keyCount(); ++i)
            longest = qMax(longest, qint64(qstrlen(values.key(i))));
        leaf(element, Shape::Leaf, longest);
    }
    void visitDate(const QString &element, const QDate &, const QVariant &) override { leaf(element, Shape::Leaf, 10); }
    void visitIdNumber(const QString &element, quint64, const QVariant &) override
    {
        leaf(element, Shape::Leaf, Formkern::SteuerIdNr::Length);
    }

private:
    Shape &leaf(const QString &element, Shape::Kind kind, qint64 longest)
    {
        Shape &shape = m_open.back()->fields[element];
        shape.kind = kind;
        shape.longest = longest;
        return shape;
    }

    std::vector<Shape *> m_open;
    std::vector<Shape *> m_lists;
};

QJsonObject formObject(const QJsonObject &document) { return document.value(jsonFormKey()).toObject(); }

QJsonObject withForm(QJsonObject document, const QJsonObject &form)
{
    document.insert(jsonFormKey(), form);
    return document;
}

// `object` without "value": "" in its whole-number leaves; `changed` says
// whether there was any (else `object` is returned as it is).
QJsonObject stripped(const QJsonObject &object, const Shape &shape, bool &changed)
{
    QJsonObject result = object;
    changed = false;
    for (const auto &[key, field] : shape.fields) {
        const auto found = object.constFind(key);
        if (found == object.constEnd())
            continue;
        const QJsonValue value = found.value();
        bool fieldChanged = false;
        if (field.kind == Shape::Group && value.isObject()) {
            const QJsonObject group = stripped(value.toObject(), field, fieldChanged);
            if (fieldChanged)
                result.insert(key, group);
        } else if (field.kind == Shape::List && value.isArray()) {
            QJsonArray entries;
            for (const QJsonValue &entry : value.toArray()) {
                bool entryChanged = false;
                const QJsonObject group = entry.isObject()
                    ? stripped(entry.toObject(), field.entries.front(), entryChanged)
                    : QJsonObject();
                entries.append(entryChanged ? QJsonValue(group) : entry);
                fieldChanged = fieldChanged || entryChanged;
            }
            if (fieldChanged)
                result.insert(key, entries);
        } else if (field.kind == Shape::WholeNumber && value.isObject()) {
            QJsonObject leaf = value.toObject();
            const auto text = leaf.constFind(valueKey);
            fieldChanged = text != leaf.constEnd() && text.value().isString() && text.value().toString().isEmpty();
            if (fieldChanged) {
                leaf.remove(valueKey);
                result.insert(key, leaf);
            }
        }
        changed = changed || fieldChanged;
    }
    return changed ? result : object;
}

// `object` with "" as the value of each whole-number leaf that prints
// nothing; `values` is the form's own shape, or null for an entry the form
// does not hold (a default entry, whose numbers print nothing).
QJsonObject blanked(const QJsonObject &object, const Shape &full, const Shape *values)
{
    QJsonObject result;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto field = full.fields.find(it.key());
        if (field == full.fields.end()) {
            result.insert(it.key(), it.value());
            continue;
        }
        const Shape *own = nullptr;
        if (values) {
            const auto found = values->fields.find(it.key());
            own = found == values->fields.end() ? nullptr : &found->second;
        }
        switch (field->second.kind) {
        case Shape::Group:
            result.insert(it.key(), blanked(it.value().toObject(), field->second, own));
            break;
        case Shape::List: {
            QJsonArray entries;
            const QJsonArray saved = it.value().toArray();
            for (int i = 0; i < saved.size(); ++i) {
                const Shape *entry = own && size_t(i) < own->entries.size() ? &own->entries[size_t(i)] : nullptr;
                entries.append(blanked(saved.at(i).toObject(), field->second.entries.front(), entry));
            }
            result.insert(it.key(), entries);
            break;
        }
        case Shape::WholeNumber:
            if (!own || own->printsNothing) {
                QJsonObject leaf = it.value().toObject();
                leaf.insert(valueKey, QString());
                result.insert(it.key(), leaf);
                break;
            }
            Q_FALLTHROUGH();
        case Shape::Leaf:
            result.insert(it.key(), it.value());
            break;
        }
    }
    return result;
}

// Bytes of a leaf in the indented JSON at `depth`: the key and the two
// members, each character of the value and of an alias as long as a
// six-byte escape.
qint64 leafBytes(const QString &key, qint64 longest, int depth)
{
    const qint64 indent = 4 * (depth + 1);
    const qint64 alias = qMax<qint64>(longest, 64);
    return indent + key.size() + 8 + (indent + 4) * 2 + 20 + 6 * (longest + alias) + indent + 2;
}

qint64 largestBytes(const Shape &group, int depth)
{
    qint64 bytes = 4 * depth + 4;
    for (const auto &[key, field] : group.fields) {
        switch (field.kind) {
        case Shape::Group:
            bytes += 4 * depth + key.size() + 8 + largestBytes(field, depth + 1);
            break;
        case Shape::List:
            bytes += 4 * depth + key.size() + 8 + field.limit * (largestBytes(field.entries.front(), depth + 2) + 2);
            break;
        case Shape::WholeNumber:
        case Shape::Leaf:
            bytes += leafBytes(key, field.longest, depth);
            break;
        }
    }
    return bytes;
}

} // namespace

Shape shapeOf(const E34a_CType &form)
{
    Shape root;
    ShapeVisitor visitor(root);
    visitFields(form, visitor);
    return root;
}

const Shape &fullShape()
{
    static const Shape shape = [] {
        // A complete save adds an annex with a business to an empty return,
        // and writes one person of each transfer; read back, every list has
        // its entry.
        E34a_CType empty;
        QJsonObject saved;
        empty.writeJSON(saved, true);
        E34a_CType full;
        full.readJSON(saved);
        return shapeOf(full);
    }();
    return shape;
}

QJsonObject withoutUnfilledNumbers(const QJsonObject &document)
{
    bool changed = false;
    const QJsonObject form = stripped(formObject(document), fullShape(), changed);
    return changed ? withForm(document, form) : document;
}

QJsonObject completeStructure(E34a_CType &form)
{
    QJsonObject document;
    form.writeJSON(document, true);
    const Shape values = shapeOf(form);
    return withForm(document, blanked(formObject(document), fullShape(), &values));
}

qint64 largestReturnBytes()
{
    static const qint64 bytes = largestBytes(fullShape(), 1) + 64;
    return bytes;
}
