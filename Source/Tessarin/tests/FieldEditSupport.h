// What the tests of users' value edits share: a step brought up to date from its change record
// as the chart's owner does, its undo and redo, a chart made afresh to compare with, the items a
// box shows, a reader of values added to the chart, and the boxes a resizing edit is made on.

#pragma once

#include "BoxSizingSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartStepSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/BoxLinkSetting.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::fieldedits {

using namespace boxsizing;
using chartgeometry::geometry;

/// Runs `edit` inside one step of the project and brings `chart` up to date from the step's
/// change record, as the chart's owner does; answers whether the record asked for anything.
inline bool stepAndUpdate(CProject &project, CTessarin &chart, bool undoable,
                          const std::function<void()> &edit)
{
    project.OpenStep(0, 0, undoable);
    edit();
    XUpdator *record = project.FinishStep();
    if (!record)
        return false;
    CViewUpdateInfo update(&chart, record);
    const bool asked = update.IsNeedReconstruction();
    if (asked)
        chart.Reconstruct(update);
    record->Reset();
    return asked;
}

using chartsteps::undoSteps;

/// Writes `text` into the box's value of `field` by a project command, as an edit in place does.
inline void writeText(CProject &project, CPosition *box, CFieldDef *field, const char *text)
{
    CFieldVal *written = box_field_value::ValueOf(box, field);
    ASSERT_NE(written, nullptr);
    XVariant value;
    value.SetText(QString::fromLatin1(text));
    ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(written, value)), 0);
}

/// Undoes (round 1) or redoes (round 2) the `made` steps an edit took.
inline void undoOrRedo(CProject &project, int round, int made)
{
    ASSERT_GE(made, 1);
    ASSERT_EQ(project.ExecuteCommand(
                  XCommand::ForInteger(ckUndoRedo, round == 1 ? -made : made, nullptr)),
              0);
}

/// The steps a table's edits took, for their undo and redo in turn: an edit's steps are
/// noted, an undo takes back the last edit's and keeps them for a redo, a new edit forgets
/// what was undone.
class CEditTrail
{
public:
    void Edited(int steps)
    {
        m_made.push_back(steps);
        m_undone.clear();
    }
    void Undo(CProject &project)
    {
        ASSERT_FALSE(m_made.empty());
        undoOrRedo(project, 1, m_made.back());
        m_undone.push_back(m_made.back());
        m_made.pop_back();
    }
    void Redo(CProject &project)
    {
        ASSERT_FALSE(m_undone.empty());
        undoOrRedo(project, 2, m_undone.back());
        m_made.push_back(m_undone.back());
        m_undone.pop_back();
    }

private:
    std::vector<int> m_made, m_undone;
};

/// Lays `chart` out as the view asks after a change of sizes: every box measured again.
/// Only for boxes that show no box layout (a CSizedOrganisation before its Apply): a run lays out
/// again only the fields of the boxes a step's record marks (a least size or greatest width is
/// reported as the box's content), so a box showing a layout keeps the one made for its old
/// size and the chart is not a fresh one's, with or without records followed between. A chart
/// whose boxes show layouts follows the resizing's record instead (stepAndUpdate).
inline void relayoutAfterSizes(CTessarin &chart)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
    chart.Reconstruct(update);
}

/// What a round of an edit's table does to the chart.
inline const char *roundName(int round)
{
    return round == 0 ? "edited" : round == 1 ? "undone" : "redone";
}

inline std::vector<double> freshGeometry(CSizedOrganisation &sized)
{
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    return geometry(fresh);
}

/// Every connector segment's rectangle (its ends widened by its line's width), node by node,
/// exactly: the widths a run takes from the line boxes show here.
inline std::vector<double> segmentRects(CTessarin &chart)
{
    std::vector<double> values;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<double> *>(data);
            for (int i = 0; i < node->SegmentCount(); ++i) {
                const CDRect rect = node->SegmentAt(i)->GetDrawRect();
                out.insert(out.end(), {rect.left, rect.top, rect.right, rect.bottom});
            }
        },
        wfHidden, &values);
    return values;
}

inline std::vector<double> freshSegmentRects(CSizedOrganisation &sized)
{
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    return segmentRects(fresh);
}

/// Every connector segment as its layout left it, node by node, exactly: its ends, draw
/// rectangle, caps, flags, own line style's members and width, the segment before it in its
/// chain (its place in the node's list; -1 none, -2 another node's), and its model connector's
/// hidden and arrow answers (read now: a chart made afresh over the same model writes them).
inline std::vector<double> segmentStates(CTessarin &chart)
{
    std::vector<double> values;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<double> *>(data);
            const int count = node->SegmentCount();
            for (int i = 0; i < count; ++i) {
                CZTConnectorSegment *segment = node->SegmentAt(i);
                const CDPoint start = segment->GetStart(), end = segment->GetEnd();
                const CDRect rect = segment->GetDrawRect();
                double previous = segment->PrevSegment() ? -2 : -1;
                for (int j = 0; j < count; ++j)
                    if (node->SegmentAt(j) == segment->PrevSegment())
                        previous = j;
                const CLineStyle &style = segment->GetOwnLineStyle();
                XChConnector *model = segment->GetConnector();
                out.insert(out.end(), {start.x, start.y, end.x, end.y, rect.left, rect.top,
                                       rect.right, rect.bottom, double(segment->GetStartCap()),
                                       double(segment->GetEndCap()), double(segment->GetFlags()),
                                       double(style.m_members), style.m_width, previous,
                                       model ? double(model->IsHidden()) : -1.0,
                                       model ? double(model->GetArrowFlags()) : -1.0});
            }
        },
        wfHidden, &values);
    return values;
}

/// How many nodes' connectors took their segments in the chart's last run as the run before
/// made them, giving them only their places (CZTConnector::TakeMadeSegment), of those with
/// more than `moreThan` segments; with `groupsOnly` of the nodes that are no box (an
/// assistants' block's column).
inline int keptConnectors(CTessarin &chart, int moreThan = 0, bool groupsOnly = false)
{
    struct SCount
    {
        std::uint32_t run;
        int moreThan;
        bool groupsOnly;
        int kept;
    } count{chart.Outline().GetLayoutGeneration(), moreThan, groupsOnly, 0};
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<SCount *>(data);
            const CZTConnector &connector = node->GetConnector();
            if (connector.MadeShape().keptRun == out.run && out.run != 0 &&
                connector.SegmentCount() > out.moreThan && (!out.groupsOnly || !node->AsBox()))
                ++out.kept;
        },
        wfHidden, &count);
    return count.kept;
}

/// Of the nodes whose connectors hold segments, how many answer their first ask for the
/// union of their segments from the one their run kept (CZTConnector::SegmentsRectWasKept);
/// asked before any other ask after the run, which keeps the union it makes.
struct SUnionsKept
{
    int connectors = 0;
    int kept = 0;
};

inline SUnionsKept unionsKept(CTessarin &chart)
{
    SUnionsKept unions;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<SUnionsKept *>(data);
            const CZTConnector &connector = node->GetConnector();
            if (connector.SegmentCount() == 0)
                return;
            ++out.connectors;
            connector.GetSegmentsRect(true);
            if (connector.SegmentsRectWasKept())
                ++out.kept;
        },
        wfHidden, &unions);
    return unions;
}

/// The chart's extent with its free objects and its core without comments, as the views ask
/// them (each connector's union as it answers).
inline std::vector<double> boxExtents(CTessarin &chart)
{
    CDRect core;
    const CDRect all = chart.GetBoxSizes(true, false, &core);
    return {all.left, all.top, all.right, all.bottom, core.left, core.top, core.right, core.bottom};
}

inline std::vector<double> freshBoxExtents(CSizedOrganisation &sized)
{
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    return boxExtents(fresh);
}

/// How many of what the run left of the segments disagree with the segments themselves: the
/// table's entries of listed segments whose ends are not theirs, and the connectors whose
/// union of segments (as the walks ask it, kept or made) is not the union of their segments'
/// rectangles, to the bit.
inline int segmentAnswersApart(CTessarin &chart)
{
    struct SListed
    {
        std::vector<const CZTConnectorSegment *> segments;
        int apart = 0;
    } listed;
    const auto same = [](const CDRect &a, const CDRect &b) {
        return std::bit_cast<std::array<std::uint64_t, 4>>(a) ==
               std::bit_cast<std::array<std::uint64_t, 4>>(b);
    };
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<SListed *>(data);
            const int count = node->SegmentCount();
            if (count == 0)
                return;
            CDRect every;
            for (int i = 0; i < count; ++i) {
                CZTConnectorSegment *segment = node->SegmentAt(i);
                out.segments.push_back(segment);
                if (i == 0)
                    every = segment->GetDrawRect();
                else
                    every.UnionRect(segment->GetDrawRect());
            }
            const CDRect asked = node->GetConnector().GetSegmentsRect(true);
            if (std::bit_cast<std::array<std::uint64_t, 4>>(asked) !=
                std::bit_cast<std::array<std::uint64_t, 4>>(every))
                ++out.apart;
        },
        wfHidden, &listed);
    std::sort(listed.segments.begin(), listed.segments.end());
    int apart = listed.apart;
    for (const CChartSegmentTable::CEntry &entry : chart.SegmentTable().Entries()) {
        if (!std::binary_search(listed.segments.begin(), listed.segments.end(), entry.segment))
            continue;
        const CDRect ends(entry.start.x, entry.start.y, entry.end.x, entry.end.y);
        const CDRect own(entry.segment->GetStart().x, entry.segment->GetStart().y,
                         entry.segment->GetEnd().x, entry.segment->GetEnd().y);
        if (!same(ends, own))
            ++apart;
    }
    return apart;
}

/// How many connectors' takings of segments still wait after the run (none should).
inline int waitingTakings(CTessarin &chart)
{
    int waiting = 0;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->GetConnector().TakingWaits())
                ++*static_cast<int *>(data);
        },
        wfHidden | wfCollapsed, &waiting);
    return waiting;
}

inline std::vector<double> freshSegmentStates(CSizedOrganisation &sized)
{
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    return segmentStates(fresh);
}

/// The texts and places of the items `box` shows, to compare with the same box of a fresh chart.
inline std::vector<QString> contentOf(CTessarin &chart, CPosition *position)
{
    std::vector<QString> out;
    auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(position, true));
    CZTBox *box = node ? node->AsBox() : nullptr;
    CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
    if (!info)
        return out;
    for (CZTBoxElement *element : info->GetElementList()) {
        const CDRect at = element->GetDrawRect();
        QString item = QStringLiteral("%1 %2 %3 %4")
                           .arg(at.left, 0, 'g', 17)
                           .arg(at.top, 0, 'g', 17)
                           .arg(at.right, 0, 'g', 17)
                           .arg(at.bottom, 0, 'g', 17);
        if (auto *field = dynamic_cast<CZTField *>(element))
            item += QStringLiteral(" ") + field->GetFieldValueText(false);
        out.push_back(item);
    }
    return out;
}

inline std::vector<QString> freshContentOf(CSizedOrganisation &sized, CPosition *position)
{
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    return contentOf(fresh, position);
}

/// What the chart holds besides its boxes before the edit: nothing, or one reader of values.
enum class EReader { None, Rule, FormulaField, DottedKey, AuxLine };

inline void addReader(CSizedOrganisation &sized, EReader reader)
{
    CProject &project = *sized.org.project;
    switch (reader) {
    case EReader::None:
        break;
    case EReader::Rule: {
        XPtr<XChCriteria> made;
        ASSERT_EQ(project.NewCriteria(&made, 7), 7);
        break;
    }
    case EReader::FormulaField: {
        XPtr<XChFieldDef> made;
        ASSERT_NE(project.NewFieldDef(&made, -1), -1);
        auto *definition = dynamic_cast<CFieldDef *>(made.Get());
        ASSERT_NE(definition, nullptr);
        const std::int16_t owner = CFieldDef::formulaOwner;
        CDoingScope step(&project);
        definition->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
        break;
    }
    case EReader::DottedKey: {
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        project.Defaults().SetBoxLinkSetting(
            {CBoxLinkSetting::lkRecord, static_cast<int>(surname->GetId())});
        break;
    }
    case EReader::AuxLine: {
        // An aux line between the first two boxes, as the line tool makes it.
        auto *owner = dynamic_cast<CChart *>(sized.org.generator->Charts().front());
        ASSERT_NE(owner, nullptr);
        CDoingScope step(&project);
        XPtr<XObj> made;
        ASSERT_TRUE(owner->NewAuxLine(&made) && made);
        auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
        CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
        ASSERT_NE(ends, nullptr);
        XPropAuto<CAuxLineStyleProp> style(
            CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition | CAuxLineStyle::mSecondEnd |
            CAuxLineStyle::mSecondPosition);
        style.m_firstEnd = 0x14;
        style.m_secondEnd = 0x12;
        const std::vector<CPosition *> &boxes = sized.org.generator->Boxes();
        style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(boxes[1]->Record()));
        style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(boxes[2]->Record()));
        ends->SetProp(&style);
        break;
    }
    }
}

/// The styles the nodes keep outside a run, for the model as it is now (0: none).
inline std::uint32_t heldStylesEpoch(CTessarin &chart)
{
    chart.Outline().OpenPaintReading();
    const std::uint32_t epoch = chart.Outline().KeptStylesEpoch();
    chart.Outline().ClosePaintReading();
    return epoch;
}

/// Which box of the organisation a value edit changes the size of.
enum class EBox { Leaf, Manager, Assistant };

/// How many boxes of `chart` took their measuring in its last run from their traces.
inline std::size_t tracedBoxes(CTessarin &chart)
{
    CZTBoxList list;
    chart.GetBoxList(&list, 0);
    std::size_t count = 0;
    for (CZTBox *box : list)
        count += box->Sizing().TookTrace() ? 1 : 0;
    return count;
}

/// A position of `kind` of the organisation (a leaf or a manager as boxes of kind 4 without or
/// with positions below them) that takes its width and height from its content (mixedOptions),
/// well below the top: the first of those past a twentieth.
inline CPosition *positionOf(CSizedOrganisation &sized, CTessarin &chart, EBox kind)
{
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    for (std::size_t i = all.size() / 20; i < all.size(); ++i) {
        if (mixedOptions(int(i)) != (poAutoWidth | poAutoHeight))
            continue;
        auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(all[i], true));
        if (!node || !node->AsBox())
            continue;
        const int positionKind = all[i]->GetKind();
        const bool fits = kind == EBox::Assistant ? positionKind == pkAssistant
                          : kind == EBox::Manager ? positionKind == 4 && node->HasChilds()
                                                  : positionKind == 4 && !node->HasChilds();
        if (fits)
            return all[i];
    }
    return nullptr;
}

/// A leaf of kind 4 that takes its width from its content (mixedOptions) and a manager of kind 4
/// (with more than `moreReportsThan` positions below it when that is given), well below the top:
/// the first of each past a twentieth.
struct SLeafAndManager
{
    CPosition *leaf = nullptr;
    CPosition *manager = nullptr;
};

inline SLeafAndManager leafAndManagerOf(CSizedOrganisation &sized, CTessarin &chart,
                                        std::size_t moreReportsThan = 0)
{
    SLeafAndManager found;
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    for (std::size_t i = all.size() / 20; i < all.size() && (!found.leaf || !found.manager); ++i) {
        auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(all[i], true));
        if (!node || !node->AsBox() || all[i]->GetKind() != 4)
            continue;
        if (node->HasChilds()) {
            if (!found.manager &&
                (moreReportsThan == 0 || XChPosition::ChildrenOf(all[i]).size() > moreReportsThan))
                found.manager = all[i];
        } else if (!found.leaf && mixedOptions(int(i)) & poAutoWidth) {
            found.leaf = all[i];
        }
    }
    return found;
}

/// Makes `sized` ready for a resizing edit: every box sized by mixedOptions (the boxes without
/// an automatic width cut to `widest`, 0 for none), `reader` added, and `position` the box of
/// `kind`.
inline void readyToResize(CSizedOrganisation &sized, double widest, EReader reader, EBox kind,
                          CPosition *&position)
{
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1), widest));
    addReader(sized, reader);
    CTessarin probe(sized.org.subChart.Get());
    probe.Init();
    position = positionOf(sized, probe, kind);
    ASSERT_NE(position, nullptr);
}

/// Gives the manager of `position` the branch style `style` by the user's command (-1: none).
inline void giveManagerStyle(CProject &project, CPosition *position, int style)
{
    if (style < 0)
        return;
    XPtr<XChPosition> manager;
    ASSERT_TRUE(position->GetParent(&manager) && manager);
    XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
    layout.m_branchStyle = style;
    ASSERT_EQ(project.ExecuteCommand(XCommand(manager.Get(), &layout)), 0);
}

/// Collapses, by the user's command, the first branch of `sized` past a twentieth of its boxes
/// that does not hold `position` (a manager of boxes beside its line).
inline void collapseABranchBeside(CSizedOrganisation &sized, CPosition *position)
{
    std::vector<XChPosition *> above;
    for (XPtr<XChPosition> at(position); at;) {
        above.push_back(at.Get());
        XPtr<XChPosition> parent;
        if (!at->GetParent(&parent))
            break;
        at = parent;
    }
    CTessarin probe(sized.org.subChart.Get());
    probe.Init();
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    for (std::size_t i = all.size() / 20; i < all.size(); ++i) {
        auto *node = dynamic_cast<CZTGroupBox *>(probe.Finder().Find(all[i], true));
        if (!node || !node->AsBox() || !node->HasChilds() || all[i]->GetKind() != 4 ||
            std::find(above.begin(), above.end(), all[i]) != above.end())
            continue;
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
        layout.m_options = poCollapsed;
        ASSERT_EQ(sized.org.project->ExecuteCommand(XCommand(all[i], &layout)), 0);
        return;
    }
    FAIL() << "no branch to collapse";
}

/// Whether the measuring walk of `chart` reaches the box of `position` (the boxes of a collapsed
/// branch keep what they showed before in a chart the branch was collapsed in).
inline bool measuredByWalk(CTessarin &chart, CPosition *position)
{
    auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(position, true));
    if (!node || !node->AsBox())
        return false;
    for (CZTGroupBox *above = node->GetParent(); above; above = above->GetParent())
        if (above->GetParent() && above->IsCollapsed() && !chart.IsIgnoreCollapsed())
            return false;
    return true;
}

/// The box of `position` grown under its text editor as a user's typing grows it, outside any
/// step of the project: its first field's editor made wider than the box. `before`, when
/// given, takes the box's rectangle before.
inline void growUnderEditor(CTessarin &chart, CPosition *position, const std::string &what,
                            CDRect *before = nullptr)
{
    auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(position, true));
    CZTBox *box = node ? node->AsBox() : nullptr;
    ASSERT_NE(box, nullptr) << what;
    CZTField *field = nullptr;
    if (CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo())
        for (CZTBoxElement *element : info->GetElementList())
            if (!field && element && element->GetType() == zteField)
                field = static_cast<CZTField *>(element);
    ASSERT_NE(field, nullptr) << what;
    CDRect editRect;
    ASSERT_TRUE(field->GetEditRect(editRect)) << what;
    const CDRect grown = box->GetRect(false);
    if (before)
        *before = grown;
    const CDRect editor(editRect.left, editRect.top - 0.1, editRect.left + grown.Width() + 0.4,
                        editRect.bottom - 0.1);
    box->SetEditLayout(nullptr, field, editor, false, nullptr);
}

} // namespace kvx::test::fieldedits
