#include <exml/date_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

namespace {

QString dateFormat() { return QStringLiteral("dd.MM.yyyy"); }

} // namespace

FORMKERN_LEAF_COMMON(DatumTTpMMpJJJJBekanntBaseCType)

DatumTTpMMpJJJJBekanntBaseCType::DatumTTpMMpJJJJBekanntBaseCType() = default;

bool DatumTTpMMpJJJJBekanntBaseCType::operator==(const DatumTTpMMpJJJJBekanntBaseCType &other) const
{
    return &other == this || (m_value == other.m_value && Formkern::Detail::sameAlias(m_alias, other.m_alias));
}

bool DatumTTpMMpJJJJBekanntBaseCType::isEmptyXML() const { return isValueDefault(); }
const QDate &DatumTTpMMpJJJJBekanntBaseCType::getValue() const { return m_value; }
void DatumTTpMMpJJJJBekanntBaseCType::setValue(const QDate &value) { m_value = value; }

void DatumTTpMMpJJJJBekanntBaseCType::setValue(const QDate &value, const QVariant &alias)
{
    m_value = value;
    m_alias = alias;
}

bool DatumTTpMMpJJJJBekanntBaseCType::isValueDefault() const { return m_value.isNull(); }

// The null date has no text.
QString DatumTTpMMpJJJJBekanntBaseCType::toString() const
{
    return m_value.isValid() ? m_value.toString(dateFormat()) : QString();
}

QString DatumTTpMMpJJJJBekanntBaseCType::toXMLString() const { return toString(); }

// Empty text gives the null date silently; other text that is not a valid
// TT.MM.JJJJ date gives the null date and a warning.
void DatumTTpMMpJJJJBekanntBaseCType::fromString(const QString &text)
{
    m_value = QDate();
    if (text.isEmpty())
        return;
    const QDate date = QDate::fromString(text, dateFormat());
    if (date.isValid())
        m_value = date;
    else
        Formkern::Detail::warnParseFailure("QDate::fromString() failed with", text);
}

void DatumTTpMMpJJJJBekanntBaseCType::readJSON(const QJsonObject &obj)
{
    Formkern::Detail::readAlias(obj, m_alias);
    QString text;
    if (Formkern::Detail::readValueText(obj, text))
        fromString(text);
}

void DatumTTpMMpJJJJBekanntBaseCType::writeJSON(QJsonObject &obj, bool withEmpty) const
{
    Formkern::Detail::writeAlias(obj, m_alias, withEmpty);
    if (withEmpty || !isValueDefault())
        Formkern::Detail::writeValueText(obj, toString());
}
