// The multi-selection tree of 100,000 visible items (1,000 top items of 99 children each, all
// expanded, each with a name of its own).
// BM_SelectAll: Ctrl+A as the user presses it (target under 100 ms).
// BM_ShiftRange: a Shift click on the last item with the first one the caret, selecting every
// visible item between (target under 100 ms).
// BM_DragPicture: the drag picture of 1,000 selected items (target under 200 ms).
// Each reports `first_ms`, the first round, beside `warm_ms`, the median of the rounds after it.

#include "../Support/GuiBenchmarkMain.h"
#include "Panovex/Lists/EditTreeCtrlEx.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int kTopItems = 1000;
constexpr int kChildren = 99;

std::unique_ptr<CEditTreeCtrlEx> makeTree()
{
    auto tree = std::make_unique<CEditTreeCtrlEx>();
    for (int top = 0; top < kTopItems; ++top) {
        auto *item = new QTreeWidgetItem(tree.get(), QStringList(QStringLiteral("Department %1").arg(top)));
        for (int child = 0; child < kChildren; ++child)
            new QTreeWidgetItem(item, QStringList(QStringLiteral("Employee %1-%2").arg(top).arg(child)));
    }
    tree->expandAll();
    tree->resize(400, 600);
    tree->show();
    QCoreApplication::processEvents();
    return tree;
}

/// Runs `round` once per iteration, `reset` untimed before each; reports the first round and
/// the median of the others.
void measure(benchmark::State &state, const std::function<void()> &reset,
             const std::function<void()> &round)
{
    std::vector<double> rounds;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        const auto start = Clock::now();
        round();
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (rounds.empty())
        return;
    state.counters["first_ms"] = rounds.front();
    std::vector<double> warm(rounds.begin() + 1, rounds.end());
    if (!warm.empty()) {
        std::nth_element(warm.begin(), warm.begin() + warm.size() / 2, warm.end());
        state.counters["warm_ms"] = warm[warm.size() / 2];
    }
}

void BM_SelectAll(benchmark::State &state)
{
    auto tree = makeTree();
    tree->SelectItem(tree->topLevelItem(0));
    measure(
        state, [&] { tree->ClearSelection(tree->currentItem()); },
        [&] {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
            QCoreApplication::sendEvent(tree.get(), &key);
        });
    if (tree->GetSelectedCount() != kTopItems * (kChildren + 1))
        state.SkipWithError("not every item was selected");
}
BENCHMARK(BM_SelectAll)->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_ShiftRange(benchmark::State &state)
{
    auto tree = makeTree();
    QTreeWidgetItem *first = tree->topLevelItem(0);
    QTreeWidgetItem *top = tree->topLevelItem(kTopItems - 1);
    QTreeWidgetItem *last = top->child(kChildren - 1);
    QPoint at;
    measure(
        state,
        [&] {
            tree->scrollToItem(first);
            tree->SelectItem(first);
            tree->ClearSelection(first);
            tree->scrollToItem(last);
            QCoreApplication::processEvents();
            at = tree->LabelRect(last).center();
        },
        [&] {
            QWidget *viewport = tree->viewport();
            const QPointF point(at);
            QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point),
                              Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
            QCoreApplication::sendEvent(viewport, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, point, viewport->mapToGlobal(point),
                                Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
            QCoreApplication::sendEvent(viewport, &release);
        });
    if (tree->GetSelectedCount() != kTopItems * (kChildren + 1))
        state.SkipWithError("the range did not take every item");
}
BENCHMARK(BM_ShiftRange)->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_DragPicture(benchmark::State &state)
{
    auto tree = makeTree();
    QTreeWidgetItem *first = tree->topLevelItem(0);
    QTreeWidgetItem *thousandth = tree->topLevelItem(9)->child(kChildren - 1);
    tree->SelectItem(first);
    tree->SelectItems(first, thousandth);
    if (tree->GetSelectedCount() != 1000) {
        state.SkipWithError("not 1,000 items selected");
        return;
    }
    QPixmap picture;
    measure(state, [] {}, [&] { picture = tree->CreateDragImageEx(); });
    state.counters["height"] = picture.height();
}
BENCHMARK(BM_DragPicture)->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
