// A step that writes the values of more boxes than are laid out one by one asks for the chart
// to be built again, and the chart brought up to date after it, its undo and its redo gives
// every box, connector and box content exactly as a chart made afresh over the same sub-chart.
// Where nothing in the chart reads a value but its own box's content, the chart keeps its tree
// through the step (the same nodes, their written boxes' fields laid out again); a chart whose
// rules, formula fields, dotted lines by key values, aux lines or grouping expression read
// values is built again. A step that sizes the boxes instead (its record holds more than
// values) keeps the tree too (ChartManySizesTest).

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "FieldEditSupport.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kvx::test::ChartManyValuesTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

struct SManyValues
{
    const char *what;
    EReader reader;
    /// The chart groups its boxes by an expression of its own.
    bool grouped;
    /// How many boxes the step writes, spread over the organisation; 0 for every box under
    /// the top box.
    std::size_t count;
    /// Whether the chart keeps its tree through the step.
    bool treeKept;
    /// The step gives the boxes a larger least size instead of writing their values.
    bool resized = false;
};

/// Runs `edit` as one undoable step and brings `chart` up to date from its record as the
/// chart's owner does; answers the init kind the record asked for (-1 for no record).
int stepAndFollow(CProject &project, CTessarin &chart, const std::function<void()> &edit)
{
    project.OpenStep(0, 0, true);
    edit();
    XUpdator *record = project.FinishStep();
    if (!record)
        return -1;
    CViewUpdateInfo update(&chart, record);
    const int asked = update.m_initKind;
    if (update.IsNeedReconstruction())
        chart.Reconstruct(update);
    record->Reset();
    return asked;
}

TEST(ChartManyValues, ValuesOfManyBoxesGiveTheChartMadeAfreshAndKeepTheTreeWhereOnlyBoxesReadThem)
{
    const std::vector<SManyValues> cases = {
        {"twenty-one boxes", EReader::None, false, 21, true},
        {"every box", EReader::None, false, 0, true},
        {"twenty-one boxes under the chart's rules", EReader::Rule, false, 21, false},
        {"twenty-one boxes beside a formula field", EReader::FormulaField, false, 21, false},
        {"twenty-one boxes joined by key values", EReader::DottedKey, false, 21, false},
        {"twenty-one boxes beside an aux line", EReader::AuxLine, false, 21, false},
        {"twenty-one boxes under a grouping expression", EReader::None, true, 21, false},
        {"twenty-one boxes given a larger least size", EReader::None, false, 21, true, true},
    };
    for (const SManyValues &each : cases) {
        CSizedOrganisation sized(160);
        ASSERT_TRUE(sized.ready) << each.what;
        ASSERT_TRUE(sized.Apply(mixedOptions)) << each.what;
        addReader(sized, each.reader);
        CProject &project = *sized.org.project;
        if (each.grouped) {
            // A grouping expression of the chart's own.
            CDoingScope step(&project);
            XPtr<CDataUnknown> expression;
            project.Creation().NewExpGroup(&expression);
            ASSERT_TRUE(expression) << each.what;
            const std::int32_t id = expression->GetId();
            auto *owner = dynamic_cast<CChart *>(sized.org.generator->Charts().front());
            ASSERT_NE(owner, nullptr) << each.what;
            owner->SetFieldValue(CChart::tagGroupExpr, &id, 0);
        }
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        const std::vector<CPosition *> &all = sized.org.generator->Boxes();
        std::vector<CPosition *> written;
        // The boxes under the top box: every one, or every seventh from the first.
        const std::size_t count = each.count ? each.count : all.size() - 1;
        for (std::size_t i = 0; i < count; ++i)
            written.push_back(all[each.count ? 1 + (7 * i) % (all.size() - 1) : 1 + i]);
        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        const std::vector<double> before = geometry(chart);
        int made = 0;
        for (int round = 0; round < 3; ++round) {
            const int instance = chart.GetChartInstance();
            const int stepsBefore = undoSteps(project);
            const int asked = stepAndFollow(project, chart, [&] {
                if (round == 0 && each.resized) {
                    for (CPosition *position : written) {
                        XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
                        sizing.m_boxSize = CDSize(2.5, 1.25);
                        ASSERT_EQ(project.ExecuteCommand(XCommand(position, &sizing)), 0)
                            << each.what;
                    }
                } else if (round == 0) {
                    for (std::size_t i = 0; i < written.size(); ++i) {
                        CFieldVal *held = box_field_value::ValueOf(written[i], surname);
                        ASSERT_NE(held, nullptr) << each.what;
                        XVariant value;
                        value.SetText(i % 2 ? QStringLiteral("Featherstonehaugh-Cholmondeley")
                                            : QStringLiteral("Abercrombie-Kinsella-Oyelaran"));
                        ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0)
                            << each.what;
                    }
                } else {
                    ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(
                                  ckUndoRedo, round == 1 ? -made : made, nullptr)),
                              0)
                        << each.what;
                }
            });
            if (round == 0)
                made = undoSteps(project) - stepsBefore;
            ASSERT_GE(made, 1) << each.what;
            EXPECT_EQ(asked, ikFull) << each.what << ", " << roundName(round);
            // The record of an undo or a redo asks for the sub-chart to be built again as well
            // (its rebuild bit beside its fields'): the chart is built again.
            if (round == 0) {
                EXPECT_EQ(chart.GetChartInstance() == instance, each.treeKept) << each.what;
            }
            CTessarin fresh(sized.org.subChart.Get());
            fresh.Init();
            const std::vector<double> after = geometry(chart);
            EXPECT_EQ(after == before, round == 1) << each.what << ", " << roundName(round);
            EXPECT_EQ(after, geometry(fresh)) << each.what << ", " << roundName(round);
            EXPECT_EQ(segmentStates(chart), segmentStates(fresh))
                << each.what << ", " << roundName(round);
            for (CPosition *position : written) {
                const std::vector<QString> shown = contentOf(chart, position);
                EXPECT_FALSE(shown.empty()) << each.what << ", " << roundName(round);
                EXPECT_EQ(shown, contentOf(fresh, position))
                    << each.what << ", " << roundName(round);
            }
        }
    }
}

} // namespace kvx::test::ChartManyValuesTest
