#include "checker.h"

#include <e34a/v2021/fieldvisitor.h>

#include <QJsonArray>
#include <QVector>

#include <type_traits>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

// Printable ASCII, the Latin-1 letters and signs of ELSTER's schemas, and the
// eight further characters of ISO 8859-15.
bool elsterAllows(uint c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xA3) || c == 0xA5 || c == 0xA7 || (c >= 0xAA && c <= 0xAC)
        || (c >= 0xAE && c <= 0xB3) || c == 0xB5 || (c >= 0xB9 && c <= 0xBB) || (c >= 0xBF && c <= 0xFF)
        || c == 0x152 || c == 0x153 || c == 0x160 || c == 0x161 || c == 0x178 || c == 0x17D || c == 0x17E
        || c == 0x20AC;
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

class Checker : public FormFieldVisitor
{
public:
    Checker(const QJsonObject &saved)
    {
        m_path << QStringLiteral("E34a");
        m_saved << saved;
    }

    QStringList findings;

    void enterGroup(const QString &element, int index) override
    {
        const QJsonObject parent = m_saved.last().toObject();
        if (index < 0) {
            m_path << element;
            m_saved << parent.value(element);
        } else {
            m_path << QStringLiteral("%1[%2]").arg(element).arg(index + 1);
            m_saved << parent.value(element + QLatin1String("_Array")).toArray().at(index);
        }
    }

    void leaveGroup() override
    {
        m_path.removeLast();
        m_saved.removeLast();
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
    void visit(const QString &e, const DatumTTpMMpJJJJBekanntBaseCType &f) override { savedLeaf(e); Q_UNUSED(f); }
    void visit(const QString &e, const IDNrBaseCType &f) override { idNumber(e, f); }
    void visit(const QString &e, const GanzzahlPos_MaxW999_Muster1432007987_CType &f) override { businessNumber(e, f); }
    // clang-format on

private:
    void report(const QString &element, const QString &what)
    {
        findings << m_path.join(QLatin1Char('/')) + QLatin1Char('/') + element + QStringLiteral(": ") + what;
    }

    // The saved leaf object: "value" and "alias" must be JSON strings, or
    // the library reads them as empty text.
    QJsonObject savedLeaf(const QString &element)
    {
        const QJsonObject leaf = m_saved.last().toObject().value(element).toObject();
        for (const char *key : {"value", "alias"}) {
            const QJsonValue value = leaf.value(QLatin1String(key));
            if (!value.isUndefined() && !value.isString())
                report(element, QStringLiteral("\"%1\" is not a JSON string").arg(QLatin1String(key)));
        }
        return leaf;
    }

    template <class T>
    void text(const QString &element, const T &field)
    {
        savedLeaf(element);
        if (field.isEmptyXML())
            return;
        const QString value = field.getValue();
        const int length = value.toUcs4().size();
        if constexpr (HasMinLength<T>::value) {
            if (length < int(T::m_minLength))
                report(element, QStringLiteral("\"%1\" has %2 characters, at least %3 are required")
                                    .arg(value).arg(length).arg(T::m_minLength));
        }
        if (length > int(T::m_maxLength))
            report(element, QStringLiteral("\"%1\" has %2 characters, at most %3 are allowed")
                                .arg(value.left(40) + (value.size() > 40 ? QStringLiteral("...") : QString()))
                                .arg(length)
                                .arg(T::m_maxLength));
        QStringList refused;
        for (const uint c : value.toUcs4()) {
            if (!elsterAllows(c))
                refused << QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        }
        if (!refused.isEmpty())
            report(element, QStringLiteral("contains characters ELSTER does not accept: %1").arg(refused.join(QStringLiteral(", "))));
    }

    template <class T>
    void number(const QString &element, const T &field, Sign sign)
    {
        savedLeaf(element);
        if (field.isEmptyXML())
            return;
        const int value = field.getValue();
        const QString digits = QString::number(qAbs(qint64(value)));
        if (digits.size() > int(T::m_maxDigits))
            report(element, QStringLiteral("%1 has more than %2 digits").arg(value).arg(T::m_maxDigits));
        if (sign == Sign::Positive && value <= 0)
            report(element, QStringLiteral("%1 is not a positive whole number").arg(value));
        else if (sign == Sign::NotNegative && value < 0)
            report(element, QStringLiteral("%1 is negative").arg(value));
    }

    // The fixed-length String_ types: a number of exactly m_maxLength digits
    // once padded, so neither negative nor longer.
    template <class T>
    void fixedDigits(const QString &element, const T &field)
    {
        savedLeaf(element);
        if (field.isEmptyXML())
            return;
        const int value = field.getValue();
        if (value < 0)
            report(element, QStringLiteral("%1 is negative; %2 digits are required").arg(value).arg(T::m_maxLength));
        else if (field.toString().size() > int(T::m_maxLength))
            report(element, QStringLiteral("%1 has more than %2 digits").arg(value).arg(T::m_maxLength));
    }

    template <class T>
    void enumeration(const QString &element, const T &field)
    {
        const QJsonObject leaf = savedLeaf(element);
        if (field.getValue().toString().isNull()) {
            report(element, QStringLiteral("%1 is not a defined value").arg(int(field.getValue().getValue())));
            return;
        }
        // An unknown name reads as None without a word; say so here.
        const QString savedValue = leaf.value(QStringLiteral("value")).toString();
        if (field.isValueDefault() && !savedValue.isEmpty() && savedValue != QLatin1String("None"))
            report(element, QStringLiteral("\"%1\" is not a value of this field").arg(savedValue));
    }

    void idNumber(const QString &element, const IDNrBaseCType &field)
    {
        savedLeaf(element);
        if (field.isEmptyXML())
            return;
        if (field.toString().size() != int(Formkern::SteuerIdNr::Length))
            report(element, QStringLiteral("%1 does not have %2 digits").arg(field.toString()).arg(Formkern::SteuerIdNr::Length));
    }

    void businessNumber(const QString &element, const GanzzahlPos_MaxW999_Muster1432007987_CType &field)
    {
        savedLeaf(element);
        if (field.isEmptyXML())
            return;
        const int value = field.getValue();
        if (value < 1 || value > GanzzahlPos_MaxW999_Muster1432007987_CType::m_maxValue)
            report(element, QStringLiteral("%1 is not a business number from 1 to %2")
                                .arg(value)
                                .arg(GanzzahlPos_MaxW999_Muster1432007987_CType::m_maxValue));
    }

    QStringList m_path;
    QVector<QJsonValue> m_saved;
};

} // namespace

QStringList checkReturn(const E34a_CType &form, const QJsonObject &saved)
{
    Checker checker(saved);
    visitFields(form, checker);
    return checker.findings;
}
