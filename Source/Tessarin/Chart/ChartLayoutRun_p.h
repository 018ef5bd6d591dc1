#pragma once

// What one layout run of a chart keeps between its steps (CChartLayoutRun's sources only).

#include "Tessarin/Chart/ChartLayoutRun.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/LayoutRun/ChartExtent.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/Pages/PageSettings.h"

namespace kvx::nsLayout {
class CLayoutMaker;
}

namespace kvx {

struct SChartLayoutRun
{
    explicit SChartLayoutRun(CLayoutInfo &layoutInfo)
        : info(layoutInfo)
    {}

    CLayoutInfo &info;
    bool masterPage = false;
    bool hasFreeObjects = false;
    /// The page settings the chart keeps for the run.
    const CPageSettings *pageSettings = nullptr;
    SChartGeometry geometry;
    /// Moves of the tree held back until the next one, so that one walk makes them all in
    /// turn (only while nothing reads the tree's places in between): the normalisation's and
    /// the frame's wait for the bands', and those three for the root's placing, whose extents'
    /// walk makes them (CChartBoxExtents::GetBoxSizesMoving). Their deltas in order, and how
    /// many wait.
    static constexpr int treeWaitRoom = 4;
    CDPoint treeWaiting[treeWaitRoom];
    int treeWaitCount = 0;
    CDSize minimumSize;
    bool savedRemoveHeadersFooters = false;
    bool savedRemoveTitle = false;
    double headerBand = 0.0;
    double footerBand = 0.0;
    nsLayout::CLayoutMaker *engineResult = nullptr;
    bool sizeChanged = false;
    // Root placement
    bool centreHorizontally = false;
    bool centreVertically = false;
    CDPoint storedRootOffset;
    CDRect content;
    CDRect core;
    /// A run over the whole chart that may be kept for the next, with what it read.
    bool keepable = false;
    CLayoutKeep::SInputs keepInputs;
};

} // namespace kvx
