#pragma once

// The records passed between the view, a chart and its elements when the chart is built, laid
// out or brought up to date: the drawing attributes a chart's maker passes in, a layout
// request, an init request (the positions added and deleted by a model change) and an update
// of the view.

#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <cstdint>
#include <vector>

namespace kvx {

/// The drawing attributes a chart is made with; copied into the chart, so that changing the
/// maker's record later changes nothing.
struct CTessarinAttr
{
    bool m_ignoreCollapsed = false;  ///< boxes report themselves not collapsed
    bool m_extToPage = false;        ///< answered to the chart's callers only
    double m_sideRatio = 1.0;        ///< answered to the chart's callers only
    bool m_needShadow = true;        ///< the background draws its frame shadow
    bool m_removeSpaces = false;     ///< layout trims the empty space around the content
    bool m_enableShowSymbols = true; ///< box symbols may be drawn and hit
    bool m_enableViewMargins = true; ///< layout adds the view margin
    bool m_removeHeadersFooters = false;
    bool m_removeTitle = false;
    bool m_removeMPO = false;           ///< master-page objects neither laid out nor drawn
    bool m_lockTitleHitTest = false;    ///< hit tests stop before the title, headers and footers
    bool m_includeDrillButtons = false; ///< drill arrows also in print, preview and metafiles
    bool m_excludeDrillSpaces = false;  ///< no room for drill arrows
    bool m_waitLinkImages = false;      ///< Init waits for linked pictures and lays out again
    bool m_fixedLineWidths = false;     ///< metafiles keep line widths fixed
    bool m_drawBackgroundOnly = false;  ///< rendering stops after the background
    bool m_includeShowManagers = false; ///< dotted-report boxes drawn with their report area
    bool m_borderRender = true;
    bool m_backgroundRender = true;
    bool m_postLayoutForPublish = true; ///< layout writes its publishing record at its end
    int m_publishPageCount = 0;         ///< the page-count text of free boxes
    int m_publishPageNumber = -1;       ///< the page-number text of free boxes

    bool IsWaitLinkImages() const { return m_waitLinkImages; }
    friend bool operator==(const CTessarinAttr &, const CTessarinAttr &) = default;
};

/// The part of a view update that asks for the tree to be built again or patched: its kind,
/// and the positions a model change added and deleted (and those the view's update check
/// collected), as the model hands them out. A copy holds its own references to the same
/// iterators.
struct CInitInfo
{
    int m_initKind = 0;
    XIter<XChPosition> m_added;
    XIter<XChPosition> m_deleted;
    XIter<XChPosition> m_checked;

    bool IsNeedInit() const { return m_initKind != 0; }
};

/// The parts of a view update that ask for a repaint.
struct CInvalidateInfo
{
    int m_needInvalidate = 0;
    std::vector<CDRect> m_rects;

    bool IsNeedInvalidate() const { return m_needInvalidate != 0; }
};

/// Init kinds of a view update.
enum EInitKind : int {
    ikNone = 0,
    ikPositions = 32,
    ikDrawings = 64,
    ikFull = 255,
    ikSubChart = 256,
};

class CTessarin;
class CZTBox;
class XUpdator;

/// What a chart's views do after a model step: build the tree again (or patch it), lay it
/// out again, or repaint. Made from the step's change record for one chart, it reads the
/// change bits of the chart's model chart, of its sub-chart and of the sub-chart's positions;
/// made without a record, its requests stay empty for the caller to set.
struct CViewUpdateInfo
{
    CViewUpdateInfo() = default;
    /// The decision for `chart` after the step `updator` records (both may be null: then
    /// nothing is checked).
    CViewUpdateInfo(CTessarin *chart, XUpdator *updator);

    CTessarin *m_chart = nullptr;
    XUpdator *m_updator = nullptr;
    int m_chartMask = -1;    ///< the step's bits of the chart's model chart
    int m_subChartMask = -1; ///< the step's bits of the chart's sub-chart
    /// Cleared once a full build is decided: the checks after it are skipped.
    bool m_continue = true;
    int m_initKind = ikNone;
    CInitInfo m_initInfo;
    CLayoutInfo m_layoutInfo;
    /// What the view repaints when nothing is built or laid out again (1 the whole window,
    /// 32 the listed rectangles in chart inches).
    CInvalidateInfo m_invalidateInfo;
    /// The positions the init info's lists name, held while the record lives.
    std::vector<XPtr<XChPosition>> m_heldPositions;
    /// The boxes of a step that wrote nothing but values of these boxes' positions (nothing
    /// made, deleted, moved or restyled): the chart may keep its layout if they measure as
    /// before (CTessarin::Reconstruct). Empty for any other step.
    std::vector<CZTBox *> m_valueEditBoxes;
    /// The boxes of a step that wrote nothing but values, of more boxes than are laid out one
    /// by one: the full build the step asks for may keep the tree and lay these boxes' fields
    /// out again over it (CTessarin::Reconstruct). Empty for any other step.
    std::vector<CZTBox *> m_manyValueBoxes;
    /// The boxes of a step over more boxes than are laid out one by one that wrote their
    /// positions' own looks, not only values: where the model changed by nothing but boxes'
    /// sizes, the full build the step asks for may keep the tree and lay these boxes out again
    /// over it (CTessarin::Reconstruct). Empty for any other step.
    std::vector<CZTBox *> m_manySizedBoxes;
    /// The boxes of a step over no more boxes than are laid out one by one that wrote nothing
    /// but their positions' own looks: where those were only border colours the chart repaints
    /// them where they stand (CTessarin::Reconstruct). Empty for any other step.
    std::vector<CZTBox *> m_lookBoxes;

    bool IsNeedInit() const { return m_initKind != ikNone; }
    bool IsNeedLayout() const { return m_layoutInfo.IsNeedLayout(); }
    bool IsNeedInvalidate() const { return m_invalidateInfo.IsNeedInvalidate(); }
    bool IsNeedReconstruction() const
    {
        return IsNeedInit() || IsNeedLayout() || IsNeedInvalidate();
    }

protected:
    void CheckChartChanges();
    void CheckSubChartChanges();
    void CheckPositionChanges();

private:
    void setInit(int kind);
    /// The positions of the chart's sub-chart whose bits in the step share a bit with `mask`.
    std::vector<XChPosition *> changedPositions(int mask);
    /// An iterator over `positions` for the init info, the positions held by the record.
    XIter<XChPosition> listOf(const std::vector<XChPosition *> &positions);
};

} // namespace kvx
