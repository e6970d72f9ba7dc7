// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header, not part of the installed API: the composite pattern of
// the ELSTER group types, written once for the groups of both libraries.
//
// Each group's source states its fields once, in schema order, as a table of
// {element name, member} descriptors (FORMKERN_SCHEMA); every operation is a
// fold over that table. Repeated elements (SafeArray members) have their own
// descriptor, so the folds pick the right rules by overload.
#pragma once

#include <core/private/leaf_p.h>
#include <core/safearray.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QXmlStreamWriter>

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Formkern {
namespace Detail {

// A field written as one element and stored under the same JSON key.
template <class Owner, class M>
struct Field
{
    using Member = M;
    QString name;
    M Owner::*member;
};

// How a list holds up with withEmpty = true when it is empty: the form's
// lists gain the default element they write (and keep it); the common
// library's lists write one default element's object and stay as they are.
enum class EmptyListWhenComplete { AddDefaultElement, WriteDefaultObject };

// A repeated element: one element per entry in XML, an array under
// `element` + "_Array" in JSON.
template <class Owner, class T, unsigned int N, EmptyListWhenComplete Policy>
struct ListField
{
    using Member = SafeArray<T, N>;
    QString element;
    QString key;
    SafeArray<T, N> Owner::*member;
};

template <class Owner, class M>
Field<Owner, M> field(const QString &name, M Owner::*member)
{
    return {name, member};
}

inline QString arraySuffix() { return QStringLiteral("_Array"); }

// One step of a field's path as hosts read it: the element, and the entry
// of a list counted from 1 ("Betr[12]").
inline QString pathStepText(const QString &element, int index)
{
    return index < 0 ? element : element + QLatin1Char('[') + QString::number(index + 1) + QLatin1Char(']');
}

template <EmptyListWhenComplete Policy, class Owner, class T, unsigned int N>
ListField<Owner, T, N, Policy> listField(const QString &element, const QString &key, SafeArray<T, N> Owner::*member)
{
    return {element, key, member};
}

// The field table of a group type; specialised in the group's source.
template <class T>
struct Schema;

struct ListAccess
{
    // What writeJSON(withEmpty = true) may change of a const owner's list:
    // the default element it adds to an empty list. A list that still shares
    // its storage with another value (a copy taken before, a host's own
    // list that was assigned in) is made this owner's own first, so that
    // neither the element added here nor those added below it in the same
    // call reach the other value, and two threads saving two such copies
    // never write to storage they share.
    template <class T, unsigned int N>
    static const QVector<T> &completeItems(const SafeArray<T, N> &list)
    {
        if (list.m_items.isEmpty())
            list.m_items.append(T());
        else
            list.m_items.detach();
        return list.m_items;
    }

    // The elements themselves, for readJSON to read each entry where it
    // stays; it keeps the limit that append() keeps.
    template <class T, unsigned int N>
    static QVector<T> &items(SafeArray<T, N> &list)
    {
        return list.m_items;
    }
};

// ---- operations on one field -------------------------------------------

template <class T>
void writeElement(QXmlStreamWriter &writer, const QString &name, const T &value)
{
    if (value.isEmptyXML())
        return;
    writer.writeStartElement(name);
    value.writeXML(writer);
    writer.writeEndElement();
}

template <class Owner, class M>
bool fieldIsEmptyXML(const Owner &owner, const Field<Owner, M> &f)
{
    return (owner.*f.member).isEmptyXML();
}

template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
bool fieldIsEmptyXML(const Owner &owner, const ListField<Owner, T, N, P> &f)
{
    for (const T &item : owner.*f.member) {
        if (!item.isEmptyXML())
            return false;
    }
    return true;
}

template <class Owner, class M>
void writeFieldXML(QXmlStreamWriter &writer, const Owner &owner, const Field<Owner, M> &f)
{
    writeElement(writer, f.name, owner.*f.member);
}

template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
void writeFieldXML(QXmlStreamWriter &writer, const Owner &owner, const ListField<Owner, T, N, P> &f)
{
    for (const T &item : owner.*f.member)
        writeElement(writer, f.element, item);
}

// How readJSON reads, told to a report that wants to know what it did not
// take over (the check of a saved return, in one walk with the reading).
// The plain readJSON passes NoReport, for which every hook is empty and a
// group field is read by its own readJSON. A report offers
//   static constexpr bool reads = true;
//   enterSaved<G>(element, index, value) / leaveSaved<G>(object, found):
//       around a group field or list entry of type G read from `value` (its
//       object: `object`, `found` of whose keys the group's fields took);
//   savedList(key, value, limit): a list's key and value, before its entries;
//   savedLeaf(element, leaf, value): reads a leaf from `value` (by the
//       leaf's own readJSON, or without its parse warnings) and looks at it;
//   bool quiet(): only looking, nothing may be logged: entries beyond a
//       list's limit are not read (reading them would warn).
struct NoReport
{
    static constexpr bool reads = false;
};

template <class T, class R>
int readContentJSON(T &group, const QJsonObject &obj, R &report);

// A group field or a list entry: its own readJSON, or with a report the
// same fold over its table, so that the report follows it down.
template <class M, class R>
void readMemberJSON(M &member, const QString &element, int index, const QJsonValue &value, R &report)
{
    if constexpr (!R::reads) {
        member.readJSON(value.toObject());
    } else if constexpr (isLeaf<M>()) {
        report.savedLeaf(element, member, value);
    } else {
        report.template enterSaved<M>(element, index, value);
        const QJsonObject object = value.toObject();
        const int found = readContentJSON(member, object, report);
        report.template leaveSaved<M>(object, found);
    }
}

template <class Owner, class M, class R>
int readFieldJSON(Owner &owner, const QJsonObject &obj, const Field<Owner, M> &f, R &report)
{
    const auto it = obj.constFind(f.name);
    if (it == obj.constEnd())
        return 0;
    readMemberJSON(owner.*f.member, f.name, -1, it.value(), report);
    return 1;
}

// A present key replaces the whole list; entries beyond N are read and then
// refused by append(), each with its limit warning. Within the limit an
// entry is read into a default element at the end of the list, rather than
// into one that append() would copy; an entry whose reading throws is not
// kept.
template <class Owner, class T, unsigned int N, EmptyListWhenComplete P, class R>
int readFieldJSON(Owner &owner, const QJsonObject &obj, const ListField<Owner, T, N, P> &f, R &report)
{
    const auto it = obj.constFind(f.key);
    if (it == obj.constEnd())
        return 0;
    if constexpr (R::reads)
        report.savedList(f.key, it.value(), int(N));
    const QJsonArray entries = it.value().toArray();
    SafeArray<T, N> &list = owner.*f.member;
    list.clear();
    QVector<T> &items = ListAccess::items(list);
    items.reserve(qMin(entries.size(), int(N)));
    for (const QJsonValue &entry : entries) {
        if (items.size() >= int(N)) {
            if constexpr (R::reads) {
                if (report.quiet())
                    break;
            }
            T item;
            item.readJSON(entry.toObject());
            list.append(item);
            continue;
        }
        items.resize(items.size() + 1); // a default element, made in place
        try {
            readMemberJSON(items.last(), f.element, items.size() - 1, entry, report);
        } catch (...) {
            items.removeLast();
            throw;
        }
    }
    return 1;
}

template <class M>
void writeValueJSON(QJsonObject &obj, const QString &key, const M &value, bool withEmpty)
{
    if (!withEmpty && value.isEmpty())
        return;
    QJsonObject sub;
    value.writeJSON(sub, withEmpty);
    if (withEmpty || !sub.isEmpty())
        obj.insert(key, sub);
}

template <class Owner, class M>
void writeFieldJSON(QJsonObject &obj, const Owner &owner, const Field<Owner, M> &f, bool withEmpty)
{
    writeValueJSON(obj, f.name, owner.*f.member, withEmpty);
}

template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
void writeFieldJSON(QJsonObject &obj, const Owner &owner, const ListField<Owner, T, N, P> &f, bool withEmpty)
{
    const SafeArray<T, N> &list = owner.*f.member;
    QJsonArray entries;
    if (withEmpty) {
        if constexpr (P == EmptyListWhenComplete::AddDefaultElement) {
            ListAccess::completeItems(list);
        } else if (list.isEmpty()) {
            QJsonObject sub;
            T().writeJSON(sub, true);
            entries.append(sub);
        }
        for (const T &item : list) {
            QJsonObject sub;
            item.writeJSON(sub, true);
            entries.append(sub);
        }
    } else {
        for (const T &item : list) {
            if (item.isEmpty())
                continue;
            QJsonObject sub;
            item.writeJSON(sub, false);
            entries.append(sub);
        }
        if (entries.isEmpty())
            return;
    }
    obj.insert(f.key, entries);
}

// The walk of a group down to its leaves, in schema order, for the folds
// that look at every field (the public visitor, the checks, debug output).
// A walker offers
//   bool enterGroup(const QString &element, int index, const G &group)
//       (index -1 for a field that is not repeated; false skips its fields),
//   void leaveGroup() (after the fields of an entered group),
//   void enterList(const QString &element, const QString &key, int limit),
//   void leaveList() (around the entries of a list, also an empty one),
//   void leaf(const QString &element, const L &leaf).
template <class T, class W>
void walkContent(const T &group, W &walker);

template <class W, class M>
void walkMember(W &walker, const QString &element, int index, const M &value)
{
    if constexpr (isLeaf<M>()) {
        walker.leaf(element, value);
    } else if (walker.enterGroup(element, index, value)) {
        walkContent(value, walker);
        walker.leaveGroup();
    }
}

template <class W, class Owner, class M>
void walkField(W &walker, const Owner &owner, const Field<Owner, M> &f)
{
    walkMember(walker, f.name, -1, owner.*f.member);
}

template <class W, class Owner, class T, unsigned int N, EmptyListWhenComplete P>
void walkField(W &walker, const Owner &owner, const ListField<Owner, T, N, P> &f)
{
    walker.enterList(f.element, f.key, int(N));
    int index = 0;
    for (const T &item : owner.*f.member)
        walkMember(walker, f.element, index++, item);
    walker.leaveList();
}

// ---- folds over a group's table ------------------------------------------

template <class T, class F>
void forEachField(F &&f)
{
    std::apply([&](const auto &...descriptor) { (f(descriptor), ...); }, Schema<T>::fields());
}

template <class T, class F>
bool allFields(F &&f)
{
    return std::apply([&](const auto &...descriptor) { return (f(descriptor) && ...); }, Schema<T>::fields());
}

template <class T>
bool equalFields(const T &a, const T &b)
{
    if (&a == &b)
        return true;
    return allFields<T>([&](const auto &d) { return !(a.*d.member != b.*d.member); });
}

template <class T>
bool contentIsEmptyXML(const T &group)
{
    return allFields<T>([&](const auto &d) { return fieldIsEmptyXML(group, d); });
}

// Reads the fields whose keys `obj` holds; how many keys of `obj` they took.
template <class T, class R>
int readContentJSON(T &group, const QJsonObject &obj, R &report)
{
    int found = 0;
    forEachField<T>([&](const auto &d) { found += readFieldJSON(group, obj, d, report); });
    return found;
}

template <class T>
void readContentJSON(T &group, const QJsonObject &obj)
{
    NoReport none;
    readContentJSON(group, obj, none);
}

template <class T>
void writeContentJSON(const T &group, QJsonObject &obj, bool withEmpty)
{
    forEachField<T>([&](const auto &d) { writeFieldJSON(obj, group, d, withEmpty); });
}

template <class T>
void writeContentXML(const T &group, QXmlStreamWriter &writer)
{
    forEachField<T>([&](const auto &d) { writeFieldXML(writer, group, d); });
}

template <class T, class W>
void walkContent(const T &group, W &walker)
{
    forEachField<T>([&](const auto &d) { walkField(walker, group, d); });
}

// ---- the root of a form ------------------------------------------------------
//
// What every form's root does alike; the names of its document (element,
// version text, namespace) are its version's own (format_p.h of its folder).

// The schema version in a saved return (a JSON number) ...
inline QString versionKey() { return QStringLiteral("Version"); }
// ... and the attribute "version" of the root element.
inline QString versionAttribute() { return QStringLiteral("version"); }

// The root element with its version and default namespace, which every
// element below inherits, around the fields that have content.
template <class Root>
void writeRootXML(const Root &root, QXmlStreamWriter &writer, const QString &element, const QString &version,
    const QString &namespaceName)
{
    writer.writeStartElement(element);
    writer.writeAttribute(versionAttribute(), version);
    writer.writeAttribute(QStringLiteral("xmlns"), namespaceName);
    writeContentXML(root, writer);
    writer.writeEndElement();
}

// The root's object under `element`, always with its Version.
template <class Root>
void writeRootJSON(const Root &root, QJsonObject &obj, bool withEmpty, const QString &element)
{
    QJsonObject form;
    form.insert(versionKey(), int(Root::Version));
    writeContentJSON(root, form, withEmpty);
    obj.insert(element, form);
}

// The root's object under `element`, read only when it is of the root's
// own Version: a file of another version is not this form.
template <class Root>
void readRootJSON(Root &root, const QJsonObject &obj, const QString &element)
{
    const QJsonObject form = obj.value(element).toObject();
    if (form.isEmpty() || form.value(versionKey()).toInt(0) != int(Root::Version))
        return;
    readContentJSON(root, form);
}

// ---- the table against the class ---------------------------------------
//
// A class holds its data members in declaration order, each at the next
// offset its alignment allows. The layout that the table's member types give
// in the table's order must be the class's own: its size and alignment at
// compile time, where a forgotten or doubled entry changes the size; and,
// in the tests, the offset of each entry's member, which also tells apart
// fields of one type that trade places (tableFollowsDeclarationOrder).
// Nothing here limits the number of fields.

template <std::size_t N>
struct MemberLayout
{
    std::size_t offsets[N];
    std::size_t size;
    std::size_t alignment;
};

template <class... M>
constexpr MemberLayout<sizeof...(M)> memberLayout()
{
    static_assert(sizeof...(M) > 0, "a group has fields");
    constexpr std::size_t sizes[] = {sizeof(M)...};
    constexpr std::size_t alignments[] = {alignof(M)...};
    MemberLayout<sizeof...(M)> layout{};
    std::size_t offset = 0;
    std::size_t alignment = 1;
    for (std::size_t i = 0; i < sizeof...(M); ++i) {
        offset = (offset + alignments[i] - 1) / alignments[i] * alignments[i];
        layout.offsets[i] = offset;
        offset += sizes[i];
        alignment = alignments[i] > alignment ? alignments[i] : alignment;
    }
    layout.size = (offset + alignment - 1) / alignment * alignment;
    layout.alignment = alignment;
    return layout;
}

template <class Table>
struct TableLayout;

template <class... D>
struct TableLayout<std::tuple<D...>>
{
    static constexpr MemberLayout<sizeof...(D)> value = memberLayout<typename D::Member...>();
};

template <class T>
using SchemaTable = std::decay_t<decltype(Schema<T>::fields())>;

template <class T>
constexpr bool tableMatchesMembers()
{
    constexpr auto layout = TableLayout<SchemaTable<T>>::value;
    return !std::is_polymorphic<T>::value && layout.size == sizeof(T) && layout.alignment == alignof(T);
}

// Run-time counterpart for the tests: every entry points at the member that
// stands at its position, so fields of equal type cannot trade places.
template <class T>
bool tableFollowsDeclarationOrder()
{
    constexpr auto layout = TableLayout<SchemaTable<T>>::value;
    const T group;
    const char *const base = reinterpret_cast<const char *>(std::addressof(group));
    std::size_t position = 0;
    return allFields<T>([&](const auto &d) {
        const char *const member = reinterpret_cast<const char *>(std::addressof(group.*d.member));
        return std::size_t(member - base) == layout.offsets[position++];
    });
}

} // namespace Detail
} // namespace Formkern

// The table of one group type. `Self` names the type inside the entries.
#define FORMKERN_SCHEMA(Type, ...)                                                         \
    namespace Formkern {                                                                   \
    namespace Detail {                                                                     \
    template <>                                                                            \
    struct Schema<Type>                                                                    \
    {                                                                                      \
        using Self = Type;                                                                 \
        static const auto &fields()                                                        \
        {                                                                                  \
            static const auto table = std::make_tuple(__VA_ARGS__);                        \
            return table;                                                                  \
        }                                                                                  \
    };                                                                                     \
    static_assert(tableMatchesMembers<Type>(),                                             \
        "the field table of " #Type " must name every member once, in declaration order"); \
    }                                                                                      \
    }

// A field whose element name (and JSON key) is the member's name.
#define FORMKERN_FIELD(member) ::Formkern::Detail::field(QStringLiteral(#member), &Self::member)
// A repeated element, one element per entry, its array stored under
// <member>_Array; `policy` is what a complete save (withEmpty) does to it
// when it is empty (EmptyListWhenComplete).
#define FORMKERN_LIST(member, policy)                                                 \
    ::Formkern::Detail::listField<::Formkern::Detail::EmptyListWhenComplete::policy>( \
        QStringLiteral(#member), QStringLiteral(#member "_Array"), &Self::member)

// Construction, comparison, clear and the two emptiness tests of a group.
#define FORMKERN_GROUP_VALUE_OPERATIONS(Type)                                                                 \
    Type::Type() = default;                                                                                   \
    bool Type::operator==(const Type &other) const { return ::Formkern::Detail::equalFields(*this, other); }  \
    bool Type::operator!=(const Type &other) const { return !::Formkern::Detail::equalFields(*this, other); } \
    void Type::clear() { *this = Type(); }                                                                    \
    bool Type::isEmpty() const                                                                                \
    {                                                                                                         \
        return ::Formkern::Detail::equalFields(*this, ::Formkern::Detail::defaultValue<Type>());              \
    }                                                                                                         \
    bool Type::isEmptyXML() const { return ::Formkern::Detail::contentIsEmptyXML(*this); }

// JSON and XML of a group that writes only its content.
#define FORMKERN_GROUP_CONTENT_IO(Type)                                                              \
    void Type::readJSON(const QJsonObject &obj) { ::Formkern::Detail::readContentJSON(*this, obj); } \
    void Type::writeJSON(QJsonObject &obj, bool withEmpty) const                                     \
    {                                                                                                \
        ::Formkern::Detail::writeContentJSON(*this, obj, withEmpty);                                 \
    }                                                                                                \
    void Type::writeXML(QXmlStreamWriter &writer) const { ::Formkern::Detail::writeContentXML(*this, writer); }

// JSON and XML of a form's root; `Format` names the namespace of its
// version's document names (rootElement(), versionText(), namespaceName()).
#define FORMKERN_ROOT_IO(Type, Format)                                                             \
    void Type::readJSON(const QJsonObject &obj)                                                    \
    {                                                                                              \
        ::Formkern::Detail::readRootJSON(*this, obj, Format::rootElement());                       \
    }                                                                                              \
    void Type::writeJSON(QJsonObject &obj, bool withEmpty) const                                   \
    {                                                                                              \
        ::Formkern::Detail::writeRootJSON(*this, obj, withEmpty, Format::rootElement());           \
    }                                                                                              \
    void Type::writeXML(QXmlStreamWriter &writer) const                                            \
    {                                                                                              \
        ::Formkern::Detail::writeRootXML(                                                          \
            *this, writer, Format::rootElement(), Format::versionText(), Format::namespaceName()); \
    }

// The twelve operations of a group whose table FORMKERN_SCHEMA states.
#define FORMKERN_GROUP_OPERATIONS(Type)   \
    FORMKERN_GROUP_VALUE_OPERATIONS(Type) \
    FORMKERN_GROUP_CONTENT_IO(Type)
