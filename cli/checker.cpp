#include "checker.h"

#include <e34a/v2021/fieldvisitor.h>

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QVector>

#include <type_traits>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

// Printable ASCII, the Latin-1 letters and signs of ELSTER's schemas, and the
// eight further characters of ISO 8859-15.
bool elsterAllows(uint c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xA3) || c == 0xA5 || c == 0xA7 || (c >= 0xAA && c <= 0xAC)
        || (c >= 0xAE && c <= 0xB3) || c == 0xB5 || (c >= 0xB9 && c <= 0xBB) || (c >= 0xBF && c <= 0xFF) || c == 0x152
        || c == 0x153 || c == 0x160 || c == 0x161 || c == 0x178 || c == 0x17D || c == 0x17E || c == 0x20AC;
}

namespace {

template <class T, class = void>
struct HasMinLength : std::false_type
{
};
template <class T>
struct HasMinLength<T, std::void_t<decltype(T::m_minLength)>> : std::true_type
{
};

enum class Sign { Any, NotNegative, Positive };

QString jsonType(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a JSON boolean");
    case QJsonValue::Double:
        return QStringLiteral("a JSON number");
    case QJsonValue::String:
        return QStringLiteral("a JSON string");
    case QJsonValue::Array:
        return QStringLiteral("a JSON array");
    default:
        return QStringLiteral("a JSON object");
    }
}

QString shortened(const QString &text) { return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text; }

// Walks the form and, beside it, the saved object it was read from.
class Checker : public FormFieldVisitor
{
public:
    explicit Checker(const QJsonObject &saved) { m_frames.append({QStringLiteral("E34a"), saved, {}, {}}); }

    QList<Finding> finish()
    {
        closeFrame(m_frames.last(), true);
        return m_findings;
    }

    void enterGroup(const QString &element, int index) override
    {
        Frame &parent = m_frames.last();
        const QJsonObject parentObject = parent.saved.toObject();
        QString path = parent.path + QLatin1Char('/') + element;
        QJsonValue saved;
        if (index < 0) {
            parent.fields.insert(element);
            saved = parentObject.value(element);
        } else {
            parent.listCounts[element] = index + 1;
            path += QStringLiteral("[%1]").arg(index + 1);
            saved = parentObject.value(element + QLatin1String("_Array")).toArray().at(index);
        }
        if (!saved.isUndefined() && !saved.isObject())
            m_findings.append(
                {path + QStringLiteral(": is %1, not an object: not taken over").arg(jsonType(saved)), true});
        m_frames.append({path, saved, {}, {}});
    }

    void leaveGroup() override
    {
        closeFrame(m_frames.last(), false);
        m_frames.removeLast();
    }

    using FormFieldVisitor::visit;

    // clang-format off
    void visit(const QString &e, const String_MinL1_MaxL10_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL1_MaxL29_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL1_MaxL30_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL1_MaxL33_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL1_MaxL45_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL1_MaxL50_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL1_MaxL999_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL1_MaxL2997_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL13_MaxL13_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL1_MaxL1_Muster83686_CType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL3_MaxL3_Muster1991846654_CType &f) override { text(e, f); }
    void visit(const QString &e, const EMail_MinL1_MaxL290_CType &f) override { text(e, f); }
    void visit(const QString &e, const SteuernummerBaseCType &f) override { text(e, f); }
    void visit(const QString &e, const String_MinL2_MaxL2_Muster1570_CType &f) override { fixedDigits(e, f); }
    void visit(const QString &e, const String_MinL4_MaxL4_Musterm1643987249_CType &f) override { fixedDigits(e, f); }
    void visit(const QString &e, const String_MinL5_MaxL5_Muster676297287_CType &f) override { fixedDigits(e, f); }
    void visit(const QString &e, const GanzzahlPosOhneFuehrNull_MaxVK12_CType &f) override { number(e, f, Sign::Positive); }
    void visit(const QString &e, const GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &f) override { number(e, f, Sign::NotNegative); }
    void visit(const QString &e, const GanzzahlOhneFuehrNull_MaxVK12_CType &f) override { number(e, f, Sign::Any); }
    void visit(const QString &e, const Enum_INDEXFELD_PERSON_AB_1_BaseCType &f) override { enumeration(e, f); }
    void visit(const QString &e, const Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &f) override { enumeration(e, f); }
    void visit(const QString &e, const Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &f) override { enumeration(e, f); }
    void visit(const QString &e, const Ja1BaseCType &f) override { enumeration(e, f); }
    void visit(const QString &e, const JaNein12BaseCType &f) override { enumeration(e, f); }
    void visit(const QString &e, const Enum_Vorsatz_Vorgang_CType &f) override { enumeration(e, f); }
    void visit(const QString &e, const DatumTTpMMpJJJJBekanntBaseCType &) override { date(e); }
    void visit(const QString &e, const IDNrBaseCType &f) override { idNumber(e, f); }
    void visit(const QString &e, const GanzzahlPos_MaxW999_Muster1432007987_CType &f) override { businessNumber(e, f); }
    // clang-format on

private:
    struct Frame
    {
        QString path;
        QJsonValue saved;
        QSet<QString> fields; // fields visited, by element name
        QHash<QString, int> listCounts; // entries visited, by element name
    };

    void report(const QString &element, const QString &what, bool notTakenOver = false)
    {
        m_findings.append(
            {m_frames.last().path + QLatin1Char('/') + element + QStringLiteral(": ") + what, notTakenOver});
    }

    // Keys of a group's saved object that no field took: unknown keys, and
    // list entries beyond the limit.
    void closeFrame(const Frame &frame, bool isRoot)
    {
        const QJsonObject saved = frame.saved.toObject();
        for (auto it = saved.constBegin(); it != saved.constEnd(); ++it) {
            const QString key = it.key();
            if (frame.fields.contains(key) || (isRoot && key == QLatin1String("Version")))
                continue;
            const QString where = frame.path + QLatin1Char('/') + key + QStringLiteral(": ");
            const QString suffix = QStringLiteral("_Array");
            if (key.endsWith(suffix)) {
                const QJsonValue value = it.value();
                if (!value.isArray()) {
                    m_findings.append(
                        {where + QStringLiteral("is %1, not an array: not taken over").arg(jsonType(value)), true});
                    continue;
                }
                const int entries = value.toArray().size();
                const int visited = frame.listCounts.value(key.left(key.size() - suffix.size()), 0);
                if (entries == 0)
                    continue;
                // Every entry of a list of this group was read up to its
                // limit; none was read when the group has no such list.
                if (visited > 0) {
                    if (entries > visited)
                        m_findings.append({where
                                + QStringLiteral("holds %1 entries; only the first %2 are taken over")
                                      .arg(entries)
                                      .arg(visited),
                            true});
                    continue;
                }
            }
            m_findings.append({where + QStringLiteral("unknown key: not taken over"), true});
        }
    }

    // The saved leaf object: "value" and "alias" must be JSON strings, or
    // the library reads them as empty text. Returns the saved text of
    // "value" (empty when there is none).
    QString savedValue(const QString &element)
    {
        Frame &frame = m_frames.last();
        frame.fields.insert(element);
        const QJsonValue leaf = frame.saved.toObject().value(element);
        if (leaf.isUndefined())
            return QString();
        if (!leaf.isObject()) {
            report(element, QStringLiteral("is %1, not an object: not taken over").arg(jsonType(leaf)), true);
            return QString();
        }
        const QJsonObject object = leaf.toObject();
        for (const char *key : {"value", "alias"}) {
            const QJsonValue value = object.value(QLatin1String(key));
            if (!value.isUndefined() && !value.isString())
                report(element,
                    QStringLiteral("\"%1\" is %2, not a string: not taken over")
                        .arg(QLatin1String(key), jsonType(value)),
                    true);
        }
        return object.value(QStringLiteral("value")).toString();
    }

    // A whole number the library could not read: its value became 0.
    bool unreadableNumber(const QString &element, const QString &saved)
    {
        bool ok = false;
        saved.toInt(&ok, 10);
        if (saved.isEmpty() || ok)
            return false;
        saved.toLongLong(&ok, 10);
        report(element,
            ok ? QStringLiteral("%1 is beyond the range of the field: not taken over").arg(saved)
               : QStringLiteral("\"%1\" is not a whole number: not taken over").arg(shortened(saved)),
            true);
        return true;
    }

    template <class T>
    void text(const QString &element, const T &field)
    {
        savedValue(element);
        if (field.isEmptyXML())
            return;
        const QString value = field.getValue();
        const int length = value.toUcs4().size();
        if constexpr (HasMinLength<T>::value) {
            if (length < int(T::m_minLength))
                report(element,
                    QStringLiteral("\"%1\" has %2 characters, at least %3 are required")
                        .arg(value)
                        .arg(length)
                        .arg(T::m_minLength));
        }
        if (length > int(T::m_maxLength))
            report(element,
                QStringLiteral("\"%1\" has %2 characters, at most %3 are allowed")
                    .arg(shortened(value))
                    .arg(length)
                    .arg(T::m_maxLength));
        QStringList refused;
        for (const uint c : value.toUcs4()) {
            if (!elsterAllows(c))
                refused << QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        }
        if (!refused.isEmpty())
            report(element,
                QStringLiteral("contains characters ELSTER does not accept: %1")
                    .arg(refused.join(QStringLiteral(", "))));
    }

    template <class T>
    void number(const QString &element, const T &field, Sign sign)
    {
        if (unreadableNumber(element, savedValue(element)) || field.isEmptyXML())
            return;
        const int value = field.getValue();
        if (QString::number(qAbs(qint64(value))).size() > int(T::m_maxDigits))
            report(element, QStringLiteral("%1 has more than %2 digits").arg(value).arg(T::m_maxDigits));
        if (sign == Sign::Positive && value <= 0)
            report(element, QStringLiteral("%1 is not a positive whole number").arg(value));
        else if (sign == Sign::NotNegative && value < 0)
            report(element, QStringLiteral("%1 is negative").arg(value));
    }

    // The fixed-length String_ types hold their digits as a number and write
    // it padded with zeros: a saved text of another length would reach the
    // document as other digits.
    template <class T>
    void fixedDigits(const QString &element, const T &field)
    {
        const QString saved = savedValue(element);
        if (unreadableNumber(element, saved) || field.isEmptyXML())
            return;
        const int value = field.getValue();
        if (value < 0)
            report(element, QStringLiteral("%1 is negative; %2 digits are required").arg(value).arg(T::m_maxLength));
        else if (field.toString().size() > int(T::m_maxLength)
            || (!saved.isEmpty() && saved.size() != int(T::m_maxLength)))
            report(element,
                QStringLiteral("\"%1\" does not have %2 digits")
                    .arg(saved.isEmpty() ? field.toString() : saved)
                    .arg(T::m_maxLength));
    }

    template <class T>
    void enumeration(const QString &element, const T &field)
    {
        const QString saved = savedValue(element);
        if (field.getValue().toString().isNull()) {
            report(element, QStringLiteral("%1 is not a defined value").arg(int(field.getValue().getValue())));
            return;
        }
        // An unknown name reads as None without a word.
        if (field.isValueDefault() && !saved.isEmpty() && saved != QLatin1String("None"))
            report(element, QStringLiteral("\"%1\" is not a value of this field: not taken over").arg(shortened(saved)),
                true);
    }

    void date(const QString &element)
    {
        const QString saved = savedValue(element);
        if (!saved.isEmpty() && !QDate::fromString(saved, QStringLiteral("dd.MM.yyyy")).isValid())
            report(element,
                QStringLiteral("\"%1\" is not a date of the form TT.MM.JJJJ: not taken over").arg(shortened(saved)),
                true);
    }

    void idNumber(const QString &element, const IDNrBaseCType &field)
    {
        const QString saved = savedValue(element);
        bool ok = false;
        saved.toULongLong(&ok, 10);
        if (!saved.isEmpty() && !ok) {
            report(element, QStringLiteral("\"%1\" is not a number: not taken over").arg(shortened(saved)), true);
            return;
        }
        if (field.isEmptyXML())
            return;
        const int digits = int(Formkern::SteuerIdNr::Length);
        if (field.toString().size() != digits || (!saved.isEmpty() && saved.size() != digits))
            report(element,
                QStringLiteral("\"%1\" does not have %2 digits")
                    .arg(saved.isEmpty() ? field.toString() : saved)
                    .arg(digits));
    }

    void businessNumber(const QString &element, const GanzzahlPos_MaxW999_Muster1432007987_CType &field)
    {
        if (unreadableNumber(element, savedValue(element)) || field.isEmptyXML())
            return;
        const int value = field.getValue();
        const int maximum = GanzzahlPos_MaxW999_Muster1432007987_CType::m_maxValue;
        if (value < 1 || value > maximum)
            report(element, QStringLiteral("%1 is not a business number from 1 to %2").arg(value).arg(maximum));
    }

    QVector<Frame> m_frames;
    QList<Finding> m_findings;
};

} // namespace

QList<Finding> checkReturn(const E34a_CType &form, const QJsonObject &saved)
{
    Checker checker(saved);
    visitFields(form, checker);
    return checker.finish();
}
