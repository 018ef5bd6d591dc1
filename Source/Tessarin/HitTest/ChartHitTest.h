#pragma once

// CChartHitTest: what of a chart lies under a point or inside a rectangle (ChartHitTest.cpp),
// with the spatial index of the laid-out boxes, connector segments and aux lines that the hit
// tests, the clipped paint walks and the overlap search of the lines share. The chart object
// derives from it, so that the views reach the hit tests on the chart (CTessarin::HitTest);
// the index and what it was built from are kept here.

#include "Tessarin/Elements/ChartSegmentTable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CChartSpatialIndex;
class CHitTestFilter;
class CHitTestGroupInfo;
class CHitTestInfo;
class IChartPaintHost;
class IElementHost;
class CViewInfo;
class CZTBox;
class CZTElement;
struct CDPoint;
struct CDRect;

class CChartHitTest
{
public:
    CChartHitTest(const CChartHitTest &) = delete;
    CChartHitTest &operator=(const CChartHitTest &) = delete;

    // Points and rectangles in chart inches.
    /// The element under the point, tried kind by kind in the order of priority (selected
    /// handles, boxes, line labels, connectors, aux lines, free objects, page lines, title,
    /// headers and footers); `info` holds it and at detail level its detail record.
    virtual bool HitTest(CDPoint point, CHitTestInfo &info, CViewInfo *viewInfo,
                         CHitTestFilter *filter);
    /// Every element of the asked kinds inside the rectangle, into `info`.
    virtual bool HitTest(CDRect rect, CHitTestGroupInfo &info, CViewInfo *viewInfo,
                         CHitTestFilter *filter);
    /// Whether `element` counts as hit at the point: anywhere on it when `loose`, else only
    /// on one of its handles. The element and its detail stay in `info` either way.
    bool VerifyHit(CZTElement *element, CDPoint point, CHitTestInfo &info, bool loose,
                   CViewInfo *viewInfo);

    /// Builds the spatial index from the tree as laid out and answers it; the layout calls it
    /// after each run. A hit test also builds it when the layout run, the tree or the aux
    /// lines changed since (after runs that kept the tree it takes the new places instead,
    /// see HitTestTreeKept); a pass at another zoom or scroll position uses it as it stands.
    CChartSpatialIndex &RebuildHitTestIndex(const CViewInfo *viewInfo = nullptr);
    /// The index for a pass, built when stale; null while the index is off.
    CChartSpatialIndex *HitTestIndex(const CViewInfo *viewInfo);
    /// Boxes were placed or sized outside a layout run: the index is built again before it
    /// next answers.
    void ForgetHitTestIndex() { m_hitIndexForgotten = true; }
    /// `box` alone grew or moved outside a layout run (a box edited in place): before the
    /// index next answers it takes the box's rectangle again, or is built again when the tree
    /// or the layout changed too.
    void HitTestBoxMoved(CZTBox &box);
    /// The layout run that just ended (the layout generation was `generationBefore` before
    /// it) laid out the tree it found and left it as it was: the same nodes, their children
    /// in the same order, the same branches collapsed, the nodes' styles as the run before
    /// read them. An index built before such runs only takes the new places when it next
    /// answers (CChartSpatialIndex::Refresh); any other run since has it built anew.
    void HitTestTreeKept(std::uint32_t generationBefore);
    /// Off: the hit tests scan the tree and the lists (the reference the index answers as).
    void SetHitTestIndexEnabled(bool on) { m_hitIndexEnabled = on; }
    bool IsHitTestIndexEnabled() const { return m_hitIndexEnabled; }
    /// The ends of the connector segments as they are made and moved, which the index reads.
    CChartSegmentTable &SegmentTable() { return m_segmentTable; }

protected:
    /// The hit tests of `chart` (the chart object itself, asked as `painted` for what only its
    /// painting and hit tests ask).
    CChartHitTest(IElementHost &chart, IChartPaintHost &painted);
    virtual ~CChartHitTest();

private:
    IElementHost &chart() { return m_chart; }
    IChartPaintHost &painted() { return m_painted; }

    struct CIndexDeleter
    {
        void operator()(CChartSpatialIndex *index) const;
    };
    IElementHost &m_chart;
    IChartPaintHost &m_painted;
    std::unique_ptr<CChartSpatialIndex, CIndexDeleter> m_hitIndex;
    bool m_hitIndexEnabled = true;
    /// The chart instance, layout run, tree changes and aux line count the index was built at.
    std::uint64_t m_hitIndexStamp[4] = {0, 0, 0, 0};
    bool m_hitIndexForgotten = false;
    /// The layout generations from which and up to which every run kept the tree
    /// (HitTestTreeKept); equal when none did.
    std::uint64_t m_treeKeptFrom = 0;
    std::uint64_t m_treeKeptTo = 0;
    /// The boxes moved outside a layout run since the index was built or last asked.
    std::vector<CZTBox *> m_hitIndexMoved;
    /// Lives as long as the chart's tree: the segments write into it until they go.
    CChartSegmentTable m_segmentTable;
};

} // namespace kvx
