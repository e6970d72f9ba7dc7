// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The checks of a return against its schema limits and of a saved file against what is taken over.
#include <e34a/v2021/check.h>

#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

#include <QJsonArray>

using namespace Formkern::EXML::E34A::V2021;
using namespace Formkern::EXML::E34A::V2021::Format;

namespace Formkern {
namespace Detail {
namespace {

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

// The check of one form (or group): a walk of the tables that finds what
// breaks a limit and, when the form is read from a saved object, the report
// of that reading (readContentJSON's hooks), which finds in the same walk
// what of the object did not reach the form. Both keep their place in one
// FieldPath; a finding's path is made only for the finding.
class Check : public PathWalker
{
public:
    static constexpr bool reads = true;

    // `values`: the form's values are checked against their limits too;
    // `quiet`: the reading only looks (checkSaved) and logs nothing;
    // `empty`: how a saved "" reads.
    Check(bool values, bool quiet, const QVector<PathStep> &at, EmptyText empty = EmptyText::Text)
        : m_values(values)
        , m_quiet(quiet)
        , m_empty(empty)
        , m_at(at)
    {
        for (const PathStep &step : m_at)
            m_path.push(step.element, step.index);
    }

    QVector<Finding> takeFindings() { return m_findings.take(); }

    // ---- the walk of a form: its values only ---------------------------------

    template <class G>
    void checkGroup(const G &group)
    {
        walkWithPath(group, *this, m_path);
    }

    template <class L>
    void leaf(const FieldPath &, const QString &element, const L &leaf)
    {
        m_leaf = &element;
        checkLeaf(leaf, SavedLeaf());
        m_leaf = nullptr;
    }

    // ---- the reading of a saved return --------------------------------------

    // The document around the form: a return of this version, or nothing is
    // read (as readJSON reads nothing).
    bool savedDocumentIsReturn(const QJsonObject &document, QJsonObject &form)
    {
        // A second return or a misspelled "E34a" beside it is read by nobody.
        for (auto it = document.constBegin(); it != document.constEnd(); ++it) {
            if (it.key() != rootElement())
                m_findings.add(Finding::Code::UnknownKey, {{it.key(), -1}});
        }
        const QJsonValue root = document.value(rootElement());
        if (!root.isObject()) {
            Finding &f = m_findings.add(Finding::Code::NoReturn, {});
            f.jsonType = root.type();
            f.text = jsonText(root);
            return false;
        }
        form = root.toObject();
        const QJsonValue version = form.value(versionKey());
        if (version.toInt(0) != int(E34a_CType::Version)) {
            Finding &f = m_findings.add(Finding::Code::OtherVersion, {});
            f.jsonType = version.type();
            f.text = jsonText(version);
            f.limit = E34a_CType::Version;
            return false;
        }
        return true;
    }

    // The form's object read into the form, as E34a_CType::readJSON reads it
    // once it has found the version.
    void readForm(E34a_CType &form, const QJsonObject &object)
    {
        const int found = readContentJSON(form, object, *this);
        closeSaved<E34a_CType>(object, found);
    }

    bool quiet() const { return m_quiet; }

    template <class G>
    void enterSaved(const QString &element, int index, const QJsonValue &value)
    {
        m_path.push(element, index);
        if (!value.isObject() && !value.isUndefined())
            report(Finding::Code::NotAnObject).jsonType = value.type();
    }

    template <class G>
    void leaveSaved(const QJsonObject &object, int found)
    {
        closeSaved<G>(object, found);
        m_path.pop();
    }

    // A list that is no array, or holds more than its limit, before its
    // entries: the tree's order.
    void savedList(const QString &key, const QJsonValue &value, int limit)
    {
        if (!value.isArray()) {
            reportBelow(key, Finding::Code::NotAnArray).jsonType = value.type();
        } else if (value.toArray().size() > limit) {
            Finding &f = reportBelow(key, Finding::Code::ListBeyondLimit);
            f.jsonType = QJsonValue::Array;
            f.count = value.toArray().size();
            f.limit = limit;
        }
    }

    // A leaf read from its saved object and checked, from one look at its
    // "value" and "alias". Only looking, it is read without the parse warnings.
    template <class L>
    void savedLeaf(const QString &element, L &leaf, const QJsonValue &value)
    {
        const QJsonObject object = value.toObject();
        SavedLeafTexts texts = savedLeafTexts(object);
        if (m_empty == EmptyText::Unfilled)
            takeEmptyAsUnfilled<L>(texts);
        m_leaf = &element;
        const SavedLeaf saved = savedLeafOf(value, object, texts);
        leafReadSaved(leaf, texts, savedZeroOf<L>(), m_quiet ? ParseWarning::Silent : ParseWarning::Logged);
        checkLeaf(leaf, saved);
        m_leaf = nullptr;
    }

private:
    // "" under "alias", and under "value" of a whole number, read as if the
    // key were not there: the member is known, so it is no unknown key.
    template <class L>
    static void takeEmptyAsUnfilled(SavedLeafTexts &texts)
    {
        if (texts.hasAlias && texts.aliasIsString && texts.alias.isEmpty())
            texts.hasAlias = false;
        if constexpr (layoutOf<L>() == LeafLayout::WholeNumber) {
            if (texts.hasValue && texts.valueIsString && texts.value.isEmpty())
                texts.hasValue = false;
        }
    }

    // A leaf's saved object, after the checks of its JSON form.
    struct SavedLeaf
    {
        bool present = false;
        QString text; // "value" as the leaf reads it
    };

    // A whole number's SavedZero rule, as its own readJSON shows it (the
    // rule is stated in the leaf's source): whether an empty text prints a
    // zero. Other layouts have none.
    template <class L>
    static SavedZero savedZeroOf()
    {
        if constexpr (layoutOf<L>() == LeafLayout::WholeNumber) {
            static const SavedZero rule = [] {
                L probe;
                probe.readJSON(QJsonObject{{valueKey(), QString()}});
                return probe.isDruckNull() ? SavedZero::AnyText : SavedZero::ZeroText;
            }();
            return rule;
        } else {
            return SavedZero::ZeroText;
        }
    }

    static QString jsonText(const QJsonValue &value)
    {
        switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            return QString::number(value.toDouble(), 'g', 17);
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Null:
        case QJsonValue::Array:
        case QJsonValue::Object:
        case QJsonValue::Undefined:
            break;
        }
        return QString();
    }

    // A finding at the field the walk stands at (the leaf, while one is
    // checked), or at a key below it.
    Finding &report(Finding::Code code)
    {
        return m_findings.add(code, [&] { return stepsOf(m_path, m_leaf); });
    }

    Finding &reportBelow(const QString &key, Finding::Code code)
    {
        return m_findings.add(code, [&] { return stepsOf(m_path, m_leaf, key); });
    }

    template <class Owner, class M>
    static bool isKey(const QString &key, const Field<Owner, M> &f)
    {
        return key == f.name;
    }

    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    static bool isKey(const QString &key, const ListField<Owner, T, N, P> &f)
    {
        return key == f.key;
    }

    // The keys of a group's saved object that no field took, after the
    // findings of its fields. Only read when the fields did not take every
    // key.
    template <class G>
    void closeSaved(const QJsonObject &object, int found)
    {
        const bool isRoot = std::is_same_v<G, E34a_CType>;
        const int keys = object.size() - (isRoot && object.contains(versionKey()) ? 1 : 0);
        if (found == keys)
            return;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            const QString key = it.key();
            if (isRoot && key == versionKey())
                continue;
            bool known = false;
            forEachField<G>([&](const auto &d) { known = known || isKey(key, d); });
            if (!known)
                reportBelow(key, Finding::Code::UnknownKey);
        }
    }

    // The checks of a leaf's JSON form.
    SavedLeaf savedLeafOf(const QJsonValue &value, const QJsonObject &object, const SavedLeafTexts &texts)
    {
        SavedLeaf result;
        if (!value.isObject()) {
            report(Finding::Code::NotAnObject).jsonType = value.type();
            return result;
        }
        result.present = true;
        result.text = texts.value;
        const auto notAString = [&](const QString &key) {
            Finding &f = report(Finding::Code::NotAString);
            f.key = key;
            f.jsonType = object.value(key).type();
        };
        if (texts.hasValue && !texts.valueIsString)
            notAString(valueKey());
        if (texts.hasAlias && !texts.aliasIsString)
            notAString(aliasKey());
        if (object.size() == int(texts.hasValue) + int(texts.hasAlias))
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
        else if constexpr (layout == LeafLayout::IdNumber)
            checkIdNumber(leaf, saved);
        else
            FORMKERN_NO_LAYOUT_BRANCH(L);
    }

    void checkText(const QString &value, int minimum, int maximum)
    {
        if (!m_values || value.isEmpty())
            return;
        // Most texts are printable ASCII and the Latin-1 letters (U+00BF to
        // U+00FF), each unit a character ELSTER takes: one pass without
        // branches tells.
        const QChar *const units = value.constData();
        const int size = value.size();
        bool printable = true;
        for (int i = 0; i < size; ++i) {
            const ushort c = units[i].unicode();
            printable &= ushort(c - 0x20) < 0x5F || ushort(c - 0xBF) < 0x41;
        }
        if (printable && size >= minimum && size <= maximum)
            return;
        // Characters, not UTF-16 units, and the first of those ELSTER refuses.
        qint64 length = 0;
        qint64 refused = 0;
        qint64 firstRefused = -1;
        uint firstCharacter = 0;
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
                if (asciiDigitCount(saved.text) > int(L::m_maxDigits)) {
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

    // Whether a saved text of a fixed-digit field, which did read, shows
    // another number of digits than the document will carry: digits are
    // counted, so that a sign or a space does not pass for one ("+202" and
    // " 202" are filed as 0202).
    static bool showsOtherDigits(const SavedLeaf &saved, int digits)
    {
        return saved.present && !saved.text.isEmpty() && asciiDigitCount(saved.text) != digits;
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
            const bool savedDiffers = showsOtherDigits(saved, width);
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
        static const QMetaEnum names = QMetaEnum::fromType<typename L::Type>();
        const int value = int(leaf.getValue().getValue());
        if (m_values && !names.valueToKey(value)) {
            report(Finding::Code::UndefinedValue).text = QString::number(value);
            return;
        }
        // The leaf has just read its value from this text: a text that
        // names no value gives None, which only None's own name (qualified
        // or not) names.
        if (!saved.present || saved.text.isEmpty() || value != 0)
            return;
        bool named = false;
        EnumType<typename L::Type>::fromString(saved.text, &named);
        if (!named)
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
        const bool savedDiffers = showsOtherDigits(saved, digits);
        if ((m_values && written.size() != digits) || savedDiffers) {
            Finding &f = report(Finding::Code::WrongDigitCount);
            f.text = savedDiffers ? saved.text : written;
            f.limit = digits;
        }
    }

    const bool m_values;
    const bool m_quiet;
    const EmptyText m_empty;
    const QVector<PathStep> m_at; // the steps the paths start with
    FieldPath m_path;
    const QString *m_leaf = nullptr; // the leaf being checked
    Findings m_findings;
};

template <class G>
QVector<Finding> checkGroup(const G &group, const QVector<PathStep> &at)
{
    Check check(true, true, at);
    check.checkGroup(group);
    return check.takeFindings();
}

// Reads the document into the form and checks it in the same walk. The walk
// sees the fields the document holds; into a form that held something
// before, the fields the document leaves as they were are checked after it.
QVector<Finding> readAndCheck(
    E34a_CType &form, const QJsonObject &document, bool values, EmptyText empty = EmptyText::Text)
{
    const bool merging = values && !form.isEmpty();
    Check check(values && !merging, !values, {{rootElement(), -1}}, empty);
    QJsonObject saved;
    if (check.savedDocumentIsReturn(document, saved))
        check.readForm(form, saved);
    QVector<Finding> findings = check.takeFindings();
    if (merging)
        findings += checkGroup(form, {{rootElement(), -1}});
    return findings;
}

} // namespace

QVector<Finding> readSavedChecked(E34a_CType &form, const QJsonObject &document, EmptyText empty)
{
    return readAndCheck(form, document, true, empty);
}

} // namespace Detail
} // namespace Formkern

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

/*!
    Returns \c true if ELSTER's schemas accept the code point in a text:
    printable ASCII (U+0020 to U+007E), and the characters of ISO 8859-15
    above it but for five: the no-break space U+00A0, the copyright sign
    U+00A9, the soft hyphen U+00AD, the pilcrow U+00B6 and the middle dot
    U+00B7. No control character is accepted, a line break neither.
*/
bool elsterAllows(uint codePoint)
{
    const uint c = codePoint;
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xA3) || c == 0xA5 || c == 0xA7 || (c >= 0xAA && c <= 0xAC)
        || (c >= 0xAE && c <= 0xB3) || c == 0xB5 || (c >= 0xB9 && c <= 0xBB) || (c >= 0xBF && c <= 0xFF) || c == 0x152
        || c == 0x153 || c == 0x160 || c == 0x161 || c == 0x178 || c == 0x17D || c == 0x17E || c == 0x20AC;
}

/*!
    Checks every field of \a form against the limits its schema type
    publishes and ELSTER's character set (elsterAllows()), and returns the
    findings in tree order, their paths from \c "E34a".

    The limits: the lengths of texts, the sign of whole numbers, the digits
    of the fixed-digit fields, 1 to 999 for the business number, 11 digits
    for identification numbers, defined enumeration values, dates of the
    years 1 to 9999. A field with nothing to print is not checked, and a
    missing field is not reported, even one that the schema requires.
*/
QVector<Finding> checkFields(const E34a_CType &form) { return Detail::checkGroup(form, {{Format::rootElement(), -1}}); }

/*!
    Checks a header (Vorsatz) as checkFields(const E34a_CType &) checks a
    form. The paths start with \a at, for the form's header
    `{{"E34a", -1}, {"Vorsatz", -1}}`; with the default, empty \a at, they
    start at the header's own fields.
*/
QVector<Finding> checkFields(const Vorsatz_2106330_CType &group, const QVector<PathStep> &at)
{
    return Detail::checkGroup(group, at);
}

/*!
    Checks an annex as checkFields(const E34a_CType &) checks a form. The
    paths start with \a at, for the first annex `{{"E34a", -1}, {"Anl_34a", 0}}`.
*/
QVector<Finding> checkFields(const Anl_34a_2106330_CType &group, const QVector<PathStep> &at)
{
    return Detail::checkGroup(group, at);
}

/*!
    Checks a business as checkFields(const E34a_CType &) checks a form. The
    paths start with \a at, for the twelfth business of the first annex
    `{{"E34a", -1}, {"Anl_34a", 0}, {"Betr", 11}}`.
*/
QVector<Finding> checkFields(const Betr_m656925732_CType &group, const QVector<PathStep> &at)
{
    return Detail::checkGroup(group, at);
}

/*!
    Checks the favoured profit of a business as
    checkFields(const E34a_CType &) checks a form; the paths start with
    \a at.
*/
QVector<Finding> checkFields(const Beg_Betr_1329467995_CType &group, const QVector<PathStep> &at)
{
    return Detail::checkGroup(group, at);
}

/*!
    Checks the subsequent taxation of a business, its shared groups
    included, as checkFields(const E34a_CType &) checks a form; the paths
    start with \a at.
*/
QVector<Finding> checkFields(const Nachverst_1329467995_CType &group, const QVector<PathStep> &at)
{
    return Detail::checkGroup(group, at);
}

/*!
    Checks the withdrawals of a business as checkFields(const E34a_CType &)
    checks a form; the paths start with \a at.
*/
QVector<Finding> checkFields(const Entn_BW_1341750065_CType &group, const QVector<PathStep> &at)
{
    return Detail::checkGroup(group, at);
}

/*!
    Returns what E34a_CType::readJSON() would not take over of the saved
    return \a document (the object that holds \c "E34a"), in tree order,
    without reading it into a form: keys of the document beside \c "E34a"
    (a host that keeps keys of its own there passes the return's object
    alone, or skips findings whose path has one step), no return or another
    version (then nothing more), unknown keys, values of the wrong JSON type, texts that
    do not parse for their field, list entries beyond a limit; and saved
    digits of another count than a fixed-digit field or an identification
    number has (digits, not characters: \c "+202" has three), which would
    reach the document as other digits.

    Tree order: the fields of a group in schema order, a list's own finding
    before its entries', then the group's keys that no field took. Of the
    findings of one code, at most 1,000 are listed, then one \c MoreFindings
    that counts the rest. A check only looks: nothing is logged, not the
    warnings that readJSON() gives.
*/
QVector<Finding> checkSaved(const QJsonObject &document)
{
    E34a_CType scratch;
    return Detail::readAndCheck(scratch, document, false);
}

/*!
    Reads \a document into \a form, as form.readJSON(document) does, and
    returns what checkSaved() and checkFields() find, in one list in tree
    order, from one walk: what a host that restores and files a return
    asks. Into a form that is not empty, the findings of the saved return
    come first, then checkFields() of the whole form. It reads, so it logs
    the warnings readJSON() logs.
*/
QVector<Finding> readJSONChecked(E34a_CType &form, const QJsonObject &document)
{
    return Detail::readAndCheck(form, document, true);
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
