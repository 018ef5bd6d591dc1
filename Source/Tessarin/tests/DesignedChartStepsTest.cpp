// Steps on a chart whose boxes show their fields (the generator's designed form), each brought up
// to date from its change record as the chart's owner does it: after every step the chart is the
// chart made afresh over the same sub-chart, its boxes' places and sizes and every item of their
// content (each field's place, which its measured text sets, and its text), so that no measure
// kept from before shows an old text. Boxes sized by the box-size command, a few or every one,
// are laid out again over the tree the chart keeps. The surnames of every box written,
// twice over with new names (some boxes keep their size, some grow), keep the tree where only
// the boxes read them.

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "FieldEditSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Views/ChartRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::DesignedChartStepsTest {

using chartgeometry::geometry;
using fieldedits::contentOf;

/// A designed organisation of `boxes` boxes with persons, its first chart's sub-chart.
struct SDesigned
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    explicit SDesigned(int boxes)
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetWithPersons(true);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        auto *chart =
            generator->Build() == COrgGenerator::EBuild::Built
                ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()))
                : nullptr;
        built = chart && chart->GetChartSubChart(&subChart);
        project->ClearHistory(true, true);
    }
    ~SDesigned()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    SDesigned(const SDesigned &) = delete;
    SDesigned &operator=(const SDesigned &) = delete;
};

/// `edit` in one step of the project, the chart brought up to date from its record as its owner
/// does it; the init kind the record asked for (-1: no record).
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

/// The chart and every box's content as a fresh chart of the same sub-chart has them.
void expectAsAFreshChart(CTessarin &chart, SDesigned &org, const std::string &what)
{
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    EXPECT_EQ(geometry(chart), geometry(fresh)) << what;
    for (CPosition *position : org.generator->Boxes()) {
        const std::vector<QString> shown = contentOf(chart, position);
        ASSERT_FALSE(shown.empty()) << what << ": a box of the designed chart shows nothing";
        ASSERT_EQ(shown, contentOf(fresh, position)) << what;
    }
}

enum class EStep { Size, Surname };

struct SRow
{
    const char *what;
    EStep step;
    /// The boxes the step touches, spread over the chart; 0 for every box under the top box.
    std::size_t count;
    /// Whether the chart keeps its tree (the same nodes) through the step.
    bool treeKept;
};

TEST(DesignedChartSteps, StepsOfFewAndManyBoxesLayTheChartOutAsAFreshOneWithItsNewTexts)
{
    const SRow rows[] = {
        {"one box sized", EStep::Size, 1, true},
        {"twenty boxes sized", EStep::Size, 20, true},
        {"every box sized", EStep::Size, 0, true},
        {"one surname written", EStep::Surname, 1, true},
        {"every surname written", EStep::Surname, 0, true},
    };
    for (const SRow &row : rows) {
        SDesigned org(120);
        ASSERT_TRUE(org.built) << row.what;
        CProject &project = *org.project;
        const std::vector<CPosition *> &all = org.generator->Boxes();
        std::vector<CPosition *> touched;
        const std::size_t count = row.count ? row.count : all.size() - 1;
        for (std::size_t i = 0; i < count; ++i)
            touched.push_back(all[row.count ? 1 + (7 * i) % (all.size() - 1) : 1 + i]);
        CFieldDef *surname = org.generator->Fields().Fields()[COrgFields::surnameField];
        CTessarin chart(org.subChart.Get());
        chart.Init();
        // Two rounds, each writing what was never written before: the second finds the
        // measures the first made.
        for (int round = 0; round < 2; ++round) {
            const std::string what = std::string(row.what) + ", round " + std::to_string(round);
            const int instance = chart.GetChartInstance();
            const int asked = stepAndFollow(project, chart, [&] {
                for (std::size_t i = 0; i < touched.size(); ++i) {
                    if (row.step == EStep::Size) {
                        XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
                        sizing.m_boxSize =
                            CDSize(1.5 + 0.4 * round + 0.01 * double(i % 9), 0.9 + 0.2 * round);
                        ASSERT_EQ(project.ExecuteCommand(XCommand(touched[i], &sizing)), 0) << what;
                        continue;
                    }
                    CFieldVal *held = box_field_value::ValueOf(touched[i], surname);
                    ASSERT_NE(held, nullptr) << what;
                    XVariant value;
                    // Short and long names in turn, new in every round: some boxes keep their
                    // size, some grow.
                    value.SetText(
                        i % 3 ? QStringLiteral("Ng-%1").arg(round)
                              : QStringLiteral("Abercrombie-Kinsella-Oyelaran-%1").arg(round));
                    ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0) << what;
                }
            });
            ASSERT_NE(asked, -1) << what;
            EXPECT_EQ(chart.GetChartInstance() == instance, row.treeKept) << what;
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, what));
        }
    }
}

} // namespace kvx::test::DesignedChartStepsTest

namespace kvx::test::DesignedChartStepsTest {

// The surnames of every box written twice over, then five boxes sized: each step followed from
// its record, the chart is the fresh chart after each.
TEST(DesignedChartSteps, FiveBoxesSizedAfterTheSurnamesOfEveryBoxWereWrittenTwice)
{
    SDesigned org(120);
    ASSERT_TRUE(org.built);
    CProject &project = *org.project;
    const std::vector<CPosition *> &all = org.generator->Boxes();
    CFieldDef *surname = org.generator->Fields().Fields()[COrgFields::surnameField];
    CTessarin chart(org.subChart.Get());
    chart.Init();
    for (int round = 0; round < 2; ++round) {
        const std::string what = "every surname, round " + std::to_string(round);
        ASSERT_NE(
            stepAndFollow(
                project, chart,
                [&] {
                    for (std::size_t i = 1; i < all.size(); ++i) {
                        CFieldVal *held = box_field_value::ValueOf(all[i], surname);
                        ASSERT_NE(held, nullptr);
                        XVariant value;
                        value.SetText(i % 3 ? QStringLiteral("Ng-%1").arg(round)
                                            : QStringLiteral("Abercrombie-Kinsella-%1").arg(round));
                        ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0);
                    }
                }),
            -1);
        ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, what));
    }
    ASSERT_NE(stepAndFollow(
                  project, chart,
                  [&] {
                      for (std::size_t i = 0; i < 5; ++i) {
                          XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
                          sizing.m_boxSize = CDSize(1.9 + 0.05 * double(i), 1.1);
                          ASSERT_EQ(project.ExecuteCommand(XCommand(all[1 + 11 * i], &sizing)), 0);
                      }
                  }),
              -1);
    expectAsAFreshChart(chart, org, "five boxes sized");
}

} // namespace kvx::test::DesignedChartStepsTest
