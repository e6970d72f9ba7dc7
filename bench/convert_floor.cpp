// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The floor of `e34a xml` as a whole process: a converter on Qt alone. It
// parses the saved return with QJsonDocument, walks it in schema order with
// constFind, maps the enumeration names to their codes and writes the
// document with QXmlStreamWriter, and nothing else: no library, no checks.
//
//   formkern_convert_floor SCHEMA INPUT OUTPUT
//
// SCHEMA is the form's element tree as formkern_bench writes it (one node a
// line, indented by depth: "G name", "L key name" followed by its entry, "T
// name" for a leaf, "E name table" for an enumeration). formkern_bench checks
// that the output is the same bytes as e34a's before it times the two.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamWriter>

#include <cstdio>
#include <vector>

namespace {

struct Node
{
    enum Kind { Group, List, Text, Enumeration };
    Kind kind = Group;
    QString name; // element
    QString key; // JSON key
    int table = 0;
    std::vector<Node> children; // a group's fields; a list's one entry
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
        const char kind = words.value(0).at(0);
        node.kind = kind == 'G' ? Node::Group : kind == 'L' ? Node::List : kind == 'E' ? Node::Enumeration : Node::Text;
        node.key = QString::fromLatin1(words.value(1));
        node.name = node.kind == Node::List ? QString::fromLatin1(words.value(2)) : node.key;
        node.table = node.kind == Node::Enumeration ? words.value(2).toInt() : 0;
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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: formkern_convert_floor SCHEMA INPUT OUTPUT\n");
        return 2;
    }
    Node root;
    if (!readSchema(QString::fromLocal8Bit(argv[1]), root)) {
        std::fprintf(stderr, "cannot read the schema %s\n", argv[1]);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly))
        return 2;
    const QJsonObject form = QJsonDocument::fromJson(input.readAll()).object().value(root.key).toObject();

    QFile output(QString::fromLocal8Bit(argv[3]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QXmlStreamWriter writer(&output);
    writer.writeStartDocument();
    writer.writeStartElement(root.name);
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2021"));
    writer.writeAttribute(
        QStringLiteral("xmlns"), QStringLiteral("http://finkonsens.de/elster/elstererklaerung/e34a/v2021"));
    for (const Node &field : root.children) {
        const auto it = form.constFind(field.key);
        if (it != form.constEnd())
            writeField(writer, field, it.value());
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return output.flush() && !writer.hasError() ? 0 : 2;
}
