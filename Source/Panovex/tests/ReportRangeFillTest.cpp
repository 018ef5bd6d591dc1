// The range of a dynamic report as the report settings store it (the top as the high bound,
// the bottom as the low bound, each a kind with the up-count in the high half of its word and
// the down-count in the low half) decides which boxes of a chain around the selected box
// the grid shows; criteria take the whole branch below the box instead.

#include "Corvalin/Formulas/PositionsList.h"
#include "ReportGridTestSupport.h"
#include "Smorvale/Expression/Expression.h"
#include "Panovex/Parsing/ExprParser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::ReportRangeFillTest {

using kvxutils::PosListOptions;
using report_grid::CGridChart;

enum EKind : std::int32_t { topOfChart = 1, self = 2, levelsUp = 3, levelsDown = 4,
                            bottomOfChart = 5 };

std::int32_t word(int up, int down)
{
    return up << 16 | down;
}

class ReportRangeFill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.built);
        for (std::size_t at = 0; at < chart.Boxes().size(); ++at) {
            ASSERT_TRUE(chart.SetText(chart.Boxes()[at], chart.Field(0),
                                      QStringLiteral("Box %1").arg(at)));
            ASSERT_TRUE(chart.SetText(chart.Boxes()[at], chart.Field(2),
                                      at % 2 ? QStringLiteral("Sales") : QStringLiteral("Audit")));
        }
    }
    /// The indices of the boxes a dynamic report over box 3 of the chain shows, ascending.
    std::vector<int> Shown(std::int32_t topKind, std::int32_t topWord, std::int32_t bottomKind,
                           std::int32_t bottomWord, const QString &criteria = QString())
    {
        XChReport *report = chart.NewReport([&](CReportWrap &wrap) {
            wrap.m_selected = {CGridChart::Column(chart.Field(0))};
            wrap.m_highRange = topKind;
            wrap.m_highLevel = topWord;
            wrap.m_lowRange = bottomKind;
            wrap.m_lowLevel = bottomWord;
            if (!criteria.isEmpty()) {
                CExprParser parser(false, nullptr, false, true);
                wrap.m_expression = parser.ReadExpression(criteria, chart.project.Get());
            }
        });
        Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chDynamic);
        XPtr<CXARObjList> selected = CGridChart::Selection({chart.Boxes()[3]});
        grid.Fill(chart.Chart(), selected.Get());
        std::vector<int> shown;
        for (const QString &text : CGridChart::ColumnOf(CGridChart::Read(grid), 0))
            if (text.startsWith(QLatin1String("Box ")))
                shown.push_back(text.mid(4).toInt());
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    CGridChart chart{8, COrgGenerator::EShape::Chain};
};

TEST_F(ReportRangeFill, TheStoredTopAndBottomBoundTheLevelsAroundTheSelectedBox)
{
    const struct
    {
        const char *why;
        std::int32_t topKind, topWord, bottomKind, bottomWord;
        std::vector<int> shown;
    } cases[] = {
        {"the box and two levels down", self, word(1, 1), levelsDown, word(1, 2), {3, 4, 5}},
        {"the box and everything below (a new report)", self, word(1, 1), bottomOfChart,
         word(1, 1), {3, 4, 5, 6, 7}},
        {"one level up to one level down", levelsUp, word(1, 1), levelsDown, word(1, 1),
         {2, 3, 4}},
        {"the top of the chart down to the box", topOfChart, word(1, 1), self, word(1, 1),
         {0, 1, 2, 3}},
        {"the whole chain", topOfChart, word(1, 1), bottomOfChart, word(1, 1),
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"two levels down to three levels down", levelsDown, word(1, 2), levelsDown, word(1, 3),
         {5, 6}},
        {"the box alone", self, word(1, 1), self, word(1, 1), {3}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(c.topKind, c.topWord, c.bottomKind, c.bottomWord), c.shown) << c.why;
}

TEST_F(ReportRangeFill, CriteriaTakeTheBranchBelowTheBoxWhateverTheRange)
{
    EXPECT_EQ(Shown(self, word(1, 1), levelsDown, word(1, 2),
                    QStringLiteral("[Department] = \"Sales\"")),
              (std::vector<int>{3, 5, 7}));
}

} // namespace kvx::test::ReportRangeFillTest
