// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The key structure of a saved return and the limits of its fields, from the tables.
#include "schema.h"

#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

#include <QSet>

#include <type_traits>

namespace FuzzSchema {
namespace {

using namespace Formkern::Detail;

template <class L>
void describeLeaf(Node &node)
{
    node.kind = Kind::Leaf;
    constexpr LeafLayout layout = layoutOf<L>();
    if constexpr (layout == LeafLayout::Text) {
        node.layout = Layout::Text;
        node.minLength = minLength<L>();
        node.maxLength = int(L::m_maxLength);
    } else if constexpr (layout == LeafLayout::WholeNumber) {
        node.layout = Layout::WholeNumber;
        node.width = fixedWidth<L>();
        // The one whole-number leaf of the form itself (the business number).
        node.anyTextPrintsZero
            = std::is_same_v<L, Formkern::EXML::E34A::V2021::GanzzahlPos_MaxW999_Muster1432007987_CType>;
        if constexpr (fixedWidth<L>() == 0) {
            node.minimum = WholeNumberRange<L>::minimum;
            node.maximum = WholeNumberRange<L>::maximum;
            if constexpr (HasMaxDigits<L>::value)
                node.maxDigits = int(L::m_maxDigits);
        }
    } else if constexpr (layout == LeafLayout::Enumeration) {
        node.layout = Layout::Enumeration;
        node.names = QMetaEnum::fromType<typename L::Type>();
    } else if constexpr (layout == LeafLayout::Date) {
        node.layout = Layout::Date;
    } else if constexpr (layout == LeafLayout::IdNumber) {
        node.layout = Layout::IdNumber;
    } else {
        FORMKERN_NO_LAYOUT_BRANCH(L);
    }
}

template <class G>
void describeFields(Node &group);

template <class M>
void describeMember(Node &node)
{
    if constexpr (isLeaf<M>()) {
        describeLeaf<M>(node);
    } else {
        node.kind = Kind::Group;
        describeFields<M>(node);
    }
}

template <class Owner, class M>
Node describe(const Field<Owner, M> &f)
{
    Node node;
    node.element = f.name;
    node.key = f.name;
    describeMember<M>(node);
    return node;
}

template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
Node describe(const ListField<Owner, T, N, P> &f)
{
    Node node;
    node.kind = Kind::List;
    node.element = f.element;
    node.key = f.key;
    node.limit = int(N);
    Node entry;
    entry.element = f.element;
    entry.key = f.element;
    describeMember<T>(entry);
    node.children.push_back(entry);
    return node;
}

template <class G>
void describeFields(Node &group)
{
    forEachField<G>([&](const auto &d) { group.children.push_back(describe(d)); });
}

Node describeForm()
{
    Node node;
    node.element = Formkern::EXML::E34A::V2021::Format::rootElement();
    node.key = node.element;
    describeFields<Formkern::EXML::E34A::V2021::E34a_CType>(node);
    return node;
}

void collect(const Node &node, QStringList &words, QSet<QString> &seen)
{
    const auto add = [&](const QString &word) {
        if (!seen.contains(word)) {
            seen.insert(word);
            words.append(word);
        }
    };
    add(node.key);
    for (int i = 0; i < node.names.keyCount(); ++i)
        add(QString::fromLatin1(node.names.key(i)));
    for (const Node &child : node.children)
        collect(child, words, seen);
}

} // namespace

const Node *Node::field(const QString &name) const
{
    for (const Node &child : children) {
        if (child.key == name)
            return &child;
    }
    return nullptr;
}

const Node &form()
{
    static const Node node = describeForm();
    return node;
}

QString formKey() { return Formkern::EXML::E34A::V2021::Format::rootElement(); }
QString versionKey() { return Formkern::Detail::versionKey(); }
int version() { return int(Formkern::EXML::E34A::V2021::E34a_CType::Version); }
QString valueKey() { return Formkern::Detail::valueKey(); }
QString aliasKey() { return Formkern::Detail::aliasKey(); }
int idNumberLength() { return int(Formkern::SteuerIdNr::Length); }

QStringList vocabulary()
{
    QStringList words;
    QSet<QString> seen;
    collect(form(), words, seen);
    for (const QString &word : {versionKey(), valueKey(), aliasKey()}) {
        if (!seen.contains(word))
            words.append(word);
    }
    return words;
}

} // namespace FuzzSchema
