// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Returns of any size for the benchmarks and the fuzz seeds, every leaf filled.
#include "generator.h"

#include <QDate>
#include <QVariant>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace Bench {
namespace {

QString padded(qint64 value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// Sets the leaves of the library's tree and, when recording, appends the
// same values to the plain tree in document order.
class Builder
{
public:
    explicit Builder(Node *root)
        : m_current(root)
    {
    }

    int leaves() const { return m_leaves; }

    template <class Fill>
    void group(const char *name, Fill &&fill)
    {
        Node *parent = m_current;
        if (parent) {
            parent->children.push_back(node(Node::Group, name));
            m_current = &parent->children.back();
        }
        fill();
        m_current = parent;
    }

    // A list field: `fill` adds its entries with entry().
    template <class Fill>
    void list(const char *name, Fill &&fill)
    {
        Node *parent = m_current;
        if (parent) {
            Node list = node(Node::List, name);
            list.key = interned(list.name + QStringLiteral("_Array"));
            parent->children.push_back(list);
            m_current = &parent->children.back();
        }
        fill();
        m_current = parent;
    }

    template <class Fill>
    void entry(Fill &&fill)
    {
        Node *list = m_current;
        if (list) {
            list->children.push_back(node(Node::Group, ""));
            list->children.back().name = list->name;
            list->children.back().key = list->name;
            m_current = &list->children.back();
        }
        fill();
        m_current = list;
    }

    template <class L>
    void integer(L &leaf, const char *name, int value, int width = 0)
    {
        leaf.setValue(value);
        const QString text = width == 0 ? QString::number(value) : padded(value, width);
        add(leaf, name, LeafKind::Integer, text, text);
    }

    template <class L>
    void text(L &leaf, const char *name, const QString &value)
    {
        leaf.setValue(value);
        add(leaf, name, LeafKind::Text, value, value);
        if (m_current)
            m_current->children.back().maxLength = int(L::m_maxLength);
    }

    void date(DatumTTpMMpJJJJBekanntBaseCType &leaf, const char *name, const QDate &value)
    {
        leaf.setValue(value);
        const QString text = padded(value.day(), 2) + QLatin1Char('.') + padded(value.month(), 2) + QLatin1Char('.')
            + padded(value.year(), 4);
        add(leaf, name, LeafKind::Date, text, text);
    }

    void idnr(IDNrBaseCType &leaf, const char *name, quint64 value)
    {
        leaf.setValue(value);
        const QString text = padded(qint64(value), 11);
        add(leaf, name, LeafKind::IdNr, text, text);
    }

    // `code` is the ELSTER code, `label` the enumerator's name.
    template <class L>
    void enumeration(
        L &leaf, const char *name, typename L::Type value, EnumTable table, const char *code, const char *label)
    {
        leaf.setValue(Formkern::EnumType<typename L::Type>(value));
        add(leaf, name, LeafKind::Enum, QString::fromLatin1(code), QString::fromLatin1(label), table);
    }

private:
    // Names are shared between the nodes, as the library shares its element
    // names between the fields of one type.
    static QString interned(const QString &name)
    {
        static std::map<QString, QString> names;
        return names.emplace(name, name).first->second;
    }

    static Node node(Node::Kind kind, const char *name)
    {
        Node n;
        n.kind = kind;
        n.name = interned(QString::fromLatin1(name));
        n.key = n.name;
        return n;
    }

    template <class L>
    void add(L &leaf, const char *name, LeafKind kind, const QString &xml, const QString &json,
        EnumTable table = EnumTable::Person)
    {
        ++m_leaves;
        QString alias;
        if (m_leaves % 3 == 0) {
            alias = QStringLiteral("feld-%1").arg(m_leaves);
            leaf.setAlias(QVariant(alias));
        }
        if (!m_current)
            return;
        Node n = node(Node::Leaf, name);
        n.leafKind = kind;
        n.table = table;
        n.xmlText = xml;
        n.jsonText = json;
        n.alias = alias;
        m_current->children.push_back(n);
    }

    Node *m_current;
    int m_leaves = 0;
};

const char *const ekArtNames[] = {"LandUndForstwirtschaft", "Gewerbebetrieb", "SelbstaendigeArbeit"};
const char *const artNames[] = {"UnentgeltlicheUebertragung", "Einbringung"};

void business(Builder &b, Betr_m656925732_CType &betr, int index, int number)
{
    using EkArt = Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Type;
    using Art = Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType::Type;
    const QString n = QString::number(index);

    b.integer(betr.Betrieb, "Betrieb", number);
    b.text(betr.E2910001, "E2910001", QStringLiteral("Müller & Söhne, Betrieb ") + n);
    b.text(betr.E2910002, "E2910002", QStringLiteral("Pillnitzer Landstraße ") + n + QStringLiteral(", 01326 Dresden"));
    b.group("Ek_Art", [&] {
        const int kind = index % 3;
        b.enumeration(betr.Ek_Art.E2910041, "E2910041", EkArt(kind + 1), EnumTable::EkArt,
            kind == 0       ? "1"
                : kind == 1 ? "2"
                            : "3",
            ekArtNames[kind]);
    });
    b.group(
        "Betriebsbez", [&] { b.text(betr.Betriebsbez.Bezeichnung, "Bezeichnung", QStringLiteral("Obstbau ") + n); });
    b.group("Festgest_Nachverst", [&] { b.integer(betr.Festgest_Nachverst.Betrag, "Betrag", 12500 + index); });
    b.group("Beg_Betr", [&] {
        Beg_Betr_1329467995_CType &g = betr.Beg_Betr;
        b.integer(g.E2910061, "E2910061", -3200 - index);
        b.integer(g.E2910071, "E2910071", 1 + index);
        b.integer(g.E2910081, "E2910081", 45000 + index);
        b.integer(g.E2910091, "E2910091", 15000 + index);
        b.integer(g.E2910101, "E2910101", 2000 + index);
        b.integer(g.E2910111, "E2910111", 1500 + index);
        b.integer(g.E2910121, "E2910121", 30000 + index);
        b.integer(g.E2910131, "E2910131", 28500 + index);
    });
    b.group("Nachverst", [&] {
        Nachverst_1329467995_CType &g = betr.Nachverst;
        b.group("Entn_BW", [&] {
            b.integer(g.Entn_BW.E2910141, "E2910141", 8000 + index);
            b.integer(g.Entn_BW.E2910151, "E2910151", 6500 + index);
            b.text(g.Entn_BW.E2910161, "E2910161", QStringLiteral("Überentnahme für den Hausbau, Vorgang ") + n);
        });
        b.group("Uebertragung", [&] {
            Uebertragung_1341750065_CType &u = g.Uebertragung;
            b.group("Art", [&] {
                const int kind = index % 2;
                b.enumeration(u.Art.E2910171, "E2910171", Art(kind + 1), EnumTable::UebertragungArt,
                    kind == 0 ? "1" : "2", artNames[kind]);
                b.date(u.Art.Datum, "Datum", QDate(2021, 1 + index % 12, 1 + index % 28));
            });
            b.list("Uebern_Pers", [&] {
                for (int k = 0; k < 2; ++k) {
                    Uebern_Pers_m792047270_CType person;
                    b.entry([&] {
                        b.text(person.Name, "Name", QStringLiteral("Erbin %1 von Betrieb %2").arg(k + 1).arg(index));
                        // The second number has a leading zero in its 11 digits.
                        b.idnr(person.IdNr, "IdNr",
                            k == 0 ? 12345678903ULL + quint64(index) : 2345678901ULL + quint64(index));
                    });
                    u.Uebern_Pers.append(person);
                }
            });
        });
        b.group("Weit_Ang", [&] {
            using Ja = Ja1BaseCType::Type;
            Weit_Ang_1341750065_CType &w = g.Weit_Ang;
            b.enumeration(w.Veraeusserung_Aufgabe, "Veraeusserung_Aufgabe", Ja::Ja, EnumTable::Ja, "1", "Ja");
            b.enumeration(w.Einbringung_Umwandlung, "Einbringung_Umwandlung", Ja::Ja, EnumTable::Ja, "1", "Ja");
            b.enumeration(w.Wechsel_Gewinnermittlung, "Wechsel_Gewinnermittlung", Ja::Ja, EnumTable::Ja, "1", "Ja");
            b.enumeration(w.Antrag_Nachverst, "Antrag_Nachverst", Ja::Ja, EnumTable::Ja, "1", "Ja");
            b.integer(w.Betrag_Stundung, "Betrag_Stundung", 1000 + index);
            b.integer(w.Betrag_Nachverst, "Betrag_Nachverst", 2000 + index);
        });
    });
    b.group("Uebernahme", [&] {
        b.integer(betr.Uebernahme.Betrag_Uebernommen, "Betrag_Uebernommen", 3000 + index);
        b.integer(betr.Uebernahme.Betrag_Verbleibend, "Betrag_Verbleibend", 4000 + index);
    });
}

void header(Builder &b, Vorsatz_2106330_CType &v)
{
    b.integer(v.Unterfallart, "Unterfallart", 5, 2);
    b.enumeration(
        v.Vorgang, "Vorgang", Enum_Vorsatz_Vorgang_CType::Type::Veranlagung, EnumTable::Vorgang, "01", "Veranlagung");
    b.text(v.StNr, "StNr", QStringLiteral("2181508150"));
    b.text(v.Ordnungsbegriff, "Ordnungsbegriff", QStringLiteral("2181508150123"));
    b.idnr(v.ID, "ID", 44523976102ULL);
    b.idnr(v.IDEhefrau, "IDEhefrau", 2345678901ULL);
    b.integer(v.Zeitraum, "Zeitraum", 2021, 4);
    b.text(v.AbsName, "AbsName", QStringLiteral("Erika Mustermann"));
    b.text(v.AbsStr, "AbsStr", QStringLiteral("Heidestraße 17"));
    b.integer(v.AbsPlz, "AbsPlz", 1067, 5);
    b.text(v.AbsOrt, "AbsOrt", QStringLiteral("Dresden"));
    b.text(v.Copyright, "Copyright", QStringLiteral("formkern benchmark"));
    b.text(v.TeleNummer, "TeleNummer", QStringLiteral("123"));
    b.text(v.OrdNrArt, "OrdNrArt", QStringLiteral("S"));
    b.group("Rueckuebermittlung", [&] {
        Rueckuebermittlung_m1633432689_CType &r = v.Rueckuebermittlung;
        b.enumeration(r.Bescheid, "Bescheid", JaNein12BaseCType::Type::Ja, EnumTable::JaNein, "1", "Ja");
        b.text(r.ArtRueckuebermittlung, "ArtRueckuebermittlung", QStringLiteral("elster"));
        b.text(r.SchluesselRueckuebermittlung, "SchluesselRueckuebermittlung", QStringLiteral("schluessel-0815"));
        b.text(r.AdresseRueckuebermittlung, "AdresseRueckuebermittlung", QStringLiteral("erika@example.org"));
    });
}

} // namespace

Generated generateReturn(int businesses, bool withPlain)
{
    const int annexes = businesses >= 2 ? 2 : 1;
    if (businesses < 0 || businesses > annexes * int(Anl_34a_2106330_CType::Betr_maxIndex)) {
        std::fprintf(stderr, "a return holds 0 to %u businesses\n",
            E34a_CType::Anl_34a_maxIndex * Anl_34a_2106330_CType::Betr_maxIndex);
        std::exit(2);
    }
    Generated result;
    result.plain.name = QStringLiteral("E34a");
    result.plain.key = result.plain.name;
    Builder b(withPlain ? &result.plain : nullptr);
    E34a_CType &form = result.form;

    b.list("Anl_34a", [&] {
        int index = 0;
        for (int a = 0; a < annexes; ++a) {
            Anl_34a_2106330_CType annex;
            b.entry([&] {
                using Person = Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type;
                b.enumeration(annex.Person, "Person", a == 0 ? Person::PersonA : Person::PersonB, EnumTable::Person,
                    a == 0 ? "1" : "2", a == 0 ? "PersonA" : "PersonB");
                // The first annex takes the odd business.
                const int count = a == 0 ? businesses - businesses / 2 : businesses / 2;
                b.list("Betr", [&] {
                    for (int i = 0; i < count; ++i, ++index) {
                        Betr_m656925732_CType betr;
                        b.entry([&] { business(b, betr, index, i + 1); });
                        annex.Betr.append(betr);
                    }
                });
            });
            form.Anl_34a.append(annex);
        }
    });
    b.group("Anl_34a_StB", [&] {
        b.text(form.Anl_34a_StB.Erlaeuterungen, "Erlaeuterungen", QStringLiteral("Erläuterungen des Steuerberaters"));
    });
    b.group("Vorsatz", [&] { header(b, form.Vorsatz); });
    result.leaves = b.leaves();
    return result;
}

} // namespace Bench
