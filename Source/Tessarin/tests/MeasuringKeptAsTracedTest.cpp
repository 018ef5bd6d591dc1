// A run after a value edit that takes the traces of the run before passes by the boxes that walk
// left as their traces gave them, measuring only the boxes written or changed since: a table of
// steps through the project's commands (values of boxes passed by and of boxes measured, a
// property, a branch style, undo and redo), each giving the chart a fresh chart gives.

#include "Corvalin/Hierarchy/Record.h"
#include "FieldEditSupport.h"
#include "Tessarin/Boxes/BoxMeasuringOrder.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::MeasuringKeptAsTracedTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// What a step of the table does.
/// What a step of the table does: a value written to a box that takes its size from its text,
/// to one that does not (whose write may keep the layout: no run), or to both in one step.
/// WriteMany writes the sized box a surname of many long words.
enum class EStep {
    WriteSized,
    WriteFixed,
    WriteBoth,
    WriteMany,
    Collapse,
    BranchStyle,
    Undo,
    Redo
};

struct SStep
{
    const char *what;
    EStep step;
    /// Whether the step takes a run that passes boxes by as their traces held (a run taking
    /// the traces of a run that took them too); -1 where the table does not say.
    int passesBy;
};

/// A box of kind 4 that takes neither its width nor its height from its content
/// (mixedOptions), past a twentieth and other than `besides`: the boxes a walk may pass by.
CPosition *fixedBoxOf(CSizedOrganisation &sized, CTessarin &chart, CPosition *besides)
{
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    for (std::size_t i = all.size() / 20; i < all.size(); ++i) {
        auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(all[i], true));
        if (mixedOptions(int(i)) == 0 && all[i] != besides && node && node->AsBox() &&
            all[i]->GetKind() == 4)
            return all[i];
    }
    return nullptr;
}

/// A manager of kind 4 holding neither of `boxes` below it.
CPosition *managerBesides(CSizedOrganisation &sized, CTessarin &chart,
                          const std::vector<CPosition *> &boxes)
{
    std::vector<XChPosition *> above;
    for (CPosition *box : boxes)
        for (XPtr<XChPosition> at(box), parent; at && at->GetParent(&parent) && parent;
             at = parent)
            above.push_back(parent.Get());
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    for (std::size_t i = all.size() / 20; i < all.size(); ++i) {
        auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(all[i], true));
        if (node && node->AsBox() && node->HasChilds() && all[i]->GetKind() == 4 &&
            std::find(boxes.begin(), boxes.end(), all[i]) == boxes.end() &&
            std::find(above.begin(), above.end(), static_cast<XChPosition *>(all[i])) ==
                above.end())
            return all[i];
    }
    return nullptr;
}

TEST(MeasuringKeptAsTraced, StepsThroughCommandsGiveAFreshChartsLayoutPassingUnchangedBoxesBy)
{
    const char *texts[] = {"Featherstonehaugh-Cholmondeley", "Ng", "Abercrombie-Marjoribanks",
                           "Oyelaran"};
    const std::vector<SStep> steps = {
        {"a sized box written after the chart was made", EStep::WriteSized, 0},
        {"the sized box written again", EStep::WriteSized, 1},
        {"both boxes written in one step, the fixed one passed by before", EStep::WriteBoth, 1},
        {"the fixed box written alone", EStep::WriteFixed, -1},
        {"the sized box written after it", EStep::WriteSized, 1},
        {"both boxes written again", EStep::WriteBoth, 1},
        {"that write undone", EStep::Undo, -1},
        {"and redone", EStep::Redo, -1},
        {"the sized box written after the redo", EStep::WriteSized, -1},
        {"a branch beside both collapsed", EStep::Collapse, 0},
        {"both boxes written after the collapse", EStep::WriteBoth, 0},
        {"the sized box written next", EStep::WriteSized, 1},
        {"a branch style given to the sized box's manager", EStep::BranchStyle, 0},
        {"the sized box written after the style", EStep::WriteSized, 0},
        {"both boxes written next", EStep::WriteBoth, 1},
        {"the sized box written again after it", EStep::WriteSized, 1},
        // The fixed box passed by in two walks running, then written: what those walks left
        // out of it is what its measuring reads.
        {"the sized box written once more, the fixed box passed by again", EStep::WriteSized, 1},
        {"the fixed box written after two walks passed it by", EStep::WriteFixed, -1},
        {"the sized box given a surname of many words", EStep::WriteMany, 1},
        {"and a short one again", EStep::WriteSized, 1},
        {"that write undone: the box long again", EStep::Undo, -1},
        {"and redone", EStep::Redo, -1},
        {"the sized box written after that redo", EStep::WriteSized, -1},
        {"the sized box written last", EStep::WriteSized, 1},
    };
    CSizedOrganisation sized(160);
    CPosition *sizedBox = nullptr;
    ASSERT_NO_FATAL_FAILURE(readyToResize(sized, 0, EReader::None, EBox::Leaf, sizedBox));
    CProject &project = *sized.org.project;
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    CPosition *fixedBox = fixedBoxOf(sized, chart, sizedBox);
    ASSERT_NE(fixedBox, nullptr);
    CPosition *manager = managerBesides(sized, chart, {sizedBox, fixedBox});
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(geometry(chart), freshGeometry(sized));

    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    const auto everyContent = [&](CTessarin &of, CTessarin &fresh) {
        std::vector<QString> out;
        for (CPosition *each : all) {
            if (!measuredByWalk(fresh, each))
                continue;
            const std::vector<QString> items = contentOf(of, each);
            out.insert(out.end(), items.begin(), items.end());
        }
        return out;
    };
    int written = 0;
    int made = 0;
    for (const SStep &step : steps) {
        const int stepsBefore = undoSteps(project);
        const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
        const bool writesSized = step.step == EStep::WriteSized || step.step == EStep::WriteBoth ||
                                 step.step == EStep::WriteMany;
        const bool writesFixed = step.step == EStep::WriteFixed || step.step == EStep::WriteBoth;
        const bool asked = stepAndUpdate(project, chart, true, [&] {
            switch (step.step) {
            case EStep::WriteSized:
            case EStep::WriteFixed:
            case EStep::WriteBoth:
                if (writesSized)
                    writeText(project, sizedBox, surname, texts[written % 4]);
                if (writesFixed)
                    writeText(project, fixedBox, surname, texts[(written + 1) % 4]);
                ++written;
                break;
            case EStep::WriteMany:
                writeText(project, sizedBox, surname,
                          "Featherstonehaugh-Cholmondeley Abercrombie-Marjoribanks Oyelaran "
                          "Featherstonehaugh-Cholmondeley Abercrombie-Marjoribanks");
                break;
            case EStep::Collapse: {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
                layout.m_options = poCollapsed;
                ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &layout)), 0);
                break;
            }
            case EStep::BranchStyle: giveManagerStyle(project, sizedBox, bsBoxRight); break;
            case EStep::Undo: undoOrRedo(project, 1, made); break;
            case EStep::Redo: undoOrRedo(project, 2, made); break;
            }
        });
        if (writesSized || writesFixed)
            made = undoSteps(project) - stepsBefore;
        const bool ran = chart.Outline().GetLayoutGeneration() != runs;
        EXPECT_TRUE(asked) << step.what;
        CTessarin fresh(sized.org.subChart.Get());
        fresh.Init();
        EXPECT_EQ(geometry(chart), geometry(fresh)) << step.what;
        EXPECT_EQ(everyContent(chart, fresh), everyContent(fresh, fresh)) << step.what;
        const CBoxMeasuringOrder &order = chart.Outline().MeasuringOrder();
        const std::size_t passedBy = ran ? order.LastWalkKeptAsTraced() : 0;
        if (step.passesBy >= 0) {
            EXPECT_TRUE(ran) << step.what;
            EXPECT_EQ(passedBy > 0, step.passesBy == 1)
                << step.what << ": " << passedBy << " boxes passed by";
        }
        if (!ran)
            continue;
        // Only boxes taking their traces are passed by, never a box written.
        EXPECT_LE(passedBy, tracedBoxes(chart)) << step.what;
        for (CPosition *box : {writesSized ? sizedBox : nullptr, writesFixed ? fixedBox : nullptr}) {
            auto *node = box ? dynamic_cast<CZTGroupBox *>(chart.Finder().Find(box, true)) : nullptr;
            if (node && node->AsBox()) {
                EXPECT_FALSE(node->AsBox()->Sizing().TookTrace()) << step.what;
            }
        }
    }
}

} // namespace kvx::test::MeasuringKeptAsTracedTest
