#pragma once

// CZTNodeContour: what a node of a chart's tree answers the outline engine (IContour). Every
// CZTGroupBox is one; a plain group box answers as a group, a box (CZTBox and its record and
// extended forms) answers its own sizes, flags and drill label (CZTBoxContour). The answers
// sit in a base of their own so that the node's own operations of the same names (the raw
// flag tests, the typed segment access) keep their meaning for the node's callers; the engine
// reaches these only through IContour.
//
// The position's styles are read at most once per layout run (CZTContourStyles). The engine
// asks only nodes that stand for a position; a node without one answers neutral values.
//
// Every node is one, so it is declared here with the node; its answers are the contours'
// (Contours/ZTNodeContour.cpp, ZTNodeContourBatch.cpp, ZTContourSpacing.cpp), which ask the
// boxes.

#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

#include <cstdint>

namespace kvx {

class CConnectorRef;
class CZTGroupBox;
class CZTBox;
class CZTContourRecords;
struct SZTRecordChoice;
struct SZTRecordIncoming;
struct SZTRecordSpacing;
class XChConnector;
class XChPosition;

class CZTNodeContour : public nsLayout::IContour
{
public:
    // The batched questions: one look at the kept styles for all their answers.
    void ChoiceAnswers(nsLayout::SContourChoice &answers) override;
    void ApplyStyling(const nsLayout::SContourStyling &styling) override;
    void StartPlacing(nsLayout::SContourPlacing &placing) override;
    void ContoursAt(int first, int count, nsLayout::IContour **out) override;

    void AdjustedSize(double &width, double &height) override;
    bool IsDrillLabel(double &height, int &alignment) override;
    void HConnectPoints(double extent, double offset, double &first, double &second) override;
    void VConnectPoints(double extent, double offset, double &first, double &second) override;
    void Extents(double left, double top, double right, double bottom) override;
    void Extents(double &left, double &top, double &right, double &bottom, bool child) override;
    void GroupRect(double left, double top, double right, double bottom) override;
    void ChildExtents(double left, double top, double right, double bottom) override;
    void StoreExtents(const CDRect &box, const CDRect &branch, bool group) override;
    void Border(double &left, double &top, double &right, double &bottom) override;
    void TopFieldYPos(double &y) override;
    void BtmFieldYPos(double &y) override;
    void GrowWidth(double width, CLayoutInfo *info) override;
    void GrowHeight(double height, CLayoutInfo *info) override;
    bool IsGroup() override;
    bool IsDemoteGroup() override;
    bool IsCollapsed() override;
    bool IsDownDrill() override;
    bool IsUpDrill() override;
    bool IsHiddenBox() override;
    bool IsFreeForm(int &mode) override;
    bool IsBelowField(bool rightSide, double &height) override;
    bool IsAboveField(bool rightSide, double &height) override;
    bool IsMultiRecord() override;
    void DemoteLevel(long level) override;
    long DemoteLevel() override;
    void EmployeeCount(int &others, int &assistantChildren) override;
    void EmployeeStyle(int &style) override;
    void EmployeeSpace(double (&values)[9]) override;
    void EmployeeRowIn(int &rows) override;
    int ContourCount() override;
    nsLayout::IContour *ContourAt(int index) override;
    nsLayout::ISegment *NewSegment(nsLayout::IContour *child, int kind) override;
    void SetSArw(int kind, bool on) override;
    void SetEArw(int kind, bool on) override;
    int SegmentCount() override;
    nsLayout::ISegment *SegmentAt(int index) override;
    bool SegmentsMadeAlike(std::uint64_t shape, int count) override;
    void NoteSegmentsMade(std::uint64_t shape) override;
    void NoteSegmentsSplit(int split) override;
    int SegmentsSplit() override;
    bool ListMadeAcrossSplit(std::uint64_t shapeThen, int children, int splitThen,
                             int split) override;
    nsLayout::ISegment *TakeMadeSegment() override;
    int TakeMadeSegments(const CDPoint *ends, int count) override;
    void SegmentsSoon() override;
    void IncomingSoon(bool named) override;
    bool SegmentsTakenAsMade() override;
    void EmptyConnector() override;
    void FieldsAreRight(bool on) override;
    void FieldsAreLeft(bool on) override;
    void BoxBorder(int kind) override;
    void BoxFilled(bool on) override;
    void GroupBorder(int kind) override;
    void BorderWidth(double &width, bool group) override;
    void BorderStyle(int &style, bool group) override;
    void ConnectorWidth(double &width) override;
    void ClearAutoWidth() override;
    void ClearAutoHeight() override;
    // LayoutReset and LayoutStyle are the node's own (CZTGroupBox); the displacement is the
    // interface's (no reader of the node's: none is kept).

    /// The kept styles of the node's position, brought up to date for the chart's current
    /// layout run; the position must exist.
    const CZTContourStyles &Styles(std::uint16_t parts);
    /// Styles as the epoch's first walk asks them, which knows the chart's styles epoch
    /// (`epoch`) and its shared answers (`shared`): styles held over a step that only sized
    /// boxes are taken into the epoch without the chart being asked.
    const CZTContourStyles &WalkStyles(std::uint16_t parts, std::uint32_t epoch,
                                       const SZTEpochShared &shared)
    {
        if (m_styles.TakeKeptOverSizes(parts, epoch, shared))
            return m_styles;
        return Styles(parts);
    }
    /// The node that answers as `contour`; null for a contour that is no node (or null). As a
    /// dynamic cast, but a node of the class met last costs one type comparison.
    static CZTGroupBox *NodeOf(nsLayout::IContour *contour);
    /// What the chart's rules answer for the line of the node's box.
    enum class ERuleLine : std::uint8_t {
        None,     ///< no answer (or the node is no box of a position)
        NewStyle, ///< a new style's members and values
        Style,    ///< the style in `style`
    };
    /// The rules' answer for the node's line, kept for the layout run (in the node's record
    /// where the run has one, so that the position and the kept styles are not touched
    /// again); `style` is valid while the run's styles are kept.
    ERuleLine RuleLine(const CLineStyle *&style);
    /// Asks the memory system early for the lines of the kept styles that the first fill of
    /// the node's spacing record reads, flags to spacing (a hint: no effect on any answer;
    /// the offset pair and the branch displacement are read of the node only as its bits).
    /// The node's own hints cover only the styles' first bytes.
    void PrefetchSpacingStyles() const
    {
        const char *first = reinterpret_cast<const char *>(&m_styles.m_flags);
        __builtin_prefetch(first);
        __builtin_prefetch(first + 64);
        __builtin_prefetch(reinterpret_cast<const char *>(&m_styles.m_spacing[5]) - 1);
    }
    /// The epoch's first walk, the node's walk parts just read (Styles): the node's choice and
    /// spacing records in `records` (numbered for the run) filled from them, as the engine's
    /// first questions would fill them, while the styles are at hand; the engine's passes
    /// then read the records alone. Nothing for a node without a position or a number.
    /// `readTogether`: the run reader answered the node's read just now (its position's lines
    /// are at hand); its box's measuring record is filled too (SZTRecordMeasuring).
    void FillRecordsFromWalk(CZTContourRecords &records, bool readTogether);
    /// The box size its measuring asks (least size and greatest width), as the epoch's first
    /// walk read it for the chart's styles epoch (SZTRecordMeasuring); false when the walk
    /// kept none for the node or the records are not numbered for the epoch. Touches the
    /// node's number, the chart and the record alone.
    bool MeasuringSize(double (&least)[2], double &widest);
    /// The node's position was given another least size, greatest width or sizing option
    /// (fixed size, automatic width or height) by a step its chart follows within the styles
    /// epoch (CChartOutline::FollowOwnSizings): what the node keeps of them for the epoch (its
    /// flag words, its choice and measuring records) is read again at the next question, and
    /// its automatic sizes are taken from the position again as a layout reset takes them
    /// (those its maker dropped stay dropped). Outside a run.
    void ForgetOwnSizing();
    /// The node's number in its chart's contour records (CZTContourRecords), valid while the
    /// records' numbering has the serial given with it.
    std::uint32_t RecordIndex() const { return m_recordIndex; }
    void SetRecordIndex(std::uint32_t index, std::uint32_t serial)
    {
        m_recordIndex = index;
        m_recordSerial = serial;
    }

private:
    friend class CZTGroupBox;
    CZTNodeContour() = default;

    /// The node itself (inline, ZTGroupBox.h: every answer starts with it).
    inline CZTGroupBox &node();
    /// What Extents and StoreExtents store of `rect` (the node's point, its extents, and the
    /// size of `box`, the node itself when it is a box, else null).
    void storeBoxExtents(CZTBox *box, const CDRect &rect);
    /// The chart's styles epoch (0 outside a run or without a chart).
    std::uint32_t stylesEpoch();
    /// The kept styles holding `parts`, read when not yet held in the chart's run (anew at
    /// each question outside one); null for a node without a position. Held styles answer
    /// without touching the node's position or anything past the node's first lines.
    const CZTContourStyles *answer(std::uint16_t parts);
    /// The model connector of `kind` of the node's position (null: none), looked up once per
    /// layout run.
    CConnectorRef modelConnector(int kind);
    /// The same, kept for the styles epoch in the chart's table of them (CZTKeptConnectors):
    /// for a node without a record of the run.
    CConnectorRef keptModelConnector(int kind);
    /// The box style's shape of a box with a position; false for a group or without one.
    /// `plain`: the shape is the plain rectangle, whose crossings leave the outputs as they
    /// came (found only where the run keeps the node's record; false otherwise).
    bool boxShape(std::int32_t &shape, bool &plain);
    /// The same once the node's record `kept` (null: none) is known to hold no shape yet.
    bool readShape(SZTRecordSpacing *kept, std::int32_t &shape, bool &plain);
    /// Keeps `shape` in the record, with whether it is the plain rectangle.
    static void keepShape(SZTRecordSpacing &kept, std::int32_t shape);
    /// Whether HConnectPoints and VConnectPoints leave their outputs as they came: no shape to
    /// cross, or the plain rectangle found in the run's record (SContourPlacing).
    bool crossingsAsGiven();
    /// The label widening of EmployeeSpace (steps 3 to 8): of its first five values only.
    void widenForLabels(double (&values)[9]);
    /// Whether the chart has labels that widenForLabels may make room for.
    bool labelsMayWiden();
    /// The node's number in its chart's contour records for the run, with the records in
    /// `records`; CZTContourRecords::none outside a run, without a chart or for a node the
    /// numbering did not meet or dropped. Without `hint` the nodes ahead in tree order are not
    /// hinted at the first question to the node (the connecting walk goes up the tree and
    /// across a family, where they are no longer its next ones).
    std::uint32_t recordIndex(CZTContourRecords *&records, bool hint = true);
    /// The node's parts of its record, each filled from the kept styles at its first question
    /// in the chart's styles epoch: the choice's holding `parts` (CZTContourStyles parts), the
    /// spacing (with `spacing`: its set read), the incoming segment's. Null outside a run,
    /// without a chart or, once a part is asked, for a node without a position (the node's
    /// number is dropped for the epoch then).
    SZTRecordChoice *choiceRecord(std::uint16_t parts);
    SZTRecordSpacing *spacingRecord(bool spacing, CZTContourRecords *&records);
    SZTRecordIncoming *incomingRecord();
    /// The first questions of an epoch: the parts `wanted` of the choice read into `kept`, the
    /// spacing's set found for `kept`, with `shape` (a box's placing) its shape from the same
    /// look at the kept styles (null for a node without a position, as above). Apart from the
    /// answers read from a record, so that those need not save what these use.
    [[gnu::noinline]] SZTRecordChoice *fillChoice(SZTRecordChoice &kept, std::uint16_t wanted);
    [[gnu::noinline]] SZTRecordSpacing *fillSpacing(SZTRecordSpacing &kept,
                                                    CZTContourRecords &records, bool shape);
    /// HConnectPoints and VConnectPoints through the outline of `shape`.
    [[gnu::noinline]] static void shapeCrossing(std::int32_t shape, bool horizontal, double extent,
                                                double offset, double &first, double &second);

    std::uint32_t m_recordIndex = ~std::uint32_t(0);
    /// The serial of the records' numbering that gave m_recordIndex (0: none), in the bytes
    /// beside it.
    std::uint32_t m_recordSerial = 0;
    CZTContourStyles m_styles;
};

} // namespace kvx
