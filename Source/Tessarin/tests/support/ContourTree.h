#pragma once

// CContourTree: a chart as the outline engine sees it, made of plain records: every node a
// contour (IContour) with its box size, style and flags, every connector a segment record
// (ISegment), the chart's answers (IOutline). Made from a generated organisation (assistants
// and co-workers are ordinary boxes here) or from a CSV of id, parent, width and height
// (inches). The engine writes its results into the records, where tests and the checker read
// them.

#include "Tessarin/Layout/LayoutInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kvx {
class CPosition;
}

namespace kvx::test {

class CContourRecord;

class CContourSegment final : public nsLayout::ISegment
{
public:
    nsLayout::ISegment *PrevSegment() override { return m_prev; }
    void PrevSegment(nsLayout::ISegment *previous) override { m_prev = previous; }
    void Segment(double x1, double y1, double x2, double y2) override;
    void Start(double &x, double &y) override;
    void End(double &x, double &y) override;
    void StartCap(int cap) override { m_startCap = cap; }
    void EndCap(int cap) override { m_endCap = cap; }
    void AutoHide(bool hide) override { m_hidden = hide; }
    bool AutoHide() override { return m_hidden; }
    void AutoSArw(bool on) override { m_startArrow = on; }
    void AutoEArw(bool on) override { m_endArrow = on; }
    void SetFlags(int bits, bool on) override;
    /// The line conditions as a connector keeps them: a rule's line of a box (the record's
    /// m_lineRule) or that of another segment, dropped where the next one differs.
    void LineCond(nsLayout::IContour *contour, nsLayout::ISegment *previous) override;
    void NextCond(nsLayout::IContour *contour, nsLayout::ISegment *next) override;

    CContourRecord *m_owner = nullptr;
    CContourRecord *m_other = nullptr;
    int m_kind = 0;
    nsLayout::ISegment *m_prev = nullptr;
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    int m_startCap = 0, m_endCap = 0, m_flags = 0;
    bool m_hidden = false, m_startArrow = false, m_endArrow = false;
    int m_line = 0; ///< the line a rule gives the segment; 0 none
};

class CContourTree;

class CContourRecord : public nsLayout::IContour
{
public:
    // The batched questions answered from the record at once (the single answers below).
    void ChoiceAnswers(nsLayout::SContourChoice &answers) override;
    void ApplyStyling(const nsLayout::SContourStyling &styling) override;
    void StartPlacing(nsLayout::SContourPlacing &placing) override;
    void ContoursAt(int first, int count, nsLayout::IContour **out) override;
    void AdjustedSize(double &width, double &height) override;
    bool IsDrillLabel(double &height, int &alignment) override;
    void HConnectPoints(double extent, double offset, double &first, double &second) override;
    void VConnectPoints(double extent, double offset, double &first, double &second) override;
    void Extents(double left, double top, double right, double bottom) override;
    void Extents(double &left, double &top, double &right, double &bottom, bool flag) override;
    void GroupRect(double left, double top, double right, double bottom) override;
    void ChildExtents(double left, double top, double right, double bottom) override;
    void Border(double &left, double &top, double &right, double &bottom) override;
    bool IsGroup() override { return m_group; }
    bool IsDemoteGroup() override { return m_demote; }
    bool IsCollapsed() override { return m_collapsed; }
    bool IsDownDrill() override { return m_drilled; }
    bool IsUpDrill() override { return m_upDrill; }
    bool IsHiddenBox() override { return m_hiddenBox; }
    bool IsFreeForm(int &mode) override;
    void DemoteLevel(long level) override { m_demoteLevel = level; }
    long DemoteLevel() override { return m_demoteLevel; }
    void EmployeeCount(int &count, int &assistantChildren) override;
    void EmployeeStyle(int &style) override { style = m_style; }
    void EmployeeSpace(double (&values)[9]) override;
    int ContourCount() override { return int(m_children.size()); }
    nsLayout::IContour *ContourAt(int index) override;
    nsLayout::ISegment *NewSegment(nsLayout::IContour *other, int kind) override;
    int SegmentCount() override { return int(m_segments.size()); }
    nsLayout::ISegment *SegmentAt(int index) override;
    void LayoutReset() override { m_layoutStyle = -1; }
    void LayoutStyle(int style, int indexInParent) override;
    void Displacement(double dx, double dy) override;
    void ConnectorWidth(double &width) override;
    void TopFieldYPos(double &y) override { y = m_topFieldY; }
    void BtmFieldYPos(double &y) override { y = m_bottomFieldY; }
    void ClearAutoWidth() override { ++m_autoSizeClears; }
    void ClearAutoHeight() override { ++m_autoSizeClears; }
    void EmployeeRowIn(int &row) override { row = m_row; }
    void BorderWidth(double &width, bool) override { width = m_borderWidth; }
    void BorderStyle(int &style, bool) override { style = m_borderStyle; }
    void GroupBorder(int kind) override { m_groupBorder = kind; }
    /// A widened box keeps its new width (inches; the orientation's width or height).
    void GrowWidth(double width, CLayoutInfo *) override
    {
        keepSize();
        if (width > m_width)
            m_height = m_unwidened[1] - m_lowerWhenWidened;
        m_width = std::max(m_width, width);
    }
    void GrowHeight(double height, CLayoutInfo *) override
    {
        keepSize();
        m_height = std::max(m_height, height);
    }
    /// The size before the engine widened the box (ClearResults brings it back).
    void keepSize()
    {
        if (m_unwidened[0] < 0) {
            m_unwidened[0] = m_width;
            m_unwidened[1] = m_height;
        }
    }

    // In the order the engine's passes read them: what every pass asks or writes of every
    // record (its answers, its extents, its segments) in its first three cache lines, what
    // tests and rare shapes read after them. A record is 320 bytes, five lines.
    CContourTree *m_tree = nullptr;
    std::vector<CContourRecord *> m_children;
    double m_width = 0, m_height = 0;
    int m_style = 256;
    int m_freeFormMode = -1; ///< -1: not free-form
    bool m_group = false, m_demote = false, m_collapsed = false, m_drilled = false;
    bool m_hiddenBox = false;
    bool m_upDrill = false; ///< the box leads up to the chart this one was drilled from
    int m_lineRule = 0;     ///< the line a rule gives the box's connectors; 0 none
    // What the engine wrote.
    int m_layoutStyle = -1;
    int m_indexInParent = -2;
    int m_extentSets = 0;
    double m_extents[4] = {};
    int m_groupBorder = 0; ///< what the engine asked for
    bool m_styled = false;         ///< handed its styling (by a first pass) since ClearResults
    bool m_groupRectStored = false; ///< given a group rectangle since ClearResults
    std::vector<CContourSegment *> m_segments;
    double m_childExtents[4] = {};
    long m_demoteLevel = 0;
    // Read by tests and by few shapes.
    int m_id = 0;
    CContourRecord *m_parent = nullptr;
    /// Where the box's first field starts and its last field ends, from the box's top.
    double m_topFieldY = 0, m_bottomFieldY = 0;
    int m_autoSizeClears = 0;      ///< what a list maker asked: automatic widths and heights off
    int m_row = 0;                 ///< the band row the box asks for
    double m_borderWidth = 0;      ///< of the frame of a list, or of a superior's box
    int m_borderStyle = 1;         ///< 0: the frame has no border line
    double m_lowerWhenWidened = 0; ///< a box whose text wraps less once widened
    double m_unwidened[2] = {-1, -1};
    double m_groupRect[4] = {};
    double m_displacement[2] = {};
};

class CContourTree : public nsLayout::IOutline
{
public:
    CContourTree();
    ~CContourTree() override;
    CContourTree(const CContourTree &) = delete;
    CContourTree &operator=(const CContourTree &) = delete;

    /// Box sizes of 1.2 to 2.2 by 0.6 to 1.2 inches drawn from `seed`; groups have none.
    static std::unique_ptr<CContourTree> FromOrganisation(CPosition *root, std::uint32_t seed);
    /// Null with `error` set when the text is not a tree of id,parent,width,height rows (a
    /// header row is allowed; the root's parent is -1; a parent comes before its children).
    static std::unique_ptr<CContourTree> FromCsv(const std::string &text, std::string &error);
    std::string ToCsv() const;

    /// Ends a record's life in its slot; the slot's memory goes with the tree.
    struct SRecordEnd
    {
        void operator()(CContourRecord *record) const noexcept { record->~CContourRecord(); }
    };
    using RecordPtr = std::unique_ptr<CContourRecord, SRecordEnd>;

    CContourRecord *Add(int id, CContourRecord *parent, double width, double height);
    CContourRecord *Root() const { return m_records.empty() ? nullptr : m_records.front().get(); }
    /// In the order they were added (a made tree: parents before children, breadth first).
    const std::vector<RecordPtr> &Records() const { return m_records; }
    size_t SegmentTotal() const { return m_segmentCount; }
    /// Forgets every result (extents, segments), as before a first layout.
    void ClearResults();
    /// Every record given `style` (the branch style code).
    void SetStyleEverywhere(int style);
    /// A group record put between `child` and its parent (in the child's place).
    CContourRecord *WrapInGroup(CContourRecord *child);
    /// The first `count` subordinates of `owner` become its assistants: a group with the
    /// assistant style `code`, standing first among the owner's children.
    CContourRecord *MakeAssistants(CContourRecord *owner, int count, int code);
    /// Gives some boxes with at least two subordinates, drawn from `seed`, one to three
    /// assistants in the style `code`.
    void AddAssistants(std::uint32_t seed, int code);
    /// Marks some boxes, drawn from `seed`: collapsed, hidden, drilled, free-form (with a
    /// mode), and some first or last subordinates wrapped in demoted groups.
    void Decorate(std::uint32_t seed);

    // IOutline
    void MapOrientation(int &orientation) override { orientation = m_orientation; }
    bool OptimizeRatio(double &ratio) override;
    void BoxAlignment(int &alignment) override { alignment = m_boxAlignment; }
    void DrillSize(double &width, double &height) override;
    nsLayout::IContour *RootContour() override { return Root(); }

    int m_orientation = 0;
    int m_boxAlignment = 0;
    double m_drillWidth = 0.25, m_drillHeight = 0.125;
    double m_ratio = -1;
    /// The nine spacing values every contour answers (inches; whole layout units).
    double m_spacing[9] = {0.125, 0.125, 0.25, 0.125, 0.25, 0, 0, 0, 0};
    double m_drillLabel = 0;
    /// The width of every connector (inches).
    double m_connectorWidth = 0;
    /// Every record keeps its crossings to itself (no SContourPlacing::plainCrossing): the
    /// engine asks HConnectPoints and VConnectPoints, which answer as before.
    bool m_askCrossings = false;
    /// Every record's crossings leave their outputs as they came (as a node's plain rectangle
    /// does), and its placing says so (SContourPlacing::crossingsAsGiven) unless the engine
    /// is left to ask (m_askCrossings).
    bool m_crossingsAsGiven = false;

private:
    friend class CContourRecord;
    struct SRow;
    /// A record's memory: records lie side by side, each on its own five cache lines.
    struct alignas(64) SRecordSlot
    {
        unsigned char bytes[sizeof(CContourRecord)];
    };
    CContourSegment *newSegment();
    /// A new record in the next free slot, added to the records.
    CContourRecord *newRecord(SRecordSlot *slot);
    SRecordSlot *nextSlot();
    /// The tree of `rows` (breadth first, the root first), its records laid out in the order
    /// the engine's building walk first meets them: the root, then each box's subordinates
    /// side by side, the families in the order the walk goes down into them.
    static std::unique_ptr<CContourTree> fromRows(const std::vector<SRow> &rows);

    /// Declared before the records: a record's life ends before its slot goes.
    std::vector<std::unique_ptr<SRecordSlot[]>> m_slabs;
    SRecordSlot *m_freeSlot = nullptr;
    SRecordSlot *m_slotsEnd = nullptr;
    std::vector<RecordPtr> m_records;
    /// Segment records in blocks kept from run to run: a layout's own cost is measured.
    std::vector<std::unique_ptr<CContourSegment[]>> m_segmentBlocks;
    size_t m_segmentCount = 0;
};

} // namespace kvx::test
