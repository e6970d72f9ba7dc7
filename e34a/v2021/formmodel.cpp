// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// FormModel: the rows of a return, made from the field tables when a view first asks for them.
#include <e34a/v2021/formmodel.h>

#include <e34a/v2021/check.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

#include <QMetaEnum>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace Formkern::EXML::E34A::V2021;

/*!
    \class Formkern::EXML::E34A::V2021::FormModel
    \brief A Qt item model over one return, for views, delegates and QML.

    The tree follows the schema: the form's groups and the entries of its
    lists are parents, leaves are rows without children, and a list is a
    row whose children are its entries. Every row has three columns
    (FormModel::Column): the field, the value as the document prints it,
    the alias. The rows are folded from the same field tables as every other
    operation of the library and made when a view first asks for them:
    showing the first screen of the largest return visits a few rows, not
    its 60,000 leaves.

    The model holds the form as a value (form(), setForm()): an edit
    through the model is in form() at once, and a copy that the host took of
    form() before never changes. An index's internal id names a row of the
    model's own table, never storage of the form; persistent indexes of rows
    that still exist stay valid across every change elsewhere, setForm()
    included.

    Each row offers roles for views, delegates and QML (FormModel::Role,
    named by roleNames()): its path, kind and layout, the limits of its
    type, an enumeration's names and codes, DruckNull, emptiness and its
    findings. Values that break a limit of their type are kept, and their
    findings show at once: in the row (FindingCodesRole,
    FindingMessagesRole) and in findings(), with findingsChanged().
*/

/*!
    \enum Formkern::EXML::E34A::V2021::FormModel::Column
    The columns of every row.

    - \c FieldColumn: the field's element (\c "E2910001"); a list entry as
      its element and number from 1 (\c "Betr 3").
    - \c ValueColumn: a leaf's value as the document prints it (a code for
      an enumeration, nothing for an unprinted zero, the zero-padded digits
      of a postal code); Qt::EditRole gives and takes the typed value.
    - \c AliasColumn: a leaf's alias as text.
    - \c ColumnCount: the number of columns, 3.
*/

/*!
    \enum Formkern::EXML::E34A::V2021::FormModel::RowKind
    What a row is (KindRole).

    - \c Group: a group field (\c Vorsatz, \c Beg_Betr).
    - \c List: a repeated element, whose children are its entries.
    - \c Entry: one entry of a list, a group.
    - \c Leaf: a field that holds a value.
*/

/*!
    \enum Formkern::EXML::E34A::V2021::FormModel::Layout
    How a leaf holds its value (LayoutRole), after the public walk's
    functions (Formkern::EXML::FieldVisitor).

    - \c None: a row that is no leaf.
    - \c Text: free text of MinLengthRole to MaxLengthRole characters.
    - \c WholeNumber: a whole number from MinimumRole to MaximumRole, of
      at most DigitsRole digits, with DruckNull (PrintZeroRole).
    - \c FixedDigits: DigitsRole digits held as a number, written
      zero-padded (a postal code, a year), with DruckNull.
    - \c Enumeration: one of EnumNamesRole, written as its EnumCodesRole.
    - \c Date: a calendar date.
    - \c IdNumber: a tax identification number of DigitsRole (11) digits.
*/

/*!
    \enum Formkern::EXML::E34A::V2021::FormModel::Role
    The roles of the model beside Qt's, on every column of a row; those
    that do not apply to a row give an invalid QVariant.

    - \c PathRole: the row's path as Finding::pathText() spells it
      (\c "E34a/Anl_34a[1]/Betr[12]/Beg_Betr/E2910081"; a list row without
      an index, \c "E34a/Anl_34a[1]/Betr").
    - \c ElementRole: the field's element.
    - \c KindRole: the RowKind, as an int.
    - \c LayoutRole: the Layout, as an int (\c None for rows that are no leaf).
    - \c ValueRole: the typed value, as Qt::EditRole of the value column
      gives it; settable.
    - \c AliasRole: the alias as text; settable.
    - \c MinLengthRole, \c MaxLengthRole: a text's least and greatest
      number of characters.
    - \c DigitsRole: the most digits of a whole number, or the fixed count
      of a fixed-digit field or an identification number.
    - \c MinimumRole, \c MaximumRole: the least and greatest value of a
      whole number the schema allows (as qlonglong; the leaves hold 32 bits).
    - \c ListLimitRole: the most entries of a list, on the list row and its
      entries.
    - \c ListRoomRole: how many entries the list may still take.
    - \c EnumNamesRole, \c EnumCodesRole: an enumeration's names and their
      ELSTER codes, in order, without \c None.
    - \c PrintZeroRole: DruckNull of a whole number (bool); settable.
    - \c IsEmptyRole, \c IsEmptyXmlRole: the row's isEmpty() and
      isEmptyXML().
    - \c FindingCodesRole, \c FindingMessagesRole: the names of the codes
      and the messages of the findings of the row and the rows below it
      (Finding::message(), German when a German translator is installed).
*/

namespace Formkern {
namespace Detail {
namespace {

using Layout = FormModel::Layout;

// ---- what each type of the tables holds, behind virtual functions -----------
//
// One fold over each group's table gives the model its tree: a group is the
// list of its fields, each with its element and the type it holds; a list
// knows its entries and its limit; a leaf its layout, limits and editing.

enum class Shape { Group, List, Leaf };

struct TypeInfo
{
    explicit TypeInfo(Shape s)
        : shape(s)
    {
    }
    virtual ~TypeInfo() = default;
    virtual bool equal(const void *a, const void *b) const = 0;
    virtual bool isEmpty(const void *value) const = 0;
    virtual bool isEmptyXML(const void *value) const = 0;
    virtual void assign(void *target, const void *source) const = 0;
    virtual const void *defaultValue() const = 0;

    const Shape shape;
};

template <class T>
bool isEmptyXMLOf(const T &value)
{
    return value.isEmptyXML();
}

template <class T, unsigned int N>
bool isEmptyXMLOf(const SafeArray<T, N> &list)
{
    return std::all_of(list.begin(), list.end(), [](const T &entry) { return entry.isEmptyXML(); });
}

// The operations every type has, for the type T.
template <class T, class Base>
struct ValueOps : Base
{
    using Base::Base;
    static const T &cast(const void *value) { return *static_cast<const T *>(value); }
    bool equal(const void *a, const void *b) const override { return cast(a) == cast(b); }
    bool isEmpty(const void *value) const override { return cast(value).isEmpty(); }
    bool isEmptyXML(const void *value) const override { return isEmptyXMLOf(cast(value)); }
    void assign(void *target, const void *source) const override { *static_cast<T *>(target) = cast(source); }
    const void *defaultValue() const override { return &::Formkern::Detail::defaultValue<T>(); }
};

// A field of a group's table: its element and where its owner keeps it.
struct FieldInfo
{
    virtual ~FieldInfo() = default;
    virtual const void *in(const void *owner) const = 0;
    virtual void *in(void *owner) const = 0;

    QString element;
    const TypeInfo *type = nullptr;
};

template <class Owner, class M>
struct MemberField final : FieldInfo
{
    MemberField(const QString &name, M Owner::*m, const TypeInfo *t)
        : member(m)
    {
        element = name;
        type = t;
    }
    const void *in(const void *owner) const override { return &(static_cast<const Owner *>(owner)->*member); }
    void *in(void *owner) const override { return &(static_cast<Owner *>(owner)->*member); }

    M Owner::*member;
};

struct GroupInfo : TypeInfo
{
    GroupInfo()
        : TypeInfo(Shape::Group)
    {
    }
    int fieldIndex(const QString &element) const
    {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i]->element == element)
                return int(i);
        }
        return -1;
    }

    std::vector<std::unique_ptr<FieldInfo>> fields;
};

struct ListInfo : TypeInfo
{
    ListInfo(const TypeInfo *entry, int most)
        : TypeInfo(Shape::List)
        , entryType(entry)
        , limit(most)
    {
    }
    virtual int size(const void *list) const = 0;
    virtual const void *entry(const void *list, int i) const = 0;
    virtual void *entry(void *list, int i) const = 0;
    // `count` entries at `row`: copies of those of `source` from `from`, or
    // default entries when `source` is null. The caller keeps the limit.
    virtual void insert(void *list, int row, const void *source, int from, int count) const = 0;
    virtual void remove(void *list, int row, int count) const = 0;
    // The entries [first, last) turned so that `middle` comes first.
    virtual void rotate(void *list, int first, int middle, int last) const = 0;
    // Makes the list one default entry and returns it.
    virtual void *only(void *list) const = 0;

    const TypeInfo *entryType;
    const int limit;
};

enum class Edit { Value, Alias, PrintZero };
using Commit = std::function<void(const void *)>;

struct LeafInfo : TypeInfo
{
    LeafInfo()
        : TypeInfo(Shape::Leaf)
    {
    }
    // The typed value; invalid when the leaf holds none.
    virtual QVariant value(const void *leaf) const = 0;
    // The text of the leaf in the document; empty when it prints nothing.
    virtual QString printed(const void *leaf) const = 0;
    virtual QString alias(const void *leaf) const = 0;
    virtual bool printZero(const void *leaf) const = 0;
    // The leaf with one part changed handed to `commit`; false, and nothing
    // handed on, when the leaf cannot hold `value`.
    virtual bool edit(const void *leaf, Edit what, const QVariant &value, const Commit &commit) const = 0;

    Layout layout = Layout::None;
    int minLength = 0;
    int maxLength = 0;
    int digits = 0;
    qint64 minimum = 0;
    qint64 maximum = 0;
    QStringList names; // of an enumeration, None left out
    QStringList codes; // their ELSTER codes
};

template <class T>
const TypeInfo *typeOf();

template <class G>
struct GroupType final : ValueOps<G, GroupInfo>
{
    GroupType()
    {
        forEachField<G>([this](const auto &descriptor) { this->add(descriptor); });
    }
    template <class M>
    void add(const Field<G, M> &d)
    {
        this->fields.push_back(std::make_unique<MemberField<G, M>>(d.name, d.member, typeOf<M>()));
    }
    template <class T, unsigned int N, EmptyListWhenComplete P>
    void add(const ListField<G, T, N, P> &d)
    {
        this->fields.push_back(
            std::make_unique<MemberField<G, SafeArray<T, N>>>(d.element, d.member, typeOf<SafeArray<T, N>>()));
    }
};

template <class T, unsigned int N>
struct ListType final : ValueOps<SafeArray<T, N>, ListInfo>
{
    using List = SafeArray<T, N>;
    ListType()
        : ValueOps<List, ListInfo>(typeOf<T>(), int(N))
    {
    }
    static List &list(void *l) { return *static_cast<List *>(l); }
    static const List &list(const void *l) { return *static_cast<const List *>(l); }
    int size(const void *l) const override { return list(l).size(); }
    const void *entry(const void *l, int i) const override { return &list(l).at(i); }
    void *entry(void *l, int i) const override { return &list(l)[i]; }
    void insert(void *l, int row, const void *source, int from, int count) const override
    {
        QVector<T> &items = ListAccess::items(list(l));
        if (!source) {
            items.insert(row, count, T());
            return;
        }
        for (int k = 0; k < count; ++k)
            items.insert(row + k, list(source).at(from + k));
    }
    void remove(void *l, int row, int count) const override { ListAccess::items(list(l)).remove(row, count); }
    void rotate(void *l, int first, int middle, int last) const override
    {
        QVector<T> &items = ListAccess::items(list(l));
        std::rotate(items.begin() + first, items.begin() + middle, items.begin() + last);
    }
    void *only(void *l) const override
    {
        QVector<T> &items = ListAccess::items(list(l));
        items.clear();
        items.resize(1);
        return &items[0];
    }
};

// ---- a leaf's value from what a host or a delegate hands over --------------

bool isText(const QVariant &value) { return value.userType() == QMetaType::QString; }

// The whole number that any of Qt's integer types holds; false for other types.
bool integerOf(const QVariant &value, bool &negative, quint64 &magnitude)
{
    negative = false;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qlonglong number = value.toLongLong();
        negative = number < 0;
        magnitude = negative ? 0 - quint64(number) : quint64(number);
        return true;
    }
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        magnitude = value.toULongLong();
        return true;
    default:
        return false;
    }
}

// A whole number within the 32 bits the leaves hold, as a number or as its text.
bool wholeNumberOf(const QVariant &value, int &number)
{
    if (isText(value))
        return readInteger(value.toString(), number) == TextRead::Read;
    bool negative = false;
    quint64 magnitude = 0;
    if (!integerOf(value, negative, magnitude))
        return false;
    const quint64 most
        = negative ? quint64(std::numeric_limits<int>::max()) + 1 : quint64(std::numeric_limits<int>::max());
    if (magnitude > most)
        return false;
    number = negative ? int(0 - qint64(magnitude)) : int(magnitude);
    return true;
}

// No value: an invalid variant or empty text.
bool noValue(const QVariant &value) { return !value.isValid() || (isText(value) && value.toString().isEmpty()); }

// A number (any value, DruckNull as a saved "0" sets it: typing 0 files a
// printed zero) or none; an enumerator's name or a number with a name;
// a date or its text dd.MM.yyyy; the identification number's digits.
template <class L>
bool setValueFrom(L &leaf, const QVariant &value)
{
    constexpr LeafLayout layout = layoutOf<L>();
    const bool none = noValue(value);
    if constexpr (layout == LeafLayout::Text) {
        if (!none && !isText(value))
            return false;
        leaf.setValue(none ? QString() : value.toString());
    } else if constexpr (layout == LeafLayout::WholeNumber) {
        int number = 0;
        if (!none && !wholeNumberOf(value, number))
            return false;
        leaf.setValue(number);
        leaf.setDruckNull(!none && number == 0);
    } else if constexpr (layout == LeafLayout::Enumeration) {
        using E = typename L::Type;
        EnumType<E> chosen;
        bool named = none;
        bool negative = false;
        quint64 magnitude = 0;
        if (!none && isText(value))
            chosen = EnumType<E>::fromString(value.toString(), &named);
        else if (!none && integerOf(value, negative, magnitude) && !negative
            && magnitude <= quint64(std::numeric_limits<int>::max()))
            chosen = EnumType<E>::fromInt(int(magnitude), &named);
        if (!named)
            return false;
        leaf.setValue(chosen);
    } else if constexpr (layout == LeafLayout::Date) {
        QDate date;
        if (!none && value.userType() == QMetaType::QDate)
            date = value.toDate();
        else if (!none && (!isText(value) || readDate(value.toString(), date) != TextRead::Read))
            return false;
        leaf.setValue(date.isValid() ? date : QDate());
    } else {
        quint64 number = 0;
        bool negative = false;
        if (!none && isText(value)) {
            if (readIdNumber(value.toString(), number) != TextRead::Read)
                return false;
        } else if (!none && (!integerOf(value, negative, number) || negative)) {
            return false;
        }
        leaf.setValue(SteuerIdNr(number));
    }
    return true;
}

// An alias of text; empty text is no alias, as "alias": "" in a saved return.
template <class L>
bool setAliasFrom(L &leaf, const QVariant &value)
{
    if (value.isValid() && !isText(value))
        return false;
    leaf.setAlias(noValue(value) ? QVariant() : QVariant(value.toString()));
    return true;
}

constexpr qint64 tenTo(int power) { return power == 0 ? 1 : 10 * tenTo(power - 1); }

int digitsOf(qint64 number) { return int(QString::number(qAbs(number)).size()); }

template <class L>
struct LeafType final : ValueOps<L, LeafInfo>
{
    static constexpr LeafLayout kind = layoutOf<L>();

    LeafType()
    {
        if constexpr (kind == LeafLayout::Text) {
            this->layout = Layout::Text;
            this->minLength = Detail::minLength<L>();
            this->maxLength = int(L::m_maxLength);
        } else if constexpr (kind == LeafLayout::WholeNumber && fixedWidth<L>() > 0) {
            this->layout = Layout::FixedDigits;
            this->digits = fixedWidth<L>();
            this->maximum = tenTo(fixedWidth<L>()) - 1;
        } else if constexpr (kind == LeafLayout::WholeNumber) {
            this->layout = Layout::WholeNumber;
            this->minimum = WholeNumberRange<L>::minimum;
            this->maximum = WholeNumberRange<L>::maximum;
            this->digits = std::max(digitsOf(this->minimum), digitsOf(this->maximum));
        } else if constexpr (kind == LeafLayout::Enumeration) {
            this->layout = Layout::Enumeration;
            using E = typename L::Type;
            const QMetaEnum meta = QMetaEnum::fromType<E>();
            for (int i = 0; i < meta.keyCount(); ++i) {
                if (meta.value(i) == 0)
                    continue;
                L probe;
                probe.setValue(EnumType<E>(E(meta.value(i))));
                this->names << QString::fromLatin1(meta.key(i));
                this->codes << probe.toXMLString();
            }
        } else if constexpr (kind == LeafLayout::Date) {
            this->layout = Layout::Date;
        } else {
            this->layout = Layout::IdNumber;
            this->digits = int(SteuerIdNr::Length);
        }
    }

    QVariant value(const void *l) const override
    {
        const L &leaf = this->cast(l);
        if (!leafHasValue(leaf))
            return QVariant();
        if constexpr (kind == LeafLayout::Enumeration) {
            const QString name = leaf.getValue().toString();
            return name.isNull() ? QVariant(int(leaf.getValue().getValue())) : QVariant(name);
        } else if constexpr (kind == LeafLayout::IdNumber) {
            return leaf.toString();
        } else {
            return QVariant(leaf.getValue());
        }
    }

    QString printed(const void *l) const override
    {
        const L &leaf = this->cast(l);
        if (leaf.isEmptyXML())
            return QString();
        if constexpr (kind == LeafLayout::Text) {
            QString cleaned;
            return xmlText(leaf.getValue(), cleaned);
        } else if constexpr (kind == LeafLayout::Enumeration) {
            // A number without a name has no code: the document holds nothing.
            return leaf.getValue().toString().isNull() ? QString() : leaf.toXMLString();
        } else {
            return leaf.toXMLString();
        }
    }

    QString alias(const void *l) const override { return aliasText(this->cast(l).getAlias()); }

    bool printZero(const void *l) const override
    {
        if constexpr (kind == LeafLayout::WholeNumber)
            return this->cast(l).isDruckNull();
        else
            return false;
    }

    bool edit(const void *l, Edit what, const QVariant &value, const Commit &commit) const override
    {
        L next = this->cast(l);
        bool done = false;
        switch (what) {
        case Edit::Value:
            done = setValueFrom(next, value);
            break;
        case Edit::Alias:
            done = setAliasFrom(next, value);
            break;
        case Edit::PrintZero:
            if constexpr (kind == LeafLayout::WholeNumber) {
                done = value.userType() == QMetaType::Bool;
                next.setDruckNull(value.toBool());
            }
            break;
        }
        if (done)
            commit(&next);
        return done;
    }
};

template <class T>
struct ListOf : std::false_type
{
};
template <class T, unsigned int N>
struct ListOf<SafeArray<T, N>> : std::true_type
{
    using Entry = T;
    static constexpr unsigned int limit = N;
};

template <class T>
const TypeInfo *typeOf()
{
    if constexpr (isLeaf<T>()) {
        static const LeafType<T> info;
        return &info;
    } else if constexpr (ListOf<T>::value) {
        static const ListType<typename ListOf<T>::Entry, ListOf<T>::limit> info;
        return &info;
    } else {
        static const GroupType<T> info;
        return &info;
    }
}

const GroupInfo *asGroup(const TypeInfo *type) { return static_cast<const GroupInfo *>(type); }
const ListInfo *asList(const TypeInfo *type) { return static_cast<const ListInfo *>(type); }
const LeafInfo *asLeaf(const TypeInfo *type)
{
    return type->shape == Shape::Leaf ? static_cast<const LeafInfo *>(type) : nullptr;
}

// ---- findings ------------------------------------------------------------

bool sameFindings(const QVector<Finding> &a, const QVector<Finding> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const Finding &x, const Finding &y) {
        return x.code == y.code && x.path == y.path && x.text == y.text && x.limit == y.limit && x.count == y.count
            && x.position == y.position && x.character == y.character;
    });
}

bool startsWith(const QVector<PathStep> &path, const QVector<PathStep> &prefix)
{
    return path.size() >= prefix.size() && std::equal(prefix.cbegin(), prefix.cend(), path.cbegin());
}

// Whether a's field comes before b's in the walk of the tables (tree order).
bool walksBefore(const QVector<PathStep> &a, const QVector<PathStep> &b)
{
    const TypeInfo *type = typeOf<E34a_CType>();
    for (int k = 1; k < a.size() && k < b.size() && type->shape == Shape::Group; ++k) {
        const GroupInfo *group = asGroup(type);
        const int fa = group->fieldIndex(a[k].element);
        const int fb = group->fieldIndex(b[k].element);
        if (fa != fb)
            return fa < fb;
        if (a[k].index != b[k].index)
            return a[k].index < b[k].index;
        type = group->fields[std::size_t(fa)]->type;
        if (type->shape == Shape::List)
            type = asList(type)->entryType;
    }
    return a.size() < b.size();
}

} // namespace

// One row of the model, made when a view first asks for it. It keeps its
// place as its parent and row, never a pointer into the form, whose
// storage a copy can move: its value is found from the root each time.
struct ModelNode
{
    quintptr id = 0;
    ModelNode *parent = nullptr;
    int row = 0;
    const FieldInfo *field = nullptr; // in the parent's table; of an entry, its list's
    const TypeInfo *type = nullptr;
    bool childrenMade = false;
    std::vector<ModelNode *> children; // null until made
    bool findingsKnown = false;
    QVector<Finding> findings; // a leaf's own, without their paths
};

} // namespace Detail
} // namespace Formkern

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

using Detail::ModelNode;
using Detail::Shape;

class FormModelPrivate
{
public:
    explicit FormModelPrivate(FormModel *model)
        : q(model)
    {
        root.type = Detail::typeOf<E34a_CType>();
    }

    // ---- the rows ---------------------------------------------------------

    ModelNode *node(const QModelIndex &index)
    {
        if (!index.isValid())
            return &root;
        const auto it = nodes.find(index.internalId());
        return it == nodes.end() ? nullptr : it->second.get();
    }

    QModelIndex indexOf(const ModelNode *n, int column) const
    {
        return n->parent ? q->createIndex(n->row, column, n->id) : QModelIndex();
    }

    static Shape shape(const ModelNode *n) { return n->type->shape; }
    static bool inList(const ModelNode *n) { return n->parent && shape(n->parent) == Shape::List; }

    static FormModel::RowKind kind(const ModelNode *n)
    {
        switch (shape(n)) {
        case Shape::Leaf:
            return FormModel::RowKind::Leaf;
        case Shape::List:
            return FormModel::RowKind::List;
        case Shape::Group:
            break;
        }
        return inList(n) ? FormModel::RowKind::Entry : FormModel::RowKind::Group;
    }

    static QString element(const ModelNode *n) { return n->parent ? n->field->element : Format::rootElement(); }

    static QString label(const ModelNode *n)
    {
        return inList(n) ? element(n) + QLatin1Char(' ') + QString::number(n->row + 1) : element(n);
    }

    // The place of the row as findings name it: an entry is its element
    // and index; the list row itself is its element alone.
    static QVector<PathStep> stepsOf(const ModelNode *n)
    {
        QVector<PathStep> steps;
        for (const ModelNode *p = n; p; p = p->parent) {
            if (!p->parent) {
                steps.prepend({Format::rootElement(), -1});
            } else if (inList(p)) {
                steps.prepend({element(p), p->row});
                p = p->parent;
            } else {
                steps.prepend({element(p), -1});
            }
        }
        return steps;
    }

    static QString pathText(const ModelNode *n)
    {
        Finding spelled;
        spelled.path = stepsOf(n);
        return spelled.pathText();
    }

    const void *object(const ModelNode *n) const
    {
        if (!n->parent)
            return &form;
        const void *owner = object(n->parent);
        return inList(n) ? Detail::asList(n->parent->type)->entry(owner, n->row) : n->field->in(owner);
    }

    // Writing through the model detaches what a copy of the form shares.
    void *mutableObject(const ModelNode *n)
    {
        if (!n->parent)
            return &form;
        void *owner = mutableObject(n->parent);
        return inList(n) ? Detail::asList(n->parent->type)->entry(owner, n->row) : n->field->in(owner);
    }

    int childCount(const ModelNode *n) const
    {
        switch (shape(n)) {
        case Shape::Group:
            return int(Detail::asGroup(n->type)->fields.size());
        case Shape::List:
            return n->childrenMade ? int(n->children.size()) : Detail::asList(n->type)->size(object(n));
        case Shape::Leaf:
            break;
        }
        return 0;
    }

    void makeChildren(ModelNode *n)
    {
        if (n->childrenMade)
            return;
        n->children.assign(std::size_t(childCount(n)), nullptr);
        n->childrenMade = true;
    }

    ModelNode *child(ModelNode *n, int row)
    {
        makeChildren(n);
        ModelNode *&slot = n->children[std::size_t(row)];
        if (slot)
            return slot;
        auto made = std::make_unique<ModelNode>();
        made->id = nextId++;
        made->parent = n;
        made->row = row;
        if (shape(n) == Shape::List) {
            made->field = n->field;
            made->type = Detail::asList(n->type)->entryType;
        } else {
            made->field = Detail::asGroup(n->type)->fields[std::size_t(row)].get();
            made->type = made->field->type;
        }
        slot = made.get();
        nodes.emplace(made->id, std::move(made));
        return slot;
    }

    void deleteNode(ModelNode *n)
    {
        for (ModelNode *c : n->children) {
            if (c)
                deleteNode(c);
        }
        nodes.erase(n->id);
    }

    // ---- changes --------------------------------------------------------------

    void changed(const ModelNode *n)
    {
        if (n->parent)
            emit q->dataChanged(indexOf(n, 0), indexOf(n, FormModel::ColumnCount - 1));
    }

    // Emptiness and the findings below them change with any change inside.
    void ancestorsChanged(const ModelNode *n)
    {
        for (const ModelNode *p = n->parent; p && p->parent; p = p->parent)
            changed(p);
    }

    // Makes the node's value `value`, telling views each row that changes:
    // rows of a list that a view knows are synchronised entry by entry
    // (those equal at the start and at the end stay; the rest change in
    // place, and what is left over is removed or inserted), a part that no
    // view knows is assigned whole.
    bool sync(ModelNode *n, const void *value)
    {
        if (n->type->equal(object(n), value))
            return false;
        if (shape(n) == Shape::Leaf || !n->childrenMade) {
            n->type->assign(mutableObject(n), value);
            n->findingsKnown = false;
        } else if (shape(n) == Shape::Group) {
            const auto &fields = Detail::asGroup(n->type)->fields;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const void *part = fields[i]->in(value);
                if (ModelNode *c = n->children[i])
                    sync(c, part);
                else if (!fields[i]->type->equal(fields[i]->in(object(n)), part))
                    fields[i]->type->assign(fields[i]->in(mutableObject(n)), part);
            }
        } else {
            syncList(n, value);
        }
        changed(n);
        return true;
    }

    void syncList(ModelNode *list, const void *value)
    {
        const Detail::ListInfo *info = Detail::asList(list->type);
        const Detail::TypeInfo *entry = info->entryType;
        const int oldSize = int(list->children.size());
        const int newSize = info->size(value);
        const int common = std::min(oldSize, newSize);
        int first = 0;
        while (first < common && entry->equal(info->entry(object(list), first), info->entry(value, first)))
            ++first;
        int last = 0;
        while (last < common - first
            && entry->equal(info->entry(object(list), oldSize - 1 - last), info->entry(value, newSize - 1 - last)))
            ++last;
        const int oldMiddle = oldSize - first - last;
        const int newMiddle = newSize - first - last;
        const int both = std::min(oldMiddle, newMiddle);
        for (int i = first; i < first + both; ++i) {
            const void *next = info->entry(value, i);
            if (ModelNode *c = list->children[std::size_t(i)])
                sync(c, next);
            else if (!entry->equal(info->entry(object(list), i), next))
                entry->assign(info->entry(mutableObject(list), i), next);
        }
        if (oldMiddle > both)
            removeEntries(list, first + both, oldMiddle - both);
        if (newMiddle > both)
            insertEntries(list, first + both, value, first + both, newMiddle - both);
    }

    // Entries inserted or removed amid a list shift the numbers of those
    // after them ("Betr 3" becomes "Betr 4"): they are inserted at the end
    // and moved to their place, or moved to the end and removed there, so
    // that each step tells views exactly which rows changed.
    void insertEntries(ModelNode *list, int row, const void *source, int from, int count)
    {
        const int size = int(list->children.size());
        q->beginInsertRows(indexOf(list, 0), size, size + count - 1);
        Detail::asList(list->type)->insert(mutableObject(list), size, source, from, count);
        list->children.insert(list->children.end(), std::size_t(count), nullptr);
        q->endInsertRows();
        if (row < size)
            moveEntries(list, size, count, row);
    }

    void removeEntries(ModelNode *list, int row, int count)
    {
        const int size = int(list->children.size());
        if (row + count < size)
            moveEntries(list, row, count, size);
        const int first = size - count;
        q->beginRemoveRows(indexOf(list, 0), first, size - 1);
        Detail::asList(list->type)->remove(mutableObject(list), first, count);
        const std::vector<ModelNode *> gone(list->children.begin() + first, list->children.end());
        list->children.erase(list->children.begin() + first, list->children.end());
        q->endRemoveRows();
        for (ModelNode *n : gone) {
            if (n)
                deleteNode(n);
        }
    }

    // `count` entries from `first` to before `destination` (numbered as
    // before the move), which lies outside them.
    void moveEntries(ModelNode *list, int first, int count, int destination)
    {
        const QModelIndex parent = indexOf(list, 0);
        q->beginMoveRows(parent, first, first + count - 1, parent, destination);
        const bool up = destination < first;
        const int begin = up ? destination : first;
        const int middle = up ? first : first + count;
        const int end = up ? first + count : destination;
        Detail::asList(list->type)->rotate(mutableObject(list), begin, middle, end);
        std::rotate(list->children.begin() + begin, list->children.begin() + middle, list->children.begin() + end);
        for (int i = begin; i < end; ++i) {
            if (ModelNode *c = list->children[std::size_t(i)])
                c->row = i;
        }
        q->endMoveRows();
    }

    // The node's value replaced by `value`: the rows, then the findings.
    void replace(ModelNode *n, const void *value)
    {
        if (n->type->equal(object(n), value))
            return;
        const bool leaf = shape(n) == Shape::Leaf;
        const QVector<Finding> before = leaf && !findingsKnown ? leafFindings(n) : QVector<Finding>();
        sync(n, value);
        ancestorsChanged(n);
        if (!n->parent) {
            // A new form: checked when its findings are asked for.
            all.clear();
            findingsKnown = form.isEmpty();
            emit q->findingsChanged();
        } else if (findingsKnown) {
            if (replaceFindings(n, leaf ? leafFindings(n) : checkPart(n)))
                emit q->findingsChanged();
        } else if (!leaf || !Detail::sameFindings(before, leafFindings(n))) {
            emit q->findingsChanged();
        }
    }

    // ---- findings -------------------------------------------------------------

    // What part of the form a node holds, for the findings' paths.
    struct Scope
    {
        QVector<PathStep> prefix;
        QString listElement; // a list: its entries' element after the prefix

        bool holds(const QVector<PathStep> &path) const
        {
            if (!startsWith(path, prefix))
                return false;
            if (listElement.isNull())
                return true;
            return path.size() > prefix.size() && path.at(prefix.size()).element == listElement
                && path.at(prefix.size()).index >= 0;
        }
    };

    static Scope scopeOf(const ModelNode *n)
    {
        if (shape(n) == Shape::List)
            return {stepsOf(n->parent), element(n)};
        return {stepsOf(n), QString()};
    }

    static bool startsWith(const QVector<PathStep> &path, const QVector<PathStep> &prefix)
    {
        return Detail::startsWith(path, prefix);
    }

    // The check of one part: the part alone at its place in an empty form,
    // one entry in each list on the way, whose findings are then moved to
    // the part's own place. A default field has no findings, so they are
    // all the part's; and each field is checked on its own.
    QVector<Finding> checkPart(const ModelNode *n) const
    {
        std::vector<const ModelNode *> chain;
        for (const ModelNode *p = n; p->parent; p = p->parent)
            chain.push_back(p);
        E34a_CType scratch;
        void *at = &scratch;
        for (auto it = chain.crbegin(); it != chain.crend(); ++it)
            at = inList(*it) ? Detail::asList((*it)->parent->type)->only(at) : (*it)->field->in(at);
        n->type->assign(at, object(n));
        QVector<Finding> found = checkFields(scratch);
        const QVector<PathStep> place = scopeOf(n).prefix;
        for (Finding &f : found)
            std::copy(place.cbegin(), place.cend(), f.path.begin());
        return found;
    }

    QVector<Finding> leafFindings(ModelNode *n) const
    {
        if (!n->findingsKnown) {
            n->findings = checkPart(n);
            for (Finding &f : n->findings)
                f.path.clear();
            n->findingsKnown = true;
        }
        QVector<Finding> found = n->findings;
        const QVector<PathStep> steps = stepsOf(n);
        for (Finding &f : found)
            f.path = steps;
        return found;
    }

    const QVector<Finding> &allFindings()
    {
        if (!findingsKnown) {
            all = checkFields(form);
            findingsKnown = true;
        }
        return all;
    }

    QVector<Finding> findingsBelow(ModelNode *n)
    {
        if (shape(n) == Shape::Leaf)
            return leafFindings(n);
        const Scope scope = scopeOf(n);
        QVector<Finding> found;
        for (const Finding &f : allFindings()) {
            if (scope.holds(f.path))
                found.append(f);
        }
        return found;
    }

    // The findings of the node's part replaced by `fresh`, which stand
    // together in tree order; whether they differ.
    bool replaceFindings(const ModelNode *n, const QVector<Finding> &fresh)
    {
        const Scope scope = scopeOf(n);
        QVector<Finding> kept;
        QVector<Finding> old;
        kept.reserve(all.size());
        for (const Finding &f : all)
            (scope.holds(f.path) ? old : kept).append(f);
        if (Detail::sameFindings(old, fresh))
            return false;
        const auto at = fresh.isEmpty()
            ? kept.cend()
            : std::lower_bound(kept.cbegin(), kept.cend(), fresh.first(),
                [](const Finding &a, const Finding &b) { return Detail::walksBefore(a.path, b.path); });
        const int position = int(at - kept.cbegin());
        all = kept.mid(0, position) + fresh + kept.mid(position);
        return true;
    }

    // After entries of a list were inserted, removed or moved: the entries'
    // indices in the findings follow `moved` (-1: removed).
    void listChanged(ModelNode *list, const std::function<int(int)> &moved)
    {
        changed(list);
        ancestorsChanged(list);
        if (findingsKnown) {
            const Scope scope = scopeOf(list);
            const int depth = scope.prefix.size();
            bool differ = false;
            QVector<Finding> kept;
            kept.reserve(all.size());
            for (Finding f : std::as_const(all)) {
                if (scope.holds(f.path)) {
                    const int to = moved(f.path.at(depth).index);
                    differ = differ || to != f.path.at(depth).index;
                    if (to < 0)
                        continue;
                    f.path[depth].index = to;
                }
                kept.append(f);
            }
            std::stable_sort(kept.begin(), kept.end(),
                [](const Finding &a, const Finding &b) { return Detail::walksBefore(a.path, b.path); });
            all = kept;
            if (!differ)
                return;
        }
        emit q->findingsChanged();
    }

    // The list row of `parent` (column 0), its entries made; null for any other row.
    ModelNode *listAt(const QModelIndex &parent)
    {
        ModelNode *list = node(parent);
        if (!list || parent.column() > 0 || shape(list) != Shape::List)
            return nullptr;
        makeChildren(list);
        return list;
    }

    FormModel *q;
    E34a_CType form;
    ModelNode root;
    std::unordered_map<quintptr, std::unique_ptr<ModelNode>> nodes;
    quintptr nextId = 1;
    bool findingsKnown = true; // the empty form has none
    QVector<Finding> all;
};

/*!
    Makes a model over an empty return, with the QObject \a parent.
*/
FormModel::FormModel(QObject *parent)
    : QAbstractItemModel(parent)
    , d(std::make_unique<FormModelPrivate>(this))
{
}

/*!
    Destroys the model and its rows; a copy of form() stays as it is.
*/
FormModel::~FormModel() = default;

/*!
    Returns the return as edited through the model. Copies of it are cheap
    (the lists share their storage until one side changes) and never change
    with later edits.
*/
const E34a_CType &FormModel::form() const { return d->form; }

/*!
    Makes \a form the model's return. The model compares it with the
    return it holds and tells views each row that changes, as an edit
    would: values change in place, and of each list whose rows a view knows,
    the entries equal at its start and end stay, the rest change in place,
    and what is left over is removed or inserted. So persistent indexes of
    rows that still exist stay valid (an undo step that restores an earlier
    copy keeps the view where it is). The findings are checked again when
    they are asked for.
*/
void FormModel::setForm(const E34a_CType &form)
{
    const E34a_CType next = form;
    d->replace(&d->root, &next);
}

/*!
    Returns every field that breaks a limit of its type, in tree order: what
    checkFields() finds in form(). The return is checked when this is first
    asked for after setForm(); after that, each edit checks only what it
    changed. findingsChanged() tells when the list changes.
*/
QVector<Finding> FormModel::findings() const { return d->allFindings(); }

/*!
    Returns the findings of the row \a index (any column) and of the rows
    below it: a leaf's own, a group's or a list's of every field inside.
    For a leaf only that leaf is checked; for any other row the whole
    return is, once (see findings()).
*/
QVector<Finding> FormModel::findings(const QModelIndex &index) const
{
    ModelNode *n = d->node(index);
    return n && index.isValid() ? d->findingsBelow(n) : QVector<Finding>();
}

/*!
    Returns the index in \a column of the row that \a path names, as a
    Finding's path names a field (from \c {"E34a", -1}; a list entry by its
    element and index from 0); an invalid index when there is no such row.
    A path that ends at a list's element without an index names the list row.
*/
QModelIndex FormModel::indexOf(const QVector<PathStep> &path, int column) const
{
    if (path.isEmpty() || path.first() != PathStep{Format::rootElement(), -1} || column < 0 || column >= ColumnCount)
        return QModelIndex();
    ModelNode *n = &d->root;
    for (int k = 1; k < path.size(); ++k) {
        if (FormModelPrivate::shape(n) != Shape::Group)
            return QModelIndex();
        const int field = Detail::asGroup(n->type)->fieldIndex(path.at(k).element);
        if (field < 0)
            return QModelIndex();
        n = d->child(n, field);
        if (path.at(k).index < 0)
            continue;
        if (FormModelPrivate::shape(n) != Shape::List || path.at(k).index >= d->childCount(n))
            return QModelIndex();
        n = d->child(n, path.at(k).index);
    }
    return d->indexOf(n, column);
}

/*!
    Returns the index of the child in \a row and \a column of \a parent;
    only column 0 has children. The row is made when it is first asked for.
*/
QModelIndex FormModel::index(int row, int column, const QModelIndex &parent) const
{
    ModelNode *n = d->node(parent);
    if (!n || parent.column() > 0 || row < 0 || column < 0 || column >= ColumnCount || row >= d->childCount(n))
        return QModelIndex();
    return createIndex(row, column, d->child(n, row)->id);
}

/*!
    Returns the parent row of \a child, in column 0; invalid for the rows
    of the form's own fields.
*/
QModelIndex FormModel::parent(const QModelIndex &child) const
{
    const ModelNode *n = d->node(child);
    if (!child.isValid() || !n || !n->parent)
        return QModelIndex();
    return d->indexOf(n->parent, 0);
}

/*!
    Returns the number of children of \a parent: a group's fields, a list's
    entries, none for a leaf or a column other than 0.
*/
int FormModel::rowCount(const QModelIndex &parent) const
{
    ModelNode *n = d->node(parent);
    if (!n || parent.column() > 0)
        return 0;
    return d->childCount(n);
}

/*!
    Returns 3 (ColumnCount) for every \a parent.
*/
int FormModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent);
    return ColumnCount;
}

/*!
    Returns whether \a parent has children, without making them: every
    group, a list with entries.
*/
bool FormModel::hasChildren(const QModelIndex &parent) const { return rowCount(parent) > 0; }

/*!
    Returns the \a role of \a index: Qt::DisplayRole and Qt::EditRole as
    FormModel::Column says, Qt::ToolTipRole (the path on the field, the
    findings' messages on the value), and the roles of FormModel::Role.

    The typed value (Qt::EditRole of the value column, ValueRole) is an
    \c int for whole numbers and fixed-digit fields, a QDate for dates, a
    QString for texts, the enumerator's name for an enumeration (its number
    when it has none), the identification number's 11 digits; an invalid
    QVariant when the leaf holds no value (a zero is a value only with
    DruckNull).
*/
QVariant FormModel::data(const QModelIndex &index, int role) const
{
    ModelNode *n = d->node(index);
    if (!index.isValid() || !n)
        return QVariant();
    const int column = index.column();
    const Detail::LeafInfo *leaf = Detail::asLeaf(n->type);
    const void *value = d->object(n);
    const bool number = leaf && (leaf->layout == Layout::WholeNumber || leaf->layout == Layout::FixedDigits);
    const auto messages = [&] {
        QStringList texts;
        for (const Finding &f : d->findingsBelow(n))
            texts << f.message();
        return texts;
    };
    switch (role) {
    case Qt::DisplayRole:
        if (column == FieldColumn)
            return FormModelPrivate::label(n);
        if (!leaf)
            return QVariant();
        return column == ValueColumn ? leaf->printed(value) : leaf->alias(value);
    case Qt::EditRole:
        if (!leaf || column == FieldColumn)
            return QVariant();
        return column == ValueColumn ? leaf->value(value) : QVariant(leaf->alias(value));
    case Qt::ToolTipRole:
        if (column == FieldColumn)
            return FormModelPrivate::pathText(n);
        if (column == ValueColumn && leaf) {
            const QStringList texts = messages();
            return texts.isEmpty() ? QVariant() : QVariant(texts.join(QLatin1Char('\n')));
        }
        return QVariant();
    case PathRole:
        return FormModelPrivate::pathText(n);
    case ElementRole:
        return FormModelPrivate::element(n);
    case KindRole:
        return int(FormModelPrivate::kind(n));
    case LayoutRole:
        return int(leaf ? leaf->layout : Layout::None);
    case ValueRole:
        return leaf ? leaf->value(value) : QVariant();
    case AliasRole:
        return leaf ? QVariant(leaf->alias(value)) : QVariant();
    case MinLengthRole:
        return leaf && leaf->layout == Layout::Text ? QVariant(leaf->minLength) : QVariant();
    case MaxLengthRole:
        return leaf && leaf->layout == Layout::Text ? QVariant(leaf->maxLength) : QVariant();
    case DigitsRole:
        return leaf && leaf->digits > 0 ? QVariant(leaf->digits) : QVariant();
    case MinimumRole:
        return number ? QVariant(qlonglong(leaf->minimum)) : QVariant();
    case MaximumRole:
        return number ? QVariant(qlonglong(leaf->maximum)) : QVariant();
    case ListLimitRole:
    case ListRoomRole: {
        const ModelNode *list = FormModelPrivate::inList(n) ? n->parent : n;
        if (FormModelPrivate::shape(list) != Shape::List)
            return QVariant();
        const int limit = Detail::asList(list->type)->limit;
        return role == ListLimitRole ? limit : limit - d->childCount(list);
    }
    case EnumNamesRole:
        return leaf && leaf->layout == Layout::Enumeration ? QVariant(leaf->names) : QVariant();
    case EnumCodesRole:
        return leaf && leaf->layout == Layout::Enumeration ? QVariant(leaf->codes) : QVariant();
    case PrintZeroRole:
        return number ? QVariant(leaf->printZero(value)) : QVariant();
    case IsEmptyRole:
        return n->type->isEmpty(value);
    case IsEmptyXmlRole:
        return n->type->isEmptyXML(value);
    case FindingCodesRole: {
        QStringList codes;
        const QMetaEnum meta = QMetaEnum::fromType<Finding::Code>();
        for (const Finding &f : d->findingsBelow(n))
            codes << QString::fromLatin1(meta.valueToKey(int(f.code)));
        return codes;
    }
    case FindingMessagesRole:
        return messages();
    default:
        break;
    }
    return QVariant();
}

/*!
    Sets the \a role of the leaf at \a index to \a value: Qt::EditRole of
    the value column or ValueRole the value, Qt::EditRole of the alias
    column or AliasRole the alias (text; empty text is no alias),
    PrintZeroRole DruckNull (a bool, on whole numbers).

    A value is the typed value (see data()) or its text: for a whole number
    an \c int or any integer type, or its decimal text, within the 32 bits
    the leaf holds; a number sets DruckNull when it is 0, as a saved \c "0"
    does. For an enumeration the enumerator's name or a number that has one;
    for a date a QDate or its text \c dd.MM.yyyy; for an identification
    number its digits (text or an unsigned number); for a text any QString.
    An invalid QVariant or empty text clears the value (a whole number
    then has no value and no DruckNull).

    Returns \c false, and nothing changes, when the field cannot hold the
    value (a text that is no number, a number beyond 32 bits, a name the
    enumeration has not, another type). A value that the field holds but
    that breaks a limit of its type (a business number of 1000, a text too
    long or with characters ELSTER refuses) is kept: its findings show at
    once in the row and in findings().
*/
bool FormModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    ModelNode *n = d->node(index);
    const Detail::LeafInfo *leaf = n && index.isValid() ? Detail::asLeaf(n->type) : nullptr;
    if (!leaf)
        return false;
    Detail::Edit what = Detail::Edit::Value;
    if (role == PrintZeroRole)
        what = Detail::Edit::PrintZero;
    else if (role == AliasRole || (role == Qt::EditRole && index.column() == AliasColumn))
        what = Detail::Edit::Alias;
    else if (role != ValueRole && !(role == Qt::EditRole && index.column() == ValueColumn))
        return false;
    return leaf->edit(d->object(n), what, value, [&](const void *next) { d->replace(n, next); });
}

/*!
    Clears what \a index holds: on the field column the whole row (a
    leaf's value, DruckNull and alias; every field of a group or entry;
    every entry of a list), on the value column a leaf's value and
    DruckNull, on the alias column its alias. With an invalid \a index it
    clears the whole return, as setForm() with an empty one. Returns
    \c false for the value and alias columns of rows that are no leaf.
*/
bool FormModel::clear(const QModelIndex &index)
{
    ModelNode *n = d->node(index);
    if (!n)
        return false;
    if (index.column() <= FieldColumn) {
        d->replace(n, n->type->defaultValue());
        return true;
    }
    return setData(index, QVariant(), index.column() == ValueColumn ? ValueRole : AliasRole);
}

/*!
    Returns the flags of \a index: every row is enabled and selectable; the
    value and alias columns of a leaf are editable, and a leaf never has
    children.
*/
Qt::ItemFlags FormModel::flags(const QModelIndex &index) const
{
    const ModelNode *n = d->node(index);
    if (!index.isValid() || !n)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FormModelPrivate::shape(n) == Shape::Leaf) {
        flags |= Qt::ItemNeverHasChildren;
        if (index.column() != FieldColumn)
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

/*!
    Returns the titles of the columns ("Field", "Value", "Alias", through
    tr()) for the horizontal header's \a section and Qt::DisplayRole
    \a role; the base class's answer for the vertical header (\a orientation).
*/
QVariant FormModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractItemModel::headerData(section, orientation, role);
    const QString titles[ColumnCount] = {tr("Field"), tr("Value"), tr("Alias")};
    return titles[section];
}

/*!
    Returns Qt's role names and those of FormModel::Role, for QML:
    \c path, \c element, \c kind, \c layout, \c value, \c alias,
    \c minLength, \c maxLength, \c digits, \c minimum, \c maximum,
    \c listLimit, \c listRoom, \c enumNames, \c enumCodes, \c printZero,
    \c isEmpty, \c isEmptyXml, \c findingCodes, \c findingMessages.
*/
QHash<int, QByteArray> FormModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(PathRole, "path");
    names.insert(ElementRole, "element");
    names.insert(KindRole, "kind");
    names.insert(LayoutRole, "layout");
    names.insert(ValueRole, "value");
    names.insert(AliasRole, "alias");
    names.insert(MinLengthRole, "minLength");
    names.insert(MaxLengthRole, "maxLength");
    names.insert(DigitsRole, "digits");
    names.insert(MinimumRole, "minimum");
    names.insert(MaximumRole, "maximum");
    names.insert(ListLimitRole, "listLimit");
    names.insert(ListRoomRole, "listRoom");
    names.insert(EnumNamesRole, "enumNames");
    names.insert(EnumCodesRole, "enumCodes");
    names.insert(PrintZeroRole, "printZero");
    names.insert(IsEmptyRole, "isEmpty");
    names.insert(IsEmptyXmlRole, "isEmptyXml");
    names.insert(FindingCodesRole, "findingCodes");
    names.insert(FindingMessagesRole, "findingMessages");
    return names;
}

/*!
    Inserts \a count default entries before \a row into the list whose row
    is \a parent (column 0). Returns \c false, and nothing changes, for a
    \a parent that is no list row, a \a row outside 0 to the number of
    entries, a \a count below 1, or more entries than the list's limit
    takes; the model checks the limit first, so nothing is logged (as
    SafeArray::append() would).
*/
bool FormModel::insertRows(int row, int count, const QModelIndex &parent)
{
    ModelNode *list = d->listAt(parent);
    if (!list)
        return false;
    const int size = int(list->children.size());
    if (row < 0 || row > size || count < 1 || count > Detail::asList(list->type)->limit - size)
        return false;
    d->insertEntries(list, row, nullptr, 0, count);
    d->listChanged(list, [row, count](int i) { return i >= row ? i + count : i; });
    return true;
}

/*!
    Removes \a count entries from \a row of the list whose row is \a parent.
    Returns \c false, and nothing changes, for a \a parent that is no list
    row or entries it does not have; persistent indexes of the removed rows
    and of the rows below them become invalid.
*/
bool FormModel::removeRows(int row, int count, const QModelIndex &parent)
{
    ModelNode *list = d->listAt(parent);
    if (!list)
        return false;
    if (row < 0 || count < 1 || row + count > int(list->children.size()))
        return false;
    d->removeEntries(list, row, count);
    d->listChanged(list, [row, count](int i) { return i < row ? i : i < row + count ? -1 : i - count; });
    return true;
}

/*!
    Moves \a count entries from \a sourceRow of the list whose row is
    \a sourceParent to before \a destinationChild (numbered as before the
    move) of the same list (\a destinationParent). Returns \c false, and
    nothing changes, for another parent, a parent that is no list row,
    entries it does not have, or a destination inside the moved entries or
    right after them (which moves nothing).
*/
bool FormModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
    const QModelIndex &destinationParent, int destinationChild)
{
    ModelNode *list = d->listAt(sourceParent);
    if (!list || d->listAt(destinationParent) != list)
        return false;
    const int size = int(list->children.size());
    const int end = sourceRow + count;
    if (sourceRow < 0 || count < 1 || end > size || destinationChild < 0 || destinationChild > size
        || (destinationChild >= sourceRow && destinationChild <= end))
        return false;
    d->moveEntries(list, sourceRow, count, destinationChild);
    const int to = destinationChild;
    d->listChanged(list, [sourceRow, count, end, to](int i) {
        if (i >= sourceRow && i < end)
            return to < sourceRow ? to + i - sourceRow : to - count + i - sourceRow;
        if (to < sourceRow && i >= to && i < sourceRow)
            return i + count;
        if (to > end && i >= end && i < to)
            return i - count;
        return i;
    });
    return true;
}

/*!
    \fn void Formkern::EXML::E34A::V2021::FormModel::findingsChanged()
    Emitted when findings() may have changed: after an edit that changed
    a field's findings, or moved them to other paths (entries inserted,
    removed or moved before them), and after setForm() and clear() of a part.
*/

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
