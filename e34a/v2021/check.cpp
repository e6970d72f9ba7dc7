#include <e34a/v2021/check.h>

#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

#include <QJsonArray>

using namespace Formkern::EXML::E34A::V2021;

namespace Formkern {
namespace Detail {
namespace {

template <class L, class = void>
struct HasMaxValue : std::false_type
{
};
template <class L>
struct HasMaxValue<L, std::void_t<decltype(L::m_maxValue)>> : std::true_type
{
};

template <class L, class = void>
struct HasMaxDigits : std::false_type
{
};
template <class L>
struct HasMaxDigits<L, std::void_t<decltype(L::m_maxDigits)>> : std::true_type
{
};

// ASCII digits after an optional sign: a whole number, if a large one.
bool isDigitString(const QString &text)
{
    const int sign = !text.isEmpty() && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')) ? 1 : 0;
    if (text.size() == sign)
        return false;
    for (int i = sign; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

int digitCount(const QString &text)
{
    int count = 0;
    for (const QChar c : text)
        count += c >= QLatin1Char('0') && c <= QLatin1Char('9') ? 1 : 0;
    return count;
}

// The walk of one form (or group) that finds what breaks a limit and,
// beside it, what of the saved object it was read from did not reach it.
// The path is kept as steps; its text is built only for a finding.
class Check
{
public:
    Check(bool values, bool saved, const QVector<PathStep> &at)
        : m_values(values)
        , m_saved(saved)
        , m_path(at)
    {
    }

    QVector<Finding> takeFindings() { return std::move(m_findings); }

    // The root's own frame: the saved "E34a" object, which also holds "Version".
    template <class G>
    void openRoot(const QJsonObject *saved)
    {
        Frame frame;
        frame.saved = saved ? *saved : QJsonObject();
        frame.hasSaved = saved != nullptr;
        frame.closeSaved = &closeSaved<G>;
        m_frames.append(frame);
    }

    void closeRoot()
    {
        close(m_frames.last());
        m_frames.removeLast();
    }

    template <class G>
    bool enterGroup(const QString &element, int index, const G &)
    {
        Frame &parent = m_frames.last();
        Frame frame;
        frame.closeSaved = &closeSaved<G>;
        m_path.append({element, index});
        if (parent.hasSaved) {
            QJsonValue saved;
            if (index < 0) {
                saved = parent.saved.value(element);
                parent.matched += saved.isUndefined() ? 0 : 1;
            } else {
                // The list is looked up once, not once per entry.
                if (index == 0 || parent.listElement != element) {
                    parent.list = parent.saved.value(element + arraySuffix()).toArray();
                    parent.listElement = element;
                }
                saved = parent.list.at(index);
            }
            if (saved.isObject()) {
                frame.saved = saved.toObject();
                frame.hasSaved = true;
            } else if (!saved.isUndefined()) {
                Finding &f = report(Finding::Code::NotAnObject);
                f.jsonType = saved.type();
            }
        }
        m_frames.append(frame);
        return true;
    }

    void leaveGroup()
    {
        close(m_frames.last());
        m_frames.removeLast();
        m_path.removeLast();
    }

    void enterList(const QString &, const QString &, int) { }
    void leaveList() { }

    template <class L>
    void leaf(const QString &element, const L &leaf)
    {
        m_path.append({element, -1});
        checkLeaf(leaf, savedLeaf<L>(element));
        m_path.removeLast();
    }

    // The document around the form: a return of this version, or nothing is read.
    bool savedDocumentIsReturn(const QJsonObject &document, QJsonObject &form)
    {
        const QJsonValue root = document.value(rootElement());
        if (!root.isObject()) {
            Finding &f = reportAt({}, Finding::Code::NoReturn);
            f.jsonType = root.type();
            f.text = jsonText(root);
            return false;
        }
        form = root.toObject();
        const QJsonValue version = form.value(versionKey());
        if (version.toInt(0) != int(E34a_CType::Version)) {
            Finding &f = reportAt({}, Finding::Code::OtherVersion);
            f.jsonType = version.type();
            f.text = jsonText(version);
            f.limit = E34a_CType::Version;
            return false;
        }
        return true;
    }

private:
    struct Frame
    {
        QJsonObject saved;
        bool hasSaved = false;
        void (*closeSaved)(Check &, const Frame &) = nullptr;
        // Keys of `saved` that the walk found, list keys aside: when they are
        // all its keys, none is unknown and the keys need not be read.
        int matched = 0;
        QString listElement;
        QJsonArray list;
    };

    // A leaf's saved object, after the checks of its JSON form.
    struct SavedLeaf
    {
        bool present = false;
        QString text; // "value" as the leaf reads it
    };

    static QString jsonText(const QJsonValue &value)
    {
        switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            return QString::number(value.toDouble(), 'g', 17);
        case QJsonValue::String:
            return value.toString();
        default:
            return QString();
        }
    }

    Finding &reportAt(const QVector<PathStep> &path, Finding::Code code)
    {
        return addFinding(m_findings, code, path);
    }
    Finding &report(Finding::Code code) { return addFinding(m_findings, code, m_path); }
    Finding &reportBelow(const QString &key, Finding::Code code) { return addFinding(m_findings, code, m_path, key); }

    // Keys of a group's saved object that no field takes: unknown keys, a
    // list that is not an array, list entries beyond the limit.
    template <class G>
    static void closeSaved(Check &check, const Frame &frame)
    {
        const QJsonObject &saved = frame.saved;
        const bool isRoot = std::is_same_v<G, E34a_CType>;
        int lists = 0;
        int listKeys = 0;
        forEachField<G>([&](const auto &d) { check.countListKey(saved, d, lists, listKeys); });
        const int keys = saved.size() - (isRoot && saved.contains(versionKey()) ? 1 : 0);
        if (lists <= 1 && frame.matched + listKeys == keys) {
            // Every key is a field's: only a list can be wrong.
            forEachField<G>([&](const auto &d) { check.closeSavedList(saved, d); });
            return;
        }
        for (auto it = saved.constBegin(); it != saved.constEnd(); ++it) {
            const QString key = it.key();
            if (isRoot && key == versionKey())
                continue;
            bool known = false;
            forEachField<G>([&](const auto &d) { known = known || check.closeSavedField(key, it.value(), d); });
            if (!known)
                check.reportBelow(key, Finding::Code::UnknownKey);
        }
    }

    template <class Owner, class M>
    bool closeSavedField(const QString &key, const QJsonValue &, const Field<Owner, M> &f)
    {
        return key == f.name;
    }

    template <class Owner, class M>
    void countListKey(const QJsonObject &, const Field<Owner, M> &, int &, int &)
    {
    }

    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    void countListKey(const QJsonObject &saved, const ListField<Owner, T, N, P> &f, int &lists, int &listKeys)
    {
        ++lists;
        listKeys += saved.contains(f.key) ? 1 : 0;
    }

    template <class Owner, class M>
    void closeSavedList(const QJsonObject &, const Field<Owner, M> &)
    {
    }

    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    void closeSavedList(const QJsonObject &saved, const ListField<Owner, T, N, P> &f)
    {
        const auto it = saved.constFind(f.key);
        if (it != saved.constEnd())
            closeSavedField(f.key, it.value(), f);
    }

    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    bool closeSavedField(const QString &key, const QJsonValue &value, const ListField<Owner, T, N, P> &f)
    {
        if (key != f.key)
            return false;
        if (!value.isArray()) {
            reportBelow(key, Finding::Code::NotAnArray).jsonType = value.type();
        } else if (value.toArray().size() > int(N)) {
            Finding &finding = reportBelow(key, Finding::Code::ListBeyondLimit);
            finding.count = value.toArray().size();
            finding.limit = N;
        }
        return true;
    }

    void close(const Frame &frame)
    {
        if (m_saved && frame.hasSaved)
            frame.closeSaved(*this, frame);
    }

    // The text of "value" is read only for the leaves whose check re-reads it.
    template <class L>
    SavedLeaf savedLeaf(const QString &element)
    {
        SavedLeaf result;
        Frame &frame = m_frames.last();
        if (!m_saved || !frame.hasSaved)
            return result;
        const auto it = frame.saved.constFind(element);
        if (it == frame.saved.constEnd())
            return result;
        ++frame.matched;
        if (!it.value().isObject()) {
            report(Finding::Code::NotAnObject).jsonType = it.value().type();
            return result;
        }
        const QJsonObject object = it.value().toObject();
        result.present = true;
        int known = 0;
        for (const QString &key : {valueKey(), aliasKey()}) {
            const auto member = object.constFind(key);
            if (member == object.constEnd())
                continue;
            ++known;
            if (!member.value().isString()) {
                Finding &f = report(Finding::Code::NotAString);
                f.key = key;
                f.jsonType = member.value().type();
            } else if (layoutOf<L>() != LeafLayout::Text && key == valueKey()) {
                result.text = member.value().toString();
            }
        }
        if (object.size() == known)
            return result;
        for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
            if (member.key() != valueKey() && member.key() != aliasKey())
                reportBelow(member.key(), Finding::Code::UnknownKey);
        }
        return result;
    }

    template <class L>
    void checkLeaf(const L &leaf, const SavedLeaf &saved)
    {
        constexpr LeafLayout layout = layoutOf<L>();
        if constexpr (layout == LeafLayout::Text)
            checkText(leaf.getValue(), minLength<L>(), int(L::m_maxLength));
        else if constexpr (layout == LeafLayout::WholeNumber)
            checkWholeNumber(leaf, saved);
        else if constexpr (layout == LeafLayout::Enumeration)
            checkEnumeration(leaf, saved);
        else if constexpr (layout == LeafLayout::Date)
            checkDate(leaf, saved);
        else
            checkIdNumber(leaf, saved);
    }

    void checkText(const QString &value, int minimum, int maximum)
    {
        if (!m_values || value.isEmpty())
            return;
        // Characters, not UTF-16 units, and the first of those ELSTER refuses.
        qint64 length = 0;
        qint64 refused = 0;
        qint64 firstRefused = -1;
        uint firstCharacter = 0;
        const int size = value.size();
        for (int i = 0; i < size; ++i, ++length) {
            uint c = value.at(i).unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(value.at(i + 1).unicode()))
                c = QChar::surrogateToUcs4(ushort(c), value.at(++i).unicode());
            if (!elsterAllows(c)) {
                if (refused++ == 0) {
                    firstRefused = length;
                    firstCharacter = c;
                }
            }
        }
        if (length < minimum) {
            Finding &f = report(Finding::Code::TooShort);
            f.text = value;
            f.count = length;
            f.limit = minimum;
        }
        if (length > maximum) {
            Finding &f = report(Finding::Code::TooLong);
            f.text = value;
            f.count = length;
            f.limit = maximum;
        }
        if (refused > 0) {
            Finding &f = report(Finding::Code::BadCharacter);
            f.text = value;
            f.count = refused;
            f.position = firstRefused;
            f.character = firstCharacter;
        }
    }

    // A saved text that the leaf could not read as a whole number.
    template <class L>
    bool unreadableNumber(const SavedLeaf &saved)
    {
        int value = 0;
        if (!saved.present || readInteger(saved.text, value) != TextRead::Unreadable)
            return false;
        Finding::Code code = Finding::Code::NotAWholeNumber;
        qint64 limit = 0;
        if (isDigitString(saved.text)) {
            if constexpr (HasMaxDigits<L>::value) {
                if (digitCount(saved.text) > int(L::m_maxDigits)) {
                    code = Finding::Code::TooManyDigits;
                    limit = L::m_maxDigits;
                }
            }
            if (code == Finding::Code::NotAWholeNumber) {
                code = Finding::Code::NotStorable;
                limit = std::numeric_limits<int>::max();
            }
        }
        Finding &f = report(code);
        f.text = saved.text;
        f.limit = limit;
        return true;
    }

    template <class L>
    void checkWholeNumber(const L &leaf, const SavedLeaf &saved)
    {
        if (unreadableNumber<L>(saved) || leaf.isEmptyXML())
            return;
        const int value = leaf.getValue();
        constexpr int width = fixedWidth<L>();
        if constexpr (width > 0) {
            // Digits held as a number and written zero-padded: a saved text
            // of another length reaches the document as other digits.
            if (m_values && value < 0) {
                Finding &f = report(Finding::Code::WrongDigitCount);
                f.text = QString::number(value);
                f.limit = width;
                return;
            }
            const QString written = leaf.toString();
            const bool savedDiffers = saved.present && !saved.text.isEmpty() && saved.text.size() != width;
            if ((m_values && written.size() > width) || savedDiffers) {
                Finding &f = report(Finding::Code::WrongDigitCount);
                f.text = savedDiffers ? saved.text : written;
                f.limit = width;
            }
        } else if (m_values) {
            const qint64 minimum = WholeNumberRange<L>::minimum;
            const qint64 maximum = WholeNumberRange<L>::maximum;
            if (value >= minimum && value <= maximum)
                return;
            Finding::Code code = minimum > 0 ? Finding::Code::NotPositive : Finding::Code::Negative;
            if constexpr (HasMaxValue<L>::value)
                code = Finding::Code::NotBusinessNumber;
            Finding &f = report(code);
            f.text = QString::number(value);
            f.limit = code == Finding::Code::NotBusinessNumber ? maximum : minimum;
        }
    }

    template <class L>
    void checkEnumeration(const L &leaf, const SavedLeaf &saved)
    {
        if (m_values && leaf.getValue().toString().isNull()) {
            report(Finding::Code::UndefinedValue).text = QString::number(int(leaf.getValue().getValue()));
            return;
        }
        LeafValue<L> read;
        if (saved.present && readEnumName(saved.text, read) == TextRead::Unreadable)
            report(Finding::Code::UnknownName).text = saved.text;
    }

    template <class L>
    void checkDate(const L &leaf, const SavedLeaf &saved)
    {
        QDate read;
        if (saved.present && readDate(saved.text, read) == TextRead::Unreadable) {
            report(Finding::Code::NotADate).text = saved.text;
            return;
        }
        const int year = leaf.getValue().year();
        if (m_values && leaf.getValue().isValid() && (year < 1 || year > 9999))
            report(Finding::Code::DateOutOfRange).text = QString::number(year);
    }

    template <class L>
    void checkIdNumber(const L &leaf, const SavedLeaf &saved)
    {
        quint64 read = 0;
        if (saved.present && readIdNumber(saved.text, read) == TextRead::Unreadable) {
            report(Finding::Code::NotAnIdNumber).text = saved.text;
            return;
        }
        if (leaf.isEmptyXML())
            return;
        const int digits = int(SteuerIdNr::Length);
        const QString written = leaf.toString();
        const bool savedDiffers = saved.present && !saved.text.isEmpty() && saved.text.size() != digits;
        if ((m_values && written.size() != digits) || savedDiffers) {
            Finding &f = report(Finding::Code::WrongDigitCount);
            f.text = savedDiffers ? saved.text : written;
            f.limit = digits;
        }
    }

    const bool m_values;
    const bool m_saved;
    QVector<PathStep> m_path;
    QVector<Frame> m_frames;
    QVector<Finding> m_findings;
};

template <class G>
QVector<Finding> checkGroup(const G &group, const QVector<PathStep> &at)
{
    Check check(true, false, at);
    check.openRoot<G>(nullptr);
    walkContent(group, check);
    check.closeRoot();
    return check.takeFindings();
}

// Reads the document into the form and walks the result beside the saved object.
QVector<Finding> readAndCheck(E34a_CType &form, const QJsonObject &document, bool values)
{
    Check check(values, true, {{rootElement(), -1}});
    QJsonObject saved;
    if (!check.savedDocumentIsReturn(document, saved))
        return check.takeFindings();
    form.readJSON(document);
    check.openRoot<E34a_CType>(&saved);
    walkContent(form, check);
    check.closeRoot();
    return check.takeFindings();
}

} // namespace
} // namespace Detail
} // namespace Formkern

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// Printable ASCII, the Latin-1 letters and signs of ELSTER's schemas, and the
// eight further characters of ISO 8859-15.
bool elsterAllows(uint c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xA3) || c == 0xA5 || c == 0xA7 || (c >= 0xAA && c <= 0xAC)
        || (c >= 0xAE && c <= 0xB3) || c == 0xB5 || (c >= 0xB9 && c <= 0xBB) || (c >= 0xBF && c <= 0xFF) || c == 0x152
        || c == 0x153 || c == 0x160 || c == 0x161 || c == 0x178 || c == 0x17D || c == 0x17E || c == 0x20AC;
}

QVector<Finding> checkFields(const E34a_CType &form) { return Detail::checkGroup(form, {{Detail::rootElement(), -1}}); }

QVector<Finding> checkFields(const Vorsatz_2106330_CType &g, const QVector<PathStep> &at)
{
    return Detail::checkGroup(g, at);
}
QVector<Finding> checkFields(const Anl_34a_2106330_CType &g, const QVector<PathStep> &at)
{
    return Detail::checkGroup(g, at);
}
QVector<Finding> checkFields(const Betr_m656925732_CType &g, const QVector<PathStep> &at)
{
    return Detail::checkGroup(g, at);
}
QVector<Finding> checkFields(const Beg_Betr_1329467995_CType &g, const QVector<PathStep> &at)
{
    return Detail::checkGroup(g, at);
}
QVector<Finding> checkFields(const Nachverst_1329467995_CType &g, const QVector<PathStep> &at)
{
    return Detail::checkGroup(g, at);
}
QVector<Finding> checkFields(const Entn_BW_1341750065_CType &g, const QVector<PathStep> &at)
{
    return Detail::checkGroup(g, at);
}

QVector<Finding> checkSaved(const QJsonObject &document)
{
    E34a_CType scratch;
    return Detail::readAndCheck(scratch, document, false);
}

QVector<Finding> readJSONChecked(E34a_CType &form, const QJsonObject &document)
{
    return Detail::readAndCheck(form, document, true);
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
