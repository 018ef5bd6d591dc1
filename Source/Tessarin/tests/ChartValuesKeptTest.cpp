// Steps that write values of many boxes, one after another, on a chart whose boxes show their
// fields (the generator's designed form), each brought up to date from its change record as the
// chart's owner does it, then undone and redone. A box whose prepared layout is the design's own
// keeps its content's elements through such a step and measures them again, each field that
// reads the text it read at its last measuring since the same layout run taking that measure
// again. After every step the chart is the chart made afresh over the same sub-chart: the boxes'
// places and sizes, every item of their content (its place and text) and the whole chart
// painted, pixel for pixel, so that no kept element or measure shows an old text or size.

#include "ChartGeometrySupport.h"
#include "ChartShownSupport.h"
#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "FieldEditSupport.h"
#include "HitTestAnswerSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ChartValuesKeptTest {

using chartshown::shownBy;
using chartshown::SShown;
using chartshown::expectAsAFreshChart;
using chartgeometry::geometry;
using chartsteps::followStep;
using chartsteps::undoSteps;
using fieldedits::contentOf;

/// One step of a row: a field written with a text per box (its round's), or five boxes given a
/// border style.
enum class EWrite { Title, ShortTitle, Department, Empty, Borders };

struct SStep
{
    EWrite write;
    /// The texts' round: steps of the same round write the same texts again.
    int round;
};

struct SRow
{
    const char *what;
    /// The boxes written, spread over the chart; 0 for every box under the top box.
    std::size_t count;
    std::vector<SStep> steps;
};

QString textOf(int round, std::size_t box)
{
    // Short and long texts by turns, different in every round: some boxes keep their size,
    // some grow or shrink.
    switch ((box + std::size_t(round)) % 3) {
    case 0:
        return QStringLiteral("Abercrombie-Kinsella-%1").arg(round);
    case 1:
        return QStringLiteral("Ng-%1").arg(round);
    default:
        return QStringLiteral("Oyelaran %1").arg(round);
    }
}

void writeStep(CGeneratedChart &org, const SStep &step, const std::vector<CPosition *> &touched,
               const std::string &what)
{
    CProject &project = *org.project;
    const std::vector<CFieldDef *> &fields = org.generator->Fields().Fields();
    CFieldDef *field = fields[step.write == EWrite::Department ? COrgFields::designedDepartmentField
                                                               : COrgFields::designedTitleField];
    for (std::size_t i = 0; i < touched.size(); ++i) {
        if (step.write == EWrite::Borders) {
            // Five boxes' borders: a layout run lays the chart out again.
            if (i >= 5)
                break;
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBorderStyle);
            look.m_borderStyle = step.round % 2 ? brTriple : brDouble;
            ASSERT_EQ(project.ExecuteCommand(XCommand(touched[i], &look)), 0) << what;
            continue;
        }
        CFieldVal *held = box_field_value::ValueOf(touched[i], field);
        ASSERT_NE(held, nullptr) << what;
        XVariant value;
        value.SetText(step.write == EWrite::Empty        ? QString()
                      : step.write == EWrite::ShortTitle ? QStringLiteral("N%1").arg(step.round)
                                                         : textOf(step.round, i));
        ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0) << what;
    }
}

TEST(ChartValuesKept,
     StepsOfValuesOverKeptElementsLeaveTheChartAFreshChartWouldBeThroughUndoAndRedo)
{
    const SRow rows[] = {
        // Texts of earlier rounds come back: a field reads again what it read before.
        {"every title, rounds 0 1 0 2",
         0,
         {{EWrite::Title, 0}, {EWrite::Title, 1}, {EWrite::Title, 0}, {EWrite::Title, 2}}},
        // Short titles that leave every box its size (the layout kept, the other fields
        // measured as before), then texts that widen boxes.
        {"every title short thrice, then long",
         0,
         {{EWrite::ShortTitle, 0},
          {EWrite::ShortTitle, 1},
          {EWrite::ShortTitle, 2},
          {EWrite::Title, 0},
          {EWrite::ShortTitle, 3},
          {EWrite::ShortTitle, 4},
          {EWrite::Department, 0}}},
        {"every title then every department",
         0,
         {{EWrite::Title, 0},
          {EWrite::Department, 0},
          {EWrite::Title, 1},
          {EWrite::Department, 1}}},
        {"thirty titles", 30, {{EWrite::Title, 0}, {EWrite::Title, 1}, {EWrite::Title, 0}}},
        {"eight titles", 8, {{EWrite::Title, 0}, {EWrite::Title, 1}, {EWrite::Title, 0}}},
        // The box empty of that field, then shown again.
        {"every title emptied and written again",
         0,
         {{EWrite::Title, 0}, {EWrite::Empty, 0}, {EWrite::Title, 0}, {EWrite::Empty, 0}}},
        // A layout run between: what the fields measured before it holds no more.
        {"every title, five borders, the titles again",
         0,
         {{EWrite::Title, 0},
          {EWrite::Title, 1},
          {EWrite::Borders, 1},
          {EWrite::Title, 0},
          {EWrite::Title, 1},
          {EWrite::Borders, 2},
          {EWrite::Title, 2}}},
    };
    for (const SRow &row : rows) {
        CGeneratedChart org(90, COrgGenerator::EShape::Organisation, true,
                            COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built) << row.what;
        CProject &project = *org.project;
        project.ClearHistory(true, true);
        const std::vector<CPosition *> &all = org.generator->Boxes();
        std::vector<CPosition *> touched;
        const std::size_t count = row.count ? row.count : all.size() - 1;
        for (std::size_t i = 0; i < count; ++i)
            touched.push_back(all[row.count ? 1 + (7 * i) % (all.size() - 1) : 1 + i]);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        const int stepsBefore = undoSteps(project);
        for (std::size_t at = 0; at < row.steps.size(); ++at) {
            const SStep &step = row.steps[at];
            const std::string what = std::string(row.what) + ", step " + std::to_string(at);
            const SShown before = shownBy(chart, org);
            const bool rebuilt =
                followStep(project, chart, [&] { writeStep(org, step, touched, what); });
            if (step.write != EWrite::Borders) {
                EXPECT_FALSE(rebuilt) << what << ": the tree is built again";
            }
            {
                const SShown after = shownBy(chart, org);
                EXPECT_FALSE(after.places == before.places && after.contents == before.contents &&
                             after.picture == before.picture)
                    << what << ": the step changed nothing the chart shows";
            }
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, what));
        }
        // Back one step at a time to the start, then forward again.
        const int made = undoSteps(project) - stepsBefore;
        ASSERT_EQ(made, int(row.steps.size())) << row.what;
        for (const int steps : {-1, -1, -1, 1, 1, 1}) {
            const std::string what = std::string(row.what) + (steps < 0 ? ", undone" : ", redone");
            followStep(project, chart, [&] {
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                          0)
                    << what;
            });
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, what));
        }
    }
}

} // namespace kvx::test::ChartValuesKeptTest
