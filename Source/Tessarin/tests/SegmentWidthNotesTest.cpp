// A box's text written several times in turn, each write changing its size: the runs with the
// styles of the run before take a tree's segments as the last making left them, and a segment
// taken so keeps the width its model connector gave the run that made it. Between the
// writes the lines' width or the chart's rules change, and a second chart over the same model
// follows every step; each chart's segments equal a fresh chart's, bit for bit, every round.

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldEditSupport.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::SegmentWidthNotesTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// How many of the chart's segments took their width in its last run from the width noted
/// when a run first took them as made.
int notedWidths(CTessarin &chart)
{
    int count = 0;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            for (int i = 0; i < node->SegmentCount(); ++i)
                *static_cast<int *>(data) += node->SegmentAt(i)->ModelWidthWasNoted() ? 1 : 0;
        },
        wfHidden, &count);
    return count;
}

/// What changes between the second write and the third.
enum class EBetween {
    Nothing,
    /// The written box's manager's lines (its children's lines come from it) take a width of
    /// their own, by the user's command.
    LineWidth,
    /// The chart takes a rule: the styles are read afresh from then on.
    Rule,
};

struct SNotedEdit
{
    const char *what;
    EReader reader;
    EBox box;
    int managerStyle;
    EBetween between;
    /// A second chart over the same model, brought up to date from every step too.
    bool secondChart;
    /// Whether the runs after the first write keep the styles (no reader of values).
    bool held;
};

/// Runs `edit` in one step of the project and brings every chart of `charts` up to date from
/// the step's change record, as their owners do.
void stepAndUpdateAll(CProject &project, const std::vector<CTessarin *> &charts,
                      const std::function<void()> &edit)
{
    project.OpenStep(0, 0, true);
    edit();
    XUpdator *record = project.FinishStep();
    ASSERT_NE(record, nullptr);
    // Each owner reads the record as the step left it, before any chart's run writes.
    std::vector<std::unique_ptr<CViewUpdateInfo>> updates;
    for (CTessarin *chart : charts)
        updates.push_back(std::make_unique<CViewUpdateInfo>(chart, record));
    for (std::size_t at = 0; at < charts.size(); ++at) {
        EXPECT_TRUE(updates[at]->IsNeedReconstruction()) << "chart " << at;
        if (updates[at]->IsNeedReconstruction())
            charts[at]->Reconstruct(*updates[at]);
    }
    record->Reset();
}

TEST(SegmentWidthNotes, SegmentsTakenAsMadeKeepTheirWidthWhileTheStylesHoldAndMatchAFreshChart)
{
    const char *texts[] = {"Featherstonehaugh-Cholmondeley", "Ng", "Abercrombie-Marjoribanks",
                           "Oyelaran"};
    const std::vector<SNotedEdit> edits = {
        {"a leaf", EReader::None, EBox::Leaf, -1, EBetween::Nothing, false, true},
        {"a manager", EReader::None, EBox::Manager, -1, EBetween::Nothing, false, true},
        {"a leaf in a box list", EReader::None, EBox::Leaf, bsBoxRight, EBetween::Nothing, false,
         true},
        {"a leaf whose manager's lines widen between writes", EReader::None, EBox::Leaf, -1,
         EBetween::LineWidth, false, true},
        {"a leaf, a rule given between writes", EReader::None, EBox::Leaf, -1, EBetween::Rule,
         false, true},
        {"a leaf beside a rule of the chart", EReader::Rule, EBox::Leaf, -1, EBetween::Nothing,
         false, false},
        {"a leaf in two charts, its manager's lines widened between writes", EReader::None,
         EBox::Leaf, -1, EBetween::LineWidth, true, true},
    };
    for (const SNotedEdit &edit : edits) {
        CSizedOrganisation sized(160);
        CPosition *position = nullptr;
        ASSERT_NO_FATAL_FAILURE(readyToResize(sized, 0, edit.reader, edit.box, position))
            << edit.what;
        CProject &project = *sized.org.project;
        ASSERT_NO_FATAL_FAILURE(giveManagerStyle(project, position, edit.managerStyle))
            << edit.what;
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        XPtr<XChPosition> manager;
        ASSERT_TRUE(position->GetParent(&manager) && manager) << edit.what;

        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        std::unique_ptr<CTessarin> second;
        std::vector<CTessarin *> charts{&chart};
        if (edit.secondChart) {
            second = std::make_unique<CTessarin>(sized.org.subChart.Get());
            second->Init();
            charts.push_back(second.get());
        }
        int made = 0;
        // Four writes in turn, then the last undone and redone.
        for (int round = 0; round < 6; ++round) {
            if (round == 2 && edit.between == EBetween::LineWidth) {
                ASSERT_NO_FATAL_FAILURE(stepAndUpdateAll(project, charts, [&] {
                    // As the line format's page writes it: every member but the code.
                    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers &
                                                   ~CLineStyle::mConnectorCode);
                    line.m_pattern = lsSolid;
                    line.m_width = 0.04;
                    line.m_color = 0x404040;
                    auto *box = dynamic_cast<CPosition *>(manager.Get());
                    ASSERT_NE(box, nullptr);
                    box->AsDataUnknown()->SetProp(&line);
                })) << edit.what;
            }
            if (round == 2 && edit.between == EBetween::Rule) {
                ASSERT_NO_FATAL_FAILURE(stepAndUpdateAll(project, charts, [&] {
                    XPtr<XChCriteria> rule;
                    ASSERT_EQ(project.NewCriteria(&rule, 7), 7);
                })) << edit.what;
            }
            const int stepsBefore = undoSteps(project);
            ASSERT_NO_FATAL_FAILURE(stepAndUpdateAll(project, charts, [&] {
                if (round < 4) {
                    writeText(project, position, surname, texts[round]);
                } else {
                    undoOrRedo(project, round - 3, made);
                }
            })) << edit.what;
            if (round < 4)
                made = undoSteps(project) - stepsBefore;
            const std::string step = round < 4 ? "written " + std::to_string(round + 1)
                                               : std::string(round == 4 ? "undone" : "redone");
            // The run making the segments notes their widths, the runs of the same styles
            // taking them as made take those: every write, the first after the chart's first
            // layout and the one after the lines' width changed (whose run made them anew)
            // too, but the writes after a rule (the segments made anew at each) and the undo
            // and redo (which read the styles afresh and make them anew).
            const bool noted =
                edit.held && round < 4 && !(round >= 2 && edit.between == EBetween::Rule);
            CTessarin fresh(sized.org.subChart.Get());
            fresh.Init();
            const std::vector<double> freshStates = segmentStates(fresh);
            for (std::size_t at = 0; at < charts.size(); ++at) {
                CTessarin &each = *charts[at];
                const std::string which = step + (at == 0 ? "" : ", the second chart");
                const int taken = notedWidths(each);
                EXPECT_EQ(taken > 0, noted)
                    << edit.what << " " << which << ": " << taken << " noted widths taken";
                EXPECT_EQ(geometry(each), geometry(fresh)) << edit.what << " " << which;
                EXPECT_EQ(segmentStates(each), freshStates) << edit.what << " " << which;
            }
        }
    }
}

} // namespace kvx::test::SegmentWidthNotesTest
