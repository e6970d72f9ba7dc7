// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading an ELSTER document back into the tree, one more fold over the tables.
#include <e34a/v2021/xmlreader.h>

#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>
#include <e34a/v2021/xmlinput_p.h>

#include <QBuffer>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <utility>

using namespace Formkern::EXML::E34A::V2021;
using namespace Formkern::EXML::E34A::V2021::Format;

namespace Formkern {
namespace Detail {
namespace {

// The most characters one leaf's text or alias may have: far more than any
// field allows, so that every text the library writes reads back, while a
// text of megabytes is refused with a finding instead of being kept.
constexpr int maxLeafText = 1 << 16;

// Elements nested deeper than this outside the form's own groups (in an
// envelope or below an unknown element) end the reading.
constexpr int maxForeignDepth = 64;

// The longest list that grows by one entry at a time as it is read (the
// persons of a transfer, the annexes); longer ones (the businesses) are
// given room for their limit on their first entry.
constexpr unsigned int shortList = 32;

// What the reader hands out (Qt 5: a QStringRef, Qt 6: a QStringView) as a
// view, without a conversion's own checks.
template <class S>
inline QStringView viewOf(const S &text)
{
    return QStringView(text.data(), text.size());
}

// Equality without the ordering work of QString's comparison; the short
// texts of element names compared in place, four characters at a time.
template <class S>
inline bool sameText(const S &a, const QString &b)
{
    const qsizetype size = b.size();
    if (a.size() != size)
        return false;
    const char *x = reinterpret_cast<const char *>(a.data());
    const char *y = reinterpret_cast<const char *>(b.constData());
    if (size > 16)
        return std::memcmp(x, y, size_t(size) * sizeof(QChar)) == 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 u = 0;
        quint64 v = 0;
        std::memcpy(&u, x + 2 * i, 8);
        std::memcpy(&v, y + 2 * i, 8);
        if (u != v)
            return false;
    }
    for (; i < size; ++i) {
        if (a.data()[i] != b.constData()[i])
            return false;
    }
    return true;
}

// An exact copy: QStringRef::toString() (Qt 5) hands out the reader's whole
// buffer when the text fills it, which a leaf would then keep.
template <class S>
inline QString copied(const S &text)
{
    return QString(text.data(), int(text.size()));
}

// XML Schema's whitespace rule "collapse" for a value that holds no space of
// its own (numbers, digits, dates): the text without the spaces, tabs and
// line ends around it.
inline QStringView collapsed(QStringView text)
{
    const auto isXmlSpace = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isXmlSpace(text.at(begin)))
        ++begin;
    while (end > begin && isXmlSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// A whole number as XML Schema writes one: an optional sign, then ASCII
// digits; readInteger() alone would also take other spaces and U+2212.
inline bool isXmlNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return (first == QLatin1Char('+') || first == QLatin1Char('-') || first.isDigit())
        && text.back() >= QLatin1Char('0') && text.back() <= QLatin1Char('9');
}

// A whole number of at most nine digits after an optional sign, read
// directly; any other text as readInteger() reads it, within an int.
inline bool readXmlInteger(QStringView text, int &value)
{
    const qsizetype size = text.size();
    qsizetype at = size > 0 && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')) ? 1 : 0;
    if (size > at && size - at <= 9) {
        int number = 0;
        for (qsizetype i = at; i < size; ++i) {
            const ushort c = text.at(i).unicode();
            if (c < '0' || c > '9')
                return false;
            number = number * 10 + (c - '0');
        }
        value = text.at(0) == QLatin1Char('-') ? -number : number;
        return true;
    }
    return isXmlNumber(text) && readInteger(text, value) == TextRead::Read;
}

template <class Owner, class M>
const QString &elementOf(const Field<Owner, M> &f)
{
    return f.name;
}

template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
const QString &elementOf(const ListField<Owner, T, N, P> &f)
{
    return f.element;
}

template <class G>
constexpr std::size_t fieldCount()
{
    return std::tuple_size_v<std::decay_t<decltype(Schema<G>::fields())>>;
}

// The ELSTER codes of an enumeration's values (None has none), for an exact
// match: the leaf's own fromXMLString() also takes names, numbers and codes
// in any case, which a strict reader must not.
template <class L>
int valueOfCode(QStringView code)
{
    using E = typename L::Type;
    static const QVector<QPair<QString, int>> codes = [] {
        QVector<QPair<QString, int>> table;
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        for (int i = 0; i < meta.keyCount(); ++i) {
            if (meta.value(i) == 0)
                continue;
            L leaf;
            leaf.setValue(EnumType<E>(E(meta.value(i))));
            table.append({leaf.toXMLString(), meta.value(i)});
        }
        return table;
    }();
    for (const auto &entry : codes) {
        if (sameText(code, entry.first))
            return entry.second;
    }
    return -1;
}

// One reading of a document: the walk down the form's tables, with the path
// of the element it is in.
class XmlRead
{
public:
    explicit XmlRead(QXmlStreamReader &reader)
        : m_reader(reader)
        , m_namespace(namespaceName())
    {
    }

    QVector<Finding> takeFindings() { return m_findings.take(); }

    // Finds the form and reads it; with `toTheEnd`, reads the rest of the
    // document too, which must be well-formed and hold no second form.
    void readDocument(E34a_CType &form, bool toTheEnd)
    {
        // A host may hand over a reader that stands at the form's element.
        if (!toTheEnd && m_reader.isStartElement() && m_reader.name() == rootElement()
            && m_reader.namespaceUri() == namespaceName()) {
            readRoot(form);
            return;
        }
        int depth = 0;
        int forms = 0;
        while (!m_stopped) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                break;
            if (token == QXmlStreamReader::DTD) {
                reportAt({}, Finding::Code::XmlDtdRefused);
                return;
            }
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (m_reader.name() == rootElement()) {
                    if (sameText(m_reader.namespaceUri(), m_namespace)) {
                        if (forms++ == 0) {
                            readRoot(form);
                            if (!toTheEnd)
                                return;
                        } else {
                            reportAt({{rootElement(), forms - 1}}, Finding::Code::XmlSecondForm);
                            skipElement();
                        }
                        continue;
                    }
                    reportAt({{rootElement(), -1}}, Finding::Code::XmlWrongNamespace).text
                        = m_reader.namespaceUri().toString();
                }
                if (++depth > maxForeignDepth) {
                    reportAt({}, Finding::Code::XmlTooDeep);
                    return;
                }
            }
        }
        const bool stopped = m_stopped;
        reportReaderError();
        if (forms == 0 && !m_reader.hasError() && !stopped)
            reportAt({}, Finding::Code::XmlNoForm).text = namespaceName();
    }

private:
    // A finding at `path` (and `below` it), where the reader stands.
    Finding &reportAt(const QVector<PathStep> &path, Finding::Code code, const QString &below = QString())
    {
        Finding &f = m_findings.add(code, path, below);
        f.line = m_reader.lineNumber();
        f.column = m_reader.columnNumber();
        return f;
    }

    // A finding at the element the reader is in (the leaf, while one is
    // read), or at an element below it.
    Finding &report(Finding::Code code, const QString &below = QString())
    {
        return m_findings.add(
            code, [&] { return stepsOf(m_path, m_leaf, below); }, m_reader.lineNumber(), m_reader.columnNumber());
    }

    // A finding on the value of the leaf whose start tag ended at m_leafLine, m_leafColumn.
    Finding &reportValue(Finding::Code code)
    {
        return m_findings.add(
            code, [&] { return stepsOf(m_path, m_leaf); }, m_leafLine, m_leafColumn);
    }

    // The reader's own error, once, at the group the reader is in; it ends
    // the reading.
    void reportReaderError()
    {
        m_stopped = true;
        if (m_reader.hasError() && !m_readerErrorReported) {
            m_readerErrorReported = true;
            m_findings
                .add(
                    Finding::Code::XmlNotWellFormed, [&] { return stepsOf(m_path); }, m_reader.lineNumber(),
                    m_reader.columnNumber())
                .text
                = m_reader.errorString();
        }
    }

    // The next token; an error ends the reading.
    QXmlStreamReader::TokenType next()
    {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::Invalid)
            reportReaderError();
        return token;
    }

    void readRoot(E34a_CType &form)
    {
        m_path.push(m_root);
        m_formNamespace.take(m_reader.namespaceUri());
        bool hasVersion = false;
        {
            const QXmlStreamAttributes attributes = m_reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.name() == versionAttribute() && attribute.namespaceUri().isEmpty()) {
                    hasVersion = true;
                    if (attribute.value() != versionText()) {
                        Finding &f = report(Finding::Code::XmlOtherVersion);
                        f.text = attribute.value().toString();
                        f.limit = E34a_CType::Version;
                    }
                } else {
                    report(Finding::Code::XmlUnknownAttribute).key = attribute.qualifiedName().toString();
                }
            }
        }
        if (!hasVersion)
            report(Finding::Code::XmlOtherVersion).limit = E34a_CType::Version;
        readContent(form);
        m_path.pop();
    }

    // Skips the element the reader stands at, however deep, within the bound.
    void skipElement()
    {
        int depth = 1;
        while (depth > 0 && !m_stopped) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::StartElement && ++depth > maxForeignDepth) {
                report(Finding::Code::XmlTooDeep);
                m_stopped = true;
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
    }

    // ---- the fields of a group ---------------------------------------------
    //
    // The walk down the groups is the same code for every group type: each
    // type's table becomes, once, a list of its fields' element names and
    // one small reading function per field. (A walk instantiated per group
    // and leaf type was about 120 KB of code, which Qt's parser and the walk
    // did not share the instruction cache with: the tokenizer ran a third
    // slower beside it.)

    struct FieldReader
    {
        const QString *element;
        void (*read)(XmlRead &, void *group, int &count);
    };

    struct GroupReader
    {
        const FieldReader *fields;
        int count;
        void (*fitLists)(void *group);
    };

    template <class G, std::size_t I>
    static void readFieldOf(XmlRead &read, void *group, int &count)
    {
        read.readField(*static_cast<G *>(group), std::get<I>(Schema<G>::fields()), count);
    }

    template <class G, std::size_t... I>
    static GroupReader makeGroupReader(std::index_sequence<I...>)
    {
        static const FieldReader fields[] = {{&elementOf(std::get<I>(Schema<G>::fields())), &readFieldOf<G, I>}...};
        return {fields, int(sizeof...(I)),
            [](void *group) { forEachField<G>([&](const auto &d) { fitList(*static_cast<G *>(group), d); }); }};
    }

    template <class G>
    static const GroupReader &groupReader()
    {
        static const GroupReader reader = makeGroupReader<G>(std::make_index_sequence<fieldCount<G>()>());
        return reader;
    }

    template <class G>
    void readContent(G &group)
    {
        readContent(&group, groupReader<G>());
    }

    // The fields of a group, in any order the schema allows, up to the end
    // of its element; what does not fit is reported and skipped.
    void readContent(void *group, const GroupReader &table)
    {
        QVarLengthArray<int, 16> counts(table.count);
        std::fill(counts.begin(), counts.end(), 0);
        int position = 0;
        while (!m_stopped) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::StartElement)
                readChild(group, table, counts.data(), position);
            else if ((token == QXmlStreamReader::Characters && !m_reader.isWhitespace())
                || token == QXmlStreamReader::EntityReference)
                report(Finding::Code::XmlUnexpectedText);
        }
        table.fitLists(group);
    }

    void readChild(void *group, const GroupReader &table, int *counts, int &position)
    {
        const QStringView name = viewOf(m_reader.name());
        if (!m_formNamespace.holds(m_reader.namespaceUri()) && !sameText(m_reader.namespaceUri(), m_namespace)) {
            report(Finding::Code::XmlWrongNamespace, name.toString()).text = m_reader.namespaceUri().toString();
            skipElement();
            return;
        }
        // The field of that name: mostly the one at the position or the next.
        int index = -1;
        for (int i = position; i < table.count && index < 0; ++i) {
            if (sameText(name, *table.fields[i].element))
                index = i;
        }
        for (int i = 0; i < position && index < 0; ++i) {
            if (sameText(name, *table.fields[i].element))
                index = i;
        }
        if (index < 0 || index < position) {
            report(index < 0 ? Finding::Code::XmlUnknownElement : Finding::Code::XmlOutOfOrder, name.toString());
            skipElement();
            return;
        }
        position = index;
        table.fields[index].read(*this, group, counts[index]);
    }

    template <class Owner, class M>
    void readField(Owner &owner, const Field<Owner, M> &f, int &count)
    {
        if (count++ > 0) {
            report(Finding::Code::XmlRepeated, f.name).limit = 1;
            skipElement();
            return;
        }
        if constexpr (isLeaf<M>()) {
            m_leaf = &f.name;
            readLeaf(owner.*f.member);
            m_leaf = nullptr;
        } else {
            m_path.push(f.name);
            refuseAttributes();
            readContent(owner.*f.member);
            m_path.pop();
        }
    }

    // An entry of a list is read where it stays, as readJSON reads one.
    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    void readField(Owner &owner, const ListField<Owner, T, N, P> &f, int &count)
    {
        m_path.push(f.element, count);
        if (count++ >= int(N)) {
            report(Finding::Code::XmlRepeated).limit = N;
            m_path.pop();
            skipElement();
            return;
        }
        QVector<T> &items = ListAccess::items(owner.*f.member);
        // A long list has room for its limit at once (growing would copy
        // every entry read so far at each step), and fitList() gives back
        // what it does not use; a short one grows by one entry at a time.
        if (items.size() == items.capacity())
            items.reserve(N > shortList ? int(N) : items.size() + 1);
        items.resize(items.size() + 1);
        refuseAttributes();
        readContent(items.last());
        m_path.pop();
    }

    // A list once its group is read holds no more room than it uses, as
    // one restored from JSON.
    template <class Owner, class M>
    static void fitList(Owner &, const Field<Owner, M> &)
    {
    }

    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    static void fitList(Owner &owner, const ListField<Owner, T, N, P> &f)
    {
        QVector<T> &items = ListAccess::items(owner.*f.member);
        if (items.capacity() > items.size())
            items.squeeze();
    }

    void refuseAttributes()
    {
        const QXmlStreamAttributes attributes = m_reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes)
            report(Finding::Code::XmlUnknownAttribute).key = attribute.qualifiedName().toString();
    }

    // ---- a leaf ------------------------------------------------------------------

    // A leaf's value as read, by its layout.
    struct ReadValue
    {
        QString text;
        int number = 0; // a whole number, or an enumeration's value
        quint64 id = 0;
        QDate date;
    };

    // What a leaf's element holds: its alias, and its text (a text leaf's
    // own string; every other leaf's number, code or date in a short buffer
    // on the stack).
    struct LeafContent
    {
        bool hasAlias = false;
        QString alias;
        QString text;
        QVarLengthArray<QChar, 32> value;
    };

    // Reads the alias attribute and the text of the leaf whose start tag the
    // reader stands at, to its end element; false when nothing is to be
    // taken (the reading stopped, or the text is too long: reported).
    bool readLeafContent(bool isText, LeafContent &content)
    {
        m_leafLine = m_reader.lineNumber();
        m_leafColumn = m_reader.columnNumber();
        {
            // Scoped: a copy of the attributes held across readNext() makes
            // Qt reallocate its own at the next element.
            const QXmlStreamAttributes attributes = m_reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (sameText(attribute.name(), m_alias) && attribute.namespaceUri().isEmpty()) {
                    if (attribute.value().size() > maxLeafText) {
                        Finding &f = reportValue(Finding::Code::XmlTooLong);
                        f.key = aliasKey();
                        f.limit = maxLeafText;
                    } else {
                        content.hasAlias = true;
                        content.alias = copied(attribute.value());
                    }
                } else {
                    report(Finding::Code::XmlUnknownAttribute).key = attribute.qualifiedName().toString();
                }
            }
        }
        qsizetype length = 0;
        bool tooLong = false;
        bool pieces = false;
        while (!m_stopped) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::Characters) {
                const QStringView piece = viewOf(m_reader.text());
                length += piece.size();
                if (tooLong || length > maxLeafText) {
                    tooLong = true;
                    content.text.clear();
                    content.value.clear();
                } else if (!isText) {
                    content.value.append(piece.data(), int(piece.size()));
                } else if (content.text.isEmpty()) {
                    content.text = copied(piece);
                } else {
                    content.text.append(piece);
                    pieces = true;
                }
            } else if (token == QXmlStreamReader::StartElement) {
                report(Finding::Code::XmlUnknownElement, m_reader.name().toString());
                skipElement();
            } else if (token == QXmlStreamReader::EntityReference) {
                report(Finding::Code::XmlUnexpectedText);
            }
        }
        if (m_stopped)
            return false;
        if (tooLong) {
            reportValue(Finding::Code::XmlTooLong).limit = maxLeafText;
            return false;
        }
        // A text of several pieces grew in steps: the leaf keeps an exact
        // copy (shrinking in place may leave the allocator's block as it was).
        if (pieces)
            content.text = copied(content.text);
        return true;
    }

    // How one leaf type is read, made once: its layout, limits and setters.
    // The reading itself is the same code for every leaf type.
    struct LeafReader
    {
        LeafLayout layout;
        int width; // a fixed-digit field's digits, else 0
        int minimum; // a text's least length
        int (*codeOf)(QStringView code); // an enumeration's value of a code, or -1
        void (*setAlias)(void *leaf, const QVariant &alias);
        void (*take)(void *leaf, const ReadValue &value);
    };

    template <class L>
    static void takeLeafValue(void *leaf, const ReadValue &value)
    {
        L &l = *static_cast<L *>(leaf);
        constexpr LeafLayout layout = layoutOf<L>();
        if constexpr (layout == LeafLayout::Text) {
            l.setValue(value.text);
        } else if constexpr (layout == LeafLayout::WholeNumber) {
            l.setValue(value.number);
            l.setDruckNull(value.number == 0); // a zero was printed
        } else if constexpr (layout == LeafLayout::Enumeration) {
            l.setValue(EnumType<typename L::Type>(typename L::Type(value.number)));
        } else if constexpr (layout == LeafLayout::Date) {
            l.setValue(value.date);
        } else if constexpr (layout == LeafLayout::IdNumber) {
            l.setValue(SteuerIdNr(value.id));
        } else {
            FORMKERN_NO_LAYOUT_BRANCH(L);
        }
    }

    template <class L>
    static const LeafReader &leafReader()
    {
        static const LeafReader reader = {layoutOf<L>(), fixedWidthOf<L>(), qMax(1, minLength<L>()), codeReader<L>(),
            [](void *leaf, const QVariant &alias) { static_cast<L *>(leaf)->setAlias(alias); }, &takeLeafValue<L>};
        return reader;
    }

    template <class L>
    static constexpr int fixedWidthOf()
    {
        if constexpr (layoutOf<L>() == LeafLayout::WholeNumber)
            return fixedWidth<L>();
        else
            return 0;
    }

    template <class L>
    static auto codeReader() -> int (*)(QStringView)
    {
        if constexpr (layoutOf<L>() == LeafLayout::Enumeration)
            return &valueOfCode<L>;
        else
            return nullptr;
    }

    template <class L>
    void readLeaf(L &leaf)
    {
        readLeaf(&leaf, leafReader<L>());
    }

    // A leaf: its alias attribute, then its text, read by the leaf's layout.
    void readLeaf(void *leaf, const LeafReader &type)
    {
        LeafContent content;
        const bool taken = readLeafContent(type.layout == LeafLayout::Text, content);
        if (content.hasAlias)
            type.setAlias(leaf, QVariant(content.alias));
        if (!taken)
            return;
        ReadValue read;
        const QStringView text(content.value.constData(), content.value.size());
        switch (type.layout) {
        case LeafLayout::Text:
            // Every text of the schema has at least one character, the tax
            // number too, which publishes no minimum.
            if (content.text.isEmpty())
                reportValue(Finding::Code::TooShort).limit = type.minimum;
            read.text = content.text;
            break;
        case LeafLayout::WholeNumber:
            if (!readWholeNumber(text, type.width, read.number))
                return;
            break;
        case LeafLayout::Enumeration:
            read.number = type.codeOf(text);
            if (read.number < 0) {
                reportValue(Finding::Code::XmlUnknownCode).text = text.toString();
                return;
            }
            break;
        case LeafLayout::Date:
            if (!readXmlDate(text, read.date))
                return;
            break;
        case LeafLayout::IdNumber:
            if (!readXmlIdNumber(text, read.id))
                return;
            break;
        }
        type.take(leaf, read);
    }

    // A printed whole number, its white space collapsed; a zero was
    // printed, so it keeps DruckNull. A fixed-digit field (`width`) takes
    // digits of another count too, with a finding.
    bool readWholeNumber(QStringView text, int width, int &number)
    {
        const QStringView value = collapsed(text);
        if (!readXmlInteger(value, number)) {
            reportValue(Finding::Code::NotAWholeNumber).text = value.toString();
            return false;
        }
        if (width > 0)
            reportDigitCount(value, number < 0, width);
        return true;
    }

    bool readXmlDate(QStringView text, QDate &date)
    {
        const QStringView value = collapsed(text);
        if (readDate(value, date) == TextRead::Read)
            return true;
        reportValue(Finding::Code::NotADate).text = value.toString();
        return false;
    }

    bool readXmlIdNumber(QStringView text, quint64 &number)
    {
        const QStringView value = collapsed(text);
        if (!isXmlNumber(value) || readIdNumber(value, number) != TextRead::Read) {
            reportValue(Finding::Code::NotAnIdNumber).text = value.toString();
            return false;
        }
        reportDigitCount(value, false, int(SteuerIdNr::Length));
        return true;
    }

    // Digits of another count than the field's (digits, not characters: a
    // sign does not count), or a negative number there, are taken, but the
    // document written again carries other digits.
    void reportDigitCount(QStringView text, bool negative, int digits)
    {
        if (negative || asciiDigitCount(text) != digits) {
            Finding &f = reportValue(Finding::Code::WrongDigitCount);
            f.text = text.toString();
            f.limit = digits;
        }
    }

    // Where Qt 5 keeps the form's namespace as the form's element declared or
    // inherited it: a place in the reader's storage of names, unchanged while
    // the element is open. An element whose namespace stands at the same
    // place is of the form's namespace without a comparison of its 57
    // characters. (Qt 6 hands out views without their place: it compares.)
    struct FormNamespace
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        const QString *storage = nullptr;
        int position = 0;
        int size = -1;

        void take(const QStringRef &uri)
        {
            storage = uri.string();
            position = uri.position();
            size = uri.size();
        }
        bool holds(const QStringRef &uri) const
        {
            return storage && uri.string() == storage && uri.position() == position && uri.size() == size;
        }
#else
        void take(QStringView) { }
        bool holds(QStringView) const { return false; }
#endif
    };

    QXmlStreamReader &m_reader;
    const QString m_namespace;
    FormNamespace m_formNamespace;
    const QString m_root = rootElement();
    const QString m_alias = aliasKey();
    FieldPath m_path;
    const QString *m_leaf = nullptr; // the leaf being read
    Findings m_findings;
    bool m_stopped = false;
    bool m_readerErrorReported = false;
    qint64 m_leafLine = 0;
    qint64 m_leafColumn = 0;
};

} // namespace
} // namespace Detail
} // namespace Formkern

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

/*!
    Reads the ELSTER XML of the form from \a reader into \a form: the inverse
    of E34a_CType::writeXML(). It clears \a form, finds the element \c E34a
    of the form's namespace wherever it stands (alone, or inside an
    envelope; or starts at it, if \a reader stands there), reads it and
    leaves \a reader after its end element.

    Whatever does not fit the form (an unknown, misplaced or repeated
    element, an attribute other than \c alias, text that is no value of its
    field, an enumeration code that is not exactly one of the field's, a
    list beyond its limit, a text or alias of more than 65,536 characters)
    is not taken over and comes back as a Finding with its line, column and
    path; the rest is read. Whether to use a form read with findings is the
    host's choice. A document type declaration ends the reading (\c
    XmlDtdRefused), and the entity expansion limit of \a reader is set to 0:
    no entity is ever expanded.

    \a reader parses each token whole before the library sees it, so the
    bounds that readXML(const QByteArray &, E34a_CType &) sets before Qt
    reads a byte do not hold here: a document type declaration, and a start
    tag with many thousands of attributes or namespace declarations, take Qt
    time quadratic in their size. Hand over a reader only for documents of a
    known source; read any other document with the QByteArray overload.
*/
QVector<Finding> readXML(QXmlStreamReader &reader, E34a_CType &form)
{
    form.clear();
    // A declared entity is never expanded, even should a host's reader have
    // passed the document type declaration already.
    reader.setEntityExpansionLimit(0);
    Detail::XmlRead read(reader);
    read.readDocument(form, false);
    return read.takeFindings();
}

/*!
    Reads the whole ELSTER document \a document into \a form, as
    readXML(QXmlStreamReader &, E34a_CType &) does, and the rest of the
    document after the form: it must be well-formed (\c XmlNotWellFormed)
    and hold no second form (\c XmlSecondForm).

    The encoding is the one the byte-order mark or the XML declaration at
    the very start names, UTF-8 without either. The library decodes every
    encoding but UTF-8 and ISO-8859-1 itself, ISO-8859-15 too, so that it
    reads under Qt 5 and Qt 6 alike; a byte the encoding cannot hold, and
    bytes that end inside a character (in UTF-8 too), refuse the document
    (\c XmlBadEncoding). Before Qt reads a byte, a document
    type declaration (\c XmlDtdRefused), a start tag of more than 64
    attributes or 1,048,576 bytes, and more than 64 namespace declarations
    in force at once (\c XmlTagTooLarge) refuse the document, so that time
    stays linear in its size.
*/
QVector<Finding> readXML(const QByteArray &document, E34a_CType &form)
{
    form.clear();
    const Detail::XmlInput input = Detail::prepareXmlInput(document);
    if (input.refused)
        return {input.finding};
    const auto readWhole = [&form](QXmlStreamReader &reader) {
        reader.setEntityExpansionLimit(0);
        Detail::XmlRead read(reader);
        read.readDocument(form, true);
        return read.takeFindings();
    };
    if (input.decoded) {
        QXmlStreamReader reader(input.text);
        return readWhole(reader);
    }
    // Read through a device, Qt decodes the document a block at a time;
    // handed the bytes, Qt 5 decodes them all at once into one UTF-16 copy,
    // twice the size of a UTF-8 document, that lives as long as the reader.
    QBuffer device;
    device.setData(document);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    return readWhole(reader);
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
