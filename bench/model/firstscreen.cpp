// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The first screen of the largest return in a QTreeView, offscreen: FormModel
// beside a QStandardItemModel filled with the same tree. `--memory formmodel`,
// `--memory standard` and `--memory view` (an empty return, the floor) report
// the peak memory of one showing as a whole process.

#include "../generator.h"
#include "../process_status.h"

#include <e34a/v2021/fieldvisitor.h>
#include <e34a/v2021/formmodel.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

const E34a_CType &largest()
{
    static const E34a_CType form = Bench::generateReturn(1998, false).form;
    return form;
}

// The rows FormModel shows, as QStandardItems made by the public walk: a
// row per group, list, entry and leaf, with the field, the value's text and
// the alias.
class StandardTree : public FieldVisitor
{
public:
    explicit StandardTree(QStandardItemModel &model) { m_parents.push_back(model.invisibleRootItem()); }

    void enterGroup(const QString &element, int index) override
    {
        const QString name = index < 0 ? element : element + QLatin1Char(' ') + QString::number(index + 1);
        m_parents.push_back(addRow(name, QString(), QVariant()));
    }
    void leaveGroup() override { m_parents.pop_back(); }
    void enterList(const QString &element, const QString &, int) override
    {
        m_parents.push_back(addRow(element, QString(), QVariant()));
    }
    void leaveList() override { m_parents.pop_back(); }

    void visitText(const QString &element, const QString &value, const QVariant &alias, int, int) override
    {
        addRow(element, value, alias);
    }
    void visitWholeNumber(
        const QString &element, int value, bool druckNull, const QVariant &alias, qint64, qint64) override
    {
        addRow(element, value != 0 || druckNull ? QString::number(value) : QString(), alias);
    }
    void visitFixedDigits(const QString &element, int value, bool druckNull, const QVariant &alias, int digits) override
    {
        addRow(element,
            value != 0 || druckNull ? QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')) : QString(), alias);
    }
    void visitEnumeration(const QString &element, const QMetaEnum &, int value, const QVariant &alias) override
    {
        addRow(element, value != 0 ? QString::number(value) : QString(), alias);
    }
    void visitDate(const QString &element, const QDate &value, const QVariant &alias) override
    {
        addRow(element, value.toString(QStringLiteral("dd.MM.yyyy")), alias);
    }
    void visitIdNumber(const QString &element, quint64 value, const QVariant &alias) override
    {
        addRow(element, value != 0 ? QStringLiteral("%1").arg(value, 11, 10, QLatin1Char('0')) : QString(), alias);
    }

private:
    QStandardItem *addRow(const QString &field, const QString &value, const QVariant &alias)
    {
        auto *first = new QStandardItem(field);
        m_parents.back()->appendRow({first, new QStandardItem(value), new QStandardItem(alias.toString())});
        return first;
    }

    std::vector<QStandardItem *> m_parents;
};

// What a user sees first: the first annex's first business, opened.
void openFirstBusiness(QTreeView &view)
{
    QAbstractItemModel *model = view.model();
    QModelIndex index;
    for (int row : {0, 0, 1, 0}) {
        index = model->index(row, 0, index);
        view.expand(index);
    }
}

void show(QTreeView &view, QAbstractItemModel &model)
{
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(1000, 700);
    openFirstBusiness(view);
    view.show();
    const QPixmap screen = view.grab();
    benchmark::DoNotOptimize(screen);
}

// Each showing: the model given the return, a view on it, the first
// business opened and the first screen painted; taking it down is not timed.
struct FormModelShowing
{
    FormModelShowing()
    {
        model.setForm(largest());
        show(view, model);
    }
    FormModel model;
    QTreeView view;
};

struct StandardShowing
{
    explicit StandardShowing(const E34a_CType &form = largest())
    {
        StandardTree tree(model);
        visitFields(form, tree);
        show(view, model);
    }
    QStandardItemModel model;
    QTreeView view;
};

// The floor: a view of the empty return's few rows.
struct EmptyShowing : StandardShowing
{
    EmptyShowing()
        : StandardShowing(E34a_CType())
    {
    }
};

template <class Showing>
void firstScreen(benchmark::State &state)
{
    largest();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto showing = std::make_unique<Showing>();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        showing.reset();
    }
}

void FormModel_firstScreen(benchmark::State &state) { firstScreen<FormModelShowing>(state); }
void QStandardItemModel_firstScreen(benchmark::State &state) { firstScreen<StandardShowing>(state); }
void emptyReturn_firstScreen(benchmark::State &state) { firstScreen<EmptyShowing>(state); }

BENCHMARK(FormModel_firstScreen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QStandardItemModel_firstScreen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(emptyReturn_firstScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

long heapKilobytes()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

// One showing in this process: the peak resident memory (VmHWM) and the
// heap in use before and after it, once the return is built and a view
// has been shown once (fonts, style), so that only the showing counts. The
// view of an empty return, its first rows, is the floor: its window's
// pixels and the glyphs of its text.
int memoryReport(const char *variant)
{
    largest();
    std::make_unique<StandardShowing>(E34a_CType()).reset();
    const long peakBefore = statusKilobytes("VmHWM");
    const long heapBefore = heapKilobytes();
    std::unique_ptr<FormModelShowing> formModel;
    std::unique_ptr<StandardShowing> standard;
    if (std::strcmp(variant, "formmodel") == 0)
        formModel = std::make_unique<FormModelShowing>();
    else if (std::strcmp(variant, "standard") == 0)
        standard = std::make_unique<StandardShowing>();
    else if (std::strcmp(variant, "view") == 0)
        standard = std::make_unique<StandardShowing>(E34a_CType());
    else
        return 2;
    std::printf("%s: VmHWM %ld kB (+%ld kB), heap in use %ld kB (+%ld kB)\n", variant, statusKilobytes("VmHWM"),
        statusKilobytes("VmHWM") - peakBefore, heapKilobytes(), heapKilobytes() - heapBefore);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen, with a runtime folder of its own (Qt would make one in /tmp).
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0)
        return memoryReport(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
