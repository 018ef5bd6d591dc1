// The global property catalogue over a designed organisation of 100,000 boxes (every box
// showing its fields) in a 1920 x 1080 main chart view, 10,000 of its boxes selected with the
// select tool current:
// BM_SelectionRefresh: the view's selection-change notice reaching the catalogue, which takes
// the select tool as its agent and merges the properties of the 10,000 boxes and their texts
// per kind (every attribute's state worked out); target under 50 ms (`first_ms` the first
// round, `warm_ms` the median of the others, `active` the active categories).
// BM_SinkEdit: one border colour written through the catalogue's editing interface, applied
// by the select tool to the 10,000 boxes as one undoable step (and the catalogue refreshed by
// the change); target under 200 ms. The step is undone between rounds, untimed.
// BM_ToolApplyAlone: the same border colour handed to the select tool directly (no catalogue):
// the chart's own share of BM_SinkEdit; no target.
// BM_RowsLoad: after the selection change, every row of the fourteen categories loading its
// value from the merged properties (the typed rows' conversions), beyond the analysis;
// target under 20 ms.
// BM_TextureList: the texture list of Fill Effects filled from a folder of 200 pictures
// (64 x 64 PNG files), each with its 50 x 50 thumbnail; target under 1 s.

#include "../Support/ChartViewInput.h"
#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Rounds.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Widgora/PropInfo/XPropAttr.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropStdRows.h"
#include "Widgora/Backgrounds/ImageListBox.h"
#include "ZentrelClient/Controllers/ZTController.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int kSelected = 10000;

/// The organisation, its view with 10,000 boxes selected, and the global catalogue following
/// the application.
struct CCatalogueInput : bench::CChartViewInput
{
    CXPropInfo *catalogue = nullptr;

    CCatalogueInput()
        : CChartViewInput(100000)
    {
        catalogue = CXPropInfo::createGlobalPropInfo(&app);
        if (!Ready())
            return;
        CZTElementList boxes;
        int count = 0;
        struct SWalk
        {
            CZTElementList *boxes;
            int *count;
        } walk{&boxes, &count};
        CControllerChart::Elements(view.get())->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *into = static_cast<SWalk *>(data);
                if (*into->count < kSelected && node->AsBox()) {
                    into->boxes->AddTail(node->AsBox());
                    ++*into->count;
                }
            },
            7, &walk);
        view->SelectElements(boxes, true);
        QApplication::processEvents();
    }
    bool Selected() const
    {
        return Ready() && view->GetSelection() && view->GetSelection()->GetCount() == kSelected;
    }
};

CCatalogueInput &catalogueInput()
{
    static auto *input = new CCatalogueInput;
    return *input;
}

void BM_SelectionRefresh(benchmark::State &state)
{
    CCatalogueInput &input = catalogueInput();
    if (!input.Selected()) {
        state.SkipWithError("the organisation or its selection was not made");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        input.catalogue->releasePropAgent(input.catalogue->getPropAgent());
        const auto start = Clock::now();
        input.catalogue->OnSelectionChanged(input.view.get(), input.view.get());
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!input.catalogue->getBoxCtgr() || input.catalogue->getBoxCtgr()->isPassiveCategory()) {
            state.SkipWithError("the boxes' formatting did not reach the catalogue");
            return;
        }
    }
    bench::putRounds(state, rounds);
    state.counters["active"] = double(input.catalogue->activeCategoryNames().size());
}
BENCHMARK(BM_SelectionRefresh)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_SinkEdit(benchmark::State &state)
{
    CCatalogueInput &input = catalogueInput();
    if (!input.Selected()) {
        state.SkipWithError("the organisation or its selection was not made");
        return;
    }
    input.catalogue->OnSelectionChanged(input.view.get(), input.view.get());
    std::vector<double> rounds;
    std::uint32_t colour = 0x102030;
    for (auto _ : state) {
        CXPropAttr *borderColor = input.catalogue->getBorderColor();
        if (!borderColor) {
            state.SkipWithError("no border colour to edit");
            return;
        }
        XPtr<CBoxStyleProp> value(new CBoxStyleProp);
        value->SetMembers(CBoxStyle::mBorderColor);
        value->m_borderColor = ++colour;
        const auto start = Clock::now();
        const bool applied = borderColor->setValue(*value);
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!applied) {
            state.SkipWithError("the border colour was not applied");
            return;
        }
        state.PauseTiming();
        input.org.Model().Undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_SinkEdit)->Unit(benchmark::kMillisecond)->Iterations(6);

/// The same change handed to the select tool directly, without the catalogue: what the
/// catalogue's own part of BM_SinkEdit is measured against.
void BM_ToolApplyAlone(benchmark::State &state)
{
    CCatalogueInput &input = catalogueInput();
    CZTController *tool = input.Selected() ? input.view->Viewport().GetController() : nullptr;
    if (!tool) {
        state.SkipWithError("the organisation or its selection was not made");
        return;
    }
    std::vector<double> rounds;
    std::uint32_t colour = 0x405060;
    for (auto _ : state) {
        XPtr<CBoxStyleProp> value(new CBoxStyleProp);
        value->SetMembers(CBoxStyle::mBorderColor);
        value->m_borderColor = ++colour;
        const auto start = Clock::now();
        const bool applied = tool->SetXProp(value.Get());
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!applied) {
            state.SkipWithError("the border colour was not applied");
            return;
        }
        state.PauseTiming();
        input.org.Model().Undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_ToolApplyAlone)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_RowsLoad(benchmark::State &state)
{
    CCatalogueInput &input = catalogueInput();
    if (!input.Selected()) {
        state.SkipWithError("the organisation or its selection was not made");
        return;
    }
    input.catalogue->OnSelectionChanged(input.view.get(), input.view.get());
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        int loaded = 0;
        for (const EXProperty kind : CXPropStdRows::kKinds)
            if (CXPropCtgr *ctgr = input.catalogue->getCtgr(kind); ctgr && !ctgr->isPassiveCategory()) {
                ctgr->doExchange(true);
                ++loaded;
            }
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (loaded == 0) {
            state.SkipWithError("no category was active");
            return;
        }
        state.counters["active"] = double(loaded);
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_RowsLoad)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_TextureList(benchmark::State &state)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (int index = 0; index < 200; ++index) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(index % 360, 160, 200));
        for (int y = 0; y < 64; y += 8)
            for (int x = 0; x < 64; ++x)
                picture.setPixel(x, y, qRgb(index, x * 4, y * 4));
        if (!picture.save(QDir(folder.path()).filePath(QStringLiteral("T%1.png").arg(index)))) {
            state.SkipWithError("the pictures could not be written");
            return;
        }
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        CImageListBox list;
        const auto start = Clock::now();
        const int added = list.fill(folder.path(), QStringLiteral("*.*"), QSize(50, 50));
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (added != 200) {
            state.SkipWithError("not every picture was listed");
            return;
        }
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_TextureList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The chart measures text and the view is a window: a widget application, on the offscreen
// platform unless another is named.
int main(int argc, char **argv)
{
    return kvx::bench::RunOffscreenGuiBenchmarks<QApplication>(argc, argv);
}
