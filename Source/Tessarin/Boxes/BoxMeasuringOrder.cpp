// The measuring walk's nodes kept in order between layout runs of one styles epoch
// (BoxMeasuringOrder.h).

#include "Tessarin/Boxes/BoxMeasuringOrder.h"

#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxMeasureTrace.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Services/ChartStopRequest.h"

#include <bit>
#include <cstring>
#include <utility>

namespace kvx {

namespace {
/// How many boxes ahead a walk down the order asks for a box's lines, and for the content
/// layout its trace names (read from the box's lines asked for before).
constexpr std::size_t boxLinesAhead = 16;
constexpr std::size_t contentAhead = 8;
} // namespace

bool CBoxMeasuringOrder::MeasureInOrder(CLayoutInfo &info, const CZTBoxIndex &index,
                                        std::uint64_t changes)
{
    m_lastWalkKept = true;
    m_lastKeptAsTraced = 0;
    const std::size_t count = m_nodes.size();
    const bool noted = m_boxes.size() == count && m_passes.size() == count;
    // Boxes taking their traces ask their chart once for the walk: the run's record of its
    // answers, which the boxes measured afresh read too (a measuring changes none of them);
    // asked of the chart only outside such a run.
    bool traced = noted && info.m_tracedMeasuringRun != 0 && !info.IsExternalOnly();
    if (traced && !m_tracedNoted)
        noteTraced();
    traced = traced && m_chart;
    SZTTracedChart chart;
    if (traced) {
        const SZTTracedChart *run = info.m_measuringChart;
        chart = run && run->chart == m_chart ? *run : CZTBoxSizing::AskTracedChart(m_chart);
    }
    // The boxes the last walk left as their traces gave them keep them when this run takes
    // that walk's traces with the chart's answers as they were (the drill maps and the
    // dotted-report list aside: a box taking its trace asks them again).
    const bool keep = traced && m_keptRun != 0 && m_keptRun == info.m_tracedMeasuringRun &&
                      m_keptLevels.size() == count && sameKeptAnswers(chart) &&
                      !chart.drillMaps && !chart.dottedList && !info.IsForceFieldsLayout();
    m_measuredAgain.clear();
    m_keptSince = keep ? m_keptRun : 0;
    m_keptRun = 0;
    if (traced)
        m_keptLevels.resize(count, -1);
    // A layout run asked to stop measures no more boxes, as the tree's walk does (the
    // thread's request read once: a box's measuring opens no scope).
    const std::atomic<bool> *const stop = CChartStopRequest::ThreadRequest();
    // The boxes kept as their traces gave them are passed by in runs (KeepTracedRun), the
    // walk's own steps taken only for the boxes it measures.
    SZTKeptTracedRun run;
    if (keep) {
        run.boxes = m_boxes.data();
        run.marks = m_passes.data();
        run.levels = m_keptLevels.data();
        run.count = count;
        run.keptMark = passesKeptAsTraced;
        run.layoutRun = chart.layoutRun;
        run.stop = stop;
        run.linesAhead = boxLinesAhead;
        run.contentAhead = contentAhead;
    }
    for (std::size_t at = 0; at < count; ++at) {
        if (keep) {
            // Up to a box to measure (of another mark, not a group), the end, or the entry a
            // stop was found at (asked below).
            at = CZTBoxSizing::KeepTracedRun(run, at, info);
            if (at == count)
                break;
        }
        if (CChartStopRequest::IsMade(stop)) {
            m_keptSince = 0;
            m_lastKeptAsTraced = run.kept;
            return false;
        }
        if (!noted) {
            m_nodes[at]->Layout(&info);
        } else {
            // A walk measuring every box afresh (after a step that only sized boxes) asks for
            // nothing ahead: a box's measuring reads far more than those lines, and the walk
            // was slower with them.
            const std::size_t ahead = at + boxLinesAhead;
            if (traced && ahead < count && m_boxes[ahead]) {
                if (keep && m_passes[ahead] == passesKeptAsTraced)
                    m_boxes[ahead]->Sizing().PrefetchForKeeping();
                else
                    m_boxes[ahead]->Sizing().PrefetchForTrace();
            }
            const std::size_t contentAt = at + contentAhead;
            if (traced && contentAt < count && m_boxes[contentAt] &&
                !(keep && m_passes[contentAt] == passesKeptAsTraced))
                m_boxes[contentAt]->Sizing().PrefetchForMeasuring(true);
            // A group measures nothing (CZTGroupBox::Layout).
            CZTBox *box = m_boxes[at];
            if (!box)
                continue;
            if (keep)
                m_measuredAgain.push_back(m_nodes[at]);
            if (traced) {
                SZTTracedInWalk walk;
                walk.hasChildren = (m_traced[at] & withChildren) != 0;
                walk.dotReportFlag = (m_traced[at] & dotReportFlag) != 0;
                walk.neverTraced = (m_traced[at] & neverTraced) != 0;
                walk.orderIndex = static_cast<std::uint32_t>(at);
                if (box->Sizing().MeasureAsTraced(info, chart, &walk)) {
                    m_passes[at] = walk.settled ? passesKeptAsTraced : passesTaken;
                    m_keptLevels[at] = walk.controlLevel;
                    continue;
                }
            }
            box->Layout(&info);
            m_passes[at] = box->Sizing().SettleFixedPasses(info.m_measuringChart) ? passesSettled
                                                                                  : passesTaken;
        }
        if (index.Changes() != changes) {
            m_keptSince = 0;
            m_lastKeptAsTraced = run.kept;
            return false;
        }
    }
    m_lastKeptAsTraced = run.kept;
    if (traced) {
        m_keptRun = chart.layoutRun;
        m_keptAnswers = chart;
    }
    return true;
}

bool CBoxMeasuringOrder::StartInWalk(const CLayoutInfo &info, const CZTBoxIndex &index,
                                     std::uint64_t changes)
{
    // As MeasureInOrder begins a walk that measures every box afresh.
    const std::size_t count = m_nodes.size();
    const bool noted = m_boxes.size() == count && m_passes.size() == count;
    if (!noted || (info.m_tracedMeasuringRun != 0 && !info.IsExternalOnly()))
        return false;
    m_lastWalkKept = true;
    m_lastKeptAsTraced = 0;
    m_measuredAgain.clear();
    m_keptSince = 0;
    m_keptRun = 0;
    m_inWalkAt = 0;
    m_measuredInWalk = 0;
    m_inWalkIndex = &index;
    m_inWalkChanges = changes;
    m_inWalkStop = CChartStopRequest::ThreadRequest();
    m_inWalkEnded = false;
    return true;
}

void CBoxMeasuringOrder::measureInWalk(CLayoutInfo &info)
{
    if (CChartStopRequest::IsMade(m_inWalkStop)) {
        m_inWalkEnded = true;
        return;
    }
    // A group measures nothing (CZTGroupBox::Layout).
    if (CZTBox *box = m_boxes[m_inWalkAt]) {
        box->Layout(&info);
        m_passes[m_inWalkAt] =
            box->Sizing().SettleFixedPasses(info.m_measuringChart) ? passesSettled : passesTaken;
    }
    ++m_inWalkAt;
    if (m_inWalkIndex->Changes() != m_inWalkChanges)
        m_inWalkEnded = true;
}

bool CBoxMeasuringOrder::EndInWalk(CLayoutInfo &info)
{
    m_measuredInWalk = m_inWalkAt;
    while (m_inWalkAt < m_nodes.size() && !m_inWalkEnded)
        measureInWalk(info);
    m_inWalkIndex = nullptr;
    m_inWalkStop = nullptr;
    return !m_inWalkEnded;
}

bool CBoxMeasuringOrder::sameKeptAnswers(const SZTTracedChart &chart) const
{
    const SZTTracedChart &kept = m_keptAnswers;
    return chart.chart == kept.chart && chart.uniformBoxSize == kept.uniformBoxSize &&
           chart.collapseBranches == kept.collapseBranches &&
           chart.drillSymbols == kept.drillSymbols && chart.condFormInUse == kept.condFormInUse;
}

void CBoxMeasuringOrder::NoteChanged(std::uint32_t index, const CZTBox *box)
{
    if (index < m_passes.size() && index < m_boxes.size() && m_boxes[index] == box &&
        m_passes[index] == passesKeptAsTraced)
        m_passes[index] = passesSettled;
}

void CBoxMeasuringOrder::StartWalk()
{
    m_walkBoxes.clear();
    m_walkPasses.clear();
}

void CBoxMeasuringOrder::NoteMeasured(CZTGroupBox *node)
{
    // A group's passes do nothing: it counts as settled.
    CZTBox *box = node->AsBox();
    m_walkBoxes.push_back(box);
    m_walkPasses.push_back(!box || box->Sizing().SettleFixedPasses() ? passesSettled : passesTaken);
}

void CBoxMeasuringOrder::Take(std::vector<CZTGroupBox *> &walked)
{
    m_valid = false;
    m_lastWalkKept = false;
    m_nodes.swap(walked);
    if (m_walkBoxes.size() == m_nodes.size() && m_walkPasses.size() == m_nodes.size()) {
        m_boxes.swap(m_walkBoxes);
        m_passes.swap(m_walkPasses);
    } else {
        m_boxes.clear();
        m_passes.clear();
    }
    m_traced.clear();
    m_chart = nullptr;
    m_tracedNoted = false;
    m_keptLevels.clear();
    m_keptRun = 0;
    m_keptSince = 0;
    m_lastKeptAsTraced = 0;
    StartWalk();
}

void CBoxMeasuringOrder::noteTraced()
{
    m_tracedNoted = true;
    m_traced.assign(m_nodes.size(), 0);
    m_chart = m_nodes.empty() ? nullptr : m_nodes.front()->GetChart();
    for (std::size_t at = 0; at < m_nodes.size(); ++at) {
        CZTGroupBox *node = m_nodes[at];
        if (node->GetChart() != m_chart)
            m_chart = nullptr;
        CZTBox *box = m_boxes[at];
        if (!box)
            continue;
        std::uint8_t traced = box->HasChilds() ? withChildren : 0;
        const std::uint32_t flags = box->GetPositionFlags();
        if (HasPosFlag(flags, EPosFlagTest::DotReport))
            traced |= dotReportFlag;
        if ((flags & zpfMultiRecord) != 0 || box->IsMRBInnerBox())
            traced |= neverTraced;
        m_traced[at] = traced;
    }
}

void CBoxMeasuringOrder::FitToLevels(CLayoutInfo &info)
{
    // A box's passes touch only the box: its measured size may be kept as its height pass
    // leaves it, before the boxes after it are raised.
    const std::size_t count = m_nodes.size();
    if (m_boxes.size() != count || m_passes.size() != count) {
        m_lastPassesVisited = count;
        for (CZTGroupBox *node : m_nodes)
            node->FitToLevel(info, false);
        for (CZTGroupBox *node : m_nodes) {
            node->FitToLevel(info, true);
            if (CZTBox *box = node->AsBox())
                box->Sizing().KeepMeasuredSize();
        }
        return;
    }
    // The boxes the passes reach, listed once for both, each asked for ahead; a group's passes
    // do nothing, and a settled box's were written as it was measured (most boxes: a step
    // over every node for each pass cost more than the passes).
    listPassesTaken();
    const std::uint32_t *const taken = m_passesTaken.data();
    const std::size_t visited = m_passesTaken.size();
    for (std::size_t i = 0; i < visited; ++i) {
        if (i + boxLinesAhead < visited)
            m_boxes[taken[i + boxLinesAhead]]->Sizing().PrefetchForMeasuring(false);
        m_boxes[taken[i]]->FitToLevel(info, false);
    }
    for (std::size_t i = 0; i < visited; ++i) {
        if (i + boxLinesAhead < visited)
            m_boxes[taken[i + boxLinesAhead]]->Sizing().PrefetchForMeasuring(false);
        if (i + contentAhead < visited)
            m_boxes[taken[i + contentAhead]]->Sizing().PrefetchForMeasuring(true);
        CZTBox *box = m_boxes[taken[i]];
        box->FitToLevel(info, true);
        box->Sizing().KeepMeasuredSize();
    }
    m_lastPassesVisited = visited;
}

void CBoxMeasuringOrder::listPassesTaken()
{
    // The marks read eight at a time: passesTaken is the one mark with its lowest bit set.
    static_assert((passesTaken & 1) != 0 && (passesSettled & 1) == 0 &&
                  (passesKeptAsTraced & 1) == 0);
    m_passesTaken.clear();
    const std::uint8_t *const marks = m_passes.data();
    const std::size_t count = m_passes.size();
    std::size_t at = 0;
    for (; at + 8 <= count; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, marks + at, sizeof word);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        for (std::uint64_t bits = word & 0x0101010101010101ull; bits != 0; bits &= bits - 1)
            m_passesTaken.push_back(std::uint32_t(at + std::size_t(std::countr_zero(bits)) / 8));
    }
    for (; at < count; ++at)
        if (marks[at] == passesTaken)
            m_passesTaken.push_back(std::uint32_t(at));
}

} // namespace kvx
