// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// FormModel under Qt's model checker: its rows and roles, edits of every
// leaf layout, the lists at and beyond their limits, clearing and setForm.

#include "testsupport.h"

#include "../bench/generator.h"

#include <e34a/v2021/check.h>
#include <e34a/v2021/formmodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

Q_DECLARE_METATYPE(FormModel::Layout)

namespace {

using Role = FormModel::Role;

// A model with Qt's checker attached, which ends the test program at the
// first answer of the model that contradicts another.
struct Checked
{
    Checked()
        : tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
    }
    explicit Checked(const E34a_CType &form)
        : Checked()
    {
        model.setForm(form);
    }

    FormModel model;
    QAbstractItemModelTester tester;
};

// "E34a/Anl_34a[1]/Betr[2]/Ek_Art" as steps (indices in the text from 1).
using Formkern::Test::pathSteps;

QModelIndex at(const FormModel &model, const QString &path, int column = FormModel::FieldColumn)
{
    const QModelIndex index = model.indexOf(pathSteps(path), column);
    if (!index.isValid())
        qFatal("no row %s", qPrintable(path));
    return index;
}

// Codes and paths of findings, one line each, for readable comparisons.
QStringList describe(const QVector<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings)
        lines << QString::fromLatin1(QMetaEnum::fromType<Finding::Code>().valueToKey(int(f.code))) + QLatin1Char(' ')
                + f.pathText();
    return lines;
}

// One annex with one business that transfers to one person: every leaf
// layout has a row.
E34a_CType smallForm()
{
    Formkern::EXML::Uebern_Pers_m792047270_CType person;
    person.Name.setValue(QStringLiteral("Erika Muster"));
    Betr_m656925732_CType business;
    business.Betrieb.setValue(1);
    business.E2910001.setValue(QStringLiteral("Obstbau"));
    business.Nachverst.Uebertragung.Uebern_Pers.append(person);
    Anl_34a_2106330_CType annex;
    annex.Person.setValue(QStringLiteral("PersonA"));
    annex.Betr.append(business);
    E34a_CType form;
    form.Anl_34a.append(annex);
    form.Vorsatz.AbsOrt.setValue(QStringLiteral("Musterstadt"));
    return form;
}

// A form of `count` businesses in the first annex, each named by its number.
E34a_CType businesses(int count)
{
    Anl_34a_2106330_CType annex;
    for (int i = 0; i < count; ++i) {
        Betr_m656925732_CType business;
        business.Betrieb.setValue(i + 1);
        business.E2910001.setValue(QStringLiteral("business %1").arg(i + 1));
        annex.Betr.append(business);
    }
    E34a_CType form;
    form.Anl_34a.append(annex);
    return form;
}

const QString firstBusinesses = QStringLiteral("E34a/Anl_34a[1]/Betr");

QStringList entryNames(const FormModel &model, const QModelIndex &list)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(list); ++row)
        result << model.index(row, 0, list).data().toString() + QLatin1Char('=')
                + model.index(1, FormModel::ValueColumn, model.index(row, 0, list)).data().toString();
    return result;
}

} // namespace

class Test_formmodel : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void emptyForm()
    {
        Checked c;
        FormModel &model = c.model;
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        QStringList top;
        for (int row = 0; row < model.rowCount(); ++row)
            top << model.index(row, 0).data().toString();
        QCOMPARE(top, (QStringList{"Anl_34a", "Anl_34a_StB", "Vorsatz"}));
        const QModelIndex annexes = model.index(0, 0);
        QCOMPARE(annexes.data(Role::KindRole).toInt(), int(FormModel::RowKind::List));
        QCOMPARE(model.rowCount(annexes), 0);
        QVERIFY(!model.hasChildren(annexes));
        QCOMPARE(annexes.data(Role::ListLimitRole).toInt(), int(E34a_CType::Anl_34a_maxIndex));
        QCOMPARE(annexes.data(Role::ListRoomRole).toInt(), int(E34a_CType::Anl_34a_maxIndex));
        const QModelIndex header = model.index(2, 0);
        QCOMPARE(header.data(Role::KindRole).toInt(), int(FormModel::RowKind::Group));
        QCOMPARE(model.rowCount(header), 15);
        QCOMPARE(model.index(14, 0, header).data(Role::PathRole).toString(),
            QStringLiteral("E34a/Vorsatz/Rueckuebermittlung"));
        QVERIFY(header.data(Role::IsEmptyRole).toBool());
        QVERIFY(header.data(Role::IsEmptyXmlRole).toBool());
        QVERIFY(model.findings().isEmpty());
        QVERIFY(model.form().isEmpty());
        QCOMPARE(model.headerData(FormModel::ValueColumn, Qt::Horizontal).toString(), QStringLiteral("Value"));
        // A leaf has no children, in any column.
        const QModelIndex place = at(model, QStringLiteral("E34a/Vorsatz/AbsOrt"));
        QCOMPARE(model.rowCount(place), 0);
        QVERIFY(model.flags(place) & Qt::ItemNeverHasChildren);
        QVERIFY(!(model.flags(place) & Qt::ItemIsEditable));
        QVERIFY(model.flags(place.siblingAtColumn(1)) & Qt::ItemIsEditable);
        QVERIFY(!(model.flags(header.siblingAtColumn(1)) & Qt::ItemIsEditable));
    }

    // What a delegate chooses its editor by: layout and limits of each
    // layout, from the constants the types publish.
    void roles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FormModel::Layout>("layout");
        QTest::addColumn<QVariantList>("limits"); // min length, max length, digits, minimum, maximum
        const QVariant none;
        const QString business = QStringLiteral("E34a/Anl_34a[1]/Betr[1]/");
        QTest::newRow("text") << business + "E2910001" << FormModel::Layout::Text
                              << QVariantList{1, int(String_MinL1_MaxL999_CType::m_maxLength), none, none, none};
        QTest::newRow("text without minimum")
            << QStringLiteral("E34a/Vorsatz/StNr") << FormModel::Layout::Text
            << QVariantList{0, int(SteuernummerBaseCType::m_maxLength), none, none, none};
        QTest::newRow("business number") << business + "Betrieb" << FormModel::Layout::WholeNumber
                                         << QVariantList{none, none, 3, 1,
                                                GanzzahlPos_MaxW999_Muster1432007987_CType::m_maxValue};
        QTest::newRow("positive amount") << business + "Beg_Betr/E2910081" << FormModel::Layout::WholeNumber
                                         << QVariantList{none, none, 12, 1, qlonglong(999999999999)};
        QTest::newRow("signed amount") << business + "Beg_Betr/E2910061" << FormModel::Layout::WholeNumber
                                       << QVariantList{
                                              none, none, 12, qlonglong(-999999999999), qlonglong(999999999999)};
        QTest::newRow("postal code") << QStringLiteral("E34a/Vorsatz/AbsPlz") << FormModel::Layout::FixedDigits
                                     << QVariantList{none, none, 5, 0, 99999};
        QTest::newRow("year") << QStringLiteral("E34a/Vorsatz/Zeitraum") << FormModel::Layout::FixedDigits
                              << QVariantList{none, none, 4, 0, 9999};
        QTest::newRow("enumeration") << QStringLiteral("E34a/Anl_34a[1]/Person") << FormModel::Layout::Enumeration
                                     << QVariantList{none, none, none, none, none};
        QTest::newRow("date") << business + "Nachverst/Uebertragung/Art/Datum" << FormModel::Layout::Date
                              << QVariantList{none, none, none, none, none};
        QTest::newRow("identification number")
            << business + "Nachverst/Uebertragung/Uebern_Pers[1]/IdNr" << FormModel::Layout::IdNumber
            << QVariantList{none, none, int(Formkern::SteuerIdNr::Length), none, none};
    }

    void roles()
    {
        QFETCH(QString, path);
        QFETCH(FormModel::Layout, layout);
        QFETCH(QVariantList, limits);
        Checked c(smallForm());
        const QModelIndex row = at(c.model, path, FormModel::AliasColumn);
        QCOMPARE(row.data(Role::PathRole).toString(), path);
        QCOMPARE(row.data(Role::KindRole).toInt(), int(FormModel::RowKind::Leaf));
        QCOMPARE(row.data(Role::LayoutRole).toInt(), int(layout));
        const int limitRoles[]
            = {Role::MinLengthRole, Role::MaxLengthRole, Role::DigitsRole, Role::MinimumRole, Role::MaximumRole};
        for (int i = 0; i < 5; ++i) {
            const QVariant value = row.data(limitRoles[i]);
            QCOMPARE(value.isValid(), limits.at(i).isValid());
            if (value.isValid())
                QCOMPARE(value.toLongLong(), limits.at(i).toLongLong());
        }
        const bool number = layout == FormModel::Layout::WholeNumber || layout == FormModel::Layout::FixedDigits;
        QCOMPARE(row.data(Role::PrintZeroRole).isValid(), number);
    }

    void enumerationRoles()
    {
        Checked c(smallForm());
        const QModelIndex person = at(c.model, QStringLiteral("E34a/Anl_34a[1]/Person"), FormModel::ValueColumn);
        QCOMPARE(person.data(Role::EnumNamesRole).toStringList(), (QStringList{"PersonA", "PersonB"}));
        QCOMPARE(person.data(Role::EnumCodesRole).toStringList(), (QStringList{"1", "2"}));
        QCOMPARE(person.data().toString(), QStringLiteral("1"));
        QCOMPARE(person.data(Qt::EditRole).toString(), QStringLiteral("PersonA"));
        const QModelIndex procedure = at(c.model, QStringLiteral("E34a/Vorsatz/Vorgang"), FormModel::ValueColumn);
        QCOMPARE(procedure.data(Role::EnumNamesRole).toStringList(), QStringList{"Veranlagung"});
        QCOMPARE(procedure.data(Role::EnumCodesRole).toStringList(), QStringList{"01"});
        QVERIFY(!procedure.data(Qt::EditRole).isValid());
    }

    void roleNames()
    {
        Checked c;
        const QHash<int, QByteArray> names = c.model.roleNames();
        const QMetaEnum roles = QMetaEnum::fromType<FormModel::Role>();
        for (int i = 0; i < roles.keyCount(); ++i)
            QVERIFY2(names.contains(roles.value(i)), roles.key(i));
        QCOMPARE(names.value(Qt::DisplayRole), QByteArray("display"));
        QCOMPARE(names.value(Role::FindingMessagesRole), QByteArray("findingMessages"));
        const QList<QByteArray> values = names.values();
        QCOMPARE(QSet<QByteArray>(values.cbegin(), values.cend()).size(), values.size());
    }

    // One edit per row: whether the field takes it, what the row shows and
    // gives back, and its findings, which are kept and shown at once.
    void edits_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("edit");
        QTest::addColumn<QStringList>("codes");
        const int value = FormModel::ValueColumn;
        const int edit = Qt::EditRole;
        const QString business = QStringLiteral("E34a/Anl_34a[1]/Betr[1]/");
        const QString name = business + "E2910001";
        const QString amount = business + "Beg_Betr/E2910081";
        const QString number = business + "Betrieb";
        const QString date = business + "Nachverst/Uebertragung/Art/Datum";
        const QString idNumber = business + "Nachverst/Uebertragung/Uebern_Pers[1]/IdNr";
        const QStringList none;
        const QVariant nothing;

        QTest::newRow("text") << name << value << edit << QVariant("Weinbau") << true << "Weinbau"
                              << QVariant("Weinbau") << none;
        QTest::newRow("text too long") << name << value << edit << QVariant(QString(1000, 'x')) << true
                                       << QString(1000, 'x') << QVariant(QString(1000, 'x')) << QStringList{"TooLong"};
        QTest::newRow("text ELSTER refuses") << name << value << edit << QVariant("Ω-Hof") << true << "Ω-Hof"
                                             << QVariant("Ω-Hof") << QStringList{"BadCharacter"};
        QTest::newRow("text XML cannot carry")
            << name << value << edit << QVariant(QStringLiteral("a\u0001b")) << true << "ab"
            << QVariant(QStringLiteral("a\u0001b")) << QStringList{"BadCharacter"};
        QTest::newRow("text: a number") << name << value << edit << QVariant(7) << false << "Obstbau"
                                        << QVariant("Obstbau") << none;
        QTest::newRow("text cleared") << name << value << edit << nothing << true << "" << nothing << none;

        QTest::newRow("number") << amount << value << edit << QVariant(148500) << true << "148500" << QVariant(148500)
                                << none;
        QTest::newRow("number as text") << amount << value << int(Role::ValueRole) << QVariant(" +148500 ") << true
                                        << "148500" << QVariant(148500) << none;
        QTest::newRow("number of another type")
            << amount << value << edit << QVariant(qulonglong(7)) << true << "7" << QVariant(7) << none;
        QTest::newRow("number of the wrong sign")
            << amount << value << edit << QVariant(-5) << true << "-5" << QVariant(-5) << QStringList{"NotPositive"};
        QTest::newRow("zero is printed") << amount << value << edit << QVariant(0) << true << "0" << QVariant(0)
                                         << QStringList{"NotPositive"};
        QTest::newRow("no number") << amount << value << edit << QVariant("") << true << "" << nothing << none;
        QTest::newRow("number: not a number")
            << amount << value << edit << QVariant("12.5") << false << "" << nothing << none;
        QTest::newRow("number beyond 32 bits")
            << amount << value << edit << QVariant(qlonglong(2147483648)) << false << "" << nothing << none;
        QTest::newRow("number: a date") << amount << value << edit << QVariant(QDate(2021, 1, 1)) << false << ""
                                        << nothing << none;
        QTest::newRow("business number beyond 999") << number << value << edit << QVariant(1000) << true << "1000"
                                                    << QVariant(1000) << QStringList{"NotBusinessNumber"};
        QTest::newRow("print zero") << amount << value << int(Role::PrintZeroRole) << QVariant(true) << true << "0"
                                    << QVariant(0) << QStringList{"NotPositive"};
        QTest::newRow("print zero: no bool")
            << amount << value << int(Role::PrintZeroRole) << QVariant("yes") << false << "" << nothing << none;

        QTest::newRow("postal code") << "E34a/Vorsatz/AbsPlz" << value << edit << QVariant("01067") << true << "01067"
                                     << QVariant(1067) << none;
        QTest::newRow("postal code of six digits") << "E34a/Vorsatz/AbsPlz" << value << edit << QVariant(123456) << true
                                                   << "123456" << QVariant(123456) << QStringList{"WrongDigitCount"};
        QTest::newRow("year") << "E34a/Vorsatz/Zeitraum" << value << edit << QVariant(2021) << true << "2021"
                              << QVariant(2021) << none;

        QTest::newRow("enumeration by name") << "E34a/Anl_34a[1]/Person" << value << edit << QVariant("PersonB") << true
                                             << "2" << QVariant("PersonB") << none;
        QTest::newRow("enumeration by number")
            << "E34a/Anl_34a[1]/Person" << value << edit << QVariant(2) << true << "2" << QVariant("PersonB") << none;
        QTest::newRow("enumeration: unknown name") << "E34a/Anl_34a[1]/Person" << value << edit << QVariant("PersonC")
                                                   << false << "1" << QVariant("PersonA") << none;
        QTest::newRow("enumeration: number without name")
            << "E34a/Anl_34a[1]/Person" << value << edit << QVariant(3) << false << "1" << QVariant("PersonA") << none;
        QTest::newRow("enumeration cleared")
            << "E34a/Anl_34a[1]/Person" << value << edit << QVariant("") << true << "" << nothing << none;

        QTest::newRow("date") << date << value << edit << QVariant(QDate(2021, 3, 1)) << true << "01.03.2021"
                              << QVariant(QDate(2021, 3, 1)) << none;
        QTest::newRow("date as text") << date << value << edit << QVariant("15.06.2021") << true << "15.06.2021"
                                      << QVariant(QDate(2021, 6, 15)) << none;
        QTest::newRow("date that is none")
            << date << value << edit << QVariant("31.02.2021") << false << "" << nothing << none;
        QTest::newRow("date beyond 9999")
            << date << value << edit << QVariant(QDate(10000, 1, 1)) << true << "01.01.10000"
            << QVariant(QDate(10000, 1, 1)) << QStringList{"DateOutOfRange"};

        QTest::newRow("identification number") << idNumber << value << edit << QVariant("02345678901") << true
                                               << "02345678901" << QVariant("02345678901") << none;
        QTest::newRow("identification number as a number") << idNumber << value << edit << QVariant(qulonglong(42))
                                                           << true << "00000000042" << QVariant("00000000042") << none;
        QTest::newRow("identification number of 12 digits")
            << idNumber << value << edit << QVariant("123456789012") << true << "123456789012"
            << QVariant("123456789012") << QStringList{"WrongDigitCount"};
        QTest::newRow("identification number: letters")
            << idNumber << value << edit << QVariant("12a") << false << "" << nothing << none;
        QTest::newRow("identification number: negative")
            << idNumber << value << edit << QVariant(-1) << false << "" << nothing << none;

        QTest::newRow("alias") << name << int(FormModel::AliasColumn) << edit << QVariant("row-7") << true << "row-7"
                               << QVariant("row-7") << none;
        QTest::newRow("alias by role") << name << value << int(Role::AliasRole) << QVariant("row-7") << true
                                       << "Obstbau" << QVariant("Obstbau") << none;
        QTest::newRow("alias: a number") << name << int(FormModel::AliasColumn) << edit << QVariant(7) << false << ""
                                         << QVariant("") << none;
        QTest::newRow("field column") << name << int(FormModel::FieldColumn) << edit << QVariant("x") << false
                                      << "E2910001" << nothing << none;
    }

    void edits()
    {
        QFETCH(QString, path);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        QFETCH(QVariant, edit);
        QFETCH(QStringList, codes);
        Checked c(smallForm());
        FormModel &model = c.model;
        const QVector<Finding> before = model.findings();
        const E34a_CType original = model.form();
        const E34a_CType hostCopy = model.form();
        const QModelIndex cell = at(model, path, column);
        const QPersistentModelIndex elsewhere
            = at(model, QStringLiteral("E34a/Vorsatz/AbsOrt"), FormModel::ValueColumn);
        QSignalSpy changed(&model, &FormModel::dataChanged);
        QSignalSpy findingsChanged(&model, &FormModel::findingsChanged);

        QCOMPARE(model.setData(cell, value, role), taken);
        QCOMPARE(cell.data().toString(), shown);
        QCOMPARE(cell.data(Qt::EditRole), edit);
        QCOMPARE(model.form() != original, taken && !changed.isEmpty());
        QCOMPARE(hostCopy, original);
        if (!taken) {
            QVERIFY(changed.isEmpty());
            QVERIFY(findingsChanged.isEmpty());
            return;
        }
        // The row shows its findings at once, as the whole form's check
        // finds them, and the model's list is that check.
        QCOMPARE(cell.data(Role::FindingCodesRole).toStringList(), codes);
        QCOMPARE(cell.data(Role::FindingMessagesRole).toStringList().size(), codes.size());
        QCOMPARE(describe(model.findings()), describe(checkFields(model.form())));
        QCOMPARE(findingsChanged.size(), codes.isEmpty() && before.isEmpty() ? 0 : 1);
        QCOMPARE(elsewhere.data().toString(), QStringLiteral("Musterstadt"));
        // Emptiness of the groups around the field follows at once.
        const QModelIndex business = model.indexOf(pathSteps(QStringLiteral("E34a/Anl_34a[1]/Betr[1]")));
        QVERIFY(std::any_of(changed.cbegin(), changed.cend(),
                    [&](const QList<QVariant> &signal) { return signal.at(0).toModelIndex() == business; })
            || !path.contains(QLatin1String("Betr[1]")) || model.form() == original);
    }

    void germanMessages()
    {
        Checked c(smallForm());
        const QModelIndex amount
            = at(c.model, QStringLiteral("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910081"), FormModel::ValueColumn);
        QVERIFY(c.model.setData(amount, -5));
        const QString english = amount.data(Role::FindingMessagesRole).toStringList().value(0);
        QTranslator translator;
        QVERIFY(translator.load(QLocale(QLocale::German), QStringLiteral("formkern"), QStringLiteral("_"),
            QStringLiteral(":/formkern/translations")));
        QCoreApplication::installTranslator(&translator);
        const QString german = amount.data(Role::FindingMessagesRole).toStringList().value(0);
        QCOMPARE(german, c.model.findings(amount).value(0).message());
        QCOMPARE(amount.data(Qt::ToolTipRole).toString(), german);
        QCOMPARE(c.model.headerData(FormModel::FieldColumn, Qt::Horizontal).toString(), QStringLiteral("Feld"));
        QCOMPARE(c.model.headerData(FormModel::ValueColumn, Qt::Horizontal).toString(), QStringLiteral("Wert"));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(c.model.headerData(FormModel::FieldColumn, Qt::Horizontal).toString(), QStringLiteral("Field"));
        QVERIFY(german != english);
    }

    // Every list at and beyond its limit: taken within, refused beyond
    // with false, nothing changed and nothing logged.
    void listLimits_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("limit");
        QTest::newRow("annexes") << "E34a/Anl_34a" << int(E34a_CType::Anl_34a_maxIndex);
        QTest::newRow("businesses") << "E34a/Anl_34a[1]/Betr" << int(Anl_34a_2106330_CType::Betr_maxIndex);
        QTest::newRow("transferees") << "E34a/Anl_34a[1]/Betr[1]/Nachverst/Uebertragung/Uebern_Pers"
                                     << int(Uebertragung_1341750065_CType::Uebern_Pers_maxIndex);
    }

    void listLimits()
    {
        QFETCH(QString, path);
        QFETCH(int, limit);
        Checked c(smallForm());
        FormModel &model = c.model;
        const QModelIndex list = at(model, path);
        const int size = model.rowCount(list);
        QVERIFY(!model.insertRows(0, limit - size + 1, list));
        QVERIFY(!model.insertRows(size + 1, 1, list));
        QVERIFY(!model.insertRows(0, 0, list));
        QVERIFY(!model.insertRows(0, 1, list.siblingAtColumn(1)));
        QVERIFY(!model.insertRows(0, 1, list.parent()));
        QCOMPARE(model.form(), smallForm());
        if (limit - size > 1)
            QVERIFY(model.insertRows(size, limit - size - 1, list));
        QCOMPARE(list.data(Role::ListRoomRole).toInt(), 1);
        QVERIFY(model.insertRows(0, 1, list));
        QCOMPARE(model.rowCount(list), limit);
        QCOMPARE(list.data(Role::ListRoomRole).toInt(), 0);
        const E34a_CType full = model.form();
        QVERIFY(!model.insertRows(limit, 1, list));
        QVERIFY(!model.insertRows(0, 1, list));
        QCOMPARE(model.form(), full);
        // The entry that was there first stands after the one inserted at 0.
        QCOMPARE(model.index(1, 0, list).data(Role::IsEmptyRole).toBool(), false);
        QCOMPARE(model.index(0, 0, list).data(Role::IsEmptyRole).toBool(), true);

        QVERIFY(!model.removeRows(limit - 1, 2, list));
        QVERIFY(!model.removeRows(-1, 1, list));
        QVERIFY(!model.removeRows(0, 0, list));
        QVERIFY(!model.moveRows(list, 0, 1, list, 1));
        QVERIFY(!model.moveRows(list, 0, 1, list, limit + 1));
        QVERIFY(!model.moveRows(list, limit - 1, 2, list, 0));
        QCOMPARE(model.form(), full);
        QVERIFY(model.removeRows(0, limit, list));
        QCOMPARE(model.rowCount(list), 0);
        QVERIFY(!model.hasChildren(list));
    }

    // Insertion, removal and moves amid a list: persistent indexes follow
    // their entries (and the rows below them), numbers follow the places.
    void listOperations()
    {
        Checked c(businesses(5));
        FormModel &model = c.model;
        const QModelIndex list = at(model, firstBusinesses);
        QVector<QPersistentModelIndex> entries;
        QVector<QPersistentModelIndex> names;
        for (int row = 0; row < 5; ++row) {
            entries << model.index(row, 0, list);
            names << model.index(1, FormModel::ValueColumn, model.index(row, 0, list));
        }
        const QPersistentModelIndex header = at(model, QStringLiteral("E34a/Vorsatz/AbsOrt"));

        QVERIFY(model.insertRows(2, 2, list));
        QCOMPARE(entryNames(model, list),
            (QStringList{"Betr 1=business 1", "Betr 2=business 2", "Betr 3=", "Betr 4=", "Betr 5=business 3",
                "Betr 6=business 4", "Betr 7=business 5"}));
        QCOMPARE(entries[2].row(), 4);
        QCOMPARE(entries[2].data().toString(), QStringLiteral("Betr 5"));
        QCOMPARE(names[2].data().toString(), QStringLiteral("business 3"));

        QVERIFY(model.moveRows(list, 5, 2, list, 0));
        QCOMPARE(entryNames(model, list),
            (QStringList{"Betr 1=business 4", "Betr 2=business 5", "Betr 3=business 1", "Betr 4=business 2",
                "Betr 5=", "Betr 6=", "Betr 7=business 3"}));
        QCOMPARE(entries[3].row(), 0);
        QCOMPARE(names[4].data().toString(), QStringLiteral("business 5"));
        QVERIFY(model.moveRow(list, 0, list, 7));
        QCOMPARE(entries[3].row(), 6);
        QCOMPARE(entries[4].row(), 0);

        QVERIFY(model.removeRows(1, 3, list));
        QCOMPARE(entryNames(model, list),
            (QStringList{"Betr 1=business 5", "Betr 2=", "Betr 3=business 3", "Betr 4=business 4"}));
        QVERIFY(!entries[0].isValid());
        QVERIFY(!names[1].isValid());
        QCOMPARE(entries[2].row(), 2);
        QCOMPARE(names[3].data().toString(), QStringLiteral("business 4"));
        QVERIFY(header.isValid());
        QCOMPARE(model.form().Anl_34a.at(0).Betr.size(), 4);
        QCOMPARE(model.form().Anl_34a.at(0).Betr.at(3).E2910001.getValue(), QStringLiteral("business 4"));

        // Only within one list.
        E34a_CType two = businesses(2);
        two.Anl_34a.append(two.Anl_34a.at(0));
        model.setForm(two);
        const QModelIndex second = at(model, QStringLiteral("E34a/Anl_34a[2]/Betr"));
        QVERIFY(!model.moveRows(list, 0, 1, second, 0));
    }

    // The findings of entries keep to their entries when entries before
    // them come and go.
    void findingsFollowEntries()
    {
        Checked c(businesses(4));
        FormModel &model = c.model;
        const QModelIndex list = at(model, firstBusinesses);
        QVERIFY(model.setData(at(model, firstBusinesses + "[3]/Betrieb", 1), 0));
        QVERIFY(model.setData(at(model, firstBusinesses + "[4]/E2910001", 1), QString(1000, 'x')));
        QCOMPARE(describe(model.findings()),
            (QStringList{
                "NotBusinessNumber E34a/Anl_34a[1]/Betr[3]/Betrieb", "TooLong E34a/Anl_34a[1]/Betr[4]/E2910001"}));
        QSignalSpy findingsChanged(&model, &FormModel::findingsChanged);
        QVERIFY(model.insertRows(0, 1, list));
        QVERIFY(model.moveRows(list, 4, 1, list, 1));
        QVERIFY(model.removeRows(4, 1, list));
        QCOMPARE(describe(model.findings()), describe(checkFields(model.form())));
        QCOMPARE(describe(model.findings()), QStringList{"TooLong E34a/Anl_34a[1]/Betr[2]/E2910001"});
        QCOMPARE(findingsChanged.size(), 3);
        QVERIFY(model.insertRows(3, 1, list));
        QCOMPARE(findingsChanged.size(), 3);
        QCOMPARE(model.index(1, 0, list).data(Role::FindingCodesRole).toStringList(), QStringList{"TooLong"});
        QCOMPARE(list.data(Role::FindingCodesRole).toStringList(), QStringList{"TooLong"});
    }

    void clearing()
    {
        E34a_CType form = smallForm();
        form.Anl_34a[0].Betr[0].E2910001.setAlias(QStringLiteral("row-7"));
        form.Anl_34a[0].Betr[0].Beg_Betr.E2910081.setValue(-5);
        Checked c(form);
        FormModel &model = c.model;
        const QString name = QStringLiteral("E34a/Anl_34a[1]/Betr[1]/E2910001");
        QVERIFY(model.clear(at(model, name, FormModel::AliasColumn)));
        QCOMPARE(model.form().Anl_34a.at(0).Betr.at(0).E2910001.getValue(), QStringLiteral("Obstbau"));
        QVERIFY(!model.form().Anl_34a.at(0).Betr.at(0).E2910001.getAlias().isValid());
        QVERIFY(model.setData(at(model, name, FormModel::AliasColumn), QStringLiteral("row-7")));
        QVERIFY(model.clear(at(model, name, FormModel::ValueColumn)));
        QVERIFY(model.form().Anl_34a.at(0).Betr.at(0).E2910001.getValue().isEmpty());
        QCOMPARE(at(model, name, FormModel::AliasColumn).data().toString(), QStringLiteral("row-7"));
        QVERIFY(model.clear(at(model, name)));
        QVERIFY(model.form().Anl_34a.at(0).Betr.at(0).E2910001.isEmpty());
        QVERIFY(!model.clear(at(model, QStringLiteral("E34a/Vorsatz"), FormModel::ValueColumn)));

        // A business: its fields go, its persons too, the entry stays.
        QCOMPARE(model.findings().size(), 1);
        const QPersistentModelIndex persons
            = at(model, QStringLiteral("E34a/Anl_34a[1]/Betr[1]/Nachverst/Uebertragung/Uebern_Pers"));
        QCOMPARE(model.rowCount(persons), 1);
        const QPersistentModelIndex place = at(model, QStringLiteral("E34a/Vorsatz/AbsOrt"), FormModel::ValueColumn);
        QVERIFY(model.clear(at(model, QStringLiteral("E34a/Anl_34a[1]/Betr[1]"))));
        QCOMPARE(model.rowCount(persons), 0);
        QVERIFY(model.findings().isEmpty());
        QVERIFY(model.form().Anl_34a.at(0).Betr.at(0).isEmpty());
        QCOMPARE(model.form().Anl_34a.at(0).Betr.size(), 1);
        // A list: its entries go.
        QVERIFY(model.clear(at(model, QStringLiteral("E34a/Anl_34a[1]/Betr"))));
        QVERIFY(model.form().Anl_34a.at(0).Betr.isEmpty());
        QCOMPARE(place.data().toString(), QStringLiteral("Musterstadt"));
        // The whole form.
        QVERIFY(model.clear());
        QVERIFY(model.form().isEmpty());
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);
        QVERIFY(place.isValid());
        QCOMPARE(place.data().toString(), QString());
        QVERIFY(model.findings().isEmpty());
    }

    // setForm tells the rows that change: what still exists keeps its
    // persistent indexes, entries equal at a list's start and end stay.
    void setForm()
    {
        Checked c(businesses(5));
        FormModel &model = c.model;
        const QModelIndex list = at(model, firstBusinesses);
        QVector<QPersistentModelIndex> names;
        for (int row = 0; row < 5; ++row)
            names << model.index(1, FormModel::ValueColumn, model.index(row, 0, list));
        const QPersistentModelIndex place = at(model, QStringLiteral("E34a/Vorsatz/AbsOrt"), FormModel::ValueColumn);

        E34a_CType fewer = businesses(5);
        fewer.Anl_34a[0].Betr.removeAt(2);
        fewer.Vorsatz.AbsOrt.setValue(QStringLiteral("Musterstadt"));
        fewer.Anl_34a[0].Betr[0].Beg_Betr.E2910081.setValue(-1);
        QSignalSpy removed(&model, &FormModel::rowsRemoved);
        QSignalSpy inserted(&model, &FormModel::rowsInserted);
        QSignalSpy reset(&model, &FormModel::modelReset);
        QSignalSpy findingsChanged(&model, &FormModel::findingsChanged);
        model.setForm(fewer);
        QCOMPARE(model.form(), fewer);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(reset.size(), 0);
        QVERIFY(!names[2].isValid());
        QCOMPARE(names[3].parent().row(), 2);
        QCOMPARE(names[3].data().toString(), QStringLiteral("business 4"));
        QCOMPARE(place.data().toString(), QStringLiteral("Musterstadt"));
        QCOMPARE(findingsChanged.size(), 1);
        QCOMPARE(describe(model.findings()), QStringList{"NotPositive E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910081"});

        // Back again, and to the same form: nothing to tell.
        model.setForm(businesses(5));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(entryNames(model, list).value(2), QStringLiteral("Betr 3=business 3"));
        QCOMPARE(names[3].parent().row(), 3);
        QVERIFY(model.findings().isEmpty());
        QSignalSpy changed(&model, &FormModel::dataChanged);
        model.setForm(businesses(5));
        QVERIFY(changed.isEmpty());
        QCOMPARE(findingsChanged.size(), 2);

        // A copy the host took stays as it was.
        const E34a_CType copy = model.form();
        QVERIFY(model.setData(names[0], QStringLiteral("renamed")));
        QCOMPARE(copy, businesses(5));
        QCOMPARE(model.form().Anl_34a.at(0).Betr.at(0).E2910001.getValue(), QStringLiteral("renamed"));
    }

    // The largest return: 2 annexes of 999 businesses, checked by Qt's
    // model checker through every change.
    void largestReturn()
    {
        const Bench::Generated largest = Bench::generateReturn(1998, false);
        Checked c(largest.form);
        FormModel &model = c.model;
        QCOMPARE(model.rowCount(at(model, QStringLiteral("E34a/Anl_34a"))), 2);
        const QModelIndex list = at(model, QStringLiteral("E34a/Anl_34a[2]/Betr"));
        QCOMPARE(model.rowCount(list), 999);
        QCOMPARE(describe(model.findings()), describe(checkFields(largest.form)));
        const QString last = QStringLiteral("E34a/Anl_34a[2]/Betr[999]/Nachverst/Uebertragung/Uebern_Pers[2]/IdNr");
        const QPersistentModelIndex idNumber = at(model, last, FormModel::ValueColumn);
        QCOMPARE(idNumber.data().toString(),
            largest.form.Anl_34a.at(1).Betr.at(998).Nachverst.Uebertragung.Uebern_Pers.at(1).IdNr.toXMLString());
        QVERIFY(!model.insertRows(0, 1, list));
        QVERIFY(model.removeRows(0, 1, list));
        QCOMPARE(idNumber.data(Role::PathRole).toString(),
            QStringLiteral("E34a/Anl_34a[2]/Betr[998]/Nachverst/Uebertragung/Uebern_Pers[2]/IdNr"));
        // Back to the whole return: the one entry comes back at the start.
        QSignalSpy inserted(&model, &FormModel::rowsInserted);
        model.setForm(largest.form);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(model.form(), largest.form);
        QVERIFY(model.setData(idNumber, QStringLiteral("123")));
        QCOMPARE(
            model.form().Anl_34a.at(1).Betr.at(998).Nachverst.Uebertragung.Uebern_Pers.at(1).IdNr.getValue().getValue(),
            quint64(123));
        QCOMPARE(describe(model.findings()), describe(checkFields(model.form())));
        QCOMPARE(largest.form.Anl_34a.at(1).Betr.size(), 999);
        model.setForm(largest.form);
        QCOMPARE(model.form(), largest.form);
        QCOMPARE(idNumber.data(Role::PathRole).toString(), last);
    }
};

FORMKERN_TEST_MAIN(Test_formmodel)
#include "tst_formmodel.moc"
