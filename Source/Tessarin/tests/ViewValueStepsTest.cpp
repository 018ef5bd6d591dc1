// A step that writes only values no style reads lets the chart keep the styles its nodes read
// for the model as it was (CChartOutline::FollowValueEdits), which holds while every step
// before it that changed what a node reads reached the chart as a layout run. Steps of lines,
// looks, the chart's style and rules, values, undo and redo, and a chart printed meanwhile, each
// brought up to date as the chart's owner does it: after them, and after the value edit that
// resizes a box, its undo and its redo, the chart is the chart made afresh over the same
// sub-chart, its boxes, segments and the segments' line styles.

#include "ChartRuleSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "FieldEditSupport.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ViewValueStepsTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// Every segment's own line colour and pattern, node by node (segmentStates holds the rest).
std::vector<double> segmentLines(CTessarin &chart)
{
    std::vector<double> values;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<double> *>(data);
            for (int i = 0; i < node->SegmentCount(); ++i) {
                const CLineStyle &style = node->SegmentAt(i)->GetOwnLineStyle();
                out.insert(out.end(), {double(style.m_color), double(style.m_pattern)});
            }
        },
        wfHidden, &values);
    return values;
}

/// What a chart made afresh over the sub-chart shows, to compare with the chart followed.
struct SShown
{
    std::vector<double> boxes, rects, states, lines;
    bool operator==(const SShown &) const = default;
};

SShown shownBy(CTessarin &chart)
{
    return {geometry(chart), segmentRects(chart), segmentStates(chart), segmentLines(chart)};
}

SShown freshShown(CSizedOrganisation &sized)
{
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    return shownBy(fresh);
}

/// The organisation, the box the value edit resizes and the box beside it the steps before
/// change.
struct SScene
{
    CSizedOrganisation &sized;
    CProject &project;
    CPosition *edited;
    CPosition *other;
    CFieldDef *surname;
    /// The chart's rule giving every box's line a dashed pattern, when the row made one.
    XPtr<CClampingItem> rule;
};

/// Gives the chart a rule, switched on, that dashes every box's line.
void giveDashingRule(SScene &scene)
{
    XPtr<CDesignList> list;
    ASSERT_NO_FATAL_FAILURE(MakeChartRule(scene.sized.org, 8, QByteArray(), scene.rule, list));
    XPtr<CDesignItem> entry;
    ASSERT_TRUE(list->FindItem(xpLineStyle, &entry) && entry);
    XPropAuto<CLineStyleProp> dashed(CLineStyle::mPattern);
    dashed.m_pattern = lsDashed;
    CDoingScope step(&scene.project);
    const std::int32_t mask = dashed.GetMembers();
    entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
    entry->SetProp(&dashed);
    XVariant on;
    on.SetBool(true);
    scene.rule->SetValue(on);
}

/// The whole line of `position` (its heads those of a new line) by the user's command.
void giveLine(SScene &scene, CPosition *position, std::uint32_t color, double width,
              std::int32_t pattern)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
    line.m_color = color;
    line.m_width = width;
    line.m_pattern = pattern;
    ASSERT_EQ(scene.project.ExecuteCommand(XCommand(position, &line)), 0);
}

/// The look of `position`'s box by the user's command: a rectangle of one fill and border colour.
void giveLook(SScene &scene, CPosition *position, std::uint32_t fill, std::uint32_t border)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    look.m_shape = bsRectangle;
    look.m_background.SetType(bkSimple);
    look.m_background.m_color = fill;
    look.m_borderStyle = brSingle;
    look.m_borderColor = border;
    ASSERT_EQ(scene.project.ExecuteCommand(XCommand(position, &look)), 0);
}

/// Steps made before the value edit, each followed by the chart as its owner does.
struct SBefore
{
    const char *what;
    /// Made before the chart is (null: nothing).
    void (*setup)(SScene &);
    std::vector<std::function<void(SScene &)>> steps;
};

std::vector<SBefore> stepsBefore()
{
    const auto lineColour = [](SScene &s) { giveLine(s, s.other, 0x2040C0, 0, lsSolid); };
    const auto editedLineColour = [](SScene &s) { giveLine(s, s.edited, 0xC04020, 0, lsSolid); };
    const auto lineWidth = [](SScene &s) { giveLine(s, s.other, 0, 3.0 / 72, lsSolid); };
    const auto dashed = [](SScene &s) { giveLine(s, s.other, 0, 0, lsDashed); };
    const auto arrowStyle = [](SScene &s) {
        auto *page = dynamic_cast<CChart *>(s.sized.org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
        XPropAuto<CChartStyleProp> style(CChartStyle::mArrowStyle);
        style.m_arrowStyle = casInside3;
        ASSERT_EQ(s.project.ExecuteCommand(XCommand(page, &style)), 0);
    };
    const auto look = [](SScene &s) { giveLook(s, s.other, 0xC0F0C0, 0x404040); };
    const auto fill = [](SScene &s) { giveLook(s, s.other, 0xF0C0C0, 0x404040); };
    const auto editedFill = [](SScene &s) { giveLook(s, s.edited, 0xF0C0C0, 0x404040); };
    const auto ruleOff = [](SScene &s) {
        XVariant off;
        off.SetBool(false);
        ASSERT_EQ(s.project.ExecuteCommand(XCommand::ForVariant(s.rule.Get(), off)), 0);
    };
    const auto ruleDeleted = [](SScene &s) {
        ASSERT_EQ(s.project.ExecuteCommand(XCommand::ForObject(s.rule.Get())), 0);
    };
    const auto otherValue = [](SScene &s) {
        writeText(s.project, s.other, s.surname, "Abercrombie-Marjoribanks-Oyelaran");
    };
    const auto undoOne = [](SScene &s) { undoOrRedo(s.project, 1, 1); };
    const auto redoOne = [](SScene &s) { undoOrRedo(s.project, 2, 1); };
    // A print or an export builds a chart of its own over the sub-chart meanwhile.
    const auto printed = [](SScene &s) {
        CTessarin print(s.sized.org.subChart.Get());
        print.Init();
    };
    const auto valueAndLine = [](SScene &s) {
        writeText(s.project, s.other, s.surname, "Ng");
        giveLine(s, s.other, 0x20C040, 0, lsSolid);
    };
    return {
        {"a box's line colour", nullptr, {lineColour}},
        {"the edited box's line colour", nullptr, {editedLineColour}},
        {"a box's line width", nullptr, {lineWidth}},
        {"a box's line dashed", nullptr, {dashed}},
        {"the chart's arrow style", nullptr, {arrowStyle}},
        {"a line colour, then another box's value", nullptr, {lineColour, otherValue}},
        {"another box's value, undone", nullptr, {otherValue, undoOne}},
        {"a line colour undone and redone", nullptr, {lineColour, undoOne, redoOne}},
        {"a line colour, then a chart printed", nullptr, {lineColour, printed}},
        {"a value and a line colour in one step", nullptr, {valueAndLine}},
        {"a box's look", nullptr, {look}},
        {"a box's look, then its fill", nullptr, {look, fill}},
        {"a box's look, then the edited box's fill", nullptr, {look, editedFill}},
        {"a dashing rule switched off", giveDashingRule, {ruleOff}},
        {"a dashing rule deleted", giveDashingRule, {ruleDeleted}},
    };
}

TEST(ViewValueSteps, AValueEditAfterOtherStepsLaysOutAsAFreshChart)
{
    for (const SBefore &before : stepsBefore()) {
        SCOPED_TRACE(before.what);
        CSizedOrganisation sized(160);
        CPosition *position = nullptr;
        ASSERT_NO_FATAL_FAILURE(readyToResize(sized, 0, EReader::None, EBox::Leaf, position));
        CProject &project = *sized.org.project;
        const std::vector<CPosition *> &all = sized.org.generator->Boxes();
        CPosition *other =
            all[all.size() / 2] == position ? all[all.size() / 2 + 1] : all[all.size() / 2];
        SScene scene{sized,
                     project,
                     position,
                     other,
                     sized.org.generator->Fields().Fields()[COrgFields::surnameField],
                     {}};
        if (before.setup) {
            ASSERT_NO_FATAL_FAILURE(before.setup(scene));
        }
        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        CViewUpdateInfo again;
        again.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
        chart.Reconstruct(again);
        ASSERT_EQ(shownBy(chart), freshShown(sized));
        for (const auto &step : before.steps) {
            stepAndUpdate(project, chart, true, [&] { step(scene); });
        }
        EXPECT_EQ(shownBy(chart), freshShown(sized)) << "before the edit";
        const int stepsBefore = undoSteps(project);
        int made = 0;
        for (int round = 0; round < 3; ++round) {
            const bool asked = stepAndUpdate(project, chart, true, [&] {
                if (round == 0)
                    writeText(project, position, scene.surname, "Featherstonehaugh-Cholmondeley");
                else
                    undoOrRedo(project, round, made);
            });
            if (round == 0)
                made = undoSteps(project) - stepsBefore;
            EXPECT_TRUE(asked) << roundName(round);
            EXPECT_EQ(shownBy(chart), freshShown(sized)) << roundName(round);
        }
    }
}

// A value edit and another box's new least size in one step: the size is reported as that
// box's fields, and the run after the step lays both out as a fresh chart, undone and redone.
TEST(ViewValueSteps, AValueEditBesideAResizedBoxLaysOutAsAFreshChart)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1), 0.3));
    CProject &project = *sized.org.project;
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CPosition *position = sized.org.generator->Boxes()[21];
    CPosition *resized = sized.org.generator->Boxes()[23];
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    CViewUpdateInfo again;
    again.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    chart.Reconstruct(again);
    const SShown before = shownBy(chart);
    ASSERT_EQ(before, freshShown(sized));
    const int stepsBefore = undoSteps(project);
    int made = 0;
    for (int round = 0; round < 5; ++round) {
        const bool asked = stepAndUpdate(project, chart, true, [&] {
            if (round == 0) {
                writeText(project, position, surname, "Featherstonehaugh-Cholmondeley");
                XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
                sizing.m_boxSize = CDSize(1.5, 0.8);
                ASSERT_EQ(project.ExecuteCommand(XCommand(resized, &sizing)), 0);
            } else {
                undoOrRedo(project, 2 - round % 2, made);
            }
        });
        if (round == 0) {
            made = undoSteps(project) - stepsBefore;
            // The boxes the step left as they were take their measuring from their traces.
            EXPECT_GT(tracedBoxes(chart), 0u) << "no box took its trace";
        }
        EXPECT_TRUE(asked) << round;
        const SShown shown = shownBy(chart);
        EXPECT_EQ(shown, freshShown(sized)) << round;
        EXPECT_EQ(shown == before, round % 2 == 1) << round;
    }
}

} // namespace kvx::test::ViewValueStepsTest
