// The report grid's row order: groups ascending then sort keys in their own direction, names
// by their formatted form, and the relationship texts of every display mode in their rank
// (managers farthest first, the box itself, its peers, subordinates nearest first, people
// without a manager last), one strict weak order however the texts come.

#include "Corvalin/Formulas/PositionsList.h"
#include "Panovex/Reports/PositionPredInt.h"
#include "Panovex/Reports/ReportsFactory.h"
#include "ReportGridTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::ReportRowOrderTest {

using report_grid::CGridChart;
using kvxutils::PosListOptions;
using Shape = COrgGenerator::EShape;

QString Rel(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(ReportRowOrder, RelationshipTextsStandInTheirRankInEveryMode)
{
    const struct
    {
        const char *what;
        Shape shape;
        int boxes;
        int mode;
        std::vector<int> selected; // indices of Boxes()
        bool includePeers;
        int letGo; // a box whose person is let go, or -1
        std::vector<QString> expected;
    } rows[] = {
        {"dynamic, one box selected in a chain: managers farthest first, then the box, then "
         "subordinates nearest first",
         Shape::Chain, 7, PosListOptions::chDynamic, {3}, true, -1,
         {Rel("Level 3 Manager"), Rel("Level 2 Manager"), Rel("Level 1 Manager"), Rel("Self"),
          Rel("Level 1 Subordinate"), Rel("Level 2 Subordinate"), Rel("Level 3 Subordinate")}},
        {"dynamic with peers: the manager, the box, then its peers",
         Shape::Flat, 5, PosListOptions::chDynamic, {1}, true, -1,
         {Rel("Level 1 Manager"), Rel("Self"), Rel("Peers"), Rel("Peers"), Rel("Peers")}},
        {"dynamic without a selection: the top box is itself, the others its subordinates",
         Shape::Flat, 4, PosListOptions::chDynamic, {}, false, -1,
         {Rel("Self"), Rel("Level 1 Subordinate"), Rel("Level 1 Subordinate"),
          Rel("Level 1 Subordinate")}},
        {"entire chart: the top box reads Top, a box three below it Level 3 Subordinate",
         Shape::Chain, 4, PosListOptions::chEntireChart, {}, false, -1,
         {Rel("Top"), Rel("Level 1 Subordinate"), Rel("Level 2 Subordinate"),
          Rel("Level 3 Subordinate")}},
        {"all records: a person without a box reads No manager, last",
         Shape::Chain, 4, PosListOptions::chAllRecords, {}, false, 3,
         {Rel("Top"), Rel("Level 1 Subordinate"), Rel("Level 2 Subordinate"),
          Rel("Level 3 Subordinate"), Rel("No manager")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CGridChart chart(row.boxes, row.shape);
        ASSERT_TRUE(chart.built);
        ASSERT_EQ(chart.Boxes().size(), std::size_t(row.boxes));
        if (row.letGo >= 0) {
            ASSERT_TRUE(chart.AddDirectory());
            ASSERT_TRUE(chart.LetGoOfPerson(chart.Boxes()[std::size_t(row.letGo)]));
        }
        XChReport *report = chart.NewReport([&](CReportWrap &wrap) {
            wrap.m_selected = {CGridChart::Column(nullptr, QStringLiteral("Relationship")),
                               CGridChart::Column(chart.Field(0))};
            wrap.m_includePeers = row.includePeers ? 1 : 0;
            // The relationship key: a sort item without a field stands for it.
            wrap.m_groups.push_back(chart.Group(nullptr));
        });
        Report::CReportCtrl &grid = chart.Grid(report, row.mode);
        std::vector<CPosition *> selected;
        for (int at : row.selected)
            selected.push_back(chart.Boxes()[std::size_t(at)]);
        XPtr<CXARObjList> selection = CGridChart::Selection(selected);
        grid.Fill(chart.Chart(), selection.Get());
        const report_grid::Table table = CGridChart::Read(grid);
        // Each relationship opens a group (its header in column 2); the objects' rows show
        // their texts in column 3.
        std::vector<QString> relations;
        for (std::size_t at = 1; at < table.size(); ++at)
            if (table[at].size() > 1 && table[at][0].isEmpty() && !table[at][1].isEmpty())
                relations.push_back(table[at][1]);
        EXPECT_EQ(relations, row.expected);
    }
}

TEST(ReportRowOrder, GroupsAscendAndSortKeysKeepTheirDirection)
{
    CGridChart chart(6, Shape::Flat);
    ASSERT_TRUE(chart.built);
    const std::vector<QString> departments{QStringLiteral("B"), QStringLiteral("A"),
                                           QStringLiteral("B"), QStringLiteral("A"),
                                           QStringLiteral("C"), QStringLiteral("A")};
    const std::vector<QString> names{QStringLiteral("Ann"), QStringLiteral("Bob"),
                                     QStringLiteral("Cy"),  QStringLiteral("Di"),
                                     QStringLiteral("Eve"), QStringLiteral("Fay")};
    for (std::size_t at = 0; at < 6; ++at) {
        ASSERT_TRUE(chart.SetText(chart.Boxes()[at], chart.Field(2), departments[at]));
        ASSERT_TRUE(chart.SetText(chart.Boxes()[at], chart.Field(0), names[at]));
    }
    XChReport *report = chart.NewReport([&](CReportWrap &wrap) {
        wrap.m_selected = {CGridChart::Column(chart.Field(0))};
        wrap.m_groups.push_back(chart.Group(chart.Field(2)));
        wrap.m_sorts = {CRepSortWrap{chart.Field(0), true}};
    });
    Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chEntireChart);
    grid.Fill(chart.Chart(), nullptr);
    // Expected: the departments ascending, each followed by its names descending.
    std::vector<std::pair<QString, QString>> pairs;
    for (std::size_t at = 0; at < 6; ++at)
        pairs.emplace_back(departments[at], names[at]);
    std::sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    std::vector<std::vector<QString>> expected;
    QString open;
    for (const auto &[department, name] : pairs) {
        if (department != open)
            expected.push_back({department, QString()});
        open = department;
        expected.push_back({QString(), name});
    }
    const report_grid::Table table = CGridChart::Read(grid);
    std::vector<std::vector<QString>> body(table.begin() + 1, table.begin() + 1 +
                                                                  std::ptrdiff_t(expected.size()));
    EXPECT_EQ(body, expected);
}

TEST(ReportRowOrder, NamesSortByTheirFormattedForm)
{
    CGridChart chart(3, Shape::Flat);
    ASSERT_TRUE(chart.built);
    // Stored with leading blanks, "  Zed" would come first; formatted it comes last.
    const std::vector<QString> names{QStringLiteral("  Zed"), QStringLiteral("Amy"),
                                     QStringLiteral("Bob")};
    const std::vector<QString> titles{QStringLiteral("third"), QStringLiteral("first"),
                                      QStringLiteral("second")};
    for (std::size_t at = 0; at < 3; ++at) {
        ASSERT_TRUE(chart.SetText(chart.Boxes()[at], chart.Field(0), names[at]));
        ASSERT_TRUE(chart.SetText(chart.Boxes()[at], chart.Field(1), titles[at]));
    }
    XChReport *report = chart.NewReport([&](CReportWrap &wrap) {
        wrap.m_selected = {CGridChart::Column(chart.Field(1))};
        wrap.m_sorts = {CRepSortWrap{chart.Field(0), false}};
    });
    Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chEntireChart);
    grid.Fill(chart.Chart(), nullptr);
    const report_grid::Table table = CGridChart::Read(grid);
    // The "Total" column stands first (no groups, no total count): the titles in column 3.
    std::vector<QString> shown;
    for (std::size_t at = 1; at <= 3 && at < table.size(); ++at)
        shown.push_back(table[at].back());
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second"),
                                           QStringLiteral("third")}));
}

TEST(ReportRowOrder, TheRelationshipRankIsOneStrictWeakOrder)
{
    using Report::CPositionPredInt;
    EXPECT_EQ(CPositionPredInt::LevelNumber(Rel("Level 12 Manager")), 12);
    EXPECT_EQ(CPositionPredInt::LevelNumber(Rel("Self")), 0);
    const std::vector<QString> texts{Rel("Top"),
                                     Rel("Level 3 Manager"),
                                     Rel("Level 1 Manager"),
                                     Rel("Self"),
                                     Rel("Peers"),
                                     Rel("Level 1 Subordinate"),
                                     Rel("Level 12 Subordinate"),
                                     Rel("Selection"),
                                     QString(),
                                     Rel("No manager")};
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = 0; b < texts.size(); ++b) {
            SCOPED_TRACE((texts[a] + QStringLiteral(" / ") + texts[b]).toStdString());
            const int got = CPositionPredInt::CompareRelationships(texts[a], texts[b]);
            // The list is in rank order; "Selection" and the empty text share one rank.
            const bool sameRank = a == b || (a >= 7 && a <= 8 && b >= 7 && b <= 8);
            if (sameRank)
                EXPECT_EQ(got, 0);
            else
                EXPECT_EQ(got < 0, a < b);
            EXPECT_EQ(got, -CPositionPredInt::CompareRelationships(texts[b], texts[a]));
        }
}

} // namespace kvx::test::ReportRowOrderTest

namespace kvx::test::ReportRowOrderTest {

TEST(ReportRowOrder, TheSortAgreesWithTheComparisonOfEveryPair)
{
    // Few distinct departments and titles (ranked once), many names (their collation keys) and
    // money: every adjacent pair of the sorted rows is in order by the plain comparison.
    CGridChart chart(200, Shape::Organisation);
    ASSERT_TRUE(chart.built);
    CFieldDef *money = chart.FieldOfType(3);
    ASSERT_TRUE(money);
    XChReport *report = chart.NewReport([&](CReportWrap &wrap) {
        wrap.m_selected = {CGridChart::Column(chart.Field(0))};
        wrap.m_groups.push_back(chart.Group(chart.Field(2)));
        wrap.m_sorts = {CRepSortWrap{chart.Field(0), true}, CRepSortWrap{money, false}};
    });
    const Report::ReportWrapPtr view = Report::CReportsFactory::GetReportWrap(report);
    XPtr<CXARObjList> none = CGridChart::Selection({});
    Report::CPositionPredInt order(view, none.Get(), PosListOptions::chEntireChart, false);
    ASSERT_EQ(order.Keys().size(), 3u);
    std::vector<XObj *> rows;
    for (CPosition *box : chart.Boxes())
        rows.push_back(static_cast<XChPosition *>(box));
    order.Sort(rows);
    ASSERT_EQ(rows.size(), chart.Boxes().size());
    int ordered = 0;
    for (std::size_t at = 1; at < rows.size(); ++at) {
        EXPECT_LE(order.Compare(rows[at - 1], rows[at]), 0) << "rows " << at - 1 << ", " << at;
        ordered += order.Compare(rows[at - 1], rows[at]) < 0;
    }
    EXPECT_GT(ordered, 100) << "the keys tell most rows apart";
}

} // namespace kvx::test::ReportRowOrderTest
