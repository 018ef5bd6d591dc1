// The chart's hit tests: what lies under a point (kind by kind in the order of priority, the
// first hit answers) and what lies inside a rectangle. The boxes, connector segments and aux
// lines are found through the chart's spatial index when it is on; the candidates it gives
// are tried in the order of the plain scans, so both answer alike.

#include "Tessarin/HitTest/ChartHitTest.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <optional>

namespace kvx {

namespace {
/// Handle hits that make a selected element win over everything under it.
bool hitIsHandle(int type)
{
    return (type >= 1 && type <= 8) || (type >= 21 && type <= 23);
}

/// The parts of an intermediate box that count as hits on it.
bool hitCountsOnIntermediate(int type)
{
    return type == htExpand || type == htCollapse || type == htDownDrill || type == htUpDrill ||
           type == htCommentMark;
}

bool hitHolds(const CDRect &rect, const CDPoint &point)
{
    return rect.PtInRect(point);
}

/// What the box scan asks of each box.
struct CBoxProbe
{
    IElementHost *chart;
    CDPoint point;
    CViewInfo *viewInfo;
    bool detail;
    std::optional<CChartStyle> style;
    int hit = 0;
    CZTField *field = nullptr;

    const CChartStyle &chartStyle()
    {
        if (!style) {
            style.emplace(CChartStyle::AllMembers);
            XChart *model = chart->GetXChart();
            if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), *style))
                *style = CChartStyle(CChartStyle::AllMembers);
        }
        return *style;
    }

    /// Whether the box is hit; its handle or drill hit stays in `hit`.
    bool test(CZTBox *box)
    {
        field = nullptr;
        hit = detail ? box->PtInSelector(point, viewInfo, &field) : 0;
        for (bool up : {false, true}) {
            if (hit || !(up ? box->IsUpDrill() : box->IsDownDrill()))
                continue;
            if (hitHolds(box->SymbolGeometry().GetDrillRect(up, viewInfo), point) ||
                hitHolds(box->SymbolGeometry().GetDrillLabelRect(up, viewInfo, chartStyle(), false),
                         point) ||
                hitHolds(box->SymbolGeometry().GetDrillLabelRect(up, viewInfo, chartStyle(), true),
                         point))
                hit = up ? htUpDrill : htDownDrill;
        }
        return hit != 0 || box->PtIn(point, viewInfo);
    }
};

/// What the connector scan asks of each node.
struct CSegmentProbe
{
    CDPoint point;
    CViewInfo *viewInfo;
    bool detail;
    int hit = 0;
    CZTConnectorSegment *segment = nullptr;

    CZTConnectorSegment *firstBody = nullptr;

    /// Whether the scan may stop at `candidate`. Where segments meet (a rise or the stem on
    /// the bar), a selected segment's end handle comes before the body of the segment beside
    /// it: the scan stops at the first handle hit and otherwise keeps the first segment hit.
    bool test(CZTConnectorSegment *candidate)
    {
        const int handle = detail ? candidate->PtInSelector(point, viewInfo) : 0;
        if (handle != 0) {
            hit = handle;
            segment = candidate;
            return true;
        }
        if (!firstBody && candidate->PtIn(point, viewInfo))
            firstBody = candidate;
        // Without handles (a pass of less detail) the first segment hit is the answer.
        return !detail && firstBody;
    }
    /// After the scan: the segment hit, if any.
    void finish()
    {
        if (!segment && firstBody) {
            segment = firstBody;
            hit = 0;
        }
    }
};

/// The square a point query grows by: the largest handle reach of the pass.
double hitHandleMargin(const CViewInfo *viewInfo)
{
    if (!viewInfo)
        return 0.0;
    const CDSize box = CZTBoxRects::GetHandleHalfSize(viewInfo);
    const int pixels = CChartUnits::GetSelSquareSize();
    const CDSize plain = viewInfo->GetABSSize(pixels, pixels);
    // A hair more, so that rounding in the handle squares never puts a hit outside.
    return std::max({box.cx, box.cy, plain.cx, plain.cy}) * (1 + 1e-9) + 1e-9;
}
} // namespace

CChartHitTest::CChartHitTest(IElementHost &chart, IChartPaintHost &painted)
    : m_chart(chart)
    , m_painted(painted)
{}

CChartHitTest::~CChartHitTest() = default;

void CChartHitTest::CIndexDeleter::operator()(CChartSpatialIndex *index) const
{
    delete index;
}

CChartSpatialIndex &CChartHitTest::RebuildHitTestIndex(const CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    if (!m_hitIndex)
        m_hitIndex.reset(new CChartSpatialIndex);
    m_hitIndex->Build(self, viewInfo);
    m_hitIndexStamp[0] = std::uint64_t(painted().GetChartInstance());
    m_hitIndexStamp[1] = self.Outline().GetLayoutGeneration();
    m_hitIndexStamp[2] = self.BoxIndex().Changes();
    m_hitIndexStamp[3] = std::uint64_t(self.Items().GetAuxLineList().GetCount());
    m_hitIndexForgotten = false;
    m_hitIndexMoved.clear();
    return *m_hitIndex;
}

void CChartHitTest::HitTestTreeKept(std::uint32_t generationBefore)
{
    const std::uint64_t now = chart().Outline().GetLayoutGeneration();
    if (now == generationBefore)
        return;
    // Runs that kept the tree one after the other keep it from the first one's start: an
    // index built at any generation from there takes the places of the last.
    if (m_treeKeptTo != generationBefore || m_treeKeptFrom == m_treeKeptTo)
        m_treeKeptFrom = generationBefore;
    m_treeKeptTo = now;
}

void CChartHitTest::HitTestBoxMoved(CZTBox &box)
{
    if (m_hitIndexForgotten)
        return;
    if (std::find(m_hitIndexMoved.begin(), m_hitIndexMoved.end(), &box) == m_hitIndexMoved.end())
        m_hitIndexMoved.push_back(&box);
}

CChartSpatialIndex *CChartHitTest::HitTestIndex(const CViewInfo *viewInfo)
{
    if (!m_hitIndexEnabled)
        return nullptr;
    IElementHost &self = chart();
    // The index is in chart inches: a pass at another zoom takes only the few boxes whose
    // reach follows the zoom again.
    const bool stale =
        !m_hitIndex || m_hitIndexForgotten ||
        m_hitIndexStamp[0] != std::uint64_t(painted().GetChartInstance()) ||
        m_hitIndexStamp[1] != self.Outline().GetLayoutGeneration() ||
        m_hitIndexStamp[2] != self.BoxIndex().Changes() ||
        m_hitIndexStamp[3] != std::uint64_t(self.Items().GetAuxLineList().GetCount());
    if (stale) {
        // Only the layout moved on, through runs that each kept the tree as it was: the
        // index takes the places again without walking the tree.
        const std::uint64_t generation = self.Outline().GetLayoutGeneration();
        const bool treeKept =
            m_hitIndex && !m_hitIndexForgotten && m_treeKeptFrom != m_treeKeptTo &&
            m_treeKeptFrom <= m_hitIndexStamp[1] && m_hitIndexStamp[1] < m_treeKeptTo &&
            m_treeKeptTo == generation &&
            m_hitIndexStamp[0] == std::uint64_t(painted().GetChartInstance()) &&
            m_hitIndexStamp[2] == self.BoxIndex().Changes() &&
            m_hitIndexStamp[3] == std::uint64_t(self.Items().GetAuxLineList().GetCount());
        if (treeKept && m_hitIndex->Refresh(self, viewInfo)) {
            m_hitIndexStamp[1] = generation;
            m_hitIndexMoved.clear();
            return m_hitIndex.get();
        }
        RebuildHitTestIndex(viewInfo);
        return m_hitIndex.get();
    }
    m_hitIndex->TakeZoom(self, viewInfo);
    if (!m_hitIndexMoved.empty()) {
        // The tree is the one the index was built from (its boxes noted as moved are alive):
        // only their rectangles are taken again.
        bool taken = true;
        for (CZTBox *box : m_hitIndexMoved)
            taken = taken && m_hitIndex->ReenterBox(*box, self, viewInfo);
        m_hitIndexMoved.clear();
        if (!taken)
            RebuildHitTestIndex(viewInfo);
    }
    return m_hitIndex.get();
}

bool CChartHitTest::VerifyHit(CZTElement *element, CDPoint point, CHitTestInfo &info, bool loose,
                              CViewInfo *viewInfo)
{
    info.SetDetail(nullptr);
    if (!element)
        return false;
    const int handle =
        info.m_level == hitTestDetailLevel ? element->PtInSelector(point, viewInfo) : 0;
    if (handle == 0 && !element->PtIn(point, viewInfo))
        return false;
    info.m_element = element;
    if (info.m_level == hitTestDetailLevel)
        info.SetDetail(element->CreateElHitTestInfo(point, EHitTestType(handle), viewInfo));
    return loose || hitIsHandle(handle);
}

bool CChartHitTest::HitTest(CDPoint point, CHitTestInfo &info, CViewInfo *viewInfo,
                            CHitTestFilter *filter)
{
    IElementHost &self = chart();
    if (!painted().IsValid())
        return false;
    info.Clear();
    info.m_point = point;
    info.m_masterPageHit = false;
    if (filter) {
        info.m_level = filter->m_level;
        info.m_flags = filter->m_flags;
    }
    const int flags = info.m_flags;
    const bool detail = info.m_level == hitTestDetailLevel;
    const bool masterOnly = viewInfo && viewInfo->IsMasterPageOnly();
    const CZTSelection *selection = viewInfo ? viewInfo->GetSelection() : nullptr;
    const int selectionType = selection ? selection->GetSelectionType() : 0;
    auto take = [&](CZTElement *element, EHitTestType type) {
        info.m_element = element;
        if (detail)
            info.SetDetail(element->CreateElHitTestInfo(point, type, viewInfo));
        return true;
    };

    // Selected aux lines, free objects, comments and labels through their handles (a
    // comment anywhere on it).
    if (selection && (flags & zteFreeObject)) {
        {
            // The most recently selected first: the head of the list.
            for (CZTElement *element : selection->GetSelectionList()) {
                const int type = element->GetType();
                if (type != zteAuxLine && type != zteFreeObject && type != zteComment &&
                    type != zteLineLabel)
                    continue;
                if (dynamic_cast<CZTLineLabel *>(element))
                    continue;
                if (VerifyHit(element, point, info, type == zteComment, viewInfo))
                    return true;
            }
        }
    }
    info.Clear();

    CChartSpatialIndex *index = HitTestIndex(viewInfo);
    if (index)
        index->Ask(CChartSpatialIndex::iaHitTests);
    std::vector<std::uint32_t> candidates;
    const double margin = hitHandleMargin(viewInfo);

    if ((flags & zteBox) && !masterOnly) {
        CBoxProbe probe{&self, point, viewInfo, detail, {}};
        CZTBox *found = nullptr;
        if (index) {
            index->PointCandidates(CChartSpatialIndex::ikBoxes, point, margin, candidates);
            for (std::uint32_t rank : candidates) {
                if (probe.test(index->BoxAt(rank))) {
                    found = index->BoxAt(rank);
                    break;
                }
            }
        } else {
            CZTGroupBox *node = self.FindFirstOfRight(
                [](CZTGroupBox *candidate, void *data) {
                    CZTBox *box = candidate->AsBox();
                    return box && static_cast<CBoxProbe *>(data)->test(box) ? 1 : 0;
                },
                wfHidden | wfRecordBoxes, &probe);
            found = node ? node->AsBox() : nullptr;
        }
        if (found) {
            CElHitTestInfo *made =
                detail ? found->CreateElHitTestInfo(point, EHitTestType(probe.hit), viewInfo)
                       : nullptr;
            info.SetDetail(made);
            auto *boxDetail = dynamic_cast<CBoxHitTestInfo *>(made);
            if (selectionType == 3 && boxDetail) {
                if (probe.hit != 0 && probe.field) {
                    info.m_element = probe.field;
                    return true;
                }
                if (boxDetail->m_element) {
                    info.m_element = boxDetail->m_element;
                    return true;
                }
            }
            info.m_element = found;
            if (!(found->IsIntermediate() && made && !hitCountsOnIntermediate(made->GetType())))
                return true;
            info.Clear();
        }
    }

    if (flags & zteFreeObject) {
        CZTLineLabelList &labels = self.LineLabels().GetLineLabelList();
        for (auto at = labels.rbegin(); at != labels.rend(); ++at) {
            CZTLineLabel *label = *at;
            if (label->GetXDrawing() && label->PtIn(point, viewInfo))
                return take(label, htBody);
        }
    }

    if ((flags & zteConnectorSegment) && !masterOnly) {
        CSegmentProbe probe{point, viewInfo, detail};
        if (index) {
            index->MakeSegments();
            index->PointCandidates(CChartSpatialIndex::ikSegments, point, margin, candidates);
            for (std::uint32_t rank : candidates)
                if (probe.test(index->SegmentAt(rank)))
                    break;
        } else {
            self.FindFirstOf(
                [](CZTGroupBox *node, void *data) {
                    auto *segments = static_cast<CSegmentProbe *>(data);
                    for (int i = 0; i < node->SegmentCount(); ++i) {
                        CZTConnectorSegment *segment = node->SegmentAt(i);
                        if (segment && segments->test(segment))
                            return 1;
                    }
                    return 0;
                },
                wfHidden, &probe);
        }
        probe.finish();
        if (probe.segment)
            return take(probe.segment, EHitTestType(probe.hit));
        info.Clear();
    }

    if ((flags & zteAuxLine) && !masterOnly) {
        auto tryLine = [&](CZTAuxLine *line) {
            CZTLineLabel *label = line->GetLineLabel();
            if (label && label->PtIn(point, viewInfo))
                return take(label, htBody);
            const int handle = detail ? line->PtInSelector(point, viewInfo) : 0;
            if (handle != 0 || line->PtIn(point, viewInfo))
                return take(line, EHitTestType(handle));
            return false;
        };
        if (index) {
            index->PointCandidates(CChartSpatialIndex::ikAuxLines, point, margin, candidates);
            for (std::uint32_t rank : candidates)
                if (tryLine(index->AuxLineAt(rank)))
                    return true;
        } else {
            CZTAuxLineList &lines = self.Items().GetAuxLineList();
            for (auto at = lines.rbegin(); at != lines.rend(); ++at)
                if (tryLine(*at))
                    return true;
        }
        info.Clear();
    }

    if (flags & zteFreeObject) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool master = pass == 1;
            if (!master && masterOnly)
                continue;
            CZTFreeObjList &objects =
                master ? self.PageState().GetFreeMPObjList() : self.Items().GetFreeObjList();
            for (auto at = objects.rbegin(); at != objects.rend(); ++at) {
                CZTFreeObj *object = *at;
                if (master && !masterOnly && !object->IsHyperLink())
                    continue;
                if (!object->GetXDrawing())
                    continue;
                CZTLineLabel *label = object->GetLineLabel();
                if (label && label->PtIn(point, viewInfo))
                    return take(label, htBody);
                const int handle = detail ? object->PtInSelector(point, viewInfo) : 0;
                if (handle == 0 && !object->PtIn(point, viewInfo))
                    continue;
                take(object, EHitTestType(handle));
                if (master && !masterOnly) {
                    info.m_masterPageHit = true;
                    if (CElHitTestInfo *made = info.GetDetail())
                        made->SetType(htLink);
                }
                return true;
            }
        }
        info.Clear();
    }

    // The margin lines are hit where they are drawn: with the page lines, or on the master page.
    if ((flags & zteMargins) && (chart().Settings().IsShowPageLines() || masterOnly) &&
        self.Items().GetMargins().PtIn(point, viewInfo))
        return take(&self.Items().GetMargins(), EHitTestType(viewInfo ? viewInfo->m_hitCode : 0));
    info.Clear();

    if (painted().GetAttributes().m_lockTitleHitTest)
        return false;
    if (flags & zteTitle) {
        CZTTitle *title = self.Items().GetTitle(0);
        if (title && title->PtIn(point, viewInfo))
            return take(title, htText);
    }
    if (flags & zteHeader) {
        for (int type : {1, 3, 2, 4, 6, 5}) {
            CZTTitle *header = self.Items().GetTitle(type);
            if (header && header->PtIn(point, viewInfo))
                return take(header, htBody);
        }
    }
    info.Clear();
    return false;
}

bool CChartHitTest::HitTest(CDRect rect, CHitTestGroupInfo &info, CViewInfo *viewInfo,
                            CHitTestFilter *filter)
{
    IElementHost &self = chart();
    if (!painted().IsValid())
        return false;
    info.Clear();
    info.m_rect = rect;
    if (filter)
        info.m_flags = filter->m_flags;
    info.m_viewInfo = viewInfo;
    const int flags = info.m_flags;
    const bool masterOnly = viewInfo && viewInfo->IsMasterPageOnly();
    CChartSpatialIndex *index = HitTestIndex(viewInfo);
    if (index) {
        index->MakeForwardRanks();
        index->Ask(CChartSpatialIndex::iaHitTests);
    }

    // The boxes of the forward walk (hidden ones in, no record boxes), in its order.
    std::vector<CZTBox *> boxes;
    if ((flags & (zteField | zteBox)) && self.GetRootGroupBox()) {
        if (index) {
            std::vector<std::uint32_t> candidates;
            index->RectCandidates(CChartSpatialIndex::ikBoxes, rect, candidates);
            std::vector<std::pair<std::uint32_t, CZTBox *>> ordered;
            for (std::uint32_t rank : candidates)
                if (index->BoxForwardRank(rank) != CChartSpatialIndex::noRank)
                    ordered.emplace_back(index->BoxForwardRank(rank), index->BoxAt(rank));
            std::sort(ordered.begin(), ordered.end());
            for (const auto &entry : ordered)
                boxes.push_back(entry.second);
        } else {
            self.ForEachBox(
                [](CZTGroupBox *node, void *data) {
                    CZTBox *box = node->AsBox();
                    if (box && !box->IsMRBInnerBox())
                        static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
                },
                wfHidden, &boxes);
        }
    }
    if (flags & zteField) {
        for (CZTBox *box : boxes) {
            CZTBoxLayoutInfo *layout = box->GetBoxLayoutInfo();
            if (!layout || !box->GetRect(false).Intersects(rect))
                continue;
            for (CZTBoxElement *element : layout->GetElementList())
                if (element && element->GetType() == zteField && element->InRect(rect, viewInfo))
                    info.AddElement(element);
        }
    }
    if (flags & zteBox) {
        for (CZTBox *box : boxes)
            if (!box->IsIntermediate() && box->InRect(rect, viewInfo))
                info.AddElement(box);
    }
    if ((flags & zteConnectorSegment) && self.GetRootGroupBox()) {
        if (index) {
            std::vector<std::uint32_t> candidates;
            index->RectCandidates(CChartSpatialIndex::ikSegments, rect, candidates);
            std::vector<std::pair<std::uint32_t, CZTConnectorSegment *>> ordered;
            for (std::uint32_t rank : candidates)
                ordered.emplace_back(index->SegmentForwardRank(rank), index->SegmentAt(rank));
            std::sort(ordered.begin(), ordered.end());
            for (const auto &entry : ordered)
                if (entry.second->InRect(rect, viewInfo))
                    info.AddElement(entry.second);
        } else {
            struct Collect
            {
                CHitTestGroupInfo *info;
                CDRect rect;
                CViewInfo *viewInfo;
            } collect{&info, rect, viewInfo};
            self.ForEachBox(
                [](CZTGroupBox *node, void *data) {
                    auto *into = static_cast<Collect *>(data);
                    for (int i = 0; i < node->SegmentCount(); ++i) {
                        CZTConnectorSegment *segment = node->SegmentAt(i);
                        if (segment && segment->InRect(into->rect, into->viewInfo))
                            into->info->AddElement(segment);
                    }
                },
                wfHidden, &collect);
        }
    }
    if (flags & zteFreeObject) {
        CZTFreeObjList &objects =
            masterOnly ? self.PageState().GetFreeMPObjList() : self.Items().GetFreeObjList();
        for (CZTFreeObj *object : objects)
            if (object->InRect(rect, viewInfo))
                info.AddElement(object);
    }
    if (flags & zteAuxLine) {
        for (CZTAuxLine *line : self.Items().GetAuxLineList())
            if (line->InRect(rect, viewInfo))
                info.AddElement(line);
    }
    return !info.IsEmpty();
}

} // namespace kvx
