// The parts of a report definition: summaries over field lists (each field once, however it
// arrives), sort keys, and the text styles items start with.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSelItem.h"
#include "Corvalin/Annotations/RepSortItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kvx::test::ReportItemsTest {

// A stand-in report: it holds the items and keeps the move records they send it.
class ItemsReportStandIn final : public CDataHolder::Creator
{
public:
    ItemsReportStandIn()
        : Creator(ciReport, 0, "ItemsReportStandIn", EJoin::StandIn)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new Report(holder, id), out);
    }

    class Report final : public TestNode
    {
    public:
        Report(CDataUnknown *holder, int id)
            : TestNode(holder, id)
        {
            reportedClassId = ciReport;
        }
        int ExchAttr(int tag, const void *data, int count) override
        {
            if (tag == -20 && data)
                moves.push_back({static_cast<CDataUnknown *const *>(data)[0], count});
            return TestNode::ExchAttr(tag, data, count);
        }
        std::vector<std::pair<CDataUnknown *, int>> moves;
    };
};

struct ReportOfItems
{
    std::unique_ptr<ItemsReportStandIn> standIn = std::make_unique<ItemsReportStandIn>();
    XPtr<CProject> project;
    XPtr<CDataUnknown> report;
};

ReportOfItems NewReportHolder()
{
    ReportOfItems made;
    made.project = AnnotationProject();
    CDoingScope step(made.project.Get());
    made.report = made.project->CreateObject(made.project.Get(), ciReport, 3, nullptr);
    return made;
}

template <class Item> Item *NewItem(ReportOfItems &made, CDataUnknown *holder, int classId, int id)
{
    CDoingScope step(made.project.Get());
    XPtr<CDataUnknown> item = made.project->CreateObject(holder, classId, id, nullptr);
    return dynamic_cast<Item *>(item.Get());
}

XPtr<CDataUnknown> NewItemRef(ReportOfItems &made, CDataUnknown *holder, int classId, int id)
{
    CDoingScope step(made.project.Get());
    return made.project->CreateObject(holder, classId, id, nullptr);
}

CDataUnknown *NewFieldDef(CProject &project)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    return made ? static_cast<XObj *>(made.Get())->AsDataUnknown() : nullptr;
}

std::vector<CDataUnknown *> FieldsOf(const CRepSummary &summary)
{
    std::vector<CDataUnknown *> list;
    for (const auto &entry : summary.FieldDefs())
        list.push_back(entry.Get());
    return list;
}

void Link(CProject &project, CRepSummary &summary, CDataUnknown *fieldDef, int count)
{
    CDoingScope step(&project);
    summary.SetFieldValue(CRepSummary::tagLink, fieldDef, count);
}

TEST(ReportSummary, AFieldIsListedAndWrittenOnceHoweverItArrives)
{
    ReportOfItems made = NewReportHolder();
    ASSERT_TRUE(made.report);
    auto *summary = NewItem<CRepSummary>(made, made.report.Get(), ciRepSummary, 1);
    ASSERT_NE(summary, nullptr);
    CDataUnknown *first = NewFieldDef(*made.project);
    CDataUnknown *second = NewFieldDef(*made.project);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    Link(*made.project, *summary, first, CRepSummary::linkAdd);
    {
        CDoingScope step(made.project.Get());
        const std::int32_t missing = 9999;
        for (std::int32_t id : {first->GetId(), second->GetId(), first->GetId(), missing})
            summary->SetFieldValue(CRepSummary::tagFieldDef, &id, 0);
    }
    EXPECT_EQ(FieldsOf(*summary), (std::vector<CDataUnknown *>{first, second}));
    const std::vector<int> tags = AnnotationTags(AnnotationRecords(*summary));
    EXPECT_EQ(std::count(tags.begin(), tags.end(), CRepSummary::tagFieldDef), 2);
    EXPECT_EQ(tags.back(), CRepSummary::tagTextFormat);
}

TEST(ReportSummary, LinkingChangesOnlyWhatItMustAndUndoes)
{
    ReportOfItems made = NewReportHolder();
    auto *summary = NewItem<CRepSummary>(made, made.report.Get(), ciRepSummary, 0);
    ASSERT_NE(summary, nullptr);
    CDataUnknown *field = NewFieldDef(*made.project);
    CDataUnknown *other = NewFieldDef(*made.project);
    ASSERT_NE(field, nullptr);

    Link(*made.project, *summary, field, CRepSummary::linkAdd);
    const long steps = AnnotationUndoSteps(*made.project);
    Link(*made.project, *summary, field, CRepSummary::linkAdd);
    Link(*made.project, *summary, other, CRepSummary::linkRemove);
    EXPECT_EQ(AnnotationUndoSteps(*made.project), steps) << "nothing changed, nothing recorded";
    EXPECT_EQ(FieldsOf(*summary), (std::vector<CDataUnknown *>{field}));

    Link(*made.project, *summary, field, CRepSummary::linkRemove);
    EXPECT_TRUE(FieldsOf(*summary).empty());
    EXPECT_EQ(made.project->UndoRedo(-1), 0);
    EXPECT_EQ(FieldsOf(*summary), (std::vector<CDataUnknown *>{field}));

    // A field definition that goes leaves the summary.
    summary->OnObjectDeleted(field);
    EXPECT_TRUE(FieldsOf(*summary).empty());
}

struct DefaultTextCase
{
    const char *what;
    int classId;
    std::int32_t height;
    std::int32_t weight;
};

TEST(ReportItemText, NewItemsStartWithTheirVerdanaStyle)
{
    const DefaultTextCase cases[] = {
        {"summary", ciRepSummary, -10, 700},
        {"group item", ciRepGroupItem, -8, 700},
        {"selection item", ciRepSelItem, -8, 400},
    };
    for (const DefaultTextCase &c : cases) {
        ReportOfItems made = NewReportHolder();
        XPtr<CDataUnknown> item;
        {
            CDoingScope step(made.project.Get());
            item = made.project->CreateObject(made.report.Get(), c.classId, 0, nullptr);
        }
        ASSERT_TRUE(item) << c.what;
        XPtr<CTextStyleProp> text;
        text.Assign(new CTextStyleProp());
        text->m_members = 0;
        ASSERT_TRUE(item->GetProp(text.Get(), false)) << c.what;
        EXPECT_EQ(text->FaceName(), QStringLiteral("Verdana")) << c.what;
        EXPECT_EQ(text->m_font.lfHeight, c.height) << c.what;
        EXPECT_EQ(text->m_font.lfWeight, c.weight) << c.what;
        EXPECT_EQ(text->m_members & 0x7, 0x7) << c.what;
    }
}

TEST(ReportSortItem, TakesIntegersBooleansAndNothingElse)
{
    ReportOfItems made = NewReportHolder();
    auto *item = NewItem<CRepSortItem>(made, made.report.Get(), ciRepSortItem, 4);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsDescending());

    XVariant two;
    two.SetInt(2);
    {
        CDoingScope step(made.project.Get());
        item->SetValue(two);
    }
    EXPECT_TRUE(item->IsDescending());
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*item)), std::vector<int>{16});

    EXPECT_EQ(made.project->UndoRedo(-1), 0);
    EXPECT_FALSE(item->IsDescending());
    EXPECT_EQ(made.project->UndoRedo(1), 0);
    EXPECT_TRUE(item->IsDescending());

    // Outside a step, so that the error does not take the step back.
    XVariant text;
    text.SetText(QStringLiteral("up"));
    item->SetValue(text);
    EXPECT_EQ(made.project->GetResult(), CRepSortItem::wrongValueError);
    EXPECT_FALSE(item->IsDescending()) << "a value of the wrong kind stores ascending";
}

TEST(ReportSortItem, ADeletedItemAsksItsReportToMoveItLast)
{
    ReportOfItems made = NewReportHolder();
    auto *item = NewItem<CRepSortItem>(made, made.report.Get(), ciRepSortItem, 4);
    ASSERT_NE(item, nullptr);
    auto *report = dynamic_cast<ItemsReportStandIn::Report *>(made.report.Get());
    ASSERT_NE(report, nullptr);
    {
        CDoingScope step(made.project.Get());
        made.project->DeleteObject(item);
    }
    const std::vector<std::pair<CDataUnknown *, int>> expected = {{item, int(ciRepSortItem)}};
    EXPECT_EQ(report->moves, expected);
}

TEST(ReportGroupItem, OneSummaryPerTypeAndNoneLeftBehind)
{
    ReportOfItems made = NewReportHolder();
    auto *group = NewItem<CRepGroupItem>(made, made.report.Get(), ciRepGroupItem, -2);
    ASSERT_NE(group, nullptr);
    CRepSummary *totals = group->AddSummary(0);
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(group->AddSummary(0), totals) << "an existing type is given back, not made again";
    ASSERT_NE(group->AddSummary(3), nullptr);

    // A second summary of a type the level holds is refused rather than replacing the first,
    // which would stay attached to a level that no longer lists it.
    XPtr<CDataUnknown> second = NewItemRef(made, group, ciRepSummary, 0);
    EXPECT_FALSE(second && !second->IsDeleted());
    EXPECT_EQ(group->GetSummary(0), totals);
    EXPECT_FALSE(totals->IsDeleted());

    XPtr<XIterator> summaries;
    group->GetSummaries(&summaries);
    ASSERT_TRUE(summaries);
    EXPECT_EQ(summaries->Count(), 2);
    FormatRecordSink sink;
    group->WriteFields(sink);
    EXPECT_EQ(AnnotationTags(sink.records),
              (std::vector<int>{CRepGroupItem::tagFlags, CRepGroupItem::tagType,
                                CRepGroupItem::tagOptions, CRepGroupItem::tagFont,
                                CRepGroupItem::tagTextFormat, CRepGroupItem::tagWidth}));

    // Deleting the level deletes its summaries; undo brings both back.
    {
        CDoingScope step(made.project.Get());
        made.project->DeleteObject(group);
    }
    EXPECT_TRUE(totals->IsDeleted());
    EXPECT_EQ(made.project->UndoRedo(-1), 0);
    EXPECT_FALSE(group->IsDeleted());
    EXPECT_EQ(group->GetSummary(0), totals);
    EXPECT_FALSE(totals->IsDeleted());
}

TEST(ReportGroupItem, GroupStyleMembersTravelThroughTheirRecords)
{
    ReportOfItems made = NewReportHolder();
    auto *group = NewItem<CRepGroupItem>(made, made.report.Get(), ciRepGroupItem, 5);
    ASSERT_NE(group, nullptr);
    XPtr<CRepGroupStyleProp> style;
    style.Assign(new CRepGroupStyleProp());
    style->m_members = CRepGroupStyle::mGroupType | CRepGroupStyle::mGroupWidth;
    style->m_groupType = 7;
    style->m_groupWidth = 120;
    style->m_groupFlags = 99; // not asked for: stays as it is
    {
        CDoingScope step(made.project.Get());
        group->SetProp(style.Get());
    }
    XPtr<CRepGroupStyleProp> read;
    read.Assign(new CRepGroupStyleProp());
    read->m_members = 0;
    ASSERT_TRUE(group->GetProp(read.Get(), false));
    EXPECT_EQ(read->m_groupType, 7);
    EXPECT_EQ(read->m_groupWidth, 120);
    EXPECT_EQ(read->m_groupFlags, 0);
    EXPECT_EQ(read->GetApplicableMembers(), 15);
    EXPECT_EQ(made.project->UndoRedo(-1), 0);
    read->m_members = 0;
    ASSERT_TRUE(group->GetProp(read.Get(), false));
    EXPECT_EQ(read->m_groupType, 0);
    EXPECT_EQ(read->m_groupWidth, 0);
}

TEST(ReportSelItem, AColumnHasOnlyAWidthOfTheGroupStyle)
{
    ReportOfItems made = NewReportHolder();
    auto *column = NewItem<CRepSelItem>(made, made.report.Get(), ciRepSelItem, -2);
    ASSERT_NE(column, nullptr);
    XPtr<CRepGroupStyleProp> style;
    style.Assign(new CRepGroupStyleProp());
    style->m_members = CRepGroupStyle::AllMembers;
    style->m_groupType = 7;
    style->m_groupWidth = 80;
    {
        CDoingScope step(made.project.Get());
        column->SetProp(style.Get());
    }
    EXPECT_EQ(column->Width(), 80);
    XPtr<CRepGroupStyleProp> read;
    read.Assign(new CRepGroupStyleProp());
    read->m_members = 0;
    ASSERT_TRUE(column->GetProp(read.Get(), false));
    EXPECT_EQ(read->m_members, CRepGroupStyle::mGroupWidth);
    EXPECT_EQ(read->GetApplicableMembers(), 8);
    EXPECT_EQ(read->m_groupType, 0);

    XVariant name;
    column->GetDisplayName(name);
    EXPECT_TRUE(name.GetText().isEmpty()) << "no field definition, no name of its own";
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*column)),
              (std::vector<int>{CRepSelItem::tagFont, CRepSelItem::tagTextFormat,
                                CRepSelItem::tagWidth}));
}

} // namespace kvx::test::ReportItemsTest
