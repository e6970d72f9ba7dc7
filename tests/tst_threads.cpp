// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Many threads at once, each with its own return, while others read the
// shared constants: the code tables, meta-objects and shared defaults are
// only read after the library has loaded, so no thread may see another's
// work. Run it under ThreadSanitizer (FORMKERN_SANITIZE=thread) to prove it.
#include "testsupport.h"

#include <e34a/v2021/groups.h>

#include <QBuffer>
#include <QJsonDocument>

#include <atomic>
#include <thread>
#include <vector>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

#if defined(__SANITIZE_THREAD__)
#define FORMKERN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define FORMKERN_THREAD_SANITIZER 1
#endif
#endif

#ifdef FORMKERN_THREAD_SANITIZER
// The test's own threads are std::threads, joined where ThreadSanitizer sees
// it. Qt Test adds one thread, a QThread watchdog, and Qt's QThread::wait()
// learns that a thread finished under a QMutex, a futex ThreadSanitizer does
// not see. So what the watchdog touched on its way out is freed, for
// ThreadSanitizer, unordered with that last touch: the QWaitCondition it woke
// (destroyed in ~QThread) and Qt Test's own mutex and condition variable
// (freed by Qt Test). Dropped are only reports with a frame inside
// QWaitCondition's destructor, and the calls Qt Test's own code makes into
// the runtime; what the library or this test shares among threads is
// reported as before.
extern "C" __attribute__((visibility("default"))) const char *__tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n"
           "called_from_lib:libQt" QT_STRINGIFY(QT_VERSION_MAJOR) "Test.so\n";
}
#endif

namespace {

// One return, filled through the names and numbers of its enumerations and
// checked through their codes, then written as XML and JSON and restored.
struct Outcome
{
    QByteArray xml;
    QByteArray json;
    QStringList conversions;
    bool restoredEqual = false;
};

Outcome work(int seed)
{
    Outcome outcome;
    E34a_CType form;
    Anl_34a_2106330_CType annex;
    annex.Person.setValue(QStringLiteral("PersonB"));
    for (int i = 0; i < 20; ++i) {
        Betr_m656925732_CType business;
        business.Betrieb.setValue(i + 1, QVariant(QStringLiteral("row %1").arg(seed)), false);
        business.Ek_Art.E2910041.setValue(1 + (i + seed) % 3);
        business.Beg_Betr.E2910061.setValue(seed * 1000 + i);
        business.Nachverst.Uebertragung.Art.E2910171.fromXMLString(QStringLiteral("2"));
        business.Nachverst.Weit_Ang.Veraeusserung_Aufgabe.setValue(QStringLiteral("Ja"));
        annex.Betr.append(business);
    }
    form.Anl_34a.append(annex);
    form.Vorsatz.Vorgang.fromXMLString(QStringLiteral("01"));
    form.Vorsatz.Rueckuebermittlung.Bescheid.setValue(2);

    for (const Betr_m656925732_CType &business : form.Anl_34a.at(0).Betr)
        outcome.conversions << business.Ek_Art.E2910041.toString() + QLatin1Char('=')
                + business.Ek_Art.E2910041.toXMLString();
    outcome.conversions << form.Vorsatz.Vorgang.toString() + QLatin1Char('=') + form.Vorsatz.Vorgang.toXMLString();

    outcome.xml = elsterDocument(form, false);

    QJsonObject saved;
    form.writeJSON(saved, false);
    outcome.json = QJsonDocument(saved).toJson(QJsonDocument::Compact);
    E34a_CType restored;
    restored.readJSON(saved);
    outcome.restoredEqual = restored == form && !restored.isEmpty() && !restored.isEmptyXML();
    return outcome;
}

} // namespace

class Test_threads : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void concurrentReturns();
    void completeSavesOfCopies();
};

void Test_threads::concurrentReturns()
{
    const int workers = 8;
    const int rounds = 25;
    std::vector<std::vector<Outcome>> results(workers);
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};
    std::atomic<unsigned long long> constants{0};

    // Qt 5 fills its text-codec cache on first use, under a lock that
    // ThreadSanitizer cannot see in the uninstrumented Qt library; a writer
    // made here fills it before the threads start. The library's own shared
    // data gets no such help.
    {
        QByteArray bytes;
        QXmlStreamWriter warmUp(&bytes);
    }

    std::vector<std::thread> threads;
    for (int t = 0; t < workers; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int r = 0; r < rounds; ++r)
                results[t].push_back(work(t));
        });
    }
    // Readers of the published limits, all the while.
    std::vector<std::thread> readers;
    for (int t = 0; t < 2; ++t) {
        readers.emplace_back([&] {
            while (!done.load()) {
                const unsigned int *limits[] = {&Formkern::SteuerIdNr::Length, &Anl_34a_2106330_CType::Betr_maxIndex,
                    &E34a_CType::Anl_34a_maxIndex, &E34a_CType::Version, &String_MinL1_MaxL2997_CType::m_maxLength,
                    &GanzzahlPosOhneFuehrNull_MaxVK12_CType::m_maxDigits,
                    &Uebertragung_1341750065_CType::Uebern_Pers_maxIndex};
                unsigned long long sum = 0;
                for (const unsigned int *limit : limits)
                    sum += *limit;
                constants.store(sum);
            }
        });
    }
    go.store(true);
    for (std::thread &thread : threads)
        thread.join();
    done.store(true);
    for (std::thread &thread : readers)
        thread.join();

    QCOMPARE(constants.load(), 11ull + 999 + 2 + 2021 + 2997 + 12 + 20);
    for (int t = 0; t < workers; ++t) {
        const Outcome expected = work(t);
        QVERIFY(expected.restoredEqual);
        QCOMPARE(int(results[t].size()), rounds);
        for (const Outcome &outcome : results[t]) {
            QCOMPARE(outcome.xml, expected.xml);
            QCOMPARE(outcome.json, expected.json);
            QCOMPARE(outcome.conversions, expected.conversions);
            QVERIFY(outcome.restoredEqual);
        }
    }
}

// A complete save adds default elements to the object it writes. Eight
// threads saving their own copies of one tree must never write into the
// storage the copies still share with it and with each other.
void Test_threads::completeSavesOfCopies()
{
    E34a_CType shared;
    Anl_34a_2106330_CType withoutBusinesses;
    withoutBusinesses.Person.setValue(QStringLiteral("PersonA"));
    shared.Anl_34a.append(withoutBusinesses);
    Anl_34a_2106330_CType withBusinesses;
    for (int i = 0; i < 50; ++i) {
        Betr_m656925732_CType business;
        business.Betrieb.setValue(i + 1);
        withBusinesses.Betr.append(business);
    }
    shared.Anl_34a.append(withBusinesses);
    const QByteArray before = QJsonDocument(Formkern::Test::jsonOf(shared, false)).toJson();

    const int workers = 8;
    std::vector<QByteArray> complete(workers);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < workers; ++t) {
        threads.emplace_back([&, t] {
            const E34a_CType copy(shared);
            while (!go.load())
                std::this_thread::yield();
            for (int r = 0; r < 20; ++r) {
                const E34a_CType round(copy);
                complete[t] = QJsonDocument(Formkern::Test::jsonOf(round, true)).toJson();
            }
        });
    }
    go.store(true);
    for (std::thread &thread : threads)
        thread.join();

    QCOMPARE(QJsonDocument(Formkern::Test::jsonOf(shared, false)).toJson(), before);
    QCOMPARE(shared.Anl_34a.at(0).Betr.size(), 0);
    for (const QByteArray &json : complete)
        QCOMPARE(json, complete.front());
}

FORMKERN_TEST_MAIN(Test_threads)
#include "tst_threads.moc"
