// Box measuring over generated organisations with persons: every position shows one of three
// content layouts (a title over the person's surname and department, the longest with a
// third row). Measured: counting the boxes, laying out every box, the peer-column pass and the
// width and height passes, as a layout run does before the engine places the boxes (in an open
// layout run, the elements made in the first stage kept for the later ones); the chart is
// built and the engine's first pass has run before the clock starts.
// Targets: 10,000 boxes under 400 ms, 100,000 under 4 s (resident size printed);
// the peer-column pass over a flat branch of 10,000 peers under 200 ms, beside the plain pass
// that refills every peer's widths from all its siblings (ratio printed).

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Resident.h"
#include "BoxContentLayouts.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using kvx::bench::GeneratedOrganisation;
using kvx::bench::ResidentMegabytes;
using kvx::test::boxcontent::CContentLayout;
using Clock = std::chrono::steady_clock;
using Shape = kvx::test::COrgGenerator::EShape;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A generated organisation whose positions show content layouts with the persons' fields.
struct CMeasuredOrganisation
{
    CMeasuredOrganisation(int boxes, Shape shape, bool peerColumns)
        : org(boxes, true, shape)
    {
        if (!org.Built())
            return;
        const QString titles[] = {QStringLiteral("Staff"), QStringLiteral("Planning office"),
                                  QStringLiteral("Office of the chief executive officer")};
        for (const QString &title : titles) {
            layouts.push_back(std::make_unique<CContentLayout>(org.project.Get()));
            CContentLayout &layout = *layouts.back();
            if (!layout.root)
                return;
            const int rows = layouts.size() == 3 ? 3 : 2;
            layout.SetGrid(rows, 2);
            layout.Span(0, 0, 2, 1);
            layout.Place(0, 0, title);
            placeField(layout, 1, 0, kvx::test::COrgFields::surnameField);
            placeField(layout, 1, 1, kvx::test::COrgFields::departmentField);
            if (rows == 3)
                layout.Place(2, 1, QStringLiteral("Reports"));
            if (peerColumns) {
                XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mSizes);
                style.m_sizeCount = 1;
                layout.root->SetProp(&style);
            }
        }
        int k = 0;
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout =
                XPtr<kvxl6::ILSBoxLayout>(layouts[std::size_t(k) % layouts.size()]->root.Get());
            XPropAuto<CPosLayoutProp> sizing(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                             CPosLayout::mBoxSize);
            sizing.m_options = (k % 2 == 0 ? std::uint32_t(poAutoWidth) : 0u) |
                               (k % 5 != 4 ? std::uint32_t(poAutoHeight) : 0u);
            sizing.m_boxSize = CDSize(0.2, 0.1);
            ++k;
            if (org.project->ExecuteCommand(XCommand(position, &shown)) != 0 ||
                org.project->ExecuteCommand(XCommand(position, &sizing)) != 0)
                return;
        }
        auto *chart = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(org.generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        ready = true;
    }

    void placeField(CContentLayout &layout, int row, int column, int index)
    {
        XPtr<kvxl6::ILSItem> item, placed;
        const int id = static_cast<int>(org.generator->Fields().Fields()[index]->GetId());
        CL6Cell *cell = layout.root->CellAt(row, column);
        if (cell && layout.root->GetItemByKey(id, &item) && item)
            cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), item.Get(), &placed);
        if (!placed)
            return;
        XPropAuto<CTextStyleProp> style(CTextStyle::mWordWrap);
        style.m_wordWrap = 0;
        placed->SetStyle(&style);
        layout.items.push_back(placed);
    }

    /// A chart of the organisation with the engine's first pass done, in an open layout run
    /// (the nodes keep the styles they read until the run closes).
    std::unique_ptr<CTessarin> NewChart(CLayoutInfo &info)
    {
        auto chart = std::make_unique<CTessarin>(subChart.Get());
        chart->Init();
        chart->Outline().OpenLayoutRun();
        int levels = 0;
        chart->Outline().LevelTables().LargestBranchTable().clear();
        chart->Outline().LevelTables().LeafCountTable().clear();
        chart->GetRootGroupBox()->CountChildsBox(levels, true, 0);
        info.InitAdjustedInfo(levels);
        nsLayout::PrepareOutline(chart->Outline(), &info);
        return chart;
    }

    GeneratedOrganisation org;
    std::vector<std::unique_ptr<CContentLayout>> layouts;
    XPtr<XChSubChart> subChart;
    bool ready = false;
};

/// Every box measured with all the passes, the chart new in each iteration.
void BM_MeasureEveryBox(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    CMeasuredOrganisation organisation(boxes, Shape::Organisation, false);
    if (!organisation.ready) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    double seconds = 0;
    double grown = 0;
    double resident = 0;
    int counted = 0;
    for (auto _ : state) {
        CLayoutInfo info;
        std::unique_ptr<CTessarin> chart = organisation.NewChart(info);
        CZTGroupBox *root = chart->GetRootGroupBox();
        const double before = ResidentMegabytes();
        const auto start = Clock::now();
        int levels = 0;
        chart->Outline().LevelTables().LargestBranchTable().clear();
        chart->Outline().LevelTables().LeafCountTable().clear();
        counted = root->CountChildsBox(levels, true, 0);
        info.SetLayoutStage(ILayoutInfo::lsNone);
        root->CalcChildrenSizes(&info);
        // The elements made in the first stage serve the later ones.
        info.SetClearBoxElements(false);
        info.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
        root->PeerColumnSize(&info);
        info.SetLayoutStage(ILayoutInfo::lsSecond);
        root->AutoAdjustSize(&info, false);
        root->AutoAdjustSize(&info, true);
        seconds = secondsSince(start);
        resident = ResidentMegabytes();
        grown = resident - before;
        state.SetIterationTime(seconds);
        chart->Outline().CloseLayoutRun();
    }
    state.counters["boxes"] = counted;
    state.counters["measure_ms"] = seconds * 1000;
    state.counters["us_per_box"] = seconds * 1e6 / std::max(counted, 1);
    state.counters["resident_mb"] = resident;
    state.counters["grown_mb"] = grown;
}
BENCHMARK(BM_MeasureEveryBox)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// The plain pass: every peer's widths refilled from all its siblings, then laid out again.
void plainPeerColumnSize(CZTGroupBox *group, CLayoutInfo &info)
{
    for (CZTGroupBox *child : group->GetChildList()) {
        CZTBox *box = child->AsBox();
        CZTBoxLayoutInfo *content = box ? box->GetBoxLayoutInfo() : nullptr;
        if (content && content->GetIsPeerColWidth() && group->GetParent()) {
            std::vector<double> &widths = content->GetPeerColWidths();
            widths.clear();
            for (CZTGroupBox *peerNode : group->GetChildList()) {
                CZTBox *peer = peerNode->AsBox();
                CZTBoxLayoutInfo *own = peer ? peer->GetBoxLayoutInfo() : nullptr;
                for (int i = 0; own && i < own->GetColumnCount(); ++i) {
                    if (i < static_cast<int>(widths.size()))
                        widths[std::size_t(i)] =
                            std::max(widths[std::size_t(i)], own->GetColumnWidth(i));
                    else
                        widths.push_back(own->GetColumnWidth(i));
                }
            }
            box->Layout(&info);
        }
    }
}

/// The group of a flat branch's peers: the top box's node.
CZTGroupBox *peerGroup(CTessarin &chart)
{
    CZTGroupBox *group = chart.GetRootGroupBox();
    while (group && group->CountChildren() == 1)
        group = group->GetChildList().GetHead();
    return group;
}

void BM_PeerColumnSizeFlat(benchmark::State &state)
{
    const int peers = static_cast<int>(state.range(0));
    CMeasuredOrganisation organisation(peers + 1, Shape::Flat, true);
    if (!organisation.ready) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    double seconds = 0;
    double plainSeconds = 0;
    int group = 0;
    for (auto _ : state) {
        CLayoutInfo info;
        std::unique_ptr<CTessarin> chart = organisation.NewChart(info);
        chart->GetRootGroupBox()->CalcChildrenSizes(&info);
        info.SetClearBoxElements(false);
        info.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
        const auto start = Clock::now();
        chart->GetRootGroupBox()->PeerColumnSize(&info);
        seconds = secondsSince(start);
        state.SetIterationTime(seconds);

        CLayoutInfo plainInfo;
        std::unique_ptr<CTessarin> plain = organisation.NewChart(plainInfo);
        plain->GetRootGroupBox()->CalcChildrenSizes(&plainInfo);
        plainInfo.SetClearBoxElements(false);
        plainInfo.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
        CZTGroupBox *peersNode = peerGroup(*plain);
        group = peersNode ? peersNode->CountChildren() : 0;
        const auto plainStart = Clock::now();
        if (peersNode)
            plainPeerColumnSize(peersNode, plainInfo);
        plainSeconds = secondsSince(plainStart);
        chart->Outline().CloseLayoutRun();
        plain->Outline().CloseLayoutRun();
    }
    state.counters["peers"] = group;
    state.counters["peer_pass_ms"] = seconds * 1000;
    state.counters["plain_pass_ms"] = plainSeconds * 1000;
    state.counters["plain_over_pass"] = plainSeconds / std::max(seconds, 1e-9);
}
BENCHMARK(BM_PeerColumnSizeFlat)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

/// Texts are measured with the application's fonts.
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
