// Seeds for the fuzz targets and their dictionary: returns of the
// benchmarks' generator (every leaf set), their complete structures, returns
// with lists at their limits, and every key and name of the form's tables.
//
//   fuzz_seeds DIRECTORY DICTIONARY
#include "generator.h"
#include "schema.h"

#include <e34a/v2021/groups.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cstdio>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray json(const E34a_CType &form, bool withEmpty)
{
    E34a_CType copy = form;
    QJsonObject obj;
    copy.writeJSON(obj, withEmpty);
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

// An annex with every business it may hold, each numbered only, and a
// transfer to every successor it may name; a second annex with one business.
E34a_CType atTheLimits()
{
    E34a_CType form;
    for (unsigned int a = 0; a < E34a_CType::Anl_34a_maxIndex; ++a) {
        Anl_34a_2106330_CType annex;
        annex.Person.setValue(a == 0 ? Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type::PersonA
                                     : Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type::PersonB);
        const unsigned int count = a == 0 ? Anl_34a_2106330_CType::Betr_maxIndex : 1;
        for (unsigned int b = 0; b < count; ++b) {
            Betr_m656925732_CType business;
            business.Betrieb.setValue(int(b) + 1);
            if (b == 0) {
                for (unsigned int p = 0; p < Uebertragung_1341750065_CType::Uebern_Pers_maxIndex; ++p) {
                    Uebern_Pers_m792047270_CType person;
                    person.IdNr.setValue(quint64(12345678900ULL + p));
                    business.Nachverst.Uebertragung.Uebern_Pers.append(person);
                }
            }
            annex.Betr.append(business);
        }
        form.Anl_34a.append(annex);
    }
    return form;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds DIRECTORY DICTIONARY\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int businesses : {0, 1, 2, 3, 10}) {
        const E34a_CType form = Bench::generateReturn(businesses, false).form;
        ok = writeFile(dir.filePath(QStringLiteral("generated-%1.json").arg(businesses)), json(form, false)) && ok;
        if (businesses <= 1) {
            const QString name = QStringLiteral("generated-%1-complete.json").arg(businesses);
            ok = writeFile(dir.filePath(name), json(form, true)) && ok;
        }
    }
    ok = writeFile(dir.filePath(QStringLiteral("limits.json")), json(atTheLimits(), false)) && ok;

    QByteArray dictionary = "# Keys and names of a saved E34A return, from the library's tables.\n";
    for (const QString &word : FuzzSchema::vocabulary())
        dictionary += "\"\\\"" + word.toLatin1() + "\\\"\"\n";
    dictionary += "\"" + QByteArray::number(FuzzSchema::version()) + "\"\n\"_Array\"\n\"{\\\"value\\\":\"\n";
    ok = writeFile(QString::fromLocal8Bit(argv[2]), dictionary) && ok;
    return ok ? 0 : 1;
}
