// The batched questions of the outline engine's passes as a chart's node answers them
// (CZTNodeContour): the choice of its maker, the first pass's styling, the final pass's
// building and its children, each the same as the single questions it stands for, from the
// node's record in its chart's contour records (CZTContourRecords) where the run has one.

#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionRunReader.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTNodeContour.h"

namespace kvx {

namespace {
/// What the choice's answers read of the kept styles.
constexpr std::uint16_t choiceParts =
    CZTContourStyles::cpFlags | CZTContourStyles::cpBranch | CZTContourStyles::cpCount;

/// Asks the memory system early for the layout state of the node `hintAhead` places after
/// `index` in tree order, where the passes' walks go next, in records numbered for the run (a
/// hint: no effect on any answer). A node's layout state lies on several lines of its 850
/// bytes, and each pass's first touches of a node otherwise wait for them one node after the
/// other; the records' own arrays are read in order. Given here, where the answers arrive at
/// a node, each first question to a node costs no call for it. The compiler counts a
/// prefetch as no effect and would drop a function that does nothing else; the empty
/// volatile statement is an effect it must keep, at no cost.
inline void hintAhead(const CZTContourRecords &records, std::uint32_t index)
{
    asm volatile("");
    const std::size_t at = std::size_t(index) + CZTContourRecords::hintAhead;
    if (at >= records.Count())
        return;
    records.NodeAt(std::uint32_t(at))->PrefetchLayoutState();
    if (const CZTBox *box = records.BoxAt(std::uint32_t(at)))
        __builtin_prefetch(box->LayoutStateLine());
}
} // namespace

// Flattened so that the record's look-up, with the hint at the node's first question, stays
// inline as it was before the hint moved into it.
[[gnu::flatten]] void CZTNodeContour::ChoiceAnswers(nsLayout::SContourChoice &answers)
{
    answers = {};
    CZTGroupBox &self = node();
    CZTBox *box = self.AsBox();
    answers.group = box == nullptr;
    if (box) {
        answers.downDrill = box->IsDownDrill();
        answers.upDrill = box->IsUpDrill();
    }
    std::uint32_t flags = 0, condFlags = 0;
    const SZTRecordChoice *kept = choiceRecord(choiceParts);
    // The record's count spares the line of the node's child list.
    answers.contours = kept ? kept->contours : self.m_children.GetCount();
    if (kept) {
        // A record numbered for the run: the node's number is its place in the tree's order.
        answers.treeOrder = m_recordIndex;
        answers.treeCount = std::uint32_t(self.GetChart()->Outline().Records().Count());
        answers.style = kept->employeeStyle;
        answers.count = kept->others;
        answers.assistantChildren = kept->assistantChildren;
        flags = kept->flags;
        condFlags = kept->condFlags;
    } else if (const CZTContourStyles *styles =
                   answer(CZTContourStyles::cpFlags | CZTContourStyles::cpBranch |
                          CZTContourStyles::cpCount)) {
        answers.style = styles->m_employeeStyle;
        answers.count = styles->m_others;
        answers.assistantChildren = styles->m_assistantChildren;
        flags = styles->m_flags;
        condFlags = styles->m_condFlags;
    } else {
        // No position: the neutral answers, the same in every run but for a box's drills.
        answers.keptStylesOnly =
            !box || (!answers.downDrill && !answers.upDrill && !box->IsExtBox());
        return;
    }
    answers.demoteGroup = (flags & zpfDemoteGroup) != 0;
    answers.demoteGroupKnown = true;
    if (!box) {
        answers.keptStylesOnly = true;
        return;
    }
    IElementHost *chart = box->GetChart();
    answers.hidden = (condFlags & zpfHidden) &&
                     !(chart && chart->Outline().RunShowsHiddenBoxes()) && !box->GetEditMode();
    answers.collapsed = (flags & zpfCollapsed) && !(chart && chart->IsIgnoreCollapsed());
    answers.multiRecord = (flags & zpfMultiRecord) != 0;
    answers.freeForm = (flags & zpfFreeForm) != 0;
    if (answers.freeForm)
        answers.freeFormMode = answer(CZTContourStyles::cpLine)->m_connectorCode & 0xF80;
    if (answers.collapsed) {
        answers.count = 0;
        answers.assistantChildren = 0;
    }
    // The drill flags are the measuring's, the hiding condition reads the box's edit mode:
    // neither is of the kept styles. Free-form and multi-record boxes are not counted either,
    // nor a box whose layout and hidden state are handed in (an extended box). The bits in
    // one test, without a branch each.
    answers.keptStylesOnly =
        ((flags & (zpfFreeForm | zpfMultiRecord)) | (condFlags & zpfHidden) |
         std::uint32_t(answers.downDrill) | std::uint32_t(answers.upDrill)) == 0 &&
        !box->IsExtBox();
}

std::uint32_t CZTNodeContour::recordIndex(CZTContourRecords *&records, bool hint)
{
    CZTGroupBox &self = node();
    IElementHost *chart = self.GetChart();
    if (!chart)
        return CZTContourRecords::none;
    CChartOutline &outline = chart->Outline();
    CZTContourRecords &kept = outline.Records();
    if (!kept.NumberedFor(outline.KeptStylesEpoch(), chart->GetRootGroupBox()))
        return CZTContourRecords::none;
    // The node's own number and serial, one word: the records hold no node to compare. A
    // numbering gives its serial only with numbers below its count, so the serial alone
    // tells that the number is one of the records'.
    if (m_recordSerial != kept.Serial())
        return CZTContourRecords::none;
    if (kept.Arrive(&self) && hint)
        hintAhead(kept, m_recordIndex);
    records = &kept;
    return m_recordIndex;
}

SZTRecordChoice *CZTNodeContour::choiceRecord(std::uint16_t parts)
{
    CZTContourRecords *records = nullptr;
    const std::uint32_t index = recordIndex(records);
    if (index == CZTContourRecords::none)
        return nullptr;
    SZTRecordChoice &kept = records->Choice(index);
    const std::uint16_t wanted = parts & std::uint16_t(~kept.parts);
    if (wanted == 0)
        return &kept;
    return fillChoice(kept, wanted);
}

SZTRecordChoice *CZTNodeContour::fillChoice(SZTRecordChoice &kept, std::uint16_t wanted)
{
    // Only the parts asked for are read, as the single answers would read them.
    const CZTContourStyles *styles = answer(wanted);
    if (!styles) {
        m_recordSerial = 0; // no position: the single answers' neutral forms
        return nullptr;
    }
    if (wanted & CZTContourStyles::cpFlags) {
        kept.flags = styles->m_flags;
        kept.condFlags = styles->m_condFlags;
    }
    if (wanted & CZTContourStyles::cpBranch)
        kept.employeeStyle = styles->m_employeeStyle;
    if (wanted & CZTContourStyles::cpCount) {
        kept.others = styles->m_others;
        kept.assistantChildren = styles->m_assistantChildren;
    }
    kept.parts |= wanted;
    return &kept;
}

void CZTNodeContour::FillRecordsFromWalk(CZTContourRecords &records, bool readTogether)
{
    XChPosition *position = node().GetRecord();
    if (m_recordSerial != records.Serial() || !position)
        return;
    // The measuring's box size while the position's lines are at hand (the reader answers
    // only an engine position).
    if (readTogether && node().AsBox()) {
        SZTRecordMeasuring &measuring = records.Measuring(m_recordIndex);
        if (const auto *box = ExactCast<CPosition>(position);
            !box || !CPositionRunReader::ReadMeasuring(*box, measuring.least, measuring.widest))
            measuring = SZTRecordMeasuring{};
    }
    SZTRecordChoice &choice = records.Choice(m_recordIndex);
    if (const std::uint16_t wanted = choiceParts & std::uint16_t(~choice.parts))
        fillChoice(choice, wanted);
    // The placing's fill: a box's shape with its spacing.
    SZTRecordSpacing &spacing = records.SpacingOf(m_recordIndex);
    if (!spacing.spacingFound)
        fillSpacing(spacing, records, node().AsBox() != nullptr);
}

void CZTNodeContour::ForgetOwnSizing()
{
    // The flags and the offset come from one question: both are read again.
    constexpr std::uint16_t sizingParts = CZTContourStyles::cpFlags | CZTContourStyles::cpOffset;
    m_styles.ForgetParts(sizingParts);
    CZTGroupBox &self = node();
    if (IElementHost *chart = self.GetChart()) {
        CZTContourRecords &records = chart->Outline().Records();
        if (records.Epoch() != 0 && m_recordSerial == records.Serial() &&
            m_recordIndex < records.Count()) {
            SZTRecordChoice &choice = records.Choice(m_recordIndex);
            choice.parts = std::uint16_t(choice.parts & ~sizingParts);
            if (records.AnswersHeld())
                records.Measuring(m_recordIndex) = SZTRecordMeasuring{};
        }
    }
    if (!self.AsBox() || !self.GetRecord())
        return;
    std::uint32_t flags = self.m_layoutFlags &
                          ~std::uint32_t(CZTGroupBox::lfAutoWidth | CZTGroupBox::lfAutoHeight);
    if (self.IsRecAutoWidth() && !(flags & CZTGroupBox::lfAutoWidthDropped))
        flags |= CZTGroupBox::lfAutoWidth;
    if (self.IsRecAutoHeight() && !(flags & CZTGroupBox::lfAutoHeightDropped))
        flags |= CZTGroupBox::lfAutoHeight;
    self.m_layoutFlags = flags;
}

bool CZTNodeContour::MeasuringSize(double (&least)[2], double &widest)
{
    IElementHost *chart = node().GetChart();
    if (!chart)
        return false;
    CChartOutline &outline = chart->Outline();
    CZTContourRecords &records = outline.Records();
    const std::uint32_t epoch = outline.KeptStylesEpoch();
    if (epoch == 0 || records.Epoch() != epoch || m_recordSerial != records.Serial() ||
        !records.AnswersHeld())
        return false;
    const SZTRecordMeasuring &measuring = records.Measuring(m_recordIndex);
    if (!measuring.Found())
        return false;
    least[0] = measuring.least[0];
    least[1] = measuring.least[1];
    widest = measuring.widest;
    return true;
}

SZTRecordSpacing *CZTNodeContour::spacingRecord(bool spacing, CZTContourRecords *&records)
{
    const std::uint32_t index = recordIndex(records);
    // Outside a run after a first layout the node's styles answer, as for the run's other records.
    if (index == CZTContourRecords::none || !records->AnswersHeld())
        return nullptr;
    SZTRecordSpacing &kept = records->SpacingOf(index);
    if (!spacing || kept.spacingFound)
        return &kept;
    return fillSpacing(kept, *records, false);
}

SZTRecordSpacing *CZTNodeContour::fillSpacing(SZTRecordSpacing &kept, CZTContourRecords &records,
                                              bool shape)
{
    const CZTContourStyles *styles = answer(
        CZTContourStyles::cpSpacing | CZTContourStyles::cpOffset | CZTContourStyles::cpFlags |
        CZTContourStyles::cpBranch | (shape ? CZTContourStyles::cpShape : 0));
    if (!styles) {
        m_recordSerial = 0; // no position: the single answers' neutral forms
        return nullptr;
    }
    // As EmployeeSpace answers outside a run, before the labels widen it: a free-form box
    // has no offset pair.
    const bool freeForm = (styles->m_flags & zpfFreeForm) != 0;
    const double values[9] = {styles->m_spacing[0],
                              styles->m_spacing[1],
                              styles->m_spacing[2],
                              styles->m_spacing[3],
                              styles->m_spacing[4],
                              freeForm ? 0 : styles->Offset(0),
                              freeForm ? 0 : styles->Offset(1),
                              styles->BranchPair(0),
                              styles->BranchPair(1)};
    records.SetSpacing(kept, values);
    if (shape)
        keepShape(kept, styles->m_shape);
    return &kept;
}

SZTRecordIncoming *CZTNodeContour::incomingRecord()
{
    CZTContourRecords *records = nullptr;
    const std::uint32_t index = recordIndex(records, false);
    return index == CZTContourRecords::none || !records->AnswersHeld() ? nullptr
                                                                       : &records->Incoming(index);
}

void CZTNodeContour::ApplyStyling(const nsLayout::SContourStyling &styling)
{
    CZTGroupBox &self = node();
    self.LayoutReset();
    self.m_layoutStyle = styling.style;
    std::uint32_t flags = self.m_layoutFlags;
    if (styling.fieldsRight)
        flags = (flags & ~std::uint32_t(CZTGroupBox::lfFieldsLeft)) | CZTGroupBox::lfFieldsRight;
    if (styling.fieldsLeft)
        flags = (flags & ~std::uint32_t(CZTGroupBox::lfFieldsRight)) | CZTGroupBox::lfFieldsLeft;
    flags = styling.boxFilled ? flags | CZTGroupBox::lfFilled
                              : flags & ~std::uint32_t(CZTGroupBox::lfFilled);
    self.m_layoutFlags = flags;
    self.m_boxBorder = static_cast<std::int16_t>(styling.boxBorder);
    self.m_groupBorder = static_cast<std::int16_t>(styling.groupBorder);
}

void CZTNodeContour::StartPlacing(nsLayout::SContourPlacing &placing)
{
    CZTGroupBox &self = node();
    // The final pass's building asks no record: the nodes it goes to next are hinted here,
    // and the layout information of a box hinted three nodes before (its line, which holds
    // the address of that information, has arrived by now: read one node after its hint, it
    // kept every placing waiting for it). The address is read without dispatch: no box
    // answers it otherwise, and the node's first line, where its dispatch would look, is
    // another line to wait for. Records numbered for the run that hold the node are the
    // ones its record look-up would find (the run's epoch is the kept styles' one).
    CZTContourRecords *numbered = nullptr;
    if (IElementHost *chart = self.GetChart()) {
        CChartOutline &outline = chart->Outline();
        CZTContourRecords &records = outline.Records();
        if (records.ArrivePlacing(&self, outline.StylesEpoch())) {
            hintAhead(records, m_recordIndex);
            // A run that fills the records anew (every box changed) reads the node's spacing
            // from its kept styles, lines the node's own hints leave out.
            const std::size_t ahead = std::size_t(m_recordIndex) + CZTContourRecords::hintAhead;
            if (ahead < records.Count() && !records.SpacingOf(std::uint32_t(ahead)).spacingFound)
                records.NodeAt(std::uint32_t(ahead))->PrefetchSpacingStyles();
            const std::size_t at = std::size_t(m_recordIndex) + CZTContourRecords::hintAhead - 3;
            if (at < records.Count())
                if (const CZTBox *box = records.BoxAt(std::uint32_t(at)))
                    if (const CZTBoxLayoutInfo *info = box->CZTBox::GetBoxLayoutInfo())
                        info->PrefetchBorderHeights();
            if (m_recordSerial == records.Serial())
                numbered = &records;
        }
    }
    // What the reset of a first pass left out would have done that a run's later steps undo
    // (the rest of its styling the contour holds as that pass left it).
    if (placing.resetAsKept)
        self.m_connector.Clear();
    CZTBox *box = self.AsBox();
    const CDSize size = box ? box->GetAdjustedSize() : CDSize();
    placing.width = size.cx;
    placing.height = size.cy;
    // As Extents stores them: the point, the size handed on, the extents at the size kept.
    self.m_point = CDPoint(-size.cx / 2, 0);
    // A box keeps the size it is given (without dispatch: its answer is final), any other
    // node none.
    if (box)
        box->SetAdjustedSize(CDSize(size.cx / 2 - -size.cx / 2, size.cy));
    const CDSize kept = box ? box->GetAdjustedSize() : CDSize();
    self.m_extents = CDRect(self.m_point.x, 0, self.m_point.x + kept.cx, kept.cy);
    const CDRect &e = self.m_extents;
    placing.extents[0] = e.left;
    placing.extents[1] = e.top;
    placing.extents[2] = e.right;
    placing.extents[3] = e.bottom;
    const CDRect border = box ? box->GetBorderRect(false) : e;
    placing.border[0] = border.left;
    placing.border[1] = border.top;
    placing.border[2] = border.right;
    placing.border[3] = border.bottom;
    // The spacing (the engine's next question) and the shape from one look-up of the record,
    // as EmployeeSpace and crossingsAsGiven answer from it: the set as it stands where no
    // label can widen it, the shape where the record holds it. A record filled here takes a
    // box's shape from the same look at the kept styles.
    CZTContourRecords *records = numbered;
    SZTRecordSpacing *record = nullptr;
    if (!labelsMayWiden())
        record = numbered ? &numbered->SpacingOf(m_recordIndex) : spacingRecord(false, records);
    if (record && !record->spacingFound)
        record = fillSpacing(*record, *records, box != nullptr);
    if (!record) {
        placing.crossingsAsGiven = crossingsAsGiven();
        return;
    }
    placing.spacing = records->Spacing(*record);
    std::int32_t shape = 0;
    bool plain = false;
    placing.crossingsAsGiven =
        record->shapeFound ? record->shapePlain : !readShape(record, shape, plain) || plain;
}

void CZTNodeContour::ContoursAt(int first, int count, nsLayout::IContour **out)
{
    int written = 0;
    CZTContourRecords *records = nullptr;
    if (const std::uint32_t index = recordIndex(records); index != CZTContourRecords::none) {
        // The records' tree order instead of the child list's cells: the first child is
        // numbered one after the node, each next one at the end of the branch before it.
        const int children = records->Choice(index).contours;
        std::uint32_t at = index + 1;
        for (int i = 0; i < children && written < count; ++i) {
            if (i >= first) {
                CZTGroupBox *child = records->NodeAt(at);
                // The choice that follows reads the box's drill flags too.
                child->PrefetchLayoutState();
                if (const CZTBox *box = records->BoxAt(at))
                    __builtin_prefetch(box->LayoutStateLine());
                out[written++] = child;
            }
            at = records->Choice(at).branchEnd;
        }
    } else {
        // One walk along the child list.
        CZTGroupBoxList &children = node().m_children;
        int i = 0;
        for (CZTGroupBoxList::POSITION at = children.GetHeadPosition(); at && written < count;
             ++i) {
            CZTGroupBox *child = children.GetNext(at);
            if (i >= first) {
                // The engine asks each of them next, one after the other: their lines are
                // asked for together.
                child->PrefetchLayoutState();
                out[written++] = child;
            }
        }
    }
    for (; written < count; ++written)
        out[written] = nullptr;
}

} // namespace kvx
