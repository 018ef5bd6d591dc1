// A chart brought up to date after users' edits of the persons' values, as its owner does it
// after every step (the step's change record decides: the boxes whose fields changed are
// measured again and the chart laid out incrementally, or many such boxes build the chart
// again), gives every box and every connector exactly where a chart made afresh over the same
// sub-chart puts them: after each edit, its undo and its redo. A box whose new value measures
// as before keeps the chart's layout (no layout run) unless something in the chart may read the
// value elsewhere: the chart's rules, a formula field, dotted lines joined by key values. A box
// whose new value measures otherwise takes a run, which reads the nodes' styles (and the
// line boxes' widths) as they were before the step unless such a reader is there; every
// segment's rectangle is then a fresh chart's.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/BoxLinkSetting.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "FieldEditSupport.h"
#include "KeptPlacesSupport.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ChartFieldEditsTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// A new surname for `count` boxes spread over the organisation, each written by the
/// project's value command.
struct SRename
{
    const char *what;
    std::size_t count;
    const char *surname;
};

TEST(ChartFieldEdits, TheChartUpdatedAfterValueEditsIsTheChartMadeAfresh)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    CProject &project = *sized.org.project;
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_EQ(geometry(chart), freshGeometry(sized)) << "unchanged";

    const std::vector<SRename> renames = {
        {"one box", 1, "Vandermeulen-Oyelaran-Featherstonehaugh"},
        {"the same box again", 0, "Cholmondeley-Marjoribanks-Wolstenholme-Abercrombie"},
        {"a few boxes", 6, "Featherstonehaugh-Cholmondeley-Vandermeulen"},
        {"more boxes than are measured one by one", 30, "Abercrombie-Kinsella-Oyelaran-Ng"},
    };
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    std::size_t next = 1;
    std::vector<CPosition *> edited;
    for (const SRename &rename : renames) {
        const std::vector<double> before = geometry(chart);
        // A count of 0 writes the boxes of the edit before again.
        if (rename.count > 0) {
            edited.clear();
            for (std::size_t i = 0; i < rename.count; ++i, next += 7)
                edited.push_back(all[next % all.size()]);
        }
        const int stepsBefore = undoSteps(project);
        const bool asked = stepAndUpdate(project, chart, true, [&] {
            for (CPosition *position : edited) {
                CFieldVal *held = box_field_value::ValueOf(position, surname);
                ASSERT_NE(held, nullptr) << rename.what;
                XVariant value;
                value.SetText(QString::fromLatin1(rename.surname));
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0)
                    << rename.what;
            }
        });
        EXPECT_TRUE(asked) << rename.what;
        const std::vector<double> after = geometry(chart);
        EXPECT_NE(after, before) << rename.what << ": the boxes kept their sizes";
        EXPECT_EQ(after, freshGeometry(sized)) << rename.what;

        // The steps the edit made undone and redone by the project's command, each inside a
        // step whose record the chart follows.
        const int made = undoSteps(project) - stepsBefore;
        ASSERT_GE(made, 1) << rename.what;
        const auto replay = [&](int steps) {
            return stepAndUpdate(project, chart, true, [&] {
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                          0);
            });
        };
        EXPECT_TRUE(replay(-made)) << rename.what << " undone";
        EXPECT_EQ(geometry(chart), before) << rename.what << " undone";
        EXPECT_EQ(geometry(chart), freshGeometry(sized)) << rename.what << " undone";
        EXPECT_TRUE(replay(made)) << rename.what << " redone";
        EXPECT_EQ(geometry(chart), after) << rename.what << " redone";
        EXPECT_EQ(geometry(chart), freshGeometry(sized)) << rename.what << " redone";
    }
}

struct SValueEdit
{
    const char *what;
    EReader reader;
    /// The boxes' greatest width: those that take no automatic width (the odd ones) are cut to
    /// it, so that a long text measures as before; 0 for none.
    double widest;
    /// The box edited: the generator's position `index`.
    std::size_t index;
    const char *surname;
    /// The same step also gives the next box a larger least size.
    bool alsoResized;
    bool kept;
    /// A box measured after the edited one on its level, given a long surname before the chart
    /// is made (0: none): the width pass widens the boxes measured before it to its width.
    std::size_t widerAfter = 0;
    /// The surname that box takes in a step right after the edit (null: none), its undo and
    /// redo, then the undo of both steps and their redo.
    const char *widerThen = nullptr;
};

TEST(ChartFieldEdits, AValueThatMeasuresAsBeforeKeepsTheLayoutUnlessTheChartReadsIt)
{
    const char *longName = "Featherstonehaugh-Cholmondeley";
    const char *otherLongName = "Abercrombie-Marjoribanks-Oyelaran";
    const char *widerName = "Featherstonehaugh-Cholmondeley-Vandermeulen-Oyelaran";
    const std::vector<SValueEdit> edits = {
        {"a box cut to its greatest width", EReader::None, 0.3, 21, longName, false, true},
        // Its growing passes are settled as it is measured (CZTBoxSizing::SettleFixedPasses).
        {"a box taking neither size from its level", EReader::None, 0.3, 19, longName, false, true},
        {"a box whose size follows its text", EReader::None, 0, 21, longName, false, false},
        {"another box resized in the same step", EReader::None, 0.3, 21, longName, true, false},
        {"a rule of the chart", EReader::Rule, 0.3, 21, longName, false, false},
        {"a formula field", EReader::FormulaField, 0.3, 21, longName, false, false},
        {"dotted lines by key values", EReader::DottedKey, 0.3, 21, otherLongName, false, false},
        // A box that widens its level: the boxes of the level above laid out again at the new
        // width take the room for their content from where they stand.
        {"a box of automatic width beside boxes cut to their greatest width", EReader::None, 0.3,
         40, longName, false, false},
        {"the same box given a text its level's width holds", EReader::None, 0.3, 40, "Ng", false,
         true},
        {"a box whose height does not follow its text", EReader::None, 0.3, 4, longName, false,
         false},
        {"an assistant of automatic width", EReader::None, 0.3, 142, longName, false, false},
        // Its measuring gives the width the boxes before it gave the level, the new text's as
        // the old's, and the width pass widens it: the layout holds, and the undo measures it
        // as its measuring then did, not at the width the pass gave it.
        {"a box widened by the width pass after its measuring", EReader::None, 0, 2, "Ng", false,
         true, 150},
        // The wide box then shrinks in a step of its own: its level's widest falls, and the
        // run lays the edited box, whose layout was kept, out at the new width. The kept step
        // left the nodes' styles as the measuring run read them: the boxes the shrinking
        // leaves as they were take their traces.
        {"a box widened by the width pass, then the wider box shrunk", EReader::None, 0, 2, "Ng",
         false, true, 150, "Ng"},
    };
    for (const SValueEdit &edit : edits) {
        CSizedOrganisation sized(160);
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1), edit.widest)) << edit.what;
        addReader(sized, edit.reader);
        CProject &project = *sized.org.project;
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        CPosition *position = sized.org.generator->Boxes()[edit.index];
        if (edit.widerAfter > 0) {
            ASSERT_NO_FATAL_FAILURE(writeText(
                project, sized.org.generator->Boxes()[edit.widerAfter], surname, widerName))
                << edit.what;
        }
        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        // The first run stored the root's place in the model; a run over the chart as it is
        // now is the one the chart's views keep.
        CViewUpdateInfo again;
        again.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
        chart.Reconstruct(again);
        const std::vector<double> before = geometry(chart);
        const std::vector<QString> contentBefore = contentOf(chart, position);
        ASSERT_EQ(before, freshGeometry(sized)) << edit.what;

        // The edit, its undo and its redo, each in a step whose record the chart follows (the
        // edit alone where a second step follows it).
        const int stepsBefore = undoSteps(project);
        int made = 0;
        const int rounds = edit.widerThen ? 1 : 3;
        for (int round = 0; round < rounds; ++round) {
            const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
            const bool asked = stepAndUpdate(project, chart, true, [&] {
                if (round == 0) {
                    CFieldVal *held = box_field_value::ValueOf(position, surname);
                    ASSERT_NE(held, nullptr);
                    XVariant value;
                    value.SetText(QString::fromLatin1(edit.surname));
                    ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0);
                    if (edit.alsoResized) {
                        XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
                        sizing.m_boxSize = CDSize(1.5, 0.8);
                        CPosition *next = sized.org.generator->Boxes()[edit.index + 2];
                        ASSERT_EQ(project.ExecuteCommand(XCommand(next, &sizing)), 0);
                    }
                } else {
                    undoOrRedo(project, round, made);
                }
            });
            if (round == 0)
                made = undoSteps(project) - stepsBefore;
            const char *step = roundName(round);
            EXPECT_TRUE(asked) << edit.what << " " << step;
            EXPECT_EQ(chart.Outline().GetLayoutGeneration() == runs, edit.kept)
                << edit.what << " " << step << ": the layout was "
                << (edit.kept ? "laid out again" : "kept");
            // The chart's first run made the box designs its reads asked for, which changes no
            // style: the edit's run reads the styles of the measuring run, and the boxes it
            // leaves as they were take their traces.
            if (round == 0 && !edit.kept && edit.reader == EReader::None) {
                const std::size_t traced = tracedBoxes(chart);
                EXPECT_GT(traced, 0u) << edit.what << ": no box took its trace";
            }
            EXPECT_EQ(geometry(chart), freshGeometry(sized)) << edit.what << " " << step;
            const std::vector<QString> content = contentOf(chart, position);
            EXPECT_EQ(content, freshContentOf(sized, position)) << edit.what << " " << step;
            if (round == 1)
                EXPECT_EQ(content, contentBefore) << edit.what << " " << step;
            else
                EXPECT_NE(content, contentBefore) << edit.what << " " << step;
        }
        if (!edit.widerThen)
            continue;
        // The second step right after the edit, its undo and redo, then both steps undone and
        // redone in turn.
        CPosition *wider = sized.org.generator->Boxes()[edit.widerAfter];
        CEditTrail trail;
        trail.Edited(made);
        enum EStep { Shrink, Undo, Redo };
        const struct
        {
            EStep step;
            const char *name;
        } steps[] = {{Shrink, "the wider box shrunk"},       {Undo, "its shrinking undone"},
                     {Redo, "its shrinking redone"},         {Undo, "its shrinking undone again"},
                     {Undo, "the edit undone after it"},     {Redo, "the edit redone"},
                     {Redo, "the shrinking redone after it"}};
        for (const auto &[step, name] : steps) {
            const std::vector<double> last = geometry(chart);
            const std::uint32_t epoch = heldStylesEpoch(chart);
            const int stepsNow = undoSteps(project);
            const bool asked = stepAndUpdate(project, chart, true, [&] {
                if (step == Shrink)
                    writeText(project, wider, surname, edit.widerThen);
                else if (step == Undo)
                    trail.Undo(project);
                else
                    trail.Redo(project);
            });
            if (step == Shrink)
                trail.Edited(undoSteps(project) - stepsNow);
            EXPECT_TRUE(asked) << edit.what << ": " << name;
            if (step == Shrink) {
                EXPECT_NE(geometry(chart), last) << edit.what << ": the level kept its width";
                // Read with the styles of the measuring run, past the kept step.
                EXPECT_NE(epoch, 0u) << edit.what << ": " << name;
                EXPECT_EQ(heldStylesEpoch(chart), epoch)
                    << edit.what << ": " << name << ": the styles were read afresh";
                const std::size_t traced = tracedBoxes(chart);
                EXPECT_GT(traced, 0u) << edit.what << ": " << name << ": no box took its trace";
            }
            EXPECT_EQ(geometry(chart), freshGeometry(sized)) << edit.what << ": " << name;
            for (CPosition *box : {position, wider}) {
                EXPECT_EQ(contentOf(chart, box), freshContentOf(sized, box))
                    << edit.what << ": " << name;
            }
        }
    }
}

struct SResizingEdit
{
    const char *what;
    EReader reader;
    EBox box;
    /// The branch style the box's manager takes (-1: the chart's own).
    int managerStyle;
    /// As SValueEdit::widest.
    double widest;
    /// The box's surname before the chart is made (null: the generated one), and the edit's.
    const char *surnameBefore;
    const char *surname;
    /// Whether the run after the edit reads the nodes' styles as they were before it.
    bool stylesHeld;
    /// Whether boxes not edited take their measuring from their traces in those runs.
    bool traced;
    /// Whether a branch beside the box's line is collapsed before the chart is made.
    bool collapsedBeside = false;
    /// The chart's orientation (-1: the chart's own, top down).
    int orientation = -1;
};

/// The edits of a box that follows its text, each made, undone and redone.
std::vector<SResizingEdit> resizingEdits()
{
    static const char *const longName = "Featherstonehaugh-Cholmondeley";
    return {
        {"a leaf", EReader::None, EBox::Leaf, -1, 0, nullptr, longName, true, true},
        {"a leaf that shrinks", EReader::None, EBox::Leaf, -1, 0, longName, "Ng", true, true},
        {"a leaf in one column", EReader::None, EBox::Leaf, bsOneColumn, 0, nullptr, longName, true,
         true},
        {"a leaf in a list", EReader::None, EBox::Leaf, bsListLeft, 0, nullptr, longName, true,
         true},
        {"a leaf in a box list", EReader::None, EBox::Leaf, bsBoxRight, 0, nullptr, longName, true,
         true},
        {"a leaf staggered", EReader::None, EBox::Leaf, bsStaggerLeft, 0, longName, "Ng", true,
         true},
        {"a manager", EReader::None, EBox::Manager, -1, 0, nullptr, longName, true, true},
        {"a manager that shrinks", EReader::None, EBox::Manager, -1, 0, longName, "Ng", true, true},
        {"an assistant", EReader::None, EBox::Assistant, -1, 0, nullptr, longName, true, true},
        {"a manager among co-managers", EReader::None, EBox::Manager, bsCoManagers, 0, nullptr,
         longName, true, true},
        {"a box that widens its level", EReader::None, EBox::Leaf, -1, 0.3, nullptr, longName, true,
         true},
        {"a leaf beside a collapsed branch", EReader::None, EBox::Leaf, -1, 0, nullptr, longName,
         true, true, true},
        {"a manager bottom up", EReader::None, EBox::Manager, -1, 0, longName, "Ng", true, true,
         false, coUp},
        {"a rule of the chart", EReader::Rule, EBox::Leaf, -1, 0, nullptr, longName, false, false},
        {"a formula field", EReader::FormulaField, EBox::Leaf, -1, 0, nullptr, longName, false,
         false},
        {"dotted lines by key values", EReader::DottedKey, EBox::Leaf, -1, 0, nullptr, longName,
         false, false},
        {"an aux line", EReader::AuxLine, EBox::Leaf, -1, 0, nullptr, longName, false, false},
    };
}

/// `edit` made, undone and redone on a chart that follows each step as its owner does; after
/// every step the chart must be the one made afresh. Adds the first passes left out where the
/// styles were held to `leftOutWithStylesHeld`.
void resizeAndCompare(const SResizingEdit &edit, std::uint32_t &leftOutWithStylesHeld)
{
    CSizedOrganisation sized(160);
    CPosition *position = nullptr;
    ASSERT_NO_FATAL_FAILURE(readyToResize(sized, edit.widest, edit.reader, edit.box, position))
        << edit.what;
    if (edit.collapsedBeside) {
        ASSERT_NO_FATAL_FAILURE(collapseABranchBeside(sized, position)) << edit.what;
    }
    if (edit.orientation >= 0) {
        auto *page = dynamic_cast<CChart *>(sized.org.generator->Charts().front());
        ASSERT_NE(page, nullptr) << edit.what;
        XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation);
        style.m_orientation = edit.orientation;
        CDoingScope step(sized.org.project.Get());
        page->SetProp(&style);
    }
    CProject &project = *sized.org.project;
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CFieldVal *held = box_field_value::ValueOf(position, surname);
    ASSERT_NE(held, nullptr) << edit.what;
    if (edit.surnameBefore) {
        XVariant value;
        value.SetText(QString::fromLatin1(edit.surnameBefore));
        ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0) << edit.what;
    }
    ASSERT_NO_FATAL_FAILURE(giveManagerStyle(project, position, edit.managerStyle)) << edit.what;
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    CViewUpdateInfo again;
    again.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    chart.Reconstruct(again);
    ASSERT_EQ(geometry(chart), freshGeometry(sized)) << edit.what;
    // The box's size; a step may make the chart's nodes again.
    const auto sizeOf = [&] {
        auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(position, true));
        CZTBox *box = node ? node->AsBox() : nullptr;
        return box ? box->GetAdjustedSize() : CDSize(-1, -1);
    };
    const CDSize sizeBefore = sizeOf();
    ASSERT_GE(sizeBefore.cx, 0) << edit.what;

    const int stepsBefore = undoSteps(project);
    const std::uint32_t leftOutBefore = chart.Outline().FirstPassMemo()->leftOut;
    int made = 0;
    for (int round = 0; round < 3; ++round) {
        const std::uint32_t epoch = heldStylesEpoch(chart);
        const std::uint32_t widthsEpoch = chart.SegmentTable().LineBoxWidths().Epoch();
        const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
        const bool asked = stepAndUpdate(project, chart, true, [&] {
            if (round == 0) {
                XVariant value;
                value.SetText(QString::fromLatin1(edit.surname));
                // Asked for again: a value nobody holds goes back into its table when a
                // step closes.
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(
                              box_field_value::ValueOf(position, surname), value)),
                          0);
            } else {
                undoOrRedo(project, round, made);
            }
        });
        if (round == 0)
            made = undoSteps(project) - stepsBefore;
        const char *step = roundName(round);
        EXPECT_TRUE(asked) << edit.what << " " << step;
        EXPECT_NE(chart.Outline().GetLayoutGeneration(), runs)
            << edit.what << " " << step << ": the layout was kept";
        const CDSize size = sizeOf();
        EXPECT_EQ(round == 1, size.cx == sizeBefore.cx && size.cy == sizeBefore.cy)
            << edit.what << " " << step << ": the box's size";
        // The steps undone and redone after the edit also undo and redo the root's place
        // its run stored, which is no value: those runs read the styles afresh.
        const bool held = edit.stylesHeld && (round == 0 || made == 1);
        EXPECT_NE(epoch, 0u) << edit.what << " " << step;
        EXPECT_EQ(heldStylesEpoch(chart) == epoch, held)
            << edit.what << " " << step << ": the styles were " << (held ? "read afresh" : "kept");
        const std::size_t traced = tracedBoxes(chart);
        EXPECT_EQ(traced > 0, held && edit.traced)
            << edit.what << " " << step << ": " << traced << " boxes took their traces";
        // The line boxes' widths of the run before answer the run with the styles.
        EXPECT_NE(widthsEpoch, 0u) << edit.what << " " << step;
        EXPECT_EQ(chart.SegmentTable().LineBoxWidths().Epoch() == widthsEpoch, held)
            << edit.what << " " << step << ": the line widths were "
            << (held ? "read afresh" : "kept");
        // A run with the styles of the run before takes the segments of every tree whose
        // children and kinds are as then, and gives them only their places.
        const int kept = keptConnectors(chart);
        EXPECT_EQ(kept > 0, held) << edit.what << " " << step << ": " << kept
                                  << " connectors kept their segments";
        // Among them trees of more than one block of the taking (eight segments).
        const int wide = keptConnectors(chart, 8);
        EXPECT_EQ(wide > 0, held) << edit.what << " " << step << ": " << wide
                                  << " connectors of more than eight segments kept theirs";
        // And the columns of the assistants' blocks, which continue their owners' chains.
        const int columns = keptConnectors(chart, 0, true);
        EXPECT_EQ(columns > 0, held) << edit.what << " " << step << ": " << columns
                                     << " assistants' columns kept their segments";
        // The kept segments are written once, by the root placing's moving walk (in another
        // orientation the engine maps them as it stores the boxes, which writes them there),
        // and none waits once the run has ended.
        const std::uint32_t writtenMoving = chart.SegmentTable().WrittenMoving();
        EXPECT_EQ(writtenMoving > 0, held && edit.orientation == -1)
            << edit.what << " " << step << ": " << writtenMoving
            << " kept segments written with their move";
        EXPECT_EQ(waitingTakings(chart), 0) << edit.what << " " << step;
        // Written by the takings at their final places or by the walk, each segment's entry
        // and its connector's kept union are its own.
        EXPECT_EQ(segmentAnswersApart(chart), 0) << edit.what << " " << step;
        EXPECT_EQ(geometry(chart), freshGeometry(sized)) << edit.what << " " << step;
        EXPECT_EQ(segmentRects(chart), freshSegmentRects(sized)) << edit.what << " " << step;
        const std::vector<double> states = segmentStates(chart);
        EXPECT_EQ(states, freshSegmentStates(sized)) << edit.what << " " << step;
        // The nodes' child extents and group rectangles, and the hit tests through the index
        // at the fresh chart's boxes and segments.
        const keptplaces::SPlacesBeside places =
            keptplaces::placesBeside(chart, sized.org.subChart.Get());
        EXPECT_EQ(places.outlines, places.freshOutlines) << edit.what << " " << step;
        EXPECT_EQ(places.hits, places.freshHits) << edit.what << " " << step;
        EXPECT_EQ(contentOf(chart, position), freshContentOf(sized, position))
            << edit.what << " " << step;
    }
    // Runs over the styles and settings of the runs before them need no first pass: the
    // nodes hold what it would hand them (checked in builds with assertions, which run it
    // and compare). A run that reads the styles afresh runs it.
    const std::uint32_t leftOut = chart.Outline().FirstPassMemo()->leftOut - leftOutBefore;
    if (edit.stylesHeld)
        leftOutWithStylesHeld += leftOut;
    else
        EXPECT_EQ(leftOut, 0u) << edit.what << ": first passes left out";
}

TEST(ChartFieldEdits, AValueThatResizesItsBoxKeepsTheStylesAndLaysOutAsAFreshChart)
{
    std::uint32_t leftOutWithStylesHeld = 0;
    for (const SResizingEdit &edit : resizingEdits()) {
        SCOPED_TRACE(edit.what);
        resizeAndCompare(edit, leftOutWithStylesHeld);
    }
    EXPECT_GT(leftOutWithStylesHeld, 0u) << "no first pass was left out";
}

// Builds with assertions run a first pass the engine leaves out and compare what it would have
// written; with that check off they take the path of other builds, where the final pass alone
// empties the connectors the left-out pass would have.
TEST(ChartFieldEdits, AResizingEditWhoseFirstPassIsLeftOutUncheckedLaysOutAsAFreshChart)
{
    struct SUnchecked
    {
        bool before = nsLayout::CheckLeftOutFirstPasses(false);
        ~SUnchecked() { nsLayout::CheckLeftOutFirstPasses(before); }
    } unchecked;
    std::uint32_t leftOutWithStylesHeld = 0;
    for (const SResizingEdit &edit : resizingEdits()) {
        if (!edit.stylesHeld)
            continue;
        SCOPED_TRACE(edit.what);
        resizeAndCompare(edit, leftOutWithStylesHeld);
    }
    EXPECT_GT(leftOutWithStylesHeld, 0u) << "no first pass was left out";
}

// The tree's stamp, which proves a chart as a kept run left it, moves with a resizing edit's
// layout and comes back when its undo gives every node its places and sizes again.
TEST(ChartFieldEdits, TheTreeStampFollowsTheLayoutThroughAnEditAndItsUndo)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    CProject &project = *sized.org.project;
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    const std::uint64_t laidOut = CLayoutKeep::TreeStamp(chart);
    EXPECT_EQ(CLayoutKeep::TreeStamp(chart), laidOut) << "taken again";
    const std::vector<double> before = geometry(chart);
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    for (const std::size_t index : {std::size_t(1), all.size() / 2, all.size() - 1}) {
        SCOPED_TRACE(index);
        const int stepsBefore = undoSteps(project);
        stepAndUpdate(project, chart, true, [&] {
            writeText(project, all[index], surname, "Vandermeulen-Oyelaran-Featherstonehaugh");
        });
        ASSERT_NE(geometry(chart), before) << "the box kept its size";
        EXPECT_NE(CLayoutKeep::TreeStamp(chart), laidOut) << "written";
        const int made = undoSteps(project) - stepsBefore;
        stepAndUpdate(project, chart, true, [&] { undoOrRedo(project, 1, made); });
        ASSERT_EQ(geometry(chart), before) << "undone";
        EXPECT_EQ(CLayoutKeep::TreeStamp(chart), laidOut) << "undone";
    }
}

} // namespace kvx::test::ChartFieldEditsTest
