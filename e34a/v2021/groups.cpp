#include <e34a/v2021/groups.h>

#include <core/private/composite_p.h>
#include <e34a/v2021/fieldvisitor.h>

#define FORMKERN_VISIT_NAMESPACE Formkern::EXML::E34A::V2021
#define FORMKERN_VISITOR Formkern::EXML::E34A::V2021::FormFieldVisitor

using namespace Formkern::EXML::E34A::V2021;

// Each group's fields in schema order; the element name is the member's name.

// clang-format off
FORMKERN_GROUP(Entn_BW_1341750065_CType,
               FORMKERN_FIELD(E2910141),
               FORMKERN_FIELD(E2910151),
               FORMKERN_FIELD(E2910161))

FORMKERN_GROUP(Nachverst_1329467995_CType,
               FORMKERN_FIELD(Entn_BW),
               FORMKERN_FIELD(Uebertragung),
               FORMKERN_FIELD(Weit_Ang))

FORMKERN_GROUP(Beg_Betr_1329467995_CType,
               FORMKERN_FIELD(E2910061),
               FORMKERN_FIELD(E2910071),
               FORMKERN_FIELD(E2910081),
               FORMKERN_FIELD(E2910091),
               FORMKERN_FIELD(E2910101),
               FORMKERN_FIELD(E2910111),
               FORMKERN_FIELD(E2910121),
               FORMKERN_FIELD(E2910131))

FORMKERN_GROUP(Betr_m656925732_CType,
               FORMKERN_FIELD(Betrieb),
               FORMKERN_FIELD(E2910001),
               FORMKERN_FIELD(E2910002),
               FORMKERN_FIELD(Ek_Art),
               FORMKERN_FIELD(Betriebsbez),
               FORMKERN_FIELD(Festgest_Nachverst),
               FORMKERN_FIELD(Beg_Betr),
               FORMKERN_FIELD(Nachverst),
               FORMKERN_FIELD(Uebernahme))

FORMKERN_GROUP(Anl_34a_2106330_CType,
               FORMKERN_FIELD(Person),
               FORMKERN_LIST(Betr))

FORMKERN_GROUP(Vorsatz_2106330_CType,
               FORMKERN_FIELD(Unterfallart),
               FORMKERN_FIELD(Vorgang),
               FORMKERN_FIELD(StNr),
               FORMKERN_FIELD(Ordnungsbegriff),
               FORMKERN_FIELD(ID),
               FORMKERN_FIELD(IDEhefrau),
               FORMKERN_FIELD(Zeitraum),
               FORMKERN_FIELD(AbsName),
               FORMKERN_FIELD(AbsStr),
               FORMKERN_FIELD(AbsPlz),
               FORMKERN_FIELD(AbsOrt),
               FORMKERN_FIELD(Copyright),
               FORMKERN_FIELD(TeleNummer),
               FORMKERN_FIELD(OrdNrArt),
               FORMKERN_FIELD(Rueckuebermittlung))

FORMKERN_SCHEMA(E34a_CType,
                FORMKERN_LIST(Anl_34a),
                FORMKERN_FIELD(Anl_34a_StB),
                FORMKERN_FIELD(Vorsatz))
FORMKERN_GROUP_COMPARISON(E34a_CType)
FORMKERN_GROUP_VISIT(E34a_CType)
// clang-format on

const unsigned int Anl_34a_2106330_CType::Betr_maxIndex;
const unsigned int E34a_CType::Version;
const unsigned int E34a_CType::Anl_34a_maxIndex;

namespace {

// Scheme and host of the ELSTER schema namespaces.
const char elsterNamespaceBase[] = "http://finkonsens.de";

QString rootElement() { return QStringLiteral("E34a"); }
QString versionKey() { return QStringLiteral("Version"); }

// "version" and "xmlns" both follow from E34a_CType::Version.
const QString &versionText()
{
    static const QString text = QString::number(E34a_CType::Version);
    return text;
}

const QString &namespaceName()
{
    static const QString name
        = QLatin1String(elsterNamespaceBase) + QLatin1String("/elster/elstererklaerung/e34a/v") + versionText();
    return name;
}

} // namespace

// Writes the element "E34a" itself, with its version and the form's default
// namespace; all elements below it inherit the namespace.
void E34a_CType::writeXML(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(rootElement());
    writer.writeAttribute(QStringLiteral("version"), versionText());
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
