// Summaries of the project: rows made once per field and placed by their neighbour, rows a
// field takes with it, and the records of old and new file versions.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Annotations/SummaryItem.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::SummaryTest {

CSummary *NewSummary(CProject &project)
{
    CDoingScope step(&project);
    XPtr<CDataUnknown> made = project.CreateObject(&project, ciSummary, 6, nullptr);
    return dynamic_cast<CSummary *>(made.Get());
}

std::vector<CDataUnknown *> RowsOf(const CSummary &summary)
{
    std::vector<CDataUnknown *> rows;
    for (const auto &item : summary.Items())
        rows.push_back(item.Get());
    return rows;
}

TEST(Summary, NewRowsGoLastAndAnExistingRowMovesBeforeItsNeighbour)
{
    XPtr<CProject> project = AnnotationProject();
    CSummary *summary = NewSummary(*project);
    ASSERT_NE(summary, nullptr);
    CDataUnknown *a = summary->AddItem(-1, nullptr);
    CDataUnknown *b = summary->AddItem(-1, nullptr);
    ASSERT_TRUE(a) << project->GetResult();
    ASSERT_TRUE(b) << project->GetResult();
    EXPECT_NE(a->GetId(), b->GetId());
    EXPECT_EQ(RowsOf(*summary), (std::vector<CDataUnknown *>{a, b}));

    EXPECT_EQ(summary->AddItem(b->GetId(), a), b) << "the row is placed again, not made again";
    EXPECT_EQ(RowsOf(*summary), (std::vector<CDataUnknown *>{b, a}));
    const long steps = AnnotationUndoSteps(*project);
    summary->AddItem(a->GetId(), nullptr); // already last
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(RowsOf(*summary), (std::vector<CDataUnknown *>{a, b}));
}

TEST(Summary, ARowsTextLedByWhatLooksLikeAByteOrderMarkReadsBackAsStored)
{
    XPtr<CProject> project = AnnotationProject();
    CSummary *summary = NewSummary(*project);
    ASSERT_NE(summary, nullptr);
    auto *row = dynamic_cast<CSummaryItem *>(summary->AddItem(-1, nullptr));
    auto *copy = dynamic_cast<CSummaryItem *>(summary->AddItem(-2, nullptr));
    ASSERT_TRUE(row && copy);
    {
        CDoingScope step(project.Get());
        row->SetFieldValue(CSummaryItem::tagText, u"\uFFFEHead count", 0);
    }
    const std::vector<FormatRecord> records = AnnotationRecords(*row);
    ASSERT_FALSE(records.empty());
    const FormatRecord &text = records[records.size() - 2];
    ASSERT_EQ(text.tag, CSummaryItem::tagText);
    EXPECT_EQ(text.count, 11) << "every unit kept, the first among them";
    ApplyAnnotationRecords(*project, *copy, records);
    EXPECT_EQ(AnnotationRecords(*copy), records);
}

TEST(Summary, OldFilesHoldOnlyTheRows)
{
    XPtr<CProject> project = AnnotationProject();
    CSummary *summary = NewSummary(*project);
    ASSERT_NE(summary, nullptr);
    auto *row = dynamic_cast<CSummaryItem *>(summary->AddItem(-1, nullptr));
    ASSERT_NE(row, nullptr);
    {
        CDoingScope step(project.Get());
        const QString text = QStringLiteral("Head count");
        row->SetFieldValue(CSummaryItem::tagText, text.utf16(), static_cast<int>(text.size()));
        const QString name = QStringLiteral("Staff");
        summary->SetFieldValue(CDataTNamed::nameTag, name.utf16(), static_cast<int>(name.size()));
    }
    EXPECT_TRUE(AnnotationTags(AnnotationRecords(*summary, 524529)).empty());
    EXPECT_TRUE(AnnotationTags(AnnotationRecords(*row, 524529)).empty());
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*summary, 524530)),
              (std::vector<int>{CSummary::tagFlags, CDataTNamed::nameTag}));
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*row, 524530)),
              (std::vector<int>{CSummaryItem::tagValueFill, CSummaryItem::tagLabelFill,
                                CSummaryItem::tagLabelFont, CSummaryItem::tagLabelTextFormat,
                                CSummaryItem::tagValueFont, CSummaryItem::tagValueTextFormat,
                                CSummaryItem::tagMerge, CSummaryItem::tagText}));
}

TEST(Summary, ValueFontChangesLeaveTheTextFormat)
{
    XPtr<CProject> project = AnnotationProject();
    CSummary *summary = NewSummary(*project);
    ASSERT_NE(summary, nullptr);
    auto *row = dynamic_cast<CSummaryItem *>(summary->AddItem(-1, nullptr));
    ASSERT_NE(row, nullptr);
    const std::vector<FormatRecord> before = AnnotationRecords(*row);
    XPtr<CTextStyleProp> font;
    font.Assign(new CTextStyleProp());
    font->m_members = CTextStyle::mFaceName | CTextStyle::mCharSet;
    font->SetFaceName(QStringLiteral("Arial"));
    {
        CDoingScope step(project.Get());
        row->SetProp(font.Get());
    }
    XPtr<CTextStyleProp> read;
    read.Assign(new CTextStyleProp());
    read->m_members = 0;
    ASSERT_TRUE(row->GetProp(read.Get(), false));
    EXPECT_EQ(read->FaceName(), QStringLiteral("Arial"));
    const std::vector<FormatRecord> after = AnnotationRecords(*row);
    const auto recordOf = [](const std::vector<FormatRecord> &records, int tag) {
        for (const FormatRecord &r : records) {
            if (r.tag == tag)
                return r;
        }
        return FormatRecord{};
    };
    EXPECT_NE(recordOf(after, CSummaryItem::tagValueFont),
              recordOf(before, CSummaryItem::tagValueFont));
    EXPECT_EQ(recordOf(after, CSummaryItem::tagValueTextFormat),
              recordOf(before, CSummaryItem::tagValueTextFormat));
}

TEST(Summary, AFieldThatGoesTakesItsRow)
{
    XPtr<CProject> project = AnnotationProject();
    CSummary *summary = NewSummary(*project);
    ASSERT_NE(summary, nullptr);
    XPtr<XChFieldDef> field;
    project->NewFieldDef(&field, -1);
    ASSERT_TRUE(field);
    CDataUnknown *fieldData = static_cast<XObj *>(field.Get())->AsDataUnknown();
    CDataUnknown *row = summary->AddItem(fieldData->GetId(), nullptr);
    CDataUnknown *text = summary->AddItem(-1, nullptr);
    ASSERT_TRUE(row && text);
    {
        CDoingScope step(project.Get());
        summary->OnObjectDeleted(fieldData);
    }
    EXPECT_EQ(RowsOf(*summary), std::vector<CDataUnknown *>{text});
    EXPECT_TRUE(row->IsDeleted());
}

} // namespace kvx::test::SummaryTest
