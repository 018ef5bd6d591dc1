// Report definitions: defaults, the order of their items, the hidden flag in files of every
// kind of report, and the records of old file versions.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/TypeChange.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kvx::test::ReportTest {

CReport *NewReport(CProject &project, int id)
{
    CDoingScope step(&project);
    XPtr<CDataUnknown> made = project.CreateObject(&project, ciReport, id, nullptr);
    return dynamic_cast<CReport *>(made.Get());
}

std::vector<int> IdsOf(const CReport &report, int classId)
{
    std::vector<int> ids;
    for (const auto &item : report.Items(classId))
        ids.push_back(item->GetId());
    return ids;
}

// Counts the children an object writes.
class ChildCount final : public XAction
{
public:
    explicit ChildCount(int version)
        : m_version(version)
    {}
    void OnReference(XObj *) override {}
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override { ++children; }
    const int *GetVersion() override { return &m_version; }
    int children = 0;

private:
    int m_version;
};

int ChildrenWritten(CDataUnknown &object, int version)
{
    ChildCount count(version);
    object.WriteFields(count);
    return count.children;
}

TEST(Report, ANewReportExpandsAndShowsItsGrid)
{
    XPtr<CProject> project = AnnotationProject();
    CReport *report = NewReport(*project, 4);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->IsExpand());
    EXPECT_TRUE(report->IsShowGrid());
    EXPECT_FALSE(report->IsPredefined());
    EXPECT_FALSE(report->IsHidden());
    CReportStyle style(CReportStyle::mPercentage | CReportStyle::mTotals |
                       CReportStyle::mExtraValue);
    ASSERT_TRUE(report->GetReportStyle(style));
    EXPECT_EQ(style.m_percentage, 0);
    EXPECT_EQ(style.m_includePeers, 0);
    EXPECT_EQ(style.m_members & CReportStyle::mExtraValue, 0) << "no key, no key member";

    CTextStyle total(CTextStyle::mHeight | CTextStyle::mWeight | CTextStyle::mFaceName);
    ASSERT_TRUE(report->GetPartTextStyle(28, total));
    EXPECT_EQ(total.m_font.lfHeight, -10);
    EXPECT_EQ(total.m_font.lfWeight, 700);
    EXPECT_EQ(total.FaceName(), QStringLiteral("Verdana"));
    CTextStyle header(CTextStyle::mHeight | CTextStyle::mWeight);
    ASSERT_TRUE(report->GetPartTextStyle(35, header));
    EXPECT_EQ(header.m_font.lfHeight, -8);
    EXPECT_EQ(header.m_font.lfWeight, 400);
}

TEST(Report, ItemsAreMadeOnceAndPlacedBeforeTheirNeighbour)
{
    XPtr<CProject> project = AnnotationProject();
    CReport *report = NewReport(*project, 4);
    ASSERT_NE(report, nullptr);
    CDataUnknown *a = report->AddItem(ciRepSelItem, -2, nullptr);
    CDataUnknown *b = report->AddItem(ciRepSelItem, -3, nullptr);
    CDataUnknown *c = report->AddItem(ciRepSelItem, -4, nullptr);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(IdsOf(*report, ciRepSelItem), (std::vector<int>{-2, -3, -4}));

    EXPECT_EQ(report->AddItem(ciRepSelItem, -4, a), c) << "the existing item is moved";
    EXPECT_EQ(IdsOf(*report, ciRepSelItem), (std::vector<int>{-4, -2, -3}));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(IdsOf(*report, ciRepSelItem), (std::vector<int>{-2, -3, -4}));

    // Moving the first item to the front, or the last to the end, records nothing.
    const long steps = AnnotationUndoSteps(*project);
    {
        CDoingScope step(project.Get());
        CDataUnknown *front[2] = {a, nullptr};
        report->SetFieldValue(CReport::tagMoveAfter, front, ciRepSelItem);
        CDataUnknown *end[2] = {c, nullptr};
        report->SetFieldValue(CReport::tagMoveBefore, end, ciRepSelItem);
    }
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);

    // Deleting an item and undoing it puts it back where it was.
    {
        CDoingScope step(project.Get());
        project->DeleteObject(a);
    }
    EXPECT_EQ(IdsOf(*report, ciRepSelItem), (std::vector<int>{-3, -4}));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(IdsOf(*report, ciRepSelItem), (std::vector<int>{-2, -3, -4}));
}

struct HiddenCase
{
    const char *what;
    const char16_t *key;
    bool hidden;
    int version;
    bool writesKey;
    bool writesHidden;
};

TEST(Report, AHiddenReportStaysHiddenInTheFile)
{
    const HiddenCase cases[] = {
        {"hidden, own report", u"", true, kvx::annot::versionCurrent, false, true},
        {"visible, own report", u"", false, kvx::annot::versionCurrent, false, false},
        {"predefined, visible", u"staff", false, kvx::annot::versionCurrent, true, true},
        {"predefined, hidden, old file", u"staff", true, 590065, false, false},
    };
    for (const HiddenCase &c : cases) {
        XPtr<CProject> project = AnnotationProject();
        CReport *report = NewReport(*project, 4);
        ASSERT_NE(report, nullptr);
        {
            CDoingScope step(project.Get());
            const std::uint8_t hidden = c.hidden ? 1 : 0;
            report->SetFieldValue(CReport::tagHidden, &hidden, 1);
            report->SetFieldValue(CReport::tagPredefinedKey, c.key, 0);
        }
        EXPECT_EQ(report->IsHidden(), c.hidden) << c.what;
        const std::vector<FormatRecord> records = AnnotationRecords(*report, c.version);
        const std::vector<int> tags = AnnotationTags(records);
        const auto has = [&tags](int tag) {
            return std::find(tags.begin(), tags.end(), tag) != tags.end();
        };
        EXPECT_EQ(has(CReport::tagPredefinedKey), c.writesKey) << c.what;
        EXPECT_EQ(has(CReport::tagHidden), c.writesHidden) << c.what;

        // Read back into a fresh report: it is as hidden as the one written.
        CReport *copy = NewReport(*project, 5);
        ASSERT_NE(copy, nullptr);
        ApplyAnnotationRecords(*project, *copy, records);
        EXPECT_EQ(copy->IsHidden(), c.hidden && c.writesHidden) << c.what;
    }
}

TEST(Report, APredefinedKeyLedByWhatLooksLikeAByteOrderMarkReadsBackAsStored)
{
    // The key was read as UTF-16 that may carry a byte-order mark: a leading U+FFFE turned the
    // rest round, a leading U+FEFF was dropped.
    for (const char16_t *key : {u"\uFFFEstaff", u"\uFEFFstaff"}) {
        XPtr<CProject> project = AnnotationProject();
        CReport *report = NewReport(*project, 4);
        CReport *copy = NewReport(*project, 5);
        ASSERT_TRUE(report && copy);
        {
            CDoingScope step(project.Get());
            report->SetFieldValue(CReport::tagPredefinedKey, key, 0);
        }
        const std::vector<FormatRecord> records = AnnotationRecords(*report);
        const auto stored = std::find_if(records.begin(), records.end(), [](const auto &record) {
            return record.tag == CReport::tagPredefinedKey;
        });
        ASSERT_NE(stored, records.end());
        EXPECT_EQ(stored->count, 6) << "every unit kept";
        ApplyAnnotationRecords(*project, *copy, records);
        EXPECT_EQ(AnnotationRecords(*copy), records);
    }
}

TEST(Report, OldFilesLeaveOutPeersLevelsAndSpecialItems)
{
    XPtr<CProject> project = AnnotationProject();
    CReport *report = NewReport(*project, 4);
    ASSERT_NE(report, nullptr);
    report->AddItem(ciRepGroupItem, -2, nullptr);
    report->AddItem(ciRepGroupItem, -1, nullptr);
    {
        CDoingScope step(project.Get());
        const std::uint8_t flags = 0xC5;
        report->SetFieldValue(CReport::tagFlags, &flags, 1);
    }
    const std::vector<FormatRecord> old = AnnotationRecords(*report, 393457);
    const std::vector<int> tags = AnnotationTags(old);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), CReport::tagLoRange), 0);
    auto flags = std::find_if(old.begin(), old.end(),
                              [](const FormatRecord &r) { return r.tag == CReport::tagFlags; });
    ASSERT_NE(flags, old.end());
    EXPECT_EQ(static_cast<std::uint8_t>(flags->data.at(0)), 0x45);
    EXPECT_EQ(ChildrenWritten(*report, 393457), 1) << "the item of id -2 is left out";
    EXPECT_EQ(ChildrenWritten(*report, kvx::annot::versionCurrent), 2);
}

CDataUnknown *NewFieldDef(CProject &project)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    return made ? static_cast<XObj *>(made.Get())->AsDataUnknown() : nullptr;
}

QByteArray FilterOf(const CReport &report)
{
    XPtr<CExpression> filter;
    return report.GetFilter(&filter) && filter ? filter->ToBytes() : QByteArray();
}

TEST(Report, ATypeChangeOfAnyFieldTheFilterUsesRetypesIt)
{
    XPtr<CProject> project = AnnotationProject();
    CReport *report = NewReport(*project, 4);
    CDataUnknown *one = NewFieldDef(*project);
    CDataUnknown *two = NewFieldDef(*project);
    ASSERT_TRUE(report && one && two);
    // The filter uses the field that sorts last in the map, so that looking at the first
    // entry alone would miss it.
    CDataUnknown *unused = std::min(one, two);
    CDataUnknown *used = std::max(one, two);
    const QByteArray original =
        CExpression(
            new expression::CExprValueNode(static_cast<XObj *>(static_cast<XDataUnknown *>(used))),
            nullptr)
            .ToBytes();
    {
        CDoingScope step(project.Get());
        report->SetFieldValue(CReport::tagFilter, original.constData(),
                              static_cast<int>(original.size()));
    }
    ASSERT_EQ(FilterOf(*report), original);

    CTypeChange kept;
    CTypeChange removed;
    removed.m_value.Clear(xvText);
    removed.m_removed = true;
    const TypeChangeMap changes = {{static_cast<XDataUnknown *>(unused), &kept},
                                   {static_cast<XDataUnknown *>(used), &removed}};
    ASSERT_EQ(changes.begin()->first, static_cast<XObj *>(static_cast<XDataUnknown *>(unused)));
    {
        CDoingScope step(project.Get());
        report->ApplyTypeChanges(changes);
    }
    EXPECT_NE(FilterOf(*report), original) << "the removed field is no longer used";
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(FilterOf(*report), original);
}

TEST(Report, AFieldThatGoesTakesItsItemsWithIt)
{
    XPtr<CProject> project = AnnotationProject();
    CReport *report = NewReport(*project, 4);
    CDataUnknown *field = NewFieldDef(*project);
    ASSERT_TRUE(report && field);
    const int id = field->GetId();
    for (int classId : {int(ciRepGroupItem), int(ciRepSortItem), int(ciRepSelItem)})
        ASSERT_NE(report->AddItem(classId, id, nullptr), nullptr);
    auto *level = dynamic_cast<CRepGroupItem *>(report->AddItem(ciRepGroupItem, -2, nullptr));
    ASSERT_NE(level, nullptr);
    CRepSummary *totals = level->AddSummary(0);
    ASSERT_NE(totals, nullptr);
    {
        CDoingScope step(project.Get());
        totals->SetFieldValue(CRepSummary::tagLink, field, CRepSummary::linkAdd);
    }
    ASSERT_EQ(totals->FieldDefs().size(), 1u);

    {
        CDoingScope step(project.Get());
        report->OnObjectDeleted(field);
    }
    EXPECT_EQ(IdsOf(*report, ciRepGroupItem), std::vector<int>{-2});
    EXPECT_TRUE(IdsOf(*report, ciRepSortItem).empty());
    EXPECT_TRUE(IdsOf(*report, ciRepSelItem).empty());
    EXPECT_TRUE(totals->FieldDefs().empty()) << "the other levels' summaries drop the field";
}

} // namespace kvx::test::ReportTest
