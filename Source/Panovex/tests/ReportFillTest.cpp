// The report grid's table over a designed organisation whose people's values the engine's
// commands wrote: group header rows with their counts, nested groups, a relationship group,
// the grand summaries after one empty row, the "Total" and "Count" columns, the total count,
// averages of money and amounts, summary columns shared with a field column or of their own,
// and objects whose cells are all empty, every table read back cell by cell.

#include "Corvalin/Formulas/PositionsList.h"
#include "Panovex/Reports/ReportField.h"
#include "Panovex/Reports/ReportFill.h"
#include "ReportGridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kvx::test::ReportFillTest {

using report_grid::CGridChart;
using report_grid::Table;
using kvxutils::PosListOptions;

struct SPerson
{
    const char *name;
    const char *department;
    const char *title;
    std::optional<std::int64_t> money; // ten-thousandths
    std::optional<double> amount;
};

/// Ann is the top box, the others stand below her.
const std::vector<SPerson> kPeople{{"Ann", "Sales", "Lead", 105000, 10.5},
                                   {"Bob", "Ops", "Dev", 202500, 20.25},
                                   {"Cy", "Sales", "Dev", 10000, 1.0},
                                   {"Di", "Sales", "Lead", 20000, 2.0}};

class ReportFill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.built);
        name = chart.Field(0);
        title = chart.Field(1);
        department = chart.Field(2);
        money = chart.FieldOfType(3);
        amount = chart.FieldOfType(4);
        ASSERT_TRUE(name && title && department && money && amount);
        for (std::size_t at = 0; at < kPeople.size(); ++at) {
            CPosition *box = chart.Boxes()[at];
            const SPerson &person = kPeople[at];
            ASSERT_TRUE(chart.SetText(box, name, QString::fromUtf8(person.name)));
            ASSERT_TRUE(chart.SetText(box, department, QString::fromUtf8(person.department)));
            ASSERT_TRUE(chart.SetText(box, title, QString::fromUtf8(person.title)));
            XVariant pay;
            if (person.money)
                pay.SetMoney(*person.money);
            ASSERT_TRUE(chart.SetValue(box, money, pay));
            XVariant number;
            if (person.amount)
                number.SetAmount(*person.amount);
            ASSERT_TRUE(chart.SetValue(box, amount, number));
        }
    }
    /// The value as its field shows it.
    static QString Shown(CFieldDef *field, XVariant value)
    {
        field->FormatValue(value);
        return value.GetKind() == xvText ? value.GetText() : QString();
    }
    static QString Money(CFieldDef *field, std::int64_t value)
    {
        XVariant money;
        money.SetMoney(value);
        return Shown(field, money);
    }
    static QString Amount(CFieldDef *field, double value)
    {
        XVariant number;
        number.SetAmount(value);
        return Shown(field, number);
    }
    static QString NameOf(CFieldDef *field)
    {
        QString text;
        Report::CFieldDef(static_cast<XChFieldDef *>(field)).GetName(text);
        return text;
    }
    Table Fill(const std::function<void(CReportWrap &)> &define)
    {
        Report::CReportCtrl &grid =
            chart.Grid(chart.NewReport(define), PosListOptions::chEntireChart);
        grid.Fill(chart.Chart(), nullptr);
        return CGridChart::Read(grid);
    }

    CGridChart chart{int(kPeople.size()), COrgGenerator::EShape::Flat};
    CFieldDef *name = nullptr;
    CFieldDef *title = nullptr;
    CFieldDef *department = nullptr;
    CFieldDef *money = nullptr;
    CFieldDef *amount = nullptr;
};

const QString E;

QString T(const char *text)
{
    return QString::fromUtf8(text);
}

TEST_F(ReportFill, GroupsOpenHeaderRowsAndCloseWithTheirCounts)
{
    const QString who = T("Who");
    const struct
    {
        const char *what;
        std::function<void(CReportWrap &)> define;
        Table expected;
    } rows[] = {
        {"a group on a text without summaries: each value heads its rows",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who)};
             wrap.m_groups.push_back(chart.Group(department));
             wrap.m_sorts = {CRepSortWrap{name, false}};
         },
         {{NameOf(department), who},
          {T("Ops"), E},
          {E, T("Bob")},
          {T("Sales"), E},
          {E, T("Ann")},
          {E, T("Cy")},
          {E, T("Di")}}},
        {"count display 1: the count before the header text",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who)};
             wrap.m_groups.push_back(chart.Group(department, 1));
             wrap.m_sorts = {CRepSortWrap{name, false}};
         },
         {{NameOf(department), who},
          {T("(1) Ops"), E},
          {E, T("Bob")},
          {T("(3) Sales"), E},
          {E, T("Ann")},
          {E, T("Cy")},
          {E, T("Di")}}},
        {"count display 2: the count in the Count column of the header row",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who)};
             wrap.m_groups.push_back(chart.Group(department, 2));
             wrap.m_sorts = {CRepSortWrap{name, false}};
         },
         {{NameOf(department), T("Count"), who},
          {T("Ops"), T("1"), E},
          {E, E, T("Bob")},
          {T("Sales"), T("3"), E},
          {E, E, T("Ann")},
          {E, E, T("Cy")},
          {E, E, T("Di")}}},
        {"two nested levels: an outer change closes the inner group first",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who)};
             wrap.m_groups.push_back(chart.Group(department));
             wrap.m_groups.push_back(chart.Group(title, 1));
             wrap.m_sorts = {CRepSortWrap{name, false}};
         },
         {{NameOf(department), NameOf(title), who},
          {T("Ops"), E, E},
          {E, T("(1) Dev"), E},
          {E, E, T("Bob")},
          {T("Sales"), E, E},
          {E, T("(1) Dev"), E},
          {E, E, T("Cy")},
          {E, T("(2) Lead"), E},
          {E, E, T("Ann")},
          {E, E, T("Di")}}},
        {"a relationship group at the second level",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who)};
             wrap.m_groups.push_back(chart.Group(department));
             wrap.m_groups.push_back(chart.Group(nullptr));
             wrap.m_sorts = {CRepSortWrap{name, false}};
         },
         {{NameOf(department), T("Relationship"), who},
          {T("Ops"), E, E},
          {E, T("Level 1 Subordinate"), E},
          {E, E, T("Bob")},
          {T("Sales"), E, E},
          {E, T("Top"), E},
          {E, E, T("Ann")},
          {E, T("Level 1 Subordinate"), E},
          {E, E, T("Cy")},
          {E, E, T("Di")}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Fill(row.define), row.expected);
    }
}

TEST_F(ReportFill, SummariesCountsAndTheirColumns)
{
    const QString who = T("Who");
    const QString pay = T("Pay");
    std::int64_t moneySum = 0;
    double amountSum = 0;
    for (const SPerson &person : kPeople) {
        moneySum += *person.money;
        amountSum += *person.amount;
    }
    const auto people = [&](bool total, bool withPay) {
        Table body;
        for (const SPerson &person : kPeople) {
            std::vector<QString> cells;
            if (total)
                cells.push_back(E);
            cells.push_back(T(person.name));
            if (withPay)
                cells.push_back(Money(money, *person.money));
            body.push_back(cells);
        }
        return body;
    };
    const auto join = [](Table head, const Table &tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const struct
    {
        const char *what;
        std::function<void(CReportWrap &)> define;
        Table expected;
    } rows[] = {
        {"grand summaries after one empty row; without a sum on the first column no Total "
         "column: the label stands in the first field column",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who), CGridChart::Column(money, pay)};
             wrap.m_sorts = {CRepSortWrap{name, false}};
             wrap.m_totals = chart.Totals();
             wrap.m_totals->m_summaries[stTotals].Add(money);
         },
         join(join({{who, pay}}, people(false, true)),
              {{E, E}, {T("Totals"), Money(money, moneySum)}})},
        {"a sum on the first column makes the Total column, which holds the labels",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who), CGridChart::Column(money, pay)};
             wrap.m_sorts = {CRepSortWrap{name, false}};
             wrap.m_totals = chart.Totals();
             wrap.m_totals->m_summaries[stMaximum].Add(name);
             wrap.m_totals->m_summaries[stTotals].Add(money);
         },
         join(join({{T("Total"), who, pay}}, people(true, true)),
              {{E, E, E}, {T("Totals"), E, Money(money, moneySum)}, {T("Maximum"), E, E}})},
        {"the total count without groups: the number in column 3, the Count column",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who)};
             wrap.m_sorts = {CRepSortWrap{name, false}};
             wrap.m_totals = chart.Totals(1);
         },
         join(join({{T("Total"), T("Count"), who}}, [&] {
                  Table body;
                  for (const SPerson &person : kPeople)
                      body.push_back({E, E, T(person.name)});
                  return body;
              }()),
              {{E, E, E}, {T("Total count: "), T("4"), E}})},
        {"a summary on a field no column shows gets a column of its own, headed with its name",
         [&](CReportWrap &wrap) {
             wrap.m_selected = {CGridChart::Column(name, who), CGridChart::Column(money, pay)};
             wrap.m_sorts = {CRepSortWrap{name, false}};
             wrap.m_totals = chart.Totals();
             wrap.m_totals->m_summaries[stTotals].Add(money);
             wrap.m_totals->m_summaries[stTotals].Add(amount);
         },
         join(join({{who, pay, NameOf(amount)}}, [&] {
                  Table body;
                  for (const SPerson &person : kPeople)
                      body.push_back({T(person.name), Money(money, *person.money), E});
                  return body;
              }()),
              {{E, E, E}, {T("Totals"), Money(money, moneySum), Amount(amount, amountSum)}})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Fill(row.define), row.expected);
    }
}

TEST_F(ReportFill, AveragesOfMoneyAndAmountsKeepTheirFraction)
{
    // Ann (10.50) and Bob (20.25) make one department, Cy (1) and Di (2) the other.
    ASSERT_TRUE(chart.SetText(chart.Boxes()[1], department, T("Sales")));
    ASSERT_TRUE(chart.SetText(chart.Boxes()[2], department, T("Ops")));
    ASSERT_TRUE(chart.SetText(chart.Boxes()[3], department, T("Ops")));
    const Table table = Fill([&](CReportWrap &wrap) {
        wrap.m_selected = {CGridChart::Column(name, T("Who")), CGridChart::Column(money, T("Pay")),
                           CGridChart::Column(amount, T("Amt"))};
        wrap.m_groups.push_back(chart.Group(department));
        wrap.m_sorts = {CRepSortWrap{name, false}};
        wrap.m_groups.back()->m_summaries[stAverage].Add(money);
        wrap.m_groups.back()->m_summaries[stAverage].Add(amount);
    });
    EXPECT_EQ(table, (Table{{NameOf(department), T("Who"), T("Pay"), T("Amt")},
                            {T("Ops"), E, E, E},
                            {E, T("Cy"), Money(money, 10000), Amount(amount, 1.0)},
                            {E, T("Di"), Money(money, 20000), Amount(amount, 2.0)},
                            {T("Group Average"), E, Money(money, 15000), Amount(amount, 1.5)},
                            {T("Sales"), E, E, E},
                            {E, T("Ann"), Money(money, 105000), Amount(amount, 10.5)},
                            {E, T("Bob"), Money(money, 202500), Amount(amount, 20.25)},
                            {T("Group Average"), E, Money(money, 153750),
                             Amount(amount, 15.375)}}));
}

TEST_F(ReportFill, AnObjectWhoseCellsAreAllEmptyTakesNoRowButCounts)
{
    ASSERT_TRUE(chart.SetEmpty(chart.Boxes()[1], money));
    const Table table = Fill([&](CReportWrap &wrap) {
        wrap.m_selected = {CGridChart::Column(money, T("Pay"))};
        wrap.m_sorts = {CRepSortWrap{name, false}};
        wrap.m_totals = chart.Totals(1);
    });
    EXPECT_EQ(table, (Table{{T("Total"), T("Count"), T("Pay")},
                            {E, E, Money(money, 105000)},
                            {E, E, Money(money, 10000)},
                            {E, E, Money(money, 20000)},
                            {E, E, E},
                            {T("Total count: "), T("4"), E}}));
}

} // namespace kvx::test::ReportFillTest
