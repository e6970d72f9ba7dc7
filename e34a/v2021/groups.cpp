#include <e34a/v2021/groups.h>

#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

using namespace Formkern::EXML::E34A::V2021;

FORMKERN_GROUP_OPERATIONS(Entn_BW_1341750065_CType)
FORMKERN_GROUP_OPERATIONS(Nachverst_1329467995_CType)
FORMKERN_GROUP_OPERATIONS(Beg_Betr_1329467995_CType)
FORMKERN_GROUP_OPERATIONS(Betr_m656925732_CType)
FORMKERN_GROUP_OPERATIONS(Anl_34a_2106330_CType)
FORMKERN_GROUP_OPERATIONS(Vorsatz_2106330_CType)
// The root writes its own element and the version; the rest is a group's.
FORMKERN_GROUP_VALUE_OPERATIONS(E34a_CType)

const unsigned int Anl_34a_2106330_CType::Betr_maxIndex;
const unsigned int E34a_CType::Version;
const unsigned int E34a_CType::Anl_34a_maxIndex;

using namespace Formkern::Detail;

// Writes the element "E34a" itself, with its version and the form's default
// namespace; all elements below it inherit the namespace.
void E34a_CType::writeXML(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(rootElement());
    writer.writeAttribute(versionAttribute(), versionText());
    writer.writeAttribute(QStringLiteral("xmlns"), namespaceName());
    Formkern::Detail::writeContentXML(*this, writer);
    writer.writeEndElement();
}

// Stores the form under "E34a", always with its "Version".
void E34a_CType::writeJSON(QJsonObject &obj, bool withEmpty) const
{
    QJsonObject form;
    form.insert(versionKey(), int(Version));
    Formkern::Detail::writeContentJSON(*this, form, withEmpty);
    obj.insert(rootElement(), form);
}

// Reads "E34a" only when it is a return of version 2021, and ignores
// anything else silently: a file of another version is not this form.
void E34a_CType::readJSON(const QJsonObject &obj)
{
    const QJsonObject form = obj.value(rootElement()).toObject();
    if (form.isEmpty() || form.value(versionKey()).toInt(0) != int(Version))
        return;
    Formkern::Detail::readContentJSON(*this, form);
}
