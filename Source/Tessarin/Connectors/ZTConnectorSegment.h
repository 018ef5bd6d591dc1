#pragma once

// CZTConnectorSegment: one straight piece of a reporting line, a chart element that is also
// the segment the outline engine places. It keeps its end points, caps, flags and line style;
// its connector's model object says whether it is hidden and which arrows it shows. A segment
// made from two points only (no connector) serves the hit tests of other lines.

#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Tessarin/Elements/ChartSegmentTable.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace kvx {

class CShadowStyle;
enum ERender : int;
class CZTConnector;
class XChConnector;

/// Two cache lines, aligned to the first: every walk reads or writes those two and no third
/// (the rules' line style, which few charts give, lives in a block of its own). Final: the
/// engine's questions answered by the segment's own other answers (a hide sets the flag and
/// reads it back) are direct calls, not virtual ones.
class alignas(64) CZTConnectorSegment final : public CZTElement, public nsLayout::ISegment
{
public:
    /// Flag bits.
    enum EFlag : int {
        sfAutoHide = 0x1,
        sfFreeForm = 0x2,
        sfNoEndArrow = 0x4,
        sfNoStartArrow = 0x8,
    };
    /// The cap the engine leaves on an end whose line is drawn longer by the line drawing.
    static constexpr int longCap = 256;
    /// The line width of a segment without a connector: one point, the thinnest line.
    static constexpr double pointWidth = 1.0 / 72.0;

    /// From the chart's node blocks, 128-byte slots aligned to 64 (ZTConnectorSegment.cpp).
    static void *operator new(std::size_t size);
    static void *operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void *segment, std::size_t size);
    static void operator delete(void *segment, std::size_t size, std::align_val_t align);

    explicit CZTConnectorSegment(CConnectorRef connector);
    CZTConnectorSegment(const CDPoint &start, const CDPoint &end);
    CZTConnectorSegment(const CZTConnectorSegment &other);
    CZTConnectorSegment &operator=(const CZTConnectorSegment &other);
    ~CZTConnectorSegment() override;
    /// Makes the segment anew over `connector` for `chart`, in place: as a segment just
    /// constructed, without a temporary copied over it (a layout re-makes its segments in
    /// the storage of the last layout's).
    void Remake(CConnectorRef connector, IElementHost *chart);

    // CZTElement
    int GetType() override { return zteConnectorSegment; }
    XObj *GetXObj() override;
    CDRect GetDrawRect() override { return m_drawRect; }
    /// Segments are drawn by their connector (CZTConnector::RenderSegments), not as elements.
    void Render(zt::gfx::Canvas *, CViewInfo *) override {}
    virtual void Offset(CDPoint delta);
    /// Moves the segment by each of the `count` deltas of `deltas` in turn, as that many
    /// moves would leave it; its ends are written into the chart's table once, as they end.
    void OffsetInTurn(const CDPoint *deltas, int count);

    // Hit tests and selection (ZTConnectorSegmentHit.cpp); `view` may be null.
    /// The point lies within half the line width, plus the selection square on the screen,
    /// of the segment's rectangle; a segment of no length is never hit.
    bool PtIn(CDPoint point, CViewInfo *view) override;
    /// Both end points lie in `rect`.
    bool InRect(CDRect rect, CViewInfo *view) override;
    /// 1 on the start handle, 5 on the end handle of a selected segment, else 0.
    int PtInSelector(CDPoint point, CViewInfo *view) override;
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type, CViewInfo *view) override;
    /// A line mark from the start to the end point with the line's width and colour.
    bool GetSelInfo(CSelectionInfo &info) override;

    // nsLayout::ISegment
    ISegment *PrevSegment() override { return m_prev; }
    void PrevSegment(ISegment *previous) override;
    void Segment(double x1, double y1, double x2, double y2) override;
    void Start(double &x, double &y) override;
    void End(double &x, double &y) override;
    void StartCap(int cap) override { startCap() = std::int16_t(cap); }
    void EndCap(int cap) override { endCap() = std::int16_t(cap); }
    void AutoHide(bool hide) override;
    bool AutoHide() override { return (flags() & sfAutoHide) != 0; }
    void AutoSArw(bool on) override;
    void AutoEArw(bool on) override;
    void SetFlags(int bits, bool on) override;
    void Begin(ISegment *previous, int startCap, int endCap) override;
    bool Show(ISegment *&previous) override;
    void LineCond(nsLayout::IContour *contour, nsLayout::ISegment *previous) override;
    void NextCond(nsLayout::IContour *contour, nsLayout::ISegment *next) override;

    /// The model connector as an object, made from the connector its box implies when it
    /// has none yet (a question the segment can answer itself makes none: ConnectorRef).
    XChConnector *GetConnector() const { return m_connector.Object(); }
    /// The model connector as the segment holds it.
    const CConnectorRef &ConnectorRef() const { return m_connector; }
    CDPoint GetStart() const { return m_start; }
    CDPoint GetEnd() const { return m_end; }
    int GetStartCap() const { return m_subclassShorts[0]; }
    int GetEndCap() const { return m_subclassShorts[1]; }
    int GetFlags() const { return m_subclassBytes[0]; }
    /// Exact comparisons: a segment of zero length is both.
    bool IsHorizontal() const { return m_start.y == m_end.y; }
    bool IsVertical() const { return m_start.x == m_end.x; }
    /// True when the connector says its line is hidden; false without a connector.
    bool IsHidden() const;
    bool FreeForm() const { return (GetFlags() & sfFreeForm) != 0; }
    /// The segment's own line style (filled by LineCond): a new style of no members while the
    /// rules gave it none.
    const CLineStyle &GetOwnLineStyle() const
    {
        return lineStyleNew() ? newLineStyle() : m_side.block->style;
    }
    /// What the model connector's line style gave for the members a segment lacks, kept for
    /// the segments drawn together (a connector's in one paint of its lines).
    struct SConnectorLineRead
    {
        CConnectorRef connector;
        std::int32_t members = 0;
        bool found = false;
        CLineStyle style{0};
    };
    /// The connector's line style laid over the segment's own, without the arrows that the
    /// connector does not show or the segment's flags take away. With `read`, the model
    /// connector is asked only when `read` holds no answer for its connector and the members.
    void GetLineStyle(CLineStyle &style, SConnectorLineRead *read = nullptr) const;
    /// The line width in inches; one point without a connector. Asked in a layout run, the
    /// width the model connector gives is noted in the chart's segment table.
    double GetLineWidth() const;
    /// What GetLineWidth answers with `connectorWidth` standing for the model connector's
    /// own width (the segment's own width from the rules, else that; one point without a
    /// connector).
    double GetLineWidthGiven(double connectorWidth) const
    {
        if (!m_connector)
            return pointWidth;
        // A style still new has no members (its line left unread).
        return (!lineStyleNew() && (m_side.block->style.m_members & CLineStyle::mWidth))
                   ? m_side.block->style.m_width
                   : connectorWidth;
    }
    /// Whether no segment of the process has a line style of its own (no rule gave one, none
    /// copied one): every segment's width is then what its model connector gives it, or a
    /// point without one (GetLineWidthGiven answers what it is given), so that a reader of
    /// the widths noted in the segment table need not read the segments.
    static bool NoneStyled();
    /// Notes the segment, just made at `index` of the connector of `connectorMark`, in the
    /// chart's `table` for layout run `run`; from then on it writes its ends there as they
    /// change. A copy of a segment is in no table.
    void EnterTable(CChartSegmentTable &table, std::uint32_t run,
                    CChartSegmentTable::CMark &connectorMark, int index)
    {
        table.Enter(run, connectorMark, *this, m_tableMark, index, m_start, m_end);
    }

    // Drawing (ZTConnectorSegmentDraw.cpp)
    /// The shadow of the connector's line, all members; no shadow without a connector.
    void GetLineShadow(CShadowStyle &shadow) const;
    /// Draws the segment's line or its shadow (`mode`) with `shadow`, or without one the
    /// line's own shadow unless only the line is drawn. Nothing without a connector, for a
    /// line of kind "no line", or for a hidden line unless the chart shows hidden lines.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *view, ERender mode,
                const CShadowStyle *shadow, SConnectorLineRead *read = nullptr);

    /// Whether the segment's last width asked in a layout run came from the width noted
    /// when a run first took it as the last making left it (for the tests).
    bool ModelWidthWasNoted() const { return widthNote() == wnTaken; }

private:
    /// What the segment holds of its model connector's width. Every making of the segment
    /// (construction, Remake, an assignment) ends it; only its connector's taking it as the
    /// last making left it (CZTConnector::TakeMadeSegment) starts it. That taking needs the
    /// segments epoch the segments were made in, in which the model connector, its line box and
    /// that box's line width hold: a width noted since then holds for every run that takes
    /// the segment again, and so does the width the model gave in the run that made it
    /// (obMadeWidth), which its first taking takes as noted.
    enum EWidthNote : std::uint8_t {
        wnNone,    ///< nothing noted; a width asked is kept for the first taking (obMadeWidth)
        wnMayNote, ///< taken as made in this run: the next width the model gives is noted
        wnNoted,   ///< the noted model width holds
        wnTaken,   ///< the noted model width holds and answered the last question
    };
    /// Taken by its connector as the last making left it.
    void takenAsMade()
    {
        setWidthNote(widthNote() == wnNone && !(ownBits() & obMadeWidth) ? wnMayNote : wnNoted);
    }
    void init();
    void recomputeDrawRect();
    /// The ends set as Segment sets them, for a segment its connector took in a layout run
    /// and entered in `chart`'s table (null without a chart), whose run state answers
    /// `layoutRun` and `segmentsEpoch` throughout (asked once for all the segments taken).
    /// How placeTaken writes the ends into the table: as a change counted, not counted (it
    /// was as the segment was taken: CChartSegmentTable::ReserveEntries), or not at all (the
    /// caller writes them once the segment has moved).
    enum class ETakenEnds : std::uint8_t { Counted, NotCounted, Later };
    void placeTaken(IElementHost *chart, std::uint32_t layoutRun, std::uint32_t segmentsEpoch,
                    const CDPoint &start, const CDPoint &end,
                    ETakenEnds ends = ETakenEnds::Counted);
    /// The width placeTaken widens the rectangle by (the segment entered in the table, its
    /// mark set). With `table` (`chart`'s), a width noted for the segment is answered and
    /// noted in its entry here, as lineWidthIn answers and notes it.
    double takenWidth(IElementHost *chart, std::uint32_t layoutRun, std::uint32_t segmentsEpoch,
                      CChartSegmentTable *table = nullptr) const
    {
        if (!m_connector)
            return pointWidth;
        if (!lineStyleNew() && (m_side.block->style.m_members & CLineStyle::mWidth))
            return m_side.block->style.m_width;
        IElementHost *run = m_tableMark.run != 0 && layoutRun == m_tableMark.run ? chart : nullptr;
        if (run && table && segmentsEpoch != 0 && widthNote() >= wnNoted) {
            setWidthNote(wnTaken);
            const double width = modelWidth();
            table->NoteModelWidth(m_tableMark, this, m_connector, width, segmentsEpoch);
            return width;
        }
        return lineWidthIn(run, run ? segmentsEpoch : 0);
    }
    /// takenAsMade, and where takenWidth would then answer the model width noted for the
    /// segment (asked in the run that entered it, with a segments epoch and the table), that
    /// answer: true with the width in `width` and the note as takenWidth leaves it, written
    /// once (the caller notes the width in the entry, as NoteModelWidth would).
    bool takenAsMadeNoted(double &width)
    {
        const std::uint8_t bits = ownBits();
        // takenAsMade notes wnNoted, else wnMayNote, which takenWidth answers otherwise.
        if (!(bits & (obNote | obMadeWidth)) || !m_connector ||
            ((bits & obStyled) && (m_side.block->style.m_members & CLineStyle::mWidth))) {
            takenAsMade();
            return false;
        }
        setWidthNote(wnTaken);
        width = modelWidth();
        return true;
    }
    /// GetLineWidth's answer with the chart whose run entered the segment (null: none, or
    /// another run) and its segments epoch (0 without that chart).
    double lineWidthIn(IElementHost *chart, std::uint32_t epoch) const;
    friend class CZTConnector;
    /// Writes the ends into the chart's table of segments, when the segment is in it (at
    /// every move of every segment of a layout: defined inline where the moves are). A change
    /// but a move by the connector (`byConnector`) is counted there, ending every connector's
    /// kept bound of its segments (CZTConnector::GetSegmentsRect).
    inline void noteEnds(bool byConnector = false);
    /// Moves as OffsetInTurn does, for its connector, which moves its kept bound alike; the
    /// ends go into `table` (the chart's, null without one) as a move by the connector.
    void offsetByConnector(const CDPoint *deltas, int count, CChartSegmentTable *table);
    /// Tells the chart's table that the segment changed other than by a move (see noteEnds).
    void noteChanged() const;
    /// Tells the chart's table that the segment took another model connector (a width noted
    /// in its entry was its last one's).
    void noteModelChanged() const;
    /// Remake without a word to the table: for the connector, which enters the segment in
    /// the table at once (a count there) and drops its own bound.
    void remake(CConnectorRef connector, IElementHost *chart);
    /// Sets whether the line style is still new, counting the segments whose style is not
    /// (NoneStyled).
    void setLineStyleNew(bool isNew);
    /// Makes the line style a new style of no members again (its block is left unread).
    void resetLineStyle() { setLineStyleNew(true); }
    /// The line style set to `style`, in the segment's block (made on the first such value).
    void setLineStyle(const CLineStyle &style);
    /// The style of no members a segment without a style of its own answers.
    static const CLineStyle &newLineStyle();

    /// The rules' line style and the noted model width, for a segment the rules gave a style
    /// once: made then, kept for the segment's life.
    struct SStyleBlock
    {
        CLineStyle style{0};
        double modelWidth = 0;
    };
    /// The bits of the element's second spare byte (zero in a new segment).
    enum EOwnBit : std::uint8_t {
        obStyled = 0x1,    ///< the line style is not new: the block holds it
        obBlock = 0x2,     ///< m_side holds the block, not the width
        obNoteShift = 2,   ///< where the width note (EWidthNote) starts
        obNote = 0x3 << 2, ///< the width note's bits
        /// With the note wnNone: the width the model gave in a layout run that entered the
        /// segment (the run that made it) is the noted one. Every note set ends it.
        obMadeWidth = 0x10,
    };
    // The caps and the flags in the element's spare bytes; the caps are the engine's codes
    // (longCap, the round cap), the flags the bits above (eight are kept).
    std::int16_t &startCap() { return m_subclassShorts[0]; }
    std::int16_t &endCap() { return m_subclassShorts[1]; }
    std::uint8_t &flags() { return m_subclassBytes[0]; }
    std::uint8_t flags() const { return m_subclassBytes[0]; }
    std::uint8_t ownBits() const { return m_subclassBytes[1]; }
    bool lineStyleNew() const { return !(ownBits() & obStyled); }
    EWidthNote widthNote() const { return EWidthNote((ownBits() & obNote) >> obNoteShift); }
    /// The width note is written by questions of a const segment (a width asked notes it).
    void setWidthNote(EWidthNote note) const
    {
        auto &bits = const_cast<std::uint8_t &>(m_subclassBytes[1]);
        bits = std::uint8_t((bits & ~(obNote | obMadeWidth)) | (note << obNoteShift));
    }
    /// The model width just noted (modelWidth) was given in the run that made the segment.
    void setMadeWidth() const
    {
        auto &bits = const_cast<std::uint8_t &>(m_subclassBytes[1]);
        bits = std::uint8_t(bits | obMadeWidth);
    }
    /// The noted model width, in the block once the segment has one.
    double &modelWidth() const
    {
        return (ownBits() & obBlock) ? m_side.block->modelWidth : m_side.width;
    }

    // Within the first line the element's state, the caps, flags and own bits, the engine's
    // interface, the model connector, the segment before it and the start; on the second the
    // end, the rectangle, the table mark and the noted width (or the style's block). Each end
    // lies on one line.
    CConnectorRef m_connector;
    /// The segment before this one in its line (the engine's chain), set by every making.
    CZTConnectorSegment *m_prev = nullptr;
    CDPoint m_start;
    CDPoint m_end;
    CDRect m_drawRect;
    /// Where the segment's ends sit in the chart's table of segments (run 0: in none).
    CChartSegmentTable::CMark m_tableMark;
    /// The width the model connector gave in the run that first took the segment as the last
    /// making left it (valid while the width note says so), or, once the rules gave the
    /// segment a line style, the block that holds that style and the width (obBlock).
    union USide {
        double width;
        SStyleBlock *block;
    };
    mutable USide m_side{0.0};
};

} // namespace kvx
