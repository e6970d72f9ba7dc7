#pragma once

namespace Formkern {
namespace EXML {

// A text leaf: every member comes from FORMKERN_TEXT_LEAF, documented by
// docs/api/operations.pl; nothing of it is reported.
class Text
{
public:
    FORMKERN_COMMON_EXPORT Text();
    Text(const Text &) = default;
    Text &operator=(const Text &) = default;
    ~Text() = default;

    FORMKERN_COMMON_EXPORT bool operator==(const Text &other) const;
    FORMKERN_COMMON_EXPORT bool operator!=(const Text &other) const;
    FORMKERN_COMMON_EXPORT void clear();
    FORMKERN_COMMON_EXPORT bool isEmpty() const;
    FORMKERN_COMMON_EXPORT bool isEmptyXML() const;
    FORMKERN_COMMON_EXPORT void readJSON(const QJsonObject &obj);
    FORMKERN_COMMON_EXPORT void writeJSON(QJsonObject &obj, bool withEmpty) const;
    FORMKERN_COMMON_EXPORT void writeXML(QXmlStreamWriter &writer) const;

    FORMKERN_COMMON_EXPORT const QString &getValue() const;
    FORMKERN_COMMON_EXPORT void setValue(const QString &value);
    FORMKERN_COMMON_EXPORT void setValue(const QString &value, const QVariant &alias);
    FORMKERN_COMMON_EXPORT const QVariant &getAlias() const;
    FORMKERN_COMMON_EXPORT void setAlias(const QVariant &alias);
    FORMKERN_COMMON_EXPORT bool isValueDefault() const;
    FORMKERN_COMMON_EXPORT QString toString() const;
    FORMKERN_COMMON_EXPORT QString toXMLString() const;
    FORMKERN_COMMON_EXPORT void fromString(const QString &text);

    FORMKERN_34A_EXPORT static const unsigned int m_maxLength = 10;

private:
    QString m_value;
    QVariant m_alias;
};

} // namespace EXML
} // namespace Formkern
