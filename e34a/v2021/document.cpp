// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Whole documents as bytes: the ELSTER document, the saved return, and reading either.
#include <e34a/v2021/document.h>

#include <e34a/v2021/check.h>
#include <e34a/v2021/fieldvisitor.h>
#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/tables_p.h>
#include <e34a/v2021/xmlreader.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace Formkern {
namespace Detail {
namespace {

// ---- the shape of a saved return ----------------------------------------
//
// A saved return written for people to fill in (the complete structure)
// carries "" for what is not filled in: the value of a whole number that
// prints nothing, where readJSON() would read "0" as a printed zero, and
// every alias. Reading such a file takes "" there as not filled in. Both
// need to know which keys are groups, lists and whole numbers: the shape,
// taken from the public walk.

struct Shape
{
    enum Kind { Group, List, WholeNumber, Leaf };
    Kind kind = Group;
    bool printsNothing = false; // a whole number of value 0 without DruckNull
    qint64 longest = 0; // a leaf: the most characters its value takes
    qint64 limit = 0; // a list: the most entries it takes
    std::map<QString, Shape> fields; // a group's, by JSON key
    std::vector<Shape> entries; // a list's
};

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

Shape shapeOf(const E34a_CType &form)
{
    Shape root;
    ShapeVisitor visitor(root);
    visitFields(form, visitor);
    return root;
}

// Every field of the form, with one entry in each list.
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

QJsonObject formObject(const QJsonObject &document) { return document.value(jsonFormKey()).toObject(); }

QJsonObject withForm(QJsonObject document, const QJsonObject &form)
{
    document.insert(jsonFormKey(), form);
    return document;
}

bool isEmptyText(const QJsonObject &leaf, const QString &key)
{
    const auto text = leaf.constFind(key);
    return text != leaf.constEnd() && text.value().isString() && text.value().toString().isEmpty();
}

// `object` without what "" leaves unfilled: "value" of its whole-number
// leaves and "alias" of every leaf; `changed` says whether there was any
// (else `object` is returned as it is).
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
        } else if ((field.kind == Shape::WholeNumber || field.kind == Shape::Leaf) && value.isObject()) {
            QJsonObject leaf = value.toObject();
            if (field.kind == Shape::WholeNumber && isEmptyText(leaf, jsonValueKey())) {
                leaf.remove(jsonValueKey());
                fieldChanged = true;
            }
            if (isEmptyText(leaf, jsonAliasKey())) {
                leaf.remove(jsonAliasKey());
                fieldChanged = true;
            }
            if (fieldChanged)
                result.insert(key, leaf);
        }
        changed = changed || fieldChanged;
    }
    return changed ? result : object;
}

QJsonObject withoutUnfilled(const QJsonObject &document)
{
    bool changed = false;
    const QJsonObject form = stripped(formObject(document), fullShape(), changed);
    return changed ? withForm(document, form) : document;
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
                leaf.insert(jsonValueKey(), QString());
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

// ---- entries that hold nothing ---------------------------------------------
//
// A complete structure gives every empty list one entry to fill in; read
// back, an entry left as it was holds nothing. Such entries at the end of a
// list are not kept, so that the structure restores to the return it was
// made of (a save never writes them: entries that hold nothing are left
// out). Entries before a filled one keep their places.

template <class T>
void dropUnfilledEntries(T &group);

template <class Owner, class M>
void dropUnfilledEntries(Owner &owner, const Field<Owner, M> &f)
{
    if constexpr (!isLeaf<M>())
        dropUnfilledEntries(owner.*f.member);
}

template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
void dropUnfilledEntries(Owner &owner, const ListField<Owner, T, N, P> &f)
{
    QVector<T> &items = ListAccess::items(owner.*f.member);
    for (T &item : items)
        dropUnfilledEntries(item);
    while (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
}

template <class T>
void dropUnfilledEntries(T &group)
{
    forEachField<T>([&](const auto &d) { dropUnfilledEntries(group, d); });
}

// ---- keys given twice ----------------------------------------------------
//
// QJsonObject keeps one value of a key that an object gives twice (Qt 5 and
// Qt 6 do not even agree on which), so a second return under "E34a", or a
// field saved twice, would be dropped without a word. The scan below finds
// them in the text itself; it runs only on text that Qt parsed, so it may
// take the syntax for granted.

class DuplicateKeys
{
public:
    DuplicateKeys(const QByteArray &text, QVector<Finding> &findings)
        : m_at(text.constData())
        , m_end(text.constData() + text.size())
        , m_findings(findings)
    {
    }

    void scan()
    {
        while (m_at < m_end) {
            const char c = *m_at;
            if (c == '"') {
                string();
                continue;
            }
            if (c == '{' || c == '[')
                m_levels.push_back({c == '{', 0, QString(), {}, {}});
            else if ((c == '}' || c == ']') && !m_levels.empty())
                m_levels.pop_back();
            else if (c == ',' && !m_levels.empty() && !m_levels.back().object)
                ++m_levels.back().index;
            advance();
        }
    }

private:
    struct Level
    {
        bool object;
        int index; // the entry of an array being read
        QString key; // the member of an object being read
        std::vector<QString> keys; // an object's keys so far ...
        QSet<QString> many; // ... or, beyond a few, all of them
    };

    // One byte on; the place counted in lines and characters (code points).
    void advance()
    {
        const uchar c = uchar(*m_at++);
        if (c == '\n') {
            ++m_line;
            m_column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++m_column;
        }
    }

    // A string; in an object, a key when a colon follows it.
    void string()
    {
        const qint64 line = m_line;
        const qint64 column = m_column;
        advance();
        const char *begin = m_at;
        bool escaped = false;
        while (m_at < m_end && *m_at != '"') {
            if (*m_at == '\\') {
                escaped = true;
                advance();
                if (m_at == m_end)
                    break;
            }
            advance();
        }
        const char *end = m_at;
        if (m_at < m_end)
            advance();
        if (m_levels.empty() || !m_levels.back().object)
            return;
        const char *next = m_at;
        while (next < m_end && (*next == ' ' || *next == '\t' || *next == '\n' || *next == '\r'))
            ++next;
        if (next == m_end || *next != ':')
            return;
        key(decoded(begin, end, escaped), line, column);
    }

    static QString decoded(const char *begin, const char *end, bool escaped)
    {
        const QByteArray raw = QByteArray::fromRawData(begin, int(end - begin));
        if (!escaped)
            return QString::fromUtf8(raw);
        // Escapes decoded exactly as Qt's parser decodes them.
        return QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
    }

    void key(const QString &name, qint64 line, qint64 column)
    {
        constexpr size_t few = 16;
        Level &level = m_levels.back();
        level.key = name;
        bool seen = false;
        if (level.keys.size() < few) {
            seen = std::find(level.keys.cbegin(), level.keys.cend(), name) != level.keys.cend();
            level.keys.push_back(name);
            if (level.keys.size() == few)
                level.many = QSet<QString>(level.keys.cbegin(), level.keys.cend());
        } else {
            seen = level.many.contains(name);
            level.many.insert(name);
        }
        if (seen)
            report(name, line, column);
    }

    // The path of the object: its keys and list entries below the document,
    // spelled as the form's paths are (a list entry by its element).
    void report(const QString &name, qint64 line, qint64 column)
    {
        QVector<PathStep> path;
        for (size_t i = 0; i + 1 < m_levels.size(); ++i) {
            const Level &level = m_levels[i];
            if (!level.object)
                continue;
            QString step = level.key;
            int index = -1;
            const Level &inner = m_levels[i + 1];
            if (!inner.object) {
                if (step.endsWith(arraySuffix()))
                    step.chop(arraySuffix().size());
                index = inner.index;
            }
            path.append({step, index});
        }
        Finding &f = addFinding(m_findings, Finding::Code::DuplicateKey, path, name);
        f.key = name;
        f.line = line;
        f.column = column;
    }

    const char *m_at;
    const char *const m_end;
    QVector<Finding> &m_findings;
    std::vector<Level> m_levels;
    qint64 m_line = 1;
    qint64 m_column = 1;
};

// Line and column (from 1, counted in characters) of a byte offset.
void placeAt(Finding &f, const QByteArray &bytes, int offset)
{
    const QString before = QString::fromUtf8(bytes.left(offset));
    f.line = before.count(QLatin1Char('\n')) + 1;
    f.column = before.size() - (before.lastIndexOf(QLatin1Char('\n')) + 1) + 1;
    f.position = offset;
}

QVector<Finding> readSavedReturn(const QByteArray &bytes, E34a_CType &form)
{
    QVector<Finding> findings;
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        Finding &f = addFinding(findings, Finding::Code::JsonNotWellFormed, {});
        f.text = error.errorString();
        placeAt(f, bytes, error.offset);
        return findings;
    }
    if (!parsed.isObject()) {
        addFinding(findings, Finding::Code::NotAnObject, {}).jsonType
            = parsed.isArray() ? QJsonValue::Array : QJsonValue::Null;
        return findings;
    }
    DuplicateKeys(bytes, findings).scan();
    QJsonObject document = parsed.object();
    // Without a "" in the text there is nothing to take out.
    if (::memmem(bytes.constData(), size_t(bytes.size()), "\"\"", 2))
        document = withoutUnfilled(document);
    findings += readJSONChecked(form, document);
    dropUnfilledEntries(form);
    return findings;
}

} // namespace
} // namespace Detail
} // namespace Formkern

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

/*!
    \enum DocumentFormat
    The two forms of a return as a file.

    - \c SavedReturn: the saved return, the JSON object that holds \c "E34a";
    - \c ElsterDocument: the ELSTER XML document, the return as it is filed.
*/

/*!
    \enum SavedContent
    What savedReturn() writes.

    - \c Filled: what is filled in, as E34a_CType::writeJSON() with
      \c withEmpty false saves it;
    - \c Complete: every field, also the empty ones, for a person or a
      program to fill in: every list has at least one entry, every leaf its
      \c "value" and \c "alias". A whole number that prints nothing has
      the value \c "" (not \c "0", which is a printed zero), and
      readDocument() reads it back as not filled in.
*/

/*!
    Returns the ELSTER document of \a form as a host files it: the XML
    declaration and the element \c E34a, in UTF-8; with \a indent the
    elements are indented by four spaces a level.
*/
QByteArray elsterDocument(const E34a_CType &form, bool indent)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(indent);
    writer.writeStartDocument();
    form.writeXML(writer);
    writer.writeEndDocument();
    return bytes;
}

/*!
    Returns the saved return of \a form, the object that holds \c "E34a",
    with what \a content says. \a form does not change: the default entries
    that a complete save adds to empty lists are added to a copy.
*/
QJsonObject savedReturnObject(const E34a_CType &form, SavedContent content)
{
    QJsonObject document;
    switch (content) {
    case SavedContent::Filled:
        form.writeJSON(document, false);
        break;
    case SavedContent::Complete: {
        const E34a_CType copy = form;
        copy.writeJSON(document, true);
        const Detail::Shape values = Detail::shapeOf(form);
        document
            = Detail::withForm(document, Detail::blanked(Detail::formObject(document), Detail::fullShape(), &values));
        break;
    }
    }
    return document;
}

/*!
    Returns savedReturnObject() of \a form and \a content as the JSON text
    jsonDocumentText() writes, which readDocument() reads back into the
    same return.
*/
QByteArray savedReturn(const E34a_CType &form, SavedContent content)
{
    return jsonDocumentText(savedReturnObject(form, content));
}

/*!
    Returns \a document as indented JSON text, with each U+FEFF written as
    \c "\ufeff": Qt's parser drops a raw one at the start of a text, so a
    text that begins with one would lose it on every round.
*/
QByteArray jsonDocumentText(const QJsonObject &document)
{
    QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
    if (::memmem(text.constData(), size_t(text.size()), "\xEF\xBB\xBF", 3))
        text.replace("\xEF\xBB\xBF", "\\ufeff");
    return text;
}

/*!
    Returns what \a bytes hold, told by their content: an ELSTER document
    starts with \c "<", after a UTF-8 byte order mark and white space, or
    with the byte order mark of UTF-16; anything else is taken for a saved
    return, whose parser then says what is wrong.
*/
DocumentFormat documentFormat(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return DocumentFormat::ElsterDocument;
    int i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (
        i < bytes.size() && (bytes.at(i) == ' ' || bytes.at(i) == '\t' || bytes.at(i) == '\n' || bytes.at(i) == '\r'))
        ++i;
    return i < bytes.size() && bytes.at(i) == '<' ? DocumentFormat::ElsterDocument : DocumentFormat::SavedReturn;
}

/*!
    Clears \a form and reads \a bytes into it, a saved return or an ELSTER
    document as documentFormat() tells them, and returns everything that
    did not reach the form and every field that breaks a limit:

    - an ELSTER document: what readXML() finds, then checkFields() of the
      form read;
    - a saved return: \c JsonNotWellFormed (with \c line, \c column and the
      byte offset in \c position) for text that is not JSON, \c NotAnObject
      for JSON that is no object, then every key that an object gives
      twice (\c DuplicateKey, in the order of the text: Qt keeps only one
      of them), then what readJSONChecked() finds. As in a complete
      structure (SavedContent::Complete), the text \c "" under \c "value"
      of a whole number and under \c "alias" of any leaf means not filled
      in, and entries at the end of a list that hold nothing are not kept.

    A finding with an empty path is one on the whole document: nothing was
    read.
*/
QVector<Finding> readDocument(const QByteArray &bytes, E34a_CType &form)
{
    form.clear();
    switch (documentFormat(bytes)) {
    case DocumentFormat::ElsterDocument: {
        QVector<Finding> findings = readXML(bytes, form);
        for (const Finding &f : findings) {
            if (f.path.isEmpty())
                return findings;
        }
        findings += checkFields(form);
        return findings;
    }
    case DocumentFormat::SavedReturn:
        return Detail::readSavedReturn(bytes, form);
    }
    return {};
}

/*!
    Returns a number of bytes that no return of the form exceeds as a saved
    return or an ELSTER document, for a host to refuse a larger file before
    reading it: the largest return the schema allows (two annexes of 999
    businesses, 20 persons in each transfer), every field at the longest
    text its type takes, every character of a value and of an alias as long
    as the value (at least 64 characters) written as a six-byte escape,
    indented as savedReturn() writes it.
*/
qint64 largestDocumentBytes()
{
    static const qint64 bytes = Detail::largestBytes(Detail::fullShape(), 1) + 64;
    return bytes;
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
