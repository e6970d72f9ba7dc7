// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The floors of e34a's commands as whole processes: each command done by Qt alone, no library code.
//
//   formkern_convert_floor xml SCHEMA INPUT OUTPUT    the ELSTER document
//   formkern_convert_floor json SCHEMA INPUT OUTPUT   the saved return
//   formkern_convert_floor check SCHEMA INPUT         one line per finding
//
// INPUT is a saved return or an ELSTER document, told apart by its first
// byte after white space as e34a tells them. From a saved return: the text
// parsed by QJsonDocument and the object walked in schema order with
// constFind; `xml` maps the enumeration names to their codes and writes with
// QXmlStreamWriter straight into the file, `json` builds a new QJsonObject
// tree of the same fields and writes it with toJson, `check` reads every
// leaf's value and alias, converts the value to its type and tests it
// against its limit (a text's length in characters and ELSTER's character
// set, the digits of numbers, a date that exists), and counts keys no field
// takes. From an ELSTER document: QXmlStreamReader; `xml` hands each token
// to QXmlStreamWriter, `json` builds the saved return's tree from the
// tokens (codes mapped to names), `check` finds each element among its
// group's fields the same way and checks each leaf's text as the check of a
// saved return does (an enumeration's code for its name).
//
// SCHEMA is the form's element tree as formkern_bench writes it (one node a
// line, indented by depth: "G name" a group, "L key name" a list followed by
// its entry, "T name length" a text, "N name" a whole number, "D name" a
// date, "I name" an identification number, "E name table" an enumeration).
// formkern_bench checks that each command writes the same bytes as e34a's
// before it times the two.

#include "document_reader.h"
#include "elster_text.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Node
{
    enum Kind { Group, List, Text, Number, Date, IdNumber, Enumeration };
    Kind kind = Group;
    QString name; // element
    QString key; // JSON key
    int table = 0; // an enumeration's names and codes
    int maxLength = 0; // a text's
    std::vector<Node> children; // a group's fields; a list's one entry

    bool isLeaf() const { return kind != Group && kind != List; }
};

// Names and codes of the form's enumerations, by the table numbers of
// bench/generator.h (EnumTable).
struct Code
{
    QLatin1String name;
    QLatin1String code;
};
const std::vector<std::vector<Code>> codes = {
    {{QLatin1String("PersonA"), QLatin1String("1")}, {QLatin1String("PersonB"), QLatin1String("2")}},
    {{QLatin1String("LandUndForstwirtschaft"), QLatin1String("1")},
        {QLatin1String("Gewerbebetrieb"), QLatin1String("2")},
        {QLatin1String("SelbstaendigeArbeit"), QLatin1String("3")}},
    {{QLatin1String("UnentgeltlicheUebertragung"), QLatin1String("1")},
        {QLatin1String("Einbringung"), QLatin1String("2")}},
    {{QLatin1String("Ja"), QLatin1String("1")}},
    {{QLatin1String("Ja"), QLatin1String("1")}, {QLatin1String("Nein"), QLatin1String("2")}},
    {{QLatin1String("Veranlagung"), QLatin1String("01")}},
};

Node::Kind kindOf(char letter)
{
    switch (letter) {
    case 'G':
        return Node::Group;
    case 'L':
        return Node::List;
    case 'N':
        return Node::Number;
    case 'D':
        return Node::Date;
    case 'I':
        return Node::IdNumber;
    case 'E':
        return Node::Enumeration;
    default:
        return Node::Text;
    }
}

bool readSchema(const QString &path, Node &root)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<Node *> open; // by depth
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const int depth = line.size() - line.trimmed().size();
        const QList<QByteArray> words = line.trimmed().split(' ');
        Node node;
        node.kind = kindOf(words.value(0).at(0));
        node.key = QString::fromLatin1(words.value(1));
        node.name = node.kind == Node::List ? QString::fromLatin1(words.value(2)) : node.key;
        node.table = node.kind == Node::Enumeration ? words.value(2).toInt() : 0;
        node.maxLength = node.kind == Node::Text ? words.value(2).toInt() : 0;
        open.resize(size_t(depth) + 1);
        if (depth == 0) {
            root = node;
            open[0] = &root;
        } else {
            Node *parent = open[size_t(depth) - 1];
            parent->children.push_back(node);
            open[size_t(depth)] = &parent->children.back();
        }
    }
    return root.kind == Node::Group && !root.children.empty();
}

const QString valueKey = QStringLiteral("value");
const QString aliasKey = QStringLiteral("alias");
const QString versionKey = QStringLiteral("Version");
const QString xmlnsName = QStringLiteral("xmlns");

// ---- from a saved return ----------------------------------------------------

void writeGroup(QXmlStreamWriter &writer, const Node &group, const QJsonObject &object);

void writeField(QXmlStreamWriter &writer, const Node &field, const QJsonValue &value)
{
    switch (field.kind) {
    case Node::Group:
        writeGroup(writer, field, value.toObject());
        break;
    case Node::List: {
        const QJsonArray entries = value.toArray();
        for (const QJsonValue &entry : entries)
            writeGroup(writer, field.children.front(), entry.toObject());
        break;
    }
    case Node::Text:
    case Node::Number:
    case Node::Date:
    case Node::IdNumber:
    case Node::Enumeration: {
        const QJsonObject leaf = value.toObject();
        QString text = leaf.value(valueKey).toString();
        if (text.isEmpty())
            return;
        if (field.kind == Node::Enumeration) {
            for (const Code &c : codes[size_t(field.table)]) {
                if (text == c.name)
                    text = c.code;
            }
        }
        writer.writeStartElement(field.name);
        const auto alias = leaf.constFind(aliasKey);
        if (alias != leaf.constEnd() && !alias.value().toString().isEmpty())
            writer.writeAttribute(aliasKey, alias.value().toString());
        writer.writeCharacters(text);
        writer.writeEndElement();
        break;
    }
    }
}

void writeGroup(QXmlStreamWriter &writer, const Node &group, const QJsonObject &object)
{
    writer.writeStartElement(group.name);
    for (const Node &field : group.children) {
        const auto it = object.constFind(field.key);
        if (it != object.constEnd())
            writeField(writer, field, it.value());
    }
    writer.writeEndElement();
}

bool xmlFromJson(const Node &root, const QJsonObject &form, QFile &output)
{
    QXmlStreamWriter writer(&output);
    writer.writeStartDocument();
    writer.writeStartElement(root.name);
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2021"));
    writer.writeAttribute(xmlnsName, QStringLiteral("http://finkonsens.de/elster/elstererklaerung/e34a/v2021"));
    for (const Node &field : root.children) {
        const auto it = form.constFind(field.key);
        if (it != form.constEnd())
            writeField(writer, field, it.value());
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError();
}

// A leaf's saved object as a save writes it: the alias when it has text,
// then the value.
QJsonObject savedLeaf(const QString &alias, const QString &value)
{
    QJsonObject leaf;
    if (!alias.isEmpty())
        leaf.insert(aliasKey, alias);
    leaf.insert(valueKey, value);
    return leaf;
}

QJsonObject copyGroup(const Node &group, const QJsonObject &object)
{
    QJsonObject copy;
    for (const Node &field : group.children) {
        const auto it = object.constFind(field.key);
        if (it == object.constEnd())
            continue;
        if (field.kind == Node::Group) {
            copy.insert(field.key, copyGroup(field, it.value().toObject()));
        } else if (field.kind == Node::List) {
            QJsonArray entries;
            for (const QJsonValue &entry : it.value().toArray())
                entries.append(copyGroup(field.children.front(), entry.toObject()));
            copy.insert(field.key, entries);
        } else {
            const QJsonObject leaf = it.value().toObject();
            copy.insert(field.key, savedLeaf(leaf.value(aliasKey).toString(), leaf.value(valueKey).toString()));
        }
    }
    return copy;
}

// ---- the check of a saved return ----------------------------------------------

bool digits(const QChar *c, int n, qint64 &value)
{
    value = 0;
    for (int i = 0; i < n; ++i) {
        if (c[i] < QLatin1Char('0') || c[i] > QLatin1Char('9'))
            return false;
        value = value * 10 + (c[i].unicode() - '0');
    }
    return n > 0;
}

// What breaks the field's limits in a leaf's text, or nullptr: a text's
// length in characters and ELSTER's character set, up to 12 digits of a
// whole number, a date that exists, 11 digits of an identification number,
// an enumeration's name (or, in the document, its code).
const char *leafFault(const Node &field, const QString &text, bool codes)
{
    const QChar *c = text.constData();
    const int n = text.size();
    qint64 number = 0;
    switch (field.kind) {
    case Node::Text:
        return Bench::textFits(text, field.maxLength) ? nullptr : "too long, or a character ELSTER refuses";
    case Node::Number: {
        const int sign = n > 0 && c[0] == QLatin1Char('-') ? 1 : 0;
        return n - sign <= 12 && digits(c + sign, n - sign, number) ? nullptr : "no whole number of up to 12 digits";
    }
    case Node::Date: {
        qint64 month = 0;
        qint64 year = 0;
        return n == 10 && c[2] == QLatin1Char('.') && c[5] == QLatin1Char('.') && digits(c, 2, number)
                && digits(c + 3, 2, month) && digits(c + 6, 4, year)
                && QDate(int(year), int(month), int(number)).isValid()
            ? nullptr
            : "no date";
    }
    case Node::IdNumber:
        return n == 11 && digits(c, n, number) ? nullptr : "no identification number";
    case Node::Enumeration:
        for (const Code &code : ::codes[size_t(field.table)]) {
            if (text == (codes ? code.code : code.name))
                return nullptr;
        }
        return "names no value";
    case Node::Group:
    case Node::List:
        break;
    }
    return nullptr;
}

// A finding's line: the path of the field (list entries counted from 1).
void addFinding(QByteArray &lines, const std::vector<std::pair<const QString *, int>> &path, const char *what)
{
    QString text;
    for (const auto &[name, index] : path)
        text += (text.isEmpty() ? QString() : QStringLiteral("/")) + *name
            + (index >= 0 ? QStringLiteral("[%1]").arg(index + 1) : QString());
    lines += text.toUtf8() + ": " + what + '\n';
}

class SavedCheck
{
public:
    QByteArray lines;

    void group(const Node &group, const QJsonObject &object)
    {
        int found = 0;
        for (const Node &field : group.children) {
            const auto it = object.constFind(field.key);
            if (it == object.constEnd())
                continue;
            ++found;
            if (field.kind == Node::Group) {
                m_path.push_back({&field.name, -1});
                this->group(field, it.value().toObject());
                m_path.pop_back();
            } else if (field.kind == Node::List) {
                const QJsonArray entries = it.value().toArray();
                for (int i = 0; i < entries.size(); ++i) {
                    m_path.push_back({&field.name, i});
                    this->group(field.children.front(), entries.at(i).toObject());
                    m_path.pop_back();
                }
            } else {
                m_path.push_back({&field.name, -1});
                leaf(field, it.value().toObject());
                m_path.pop_back();
            }
        }
        if (found != object.size() - (object.contains(versionKey) ? 1 : 0))
            finding("a key no field takes");
    }

    std::vector<std::pair<const QString *, int>> m_path; // made into text only for a finding

private:
    void finding(const char *what) { addFinding(lines, m_path, what); }

    void leaf(const Node &field, const QJsonObject &object)
    {
        const auto value = object.constFind(valueKey);
        const auto alias = object.constFind(aliasKey);
        const int keys = int(value != object.constEnd()) + int(alias != object.constEnd());
        if (keys != object.size())
            finding("a key no field takes");
        if (alias != object.constEnd() && !alias.value().isString())
            finding("the alias is no text");
        if (value == object.constEnd())
            return;
        if (!value.value().isString()) {
            finding("the value is no text");
            return;
        }
        if (const char *fault = leafFault(field, value.value().toString(), false))
            finding(fault);
    }
};

// ---- from an ELSTER document ------------------------------------------------------

bool xmlFromXml(QXmlStreamReader &reader, QFile &output)
{
    QXmlStreamWriter writer(&output);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartDocument) {
            writer.writeStartDocument();
        } else if (token == QXmlStreamReader::StartElement) {
            writer.writeStartElement(reader.name().toString());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations())
                writer.writeAttribute(xmlnsName, declaration.namespaceUri().toString());
        } else if (token == QXmlStreamReader::Characters) {
            writer.writeCharacters(reader.text().toString());
        } else if (token == QXmlStreamReader::EndElement) {
            writer.writeEndElement();
        } else if (token == QXmlStreamReader::EndDocument) {
            writer.writeEndDocument();
        }
    }
    return !reader.hasError() && !writer.hasError();
}

// The field of an element's name among a group's fields: looked for from
// the one after the last found (the document's order is the schema's), then
// from the first; fields.size() for none.
template <class Name>
size_t fieldNamed(const std::vector<Node> &fields, size_t next, const Name &name)
{
    for (size_t i = next; i < fields.size(); ++i) {
        if (fields[i].name == name)
            return i;
    }
    for (size_t i = 0; i < next && i < fields.size(); ++i) {
        if (fields[i].name == name)
            return i;
    }
    return fields.size();
}

// The saved return of an ELSTER document: each element found among its
// group's fields from the field after the last one found (the document's
// order is the schema's), a list's entries gathered into its array.
class SavedFromXml
{
public:
    explicit SavedFromXml(const Node &root)
        : m_root(root)
    {
    }

    bool read(QXmlStreamReader &reader, QJsonObject &document)
    {
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement)
                start(reader);
            else if (token == QXmlStreamReader::Characters && m_open.back().node->isLeaf())
                m_open.back().text += reader.text();
            else if (token == QXmlStreamReader::EndElement)
                end(document);
        }
        return !reader.hasError();
    }

private:
    struct Open
    {
        const Node *node;
        QJsonObject object;
        size_t next = 0; // the field after the last one found
        std::vector<QJsonArray> lists; // a group's, by field
        QString text; // a leaf's
        QString alias;
    };

    void start(QXmlStreamReader &reader)
    {
        if (m_open.empty()) {
            m_open.push_back({&m_root, QJsonObject(), 0, std::vector<QJsonArray>(m_root.children.size()), {}, {}});
            return;
        }
        Open &parent = m_open.back();
        const auto name = reader.name();
        const std::vector<Node> &fields = parent.node->children;
        const size_t i = fieldNamed(fields, parent.next, name);
        parent.next = i;
        const Node *field = fields[i].kind == Node::List ? &fields[i].children.front() : &fields[i];
        Open open{field, QJsonObject(), 0, std::vector<QJsonArray>(field->children.size()), {}, {}};
        if (field->isLeaf())
            open.alias = reader.attributes().value(aliasKey).toString();
        m_open.push_back(std::move(open));
    }

    void end(QJsonObject &document)
    {
        Open done = std::move(m_open.back());
        m_open.pop_back();
        const Node &node = *done.node;
        for (size_t i = 0; i < node.children.size(); ++i) {
            if (!done.lists[i].isEmpty())
                done.object.insert(node.children[i].key, done.lists[i]);
        }
        if (m_open.empty()) {
            done.object.insert(versionKey, 2021);
            document.insert(node.key, done.object);
            return;
        }
        Open &parent = m_open.back();
        const Node &field = parent.node->children[parent.next];
        if (field.kind == Node::List) {
            parent.lists[parent.next].append(done.object);
        } else if (node.isLeaf()) {
            if (node.kind == Node::Enumeration) {
                for (const Code &c : codes[size_t(node.table)]) {
                    if (done.text == c.code)
                        done.text = c.name;
                }
            }
            parent.object.insert(node.key, savedLeaf(done.alias, done.text));
        } else {
            parent.object.insert(node.key, done.object);
        }
    }

    const Node &m_root;
    std::vector<Open> m_open;
};

// The check of an ELSTER document: each element found among its group's
// fields as the saved return is made from it (below), each leaf's text
// checked against its limits as a saved return's value is.
class XmlCheck
{
public:
    QByteArray lines;

    explicit XmlCheck(const Node &root)
        : m_root(root)
    {
    }

    bool read(QXmlStreamReader &reader)
    {
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement)
                start(reader);
            else if (token == QXmlStreamReader::Characters && !m_open.empty() && m_open.back().node
                && m_open.back().node->isLeaf())
                m_open.back().text += reader.text();
            else if (token == QXmlStreamReader::EndElement)
                end();
        }
        return !reader.hasError();
    }

private:
    struct Open
    {
        const Node *node; // nullptr: an element no field takes
        size_t next = 0; // the field after the last one found
        std::vector<int> entries; // a group's, by list field
        QString text; // a leaf's
    };

    void start(QXmlStreamReader &reader)
    {
        if (m_open.empty()) {
            m_open.push_back({&m_root, 0, std::vector<int>(m_root.children.size()), {}});
            m_path.push_back({&m_root.name, -1});
            return;
        }
        Open &parent = m_open.back();
        const auto name = reader.name();
        const std::vector<Node> *fields = parent.node ? &parent.node->children : nullptr;
        const size_t i = fields ? fieldNamed(*fields, parent.next, name) : 0;
        if (!fields || i == fields->size()) {
            if (fields)
                addFinding(lines, m_path, "an element no field takes");
            m_open.push_back({nullptr, 0, {}, {}});
            m_path.push_back({&m_root.name, -1});
            return;
        }
        parent.next = i;
        const Node &field = (*fields)[i];
        const Node *node = field.kind == Node::List ? &field.children.front() : &field;
        m_path.push_back({&field.name, field.kind == Node::List ? parent.entries[i]++ : -1});
        m_open.push_back({node, 0, std::vector<int>(node->children.size()), {}});
    }

    void end()
    {
        const Open &done = m_open.back();
        if (done.node && done.node->isLeaf()) {
            if (const char *fault = leafFault(*done.node, done.text, true))
                addFinding(lines, m_path, fault);
        }
        m_open.pop_back();
        m_path.pop_back();
    }

    const Node &m_root;
    std::vector<Open> m_open;
    std::vector<std::pair<const QString *, int>> m_path;
};

bool isElsterDocument(const QByteArray &bytes)
{
    int i = 0;
    while (i < bytes.size() && std::strchr(" \t\r\n", bytes.at(i)))
        ++i;
    return i < bytes.size() && bytes.at(i) == '<';
}

} // namespace

int main(int argc, char **argv)
{
    const char *const command = argc > 1 ? argv[1] : "";
    const bool check = std::strcmp(command, "check") == 0;
    const bool xml = std::strcmp(command, "xml") == 0;
    if (argc != (check ? 4 : 5) || (!check && !xml && std::strcmp(command, "json") != 0)) {
        std::fprintf(stderr, "usage: formkern_convert_floor xml|json SCHEMA INPUT OUTPUT\n"
                             "       formkern_convert_floor check SCHEMA INPUT\n");
        return 2;
    }
    Node root;
    if (!readSchema(QString::fromLocal8Bit(argv[2]), root)) {
        std::fprintf(stderr, "cannot read the schema %s\n", argv[2]);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[3]));
    if (!input.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = input.readAll();
    QFile output;
    if (check) {
        if (!output.open(stdout, QIODevice::WriteOnly))
            return 2;
    } else {
        output.setFileName(QString::fromLocal8Bit(argv[4]));
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 2;
    }
    bool done = false;
    if (isElsterDocument(bytes)) {
        DocumentReader document(bytes);
        QXmlStreamReader &reader = document.reader;
        if (check) {
            XmlCheck walk(root);
            done = walk.read(reader) && output.write(walk.lines) == walk.lines.size();
        } else if (xml) {
            done = xmlFromXml(reader, output);
        } else {
            QJsonObject document;
            done = SavedFromXml(root).read(reader, document);
            const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
            done = done && output.write(text) == text.size();
        }
    } else {
        const QJsonObject document = QJsonDocument::fromJson(bytes).object();
        const QJsonObject form = document.value(root.key).toObject();
        if (check) {
            SavedCheck walk;
            walk.m_path.push_back({&root.name, -1});
            walk.group(root, form);
            done = output.write(walk.lines) == walk.lines.size();
        } else if (xml) {
            done = xmlFromJson(root, form, output);
        } else {
            QJsonObject saved = copyGroup(root, form);
            saved.insert(versionKey, 2021);
            QJsonObject copy;
            copy.insert(root.key, saved);
            const QByteArray text = QJsonDocument(copy).toJson(QJsonDocument::Indented);
            done = output.write(text) == text.size();
        }
    }
    return done && output.flush() ? 0 : 2;
}
