// The report wrappers: new definitions with their generated names and defaults, definitions
// loaded from reports and saved back as the project's commands (items matched by key, each
// save one undo step), fonts completed with defaults, the group wrappers' summaries, and the
// deletion of the leading items of a report's list.

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Model/ClassIds.h"
#include "ReportChartSupport.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Tessarin/Services/RepGroupWrap.h"
#include "Tessarin/Services/ReportWrap.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kvx::test::ReportWrapTest {

class ReportWrap : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(chart.built); }

    XProject *project() { return chart.project.Get(); }
    void save(CReportWrap &wrap)
    {
        CDoingScope step(chart.project.Get());
        wrap.Save(project());
    }
    XPtr<CRepGroupWrap> groupOn(XChFieldDef *field)
    {
        XPtr<CRepGroupWrap> group(new CRepGroupWrap(project(), rftField));
        group->m_field = field;
        return group;
    }
    static std::vector<int> itemIds(CReport *report, int classId)
    {
        std::vector<int> ids;
        for (const XPtr<CDataUnknown> &item : report->Items(classId))
            ids.push_back(item->GetId());
        return ids;
    }
    static CRepGroupItem *groupItem(CReport *report, int id)
    {
        for (const XPtr<CDataUnknown> &item : report->Items(ciRepGroupItem)) {
            if (item->GetId() == id)
                return dynamic_cast<CRepGroupItem *>(item.Get());
        }
        return nullptr;
    }
    static std::vector<CDataUnknown *> summaryFields(CRepGroupItem *item, int kind)
    {
        std::vector<CDataUnknown *> out;
        CRepSummary *summary = item ? item->GetSummary(kind) : nullptr;
        if (!summary)
            return out;
        for (const XPtr<CDataUnknown> &field : summary->FieldDefs())
            out.push_back(field.Get());
        return out;
    }
    static CDataUnknown *dataOf(XChFieldDef *field)
    {
        return static_cast<XObj *>(field)->AsDataUnknown();
    }

    CReportChart chart;
};

void expectReportDefaultFont(const CTextStyle &font, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(font.m_members, CTextStyle::AllMembers);
    EXPECT_EQ(font.FaceName(), QStringLiteral("Verdana"));
    EXPECT_EQ(font.m_font.lfHeight, -8);
    EXPECT_EQ(font.m_font.lfWeight, 400);
    EXPECT_EQ(font.m_color, 0u);
    EXPECT_EQ(font.m_wordWrap, 0);
    EXPECT_EQ(font.m_alignment, 8);
}

TEST(ReportWrapNames, ANewWrapperTakesTheFirstGeneratedNameNoReportCarries)
{
    struct Case
    {
        std::vector<const char *> existing;
        const char *expected;
    };
    const Case cases[] = {
        {{}, "Report1"},
        {{"Report1", "Report3"}, "Report2"},
        {{"report1"}, "Report1"}, // names compare case-sensitively
        {{"Report1", "Report2", "Other"}, "Report3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        CReportChart chart;
        ASSERT_TRUE(chart.built);
        for (const char *name : c.existing) {
            CReportWrap named(chart.project.Get(), QString::fromLatin1(name));
            CDoingScope step(chart.project.Get());
            named.Save(chart.project.Get());
        }
        CReportWrap fresh(chart.project.Get(), QString());
        EXPECT_EQ(fresh.m_name, QString::fromLatin1(c.expected));
    }
}

TEST_F(ReportWrap, ANewWrapperCarriesTheReportDefaults)
{
    CReportWrap wrap(project(), QStringLiteral("Staff"));
    EXPECT_EQ(wrap.m_name, QStringLiteral("Staff"));
    EXPECT_EQ(wrap.m_members, 0x7FF);
    EXPECT_EQ(wrap.m_expand, 1);
    EXPECT_EQ(wrap.m_percentage, 1);
    EXPECT_EQ(wrap.m_landscape, 0);
    EXPECT_EQ(wrap.m_showGrid, 1);
    EXPECT_FALSE(wrap.m_expression);
    EXPECT_EQ(wrap.m_lowRange, 5);
    EXPECT_EQ(wrap.m_lowLevel, 0x00010001);
    EXPECT_EQ(wrap.m_highRange, 2);
    EXPECT_EQ(wrap.m_highLevel, 0x00010001);
    EXPECT_EQ(wrap.m_includePeers, 0);
    EXPECT_EQ(wrap.getClrEven(), 0xFF000000ul);
    EXPECT_EQ(wrap.getClrOdd(), 0xFF000000ul);
    EXPECT_EQ(wrap.GetOriginalReport(), nullptr);
    for (const CTextStyle *font : {&wrap.m_headerFont, &wrap.m_textFont, &wrap.m_font36,
                                   &wrap.m_columnFont, &wrap.m_countFont, &wrap.m_totalCountFont})
        expectReportDefaultFont(*font, "report font");

    ASSERT_TRUE(wrap.m_totals);
    const CRepGroupWrap &totals = *wrap.m_totals;
    EXPECT_EQ(totals.GetFieldType(), rftField);
    EXPECT_EQ(totals.m_members, 0xF);
    EXPECT_EQ(totals.m_groupFlags, 0);
    EXPECT_EQ(totals.m_groupType, 0);
    EXPECT_EQ(totals.m_groupWidth, 0);
    EXPECT_FALSE(totals.m_field);
    EXPECT_EQ(totals.m_font.FaceName(), QStringLiteral("Verdana"));
    EXPECT_EQ(totals.m_font.m_font.lfHeight, -8);
    EXPECT_EQ(totals.m_font.m_font.lfWeight, 700);
    for (const CRepSumWrap &summary : totals.m_summaries) {
        EXPECT_EQ(summary.m_font.FaceName(), QStringLiteral("Verdana"));
        EXPECT_EQ(summary.m_font.m_font.lfHeight, -10);
        EXPECT_EQ(summary.m_font.m_font.lfWeight, 700);
        EXPECT_TRUE(summary.m_fields.empty());
    }
    CRepGroupWrap relationship(project(), rftRelationship);
    EXPECT_EQ(relationship.GetFieldType(), rftRelationship);
}

TEST_F(ReportWrap, RowColoursAreBackgroundsOfTheirOwnKind)
{
    CReportWrap wrap(project(), QStringLiteral("Rows"));
    wrap.setClrOdd(0);
    EXPECT_EQ(wrap.m_oddBackground.m_type, bkSimple);
    EXPECT_EQ(wrap.getClrOdd(), 0ul);
    EXPECT_EQ(wrap.getClrEven(), 0xFF000000ul);
    wrap.setClrEven(0x00336699);
    EXPECT_EQ(wrap.getClrEven(), 0x00336699ul);
    wrap.setClrOdd(0xFF000000ul);
    EXPECT_EQ(wrap.m_oddBackground.m_type, bkTransparent);
    EXPECT_EQ(wrap.getClrOdd(), 0xFF000000ul);
}

TEST_F(ReportWrap, DefaultFontsFillOnlyWhatIsNotSet)
{
    CReportWrap wrap(project(), QStringLiteral("Fonts"));
    XPtr<XChFieldDef> field = chart.NewField("Salary", 4);
    wrap.m_groups.push_back(groupOn(field.Get()));
    wrap.m_groups[0]->m_font.m_members = 0;
    CRepSelWrap column;
    column.m_field = field;
    wrap.m_selected.push_back(column);
    wrap.m_headerFont = CTextStyle(CTextStyle::mWeight);
    wrap.m_headerFont.m_font.lfWeight = 400;
    wrap.m_columnFont = CTextStyle(0);

    wrap.FillDefaultFonts();
    EXPECT_EQ(wrap.m_headerFont.m_members, CTextStyle::AllMembers);
    EXPECT_EQ(wrap.m_headerFont.m_font.lfWeight, 400) << "a weight set stays";
    EXPECT_EQ(wrap.m_headerFont.m_font.lfHeight, -10);
    EXPECT_EQ(wrap.m_headerFont.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(wrap.m_headerFont.m_alignment, 8);
    EXPECT_EQ(wrap.m_groups[0]->m_font.m_font.lfHeight, -8);
    EXPECT_EQ(wrap.m_groups[0]->m_font.m_font.lfWeight, 700);
    EXPECT_EQ(wrap.m_columnFont.m_members, 0) << "the column font still counts as not set";
    const CTextStyle &own = wrap.m_selected[0].m_font;
    EXPECT_EQ(own.m_members, CTextStyle::AllMembers);
    EXPECT_EQ(own.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(own.m_font.lfHeight, -8);
    EXPECT_EQ(own.m_font.lfWeight, 400);

    CReportWrap once(wrap);
    wrap.FillDefaultFonts();
    for (auto [a, b] : {std::pair{&wrap.m_headerFont, &once.m_headerFont},
                        std::pair{&wrap.m_columnFont, &once.m_columnFont},
                        std::pair{&wrap.m_selected[0].m_font, &once.m_selected[0].m_font},
                        std::pair{&wrap.m_groups[0]->m_font, &once.m_groups[0]->m_font},
                        std::pair{&wrap.m_totalCountFont, &once.m_totalCountFont}}) {
        EXPECT_EQ(a->m_members, b->m_members);
        EXPECT_TRUE(a->EqualMembers(*b));
    }
}

TEST_F(ReportWrap, SavingANewWrapperTwiceMakesOneReportAtTheEndAndUndoTakesEachSaveBack)
{
    CReportWrap first(project(), QStringLiteral("First"));
    save(first);
    XPtr<XChFieldDef> field = chart.NewField("Grade");
    CReportWrap wrap(project(), QStringLiteral("Second"));
    wrap.m_groups.push_back(groupOn(field.Get()));
    save(wrap);
    ASSERT_EQ(chart.Reports().size(), 2u);
    EXPECT_EQ(static_cast<XChReport *>(chart.Reports().back()), wrap.GetOriginalReport());

    wrap.m_name = QStringLiteral("Renamed");
    wrap.m_groups.clear();
    save(wrap);
    ASSERT_EQ(chart.Reports().size(), 2u);
    CReport *report = chart.Reports().back();
    EXPECT_EQ(itemIds(report, ciRepGroupItem), (std::vector<int>{-1}));

    ASSERT_EQ(chart.Undo(), 0);
    ASSERT_EQ(chart.Reports().size(), 2u) << "the second save is one step";
    CReportWrap loaded(chart.Reports().back(), project());
    EXPECT_EQ(loaded.m_name, QStringLiteral("Second"));
    EXPECT_EQ(itemIds(chart.Reports().back(), ciRepGroupItem),
              (std::vector<int>{int(field->GetId()), -1}));
    ASSERT_EQ(chart.Undo(), 0);
    EXPECT_EQ(chart.Reports().size(), 1u) << "the first save, with the report it made, is one step";
}

TEST_F(ReportWrap, KeptGroupsKeepTheirItemsInTheWrappersOrder)
{
    XPtr<XChFieldDef> a = chart.NewField("A"), b = chart.NewField("B"), c = chart.NewField("C");
    CReportWrap wrap(project(), QStringLiteral("Groups"));
    for (XChFieldDef *field : {a.Get(), b.Get(), c.Get()})
        wrap.m_groups.push_back(groupOn(field));
    save(wrap);
    auto *report = dynamic_cast<CReport *>(wrap.GetOriginalReport());
    ASSERT_NE(report, nullptr);
    CRepGroupItem *itemA = groupItem(report, int(a->GetId()));
    CRepGroupItem *itemC = groupItem(report, int(c->GetId()));
    ASSERT_NE(itemA, nullptr);

    wrap.m_groups.erase(wrap.m_groups.begin() + 1);
    save(wrap);
    EXPECT_EQ(itemIds(report, ciRepGroupItem),
              (std::vector<int>{int(a->GetId()), int(c->GetId()), -1}));
    EXPECT_EQ(groupItem(report, int(a->GetId())), itemA);
    EXPECT_EQ(groupItem(report, int(c->GetId())), itemC);

    std::swap(wrap.m_groups[0], wrap.m_groups[1]);
    save(wrap);
    EXPECT_EQ(itemIds(report, ciRepGroupItem),
              (std::vector<int>{int(c->GetId()), int(a->GetId()), -1}));
    EXPECT_EQ(groupItem(report, int(c->GetId())), itemC);
}

TEST_F(ReportWrap, ASavedGroupLinksExactlyTheFieldsOfEachSummary)
{
    XPtr<XChFieldDef> a = chart.NewField("A"), b = chart.NewField("B"), c = chart.NewField("C");
    CReportWrap wrap(project(), QStringLiteral("Sums"));
    wrap.m_groups.push_back(groupOn(a.Get()));
    CRepGroupWrap &group = *wrap.m_groups[0];
    group.m_summaries[stTotals].Add(b.Get());
    group.m_summaries[stTotals].Add(c.Get());
    group.m_summaries[stAverage].Add(c.Get());
    save(wrap);
    auto *report = dynamic_cast<CReport *>(wrap.GetOriginalReport());
    CRepGroupItem *item = groupItem(report, int(a->GetId()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(summaryFields(item, stTotals).size(), 2u);

    group.m_summaries[stTotals].m_fields.clear();
    group.m_summaries[stAverage].m_fields.clear();
    group.m_summaries[stAverage].Add(b.Get());
    save(wrap);
    EXPECT_EQ(summaryFields(item, stAverage), (std::vector<CDataUnknown *>{dataOf(b.Get())}));
    for (int kind : {stTotals, stMinimum, stMaximum}) {
        ASSERT_NE(item->GetSummary(kind), nullptr) << "a saved item has all four summaries";
        EXPECT_TRUE(summaryFields(item, kind).empty()) << kind;
    }

    CReportWrap loaded(report, project());
    ASSERT_EQ(loaded.m_groups.size(), 1u);
    EXPECT_EQ(loaded.m_groups[0]->m_field.Get(), a.Get());
    EXPECT_TRUE(loaded.m_groups[0]->m_summaries[stAverage].Contains(b.Get()));
    EXPECT_FALSE(loaded.m_groups[0]->m_summaries[stAverage].Contains(c.Get()));
}

TEST_F(ReportWrap, AGroupItemOnNoFieldIsLeftOutAndTheTotalGroupKeepsItsSummaries)
{
    XPtr<XChFieldDef> a = chart.NewField("A"), b = chart.NewField("B");
    CReportWrap wrap(project(), QStringLiteral("Totals"));
    wrap.m_groups.push_back(groupOn(a.Get()));
    wrap.m_totals->m_summaries[stTotals].Add(b.Get());
    save(wrap);
    auto *report = dynamic_cast<CReport *>(wrap.GetOriginalReport());
    ASSERT_NE(report, nullptr);
    {
        // An item whose key names no field of the project, after the total item.
        CDoingScope step(chart.project.Get());
        report->MakeGroupItem(7777);
    }
    ASSERT_EQ(itemIds(report, ciRepGroupItem),
              (std::vector<int>{int(a->GetId()), -1, 7777}));

    CReportWrap loaded(report, project());
    ASSERT_EQ(loaded.m_groups.size(), 1u);
    EXPECT_TRUE(loaded.m_totals->m_summaries[stTotals].Contains(b.Get()));
    save(loaded);
    EXPECT_EQ(itemIds(report, ciRepGroupItem), (std::vector<int>{int(a->GetId()), -1}));
    EXPECT_EQ(summaryFields(groupItem(report, -1), stTotals),
              (std::vector<CDataUnknown *>{dataOf(b.Get())}));
}

TEST_F(ReportWrap, ASummaryOfAKindOutsideTheFourIsPassedOverWhenLoading)
{
    XPtr<XChFieldDef> a = chart.NewField("A"), b = chart.NewField("B");
    CReportWrap wrap(project(), QStringLiteral("Kinds"));
    wrap.m_groups.push_back(groupOn(a.Get()));
    save(wrap);
    auto *report = dynamic_cast<CReport *>(wrap.GetOriginalReport());
    CRepGroupItem *item = groupItem(report, int(a->GetId()));
    ASSERT_NE(item, nullptr);
    {
        CDoingScope step(chart.project.Get());
        ASSERT_EQ(project()->ExecuteCommand(XCommand(static_cast<XObject *>(item), ciRepSummary, 5)),
                  0);
        ASSERT_NE(item->GetSummary(5), nullptr);
        project()->ExecuteCommand(XCommand(ckAddLink, static_cast<XObj *>(b.Get()),
                                           static_cast<XObject *>(item->GetSummary(5))));
    }
    ASSERT_EQ(summaryFields(item, 5).size(), 1u);
    CReportWrap loaded(report, project());
    ASSERT_EQ(loaded.m_groups.size(), 1u);
    for (const CRepSumWrap &summary : loaded.m_groups[0]->m_summaries)
        EXPECT_TRUE(summary.m_fields.empty());
}

TEST_F(ReportWrap, AGroupOnAFieldWithoutItsFieldIsNotSaved)
{
    XPtr<XChFieldDef> b = chart.NewField("B");
    // The field of key 0 when the project has one: a group without a field must not share
    // its item.
    XPtr<XChFieldDef> keyed;
    XChFieldDef *raw = nullptr;
    if (project()->GetFieldDef(0, &raw))
        keyed.Attach(raw);
    else
        keyed = chart.NewField("Keyed");
    CReportWrap wrap(project(), QStringLiteral("Nothing"));
    wrap.m_groups.push_back(groupOn(keyed.Get()));
    wrap.m_groups[0]->m_summaries[stMaximum].Add(b.Get());
    wrap.m_groups.push_back(groupOn(nullptr));
    save(wrap);
    auto *report = dynamic_cast<CReport *>(wrap.GetOriginalReport());
    EXPECT_EQ(itemIds(report, ciRepGroupItem), (std::vector<int>{int(keyed->GetId()), -1}));
    EXPECT_EQ(summaryFields(groupItem(report, int(keyed->GetId())), stMaximum),
              (std::vector<CDataUnknown *>{dataOf(b.Get())}));
}

TEST_F(ReportWrap, LoadingGivesGroupsSortsColumnsAndANewTotalGroupWhenThereIsNone)
{
    XPtr<XChFieldDef> a = chart.NewField("Alpha"), b = chart.NewField("Beta");
    XPtr<XChReport> bare;
    {
        CDoingScope step(chart.project.Get());
        ASSERT_NE(chart.project->NewReport(&bare), -1);
    }
    CReportWrap empty(bare.Get(), project());
    ASSERT_TRUE(empty.m_totals);
    EXPECT_EQ(empty.m_totals->GetFieldType(), rftField);
    save(empty);
    EXPECT_EQ(itemIds(dynamic_cast<CReport *>(bare.Get()), ciRepGroupItem),
              (std::vector<int>{-1}));

    CReportWrap wrap(project(), QStringLiteral("Loaded"));
    wrap.m_groups.push_back(XPtr<CRepGroupWrap>(new CRepGroupWrap(project(), rftRelationship)));
    wrap.m_sorts.push_back({b, true});
    wrap.m_sorts.push_back({a, false});
    CRepSelWrap first, second;
    first.m_field = a;
    first.m_caption = QStringLiteral("Heading");
    second.m_field = b;
    wrap.m_selected = {first, second};
    save(wrap);

    CReportWrap loaded(wrap.GetOriginalReport(), project());
    ASSERT_EQ(loaded.m_groups.size(), 1u);
    EXPECT_EQ(loaded.m_groups[0]->GetFieldType(), rftRelationship);
    ASSERT_EQ(loaded.m_sorts.size(), 2u);
    EXPECT_EQ(loaded.m_sorts[0].m_field.Get(), b.Get());
    EXPECT_TRUE(loaded.m_sorts[0].m_descending);
    EXPECT_FALSE(loaded.m_sorts[1].m_descending);
    ASSERT_EQ(loaded.m_selected.size(), 2u);
    EXPECT_EQ(loaded.m_selected[0].m_caption, QStringLiteral("Heading"));
    EXPECT_EQ(loaded.m_selected[1].m_caption, QStringLiteral("Beta")) << "the field's name";
    EXPECT_TRUE(loaded.IsSelected(a.Get()));
    EXPECT_FALSE(loaded.IsSelected(nullptr));
    loaded.m_selected.push_back(CRepSelWrap());
    EXPECT_TRUE(loaded.IsSelected(nullptr));
}

TEST_F(ReportWrap, ACopySharesNoGroupAndSavedAfterResetMakesASecondReport)
{
    XPtr<XChFieldDef> a = chart.NewField("A");
    CReportWrap wrap(project(), QStringLiteral("Source"));
    wrap.m_groups.push_back(groupOn(a.Get()));
    save(wrap);
    CReportWrap copy(wrap);
    EXPECT_EQ(copy.GetOriginalReport(), wrap.GetOriginalReport());
    ASSERT_EQ(copy.m_groups.size(), 1u);
    EXPECT_NE(copy.m_groups[0].Get(), wrap.m_groups[0].Get());
    EXPECT_NE(copy.m_totals.Get(), wrap.m_totals.Get());
    EXPECT_EQ(copy.m_groups[0]->m_field.Get(), a.Get());
    EXPECT_EQ(copy.refCount(), 0);
    copy.ResetOriginal();
    copy.m_name = QStringLiteral("Copy");
    save(copy);
    EXPECT_EQ(chart.Reports().size(), 2u);
    XChReport *held = nullptr;
    ASSERT_TRUE(copy.getOriginal(&held));
    EXPECT_NE(held, wrap.GetOriginalReport());
    static_cast<XObj *>(held)->Release();
}

TEST_F(ReportWrap, ClearNValuesDeletesTheLeadingItemsInOneStep)
{
    std::vector<XPtr<XChFieldDef>> fields;
    for (const char *name : {"F1", "F2", "F3", "F4", "F5"})
        fields.push_back(chart.NewField(name));
    struct Case
    {
        int n;
        int kept;
    };
    const Case cases[] = {{-2, 2}, {2, 3}, {-5, 5}, {0, 0}, {7, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        CReportWrap wrap(project(), QString());
        for (const XPtr<XChFieldDef> &field : fields)
            wrap.m_sorts.push_back({field, false});
        save(wrap);
        auto *report = dynamic_cast<CReport *>(wrap.GetOriginalReport());
        const std::vector<int> all = itemIds(report, ciRepSortItem);
        ASSERT_EQ(all.size(), 5u);
        {
            CDoingScope step(chart.project.Get());
            XPtr<XIterator> items;
            report->GetChildren(ciRepSortItem, &items);
            ClearNValues(static_cast<XObject *>(report), items.Get(), project(), c.n);
        }
        EXPECT_EQ(itemIds(report, ciRepSortItem),
                  std::vector<int>(all.end() - c.kept, all.end()));
        if (c.kept != 5) {
            ASSERT_EQ(chart.Undo(), 0);
            EXPECT_EQ(itemIds(report, ciRepSortItem), all) << "one step undoes the deletion";
        }
    }
    CReportWrap none(project(), QString());
    save(none);
    auto *report = dynamic_cast<CReport *>(none.GetOriginalReport());
    XPtr<XIterator> items;
    report->GetChildren(ciRepSortItem, &items);
    ClearNValues(static_cast<XObject *>(report), items.Get(), project(), 3);
    EXPECT_TRUE(itemIds(report, ciRepSortItem).empty());
}

TEST(ReportWrapTexts, SummaryKindsHaveTheirNames)
{
    const std::pair<int, const char *> cases[] = {
        {0, "Totals"}, {1, "Average"}, {2, "Minimum"}, {3, "Maximum"}, {4, "Error!"}, {-1, "Error!"}};
    for (const auto &[kind, name] : cases)
        EXPECT_EQ(CReportWrap::GetSumNameStr(ESummaryType(kind)), QString::fromLatin1(name));
    EXPECT_EQ(CReportWrap::GeneratedName(12), QStringLiteral("Report12"));
}

/// Maps ids by a table; ids it does not know have no counterpart.
class CTableAssigner final : public IXFieldAssigner
{
public:
    long GetAssoc(long sourceId) override
    {
        auto found = table.find(sourceId);
        return found == table.end() ? -1 : found->second;
    }
    std::map<long, long> table;
};

TEST_F(ReportWrap, GroupsCopyTheirValuesAndMoveToTheFieldsOfAnotherProject)
{
    XPtr<XChFieldDef> a = chart.NewField("A"), b = chart.NewField("B"), c = chart.NewField("C");
    CRepGroupWrap group(project(), rftField);
    group.m_field = a;
    group.m_groupWidth = 120;
    group.m_summaries[stTotals].Add(b.Get());
    group.m_summaries[stMinimum].Add(c.Get());
    XPtr<CRepGroupWrap> target(new CRepGroupWrap(project(), rftRelationship));
    const long count = target->refCount();
    *target = group;
    EXPECT_EQ(target->refCount(), count);
    EXPECT_EQ(target->m_groupWidth, 120);
    EXPECT_EQ(target->GetFieldType(), rftField);
    EXPECT_TRUE(target->m_summaries[stMinimum].Contains(c.Get()));

    CReportChart other;
    ASSERT_TRUE(other.built);
    XPtr<XChFieldDef> otherA = other.NewField("A"), otherB = other.NewField("B");
    CTableAssigner assigner;
    assigner.table = {{a->GetId(), otherA->GetId()}, {b->GetId(), otherB->GetId()}};
    EXPECT_TRUE(group.ConvertToProject(project(), other.project.Get(), &assigner));
    EXPECT_EQ(group.m_field.Get(), otherA.Get());
    EXPECT_TRUE(group.m_summaries[stTotals].Contains(otherB.Get()));
    EXPECT_TRUE(group.m_summaries[stMinimum].m_fields.empty()) << "C has no counterpart";
    EXPECT_EQ(group.m_groupWidth, 120);

    CRepGroupWrap orphan(project(), rftField);
    orphan.m_field = c;
    orphan.m_summaries[stTotals].Add(b.Get());
    EXPECT_FALSE(orphan.ConvertToProject(project(), other.project.Get(), &assigner));
    EXPECT_FALSE(orphan.m_field);
    EXPECT_TRUE(orphan.m_summaries[stTotals].Contains(b.Get())) << "summaries untouched";
}

} // namespace kvx::test::ReportWrapTest
