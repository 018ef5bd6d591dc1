// The stored form of reports, their summaries and summary rows from their record tables: each,
// set up as a user sets one up, reads back the records it writes at every file version that writes it
// differently, names the objects its records name, takes the mapper's answers for every
// reference (the row backgrounds too) and answers a damaged record from outside with its class,
// tag, place and reason while none of its records is stored.

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Annotations/SummaryItem.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "OrgGenerator.h"
#include "StoredRecordsSupport.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XRecache.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace kvx::test::ReportRecordsTest {

using stored_records::NamedObjects;
using stored_records::namedBy;
using stored_records::tagsOf;

namespace {

using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

bool hasTag(const std::vector<fuzz_support::StoredRecord> &records, int tag)
{
    const std::vector<int> tags = tagsOf(records);
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool names(const std::vector<XObj *> &named, CDataUnknown *object)
{
    return object && std::find(named.begin(), named.end(), static_cast<XObject *>(object)) !=
                         named.end();
}

/// A mapper as a copy hands one: every object it knows stands for another.
class MapperOf final : public XRecache
{
public:
    MapperOf(CDataUnknown *from, CDataUnknown *to)
        : m_from(from)
        , m_to(to)
    {}
    XDataUnknown *Recache(XDataUnknown *cached) override
    {
        return cached == static_cast<XDataUnknown *>(m_from) ? m_to : cached;
    }

private:
    CDataUnknown *m_from;
    CDataUnknown *m_to;
};

class ReportRecords : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        XPtr<XChReport> made;
        ASSERT_NE(Project().NewReport(&made), -1);
        report = dynamic_cast<CReport *>(static_cast<XObj *>(made.Get())->AsDataUnknown());
        ASSERT_TRUE(report);
        salary = generator->Fields().Fields().at(COrgFields::salaryField);
        auto *group = dynamic_cast<CRepGroupItem *>(report->AddItem(
            ciRepGroupItem,
            generator->Fields().Fields().at(COrgFields::departmentField)->CDataTNamed::GetId(),
            nullptr));
        ASSERT_TRUE(group);
        summary = group->AddSummary(1);
        ASSERT_TRUE(summary);
        CDoingScope step(&Project());
        summary->SetFieldValue(CRepSummary::tagLink, static_cast<CDataUnknown *>(salary),
                               CRepSummary::linkAdd);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    /// The report's own look as the report sheet gives it: peers included, a filter on the
    /// salary, the rows' backgrounds, a range of levels and, when asked, hidden.
    void styleReport(bool hidden)
    {
        XPropAuto<CReportStyleProp> style(
            CReportStyle::mTotals | CReportStyle::mExpression | CReportStyle::mOddRows |
            CReportStyle::mEvenRows | CReportStyle::mLowBound | CReportStyle::mHighBound |
            CReportStyle::mExtraFlag);
        style.m_includePeers = 1;
        style.m_expression.Assign(new CExpression(
            new expression::CExprValueNode(
                static_cast<XObj *>(static_cast<XDataUnknown *>(salary))),
            nullptr));
        style.m_oddBackground.m_type = bkSimple;
        style.m_oddBackground.m_color = 0x102030;
        style.m_evenBackground.m_type = bkSimple;
        style.m_evenBackground.m_color = 0x302010;
        style.m_lowRange = 1;
        style.m_lowLevel = 2;
        style.m_highRange = 1;
        style.m_highLevel = 5;
        style.m_extraFlag = hidden ? 1 : 0;
        CDoingScope step(&Project());
        report->SetProp(&style);
    }
    CDataUnknown *background(bool odd)
    {
        return backgroundOf(*report, odd ? CReport::tagOddBackground : CReport::tagEvenBackground);
    }
    /// The background an object's record of `tag` names; null for none.
    CDataUnknown *backgroundOf(CDataUnknown &object, int tag)
    {
        for (const auto &record : fuzz_support::WrittenRecords(object)) {
            if (record.tag != tag)
                continue;
            std::int32_t id = -1;
            std::memcpy(&id, record.data.constData(), sizeof id);
            XPtr<XObj> found;
            if (Project().FindChild(fciBckFmt, id, &found) && found)
                return found->AsDataUnknown();
        }
        return nullptr;
    }

    /// A row of a new summary: the salary, with a caption, merged cells and backgrounds of the
    /// label and the value, as the summary sheet gives them.
    CSummaryItem *newSummaryRow()
    {
        XPtr<XChSummary> made;
        if (Project().NewSummary(&made) == -1)
            return nullptr;
        auto *summaryOf =
            dynamic_cast<CSummary *>(static_cast<XObj *>(made.Get())->AsDataUnknown());
        auto *row = summaryOf ? dynamic_cast<CSummaryItem *>(
                                    summaryOf->AddItem(salary->CDataTNamed::GetId(), nullptr))
                              : nullptr;
        if (!row)
            return nullptr;
        XPropAuto<CSummaryItemStyleProp> style(CSummaryItemStyle::AllMembers);
        style.m_rowFlag = 1;
        style.m_caption.SetText(u"Salaries");
        style.m_firstBackground.m_type = bkSimple;
        style.m_firstBackground.m_color = 0x405060;
        style.m_secondBackground.m_type = bkSimple;
        style.m_secondBackground.m_color = 0x605040;
        CDoingScope step(&Project());
        row->SetProp(&style);
        return row;
    }

    std::unique_ptr<COrgGenerator> generator;
    CReport *report = nullptr;
    CRepSummary *summary = nullptr;
    CFieldDef *salary = nullptr;
};

} // namespace

TEST_F(ReportRecords, AReportAndItsSummaryReadBackTheirRecordsAtEveryVersion)
{
    struct Case
    {
        int version;
        bool levels;     ///< the peers flag and the range of levels
        bool predefined; ///< the hidden flag
    } cases[] = {
        {fileVersion5, false, false},
        {fileVersion6, true, false},
        {fileVersion8, true, false},
        {fileVersion9, true, true},
        {currentFileVersion, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        styleReport(true);
        ASSERT_TRUE(report->IsHidden());
        for (CDataUnknown *object : {static_cast<CDataUnknown *>(report),
                                     static_cast<CDataUnknown *>(summary)}) {
            SCOPED_TRACE(object->GetClassId());
            const auto written = fuzz_support::WrittenRecords(*object);
            const auto atVersion = fuzz_support::WrittenRecords(*object, c.version);
            EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *object, asRead(atVersion)),
                      std::nullopt)
                << "what a class writes is never damaged";
            const auto again = fuzz_support::WrittenRecords(*object);
            EXPECT_EQ(tagsOf(again), tagsOf(written));
            if (object != report) {
                EXPECT_TRUE(again == written);
                continue;
            }
            EXPECT_EQ(hasTag(atVersion, CReport::tagLoRange), c.levels);
            EXPECT_EQ(hasTag(atVersion, CReport::tagHiLevel), c.levels);
            EXPECT_EQ(hasTag(atVersion, CReport::tagHidden), c.predefined);
            for (int tag : {int(CReport::tagFilter), int(CReport::tagOddBackground),
                            int(CReport::tagEvenBackground), int(CReport::tagValuePair)})
                EXPECT_TRUE(hasTag(atVersion, tag)) << tag;
            const auto flagsOf = [](const std::vector<fuzz_support::StoredRecord> &records) {
                const auto found = std::find_if(records.begin(), records.end(), [](const auto &r) {
                    return r.tag == CReport::tagFlags;
                });
                return found == records.end() || found->data.isEmpty()
                           ? -1
                           : static_cast<int>(static_cast<std::uint8_t>(found->data.at(0)));
            };
            const int flags = flagsOf(atVersion);
            ASSERT_NE(flags, -1);
            EXPECT_EQ((flags & CReport::flagIncludePeers) != 0, c.levels)
                << "files before levels know no peers flag";
            // Every record but the flags reads back as it was; the flags as the file had them.
            EXPECT_EQ(flagsOf(again), flags);
            if (c.levels) {
                EXPECT_TRUE(again == written);
            }
        }
    }
    // A summary writes one record per field it is computed over, first.
    const auto summaryRecords = fuzz_support::WrittenRecords(*summary);
    ASSERT_FALSE(summaryRecords.empty());
    EXPECT_EQ(summaryRecords.front().tag, CRepSummary::tagFieldDef);
    EXPECT_EQ(summaryRecords.front().data, bytesOf(std::int32_t(salary->GetId())));
}

TEST_F(ReportRecords, AReportNamesItsFilterFieldsBackgroundsAndTextLooks)
{
    styleReport(false);
    CDataUnknown *odd = background(true);
    CDataUnknown *even = background(false);
    ASSERT_TRUE(odd && even);
    for (int version : {fileVersion5, currentFileVersion}) {
        SCOPED_TRACE(version);
        const std::vector<XObj *> named = namedBy(*report, version);
        EXPECT_TRUE(names(named, salary)) << "the field the filter uses";
        EXPECT_TRUE(names(named, odd));
        EXPECT_TRUE(names(named, even));
        EXPECT_LT(std::find(named.begin(), named.end(), static_cast<XObject *>(odd)),
                  std::find(named.begin(), named.end(), static_cast<XObject *>(even)));
        // The six text parts' fonts and text formats besides.
        EXPECT_GE(named.size(), 3u + 2u);
    }
    EXPECT_TRUE(names(namedBy(*summary, currentFileVersion), salary));
}

TEST_F(ReportRecords, ACopysMapperRepointsTheRowBackgrounds)
{
    styleReport(false);
    CDataUnknown *odd = background(true);
    CDataUnknown *even = background(false);
    ASSERT_TRUE(odd && even);
    ASSERT_NE(odd, even);
    // A copy that finds the even rows' background standing for the odd rows' one.
    MapperOf mapper(odd, even);
    report->RemapRefs(mapper);
    EXPECT_EQ(background(true), even) << "no reference is left to the object the copy replaced";
    EXPECT_EQ(background(false), even);
}

TEST_F(ReportRecords, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    styleReport(false);
    const double onePaperEdge = 210.0;
    const std::vector<DamagedRecords> cases = {
        {report,
         {{CReport::tagTotalWidth, 0, bytesOf(std::int32_t(90))},
          {CReport::tagValuePair, 1, bytesOf(onePaperEdge)}},
         CReport::tagValuePair,
         1,
         ERecordFault::ShortRecord,
         "a paper size of one edge"},
        {report,
         {{CReport::tagOddBackground, 0, {}}},
         CReport::tagOddBackground,
         0,
         ERecordFault::NoData,
         "a background reference without its id"},
        {report,
         {{CReport::tagFlags, 1, bytesOf(std::uint8_t(0))}, {CReport::tagLoLevel, 0, {}}},
         CReport::tagLoLevel,
         1,
         ERecordFault::NoData,
         "a level without its bytes"},
        {report,
         {{CReport::tagPredefinedKey, -3, QByteArray(6, 'k')}},
         CReport::tagPredefinedKey,
         0,
         ERecordFault::BadCount,
         "a key of negative length"},
        {summary,
         {{CRepSummary::tagFieldDef, 0, {}}},
         CRepSummary::tagFieldDef,
         0,
         ERecordFault::NoData,
         "a summary's field without its id"},
        {summary,
         {{CRepSummary::tagFont, 0, bytesOf(std::int32_t(0))}, {CRepSummary::tagTextFormat, 0, {}}},
         CRepSummary::tagTextFormat,
         1,
         ERecordFault::NoData,
         "a text format reference without its id"},
    };
    ExpectRefused(Project(), cases);
    // The sound paper size is read.
    const double pair[2] = {210.0, 297.0};
    EXPECT_EQ(fuzz_support::ApplyRecords(
                  Project(), *report,
                  std::vector<fuzz_support::InputRecord>{
                      {CReport::tagValuePair, 2,
                       QByteArray(reinterpret_cast<const char *>(pair), sizeof pair)}}),
              std::nullopt);
    const auto after = fuzz_support::WrittenRecords(*report);
    const auto stored = std::find_if(after.begin(), after.end(),
                                     [](const auto &r) { return r.tag == CReport::tagValuePair; });
    ASSERT_NE(stored, after.end());
    EXPECT_EQ(stored->data, QByteArray(reinterpret_cast<const char *>(pair), sizeof pair));
}

TEST_F(ReportRecords, ASummaryRowReadsBackNamesAndRemapsItsBackgroundsAndRefusesDamage)
{
    CSummaryItem *row = newSummaryRow();
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->IsMerged());
    ASSERT_EQ(row->Text(), QStringLiteral("Salaries"));
    CDataUnknown *label = backgroundOf(*row, CSummaryItem::tagLabelFill);
    CDataUnknown *value = backgroundOf(*row, CSummaryItem::tagValueFill);
    ASSERT_TRUE(label && value);
    ASSERT_NE(label, value);

    const auto written = fuzz_support::WrittenRecords(*row);
    EXPECT_EQ(tagsOf(written).front(), CSummaryItem::tagValueFill) << "the value's first";
    EXPECT_TRUE(hasTag(written, CSummaryItem::tagText));
    EXPECT_TRUE(fuzz_support::WrittenRecords(*row, fileVersion71).empty())
        << "files before summary records hold none of a row's";
    for (int version : {fileVersion8, currentFileVersion}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *row,
                                             asRead(fuzz_support::WrittenRecords(*row, version))),
                  std::nullopt);
        EXPECT_TRUE(fuzz_support::WrittenRecords(*row) == written);
    }

    // The label's background is named before the value's, as the row has always named them.
    const std::vector<XObj *> named = namedBy(*row, currentFileVersion);
    const auto at = [&](CDataUnknown *object) {
        return std::find(named.begin(), named.end(), static_cast<XObject *>(object));
    };
    ASSERT_NE(at(label), named.end());
    ASSERT_NE(at(value), named.end());
    EXPECT_LT(at(label), at(value));
    EXPECT_TRUE(names(named, salary)) << "the field the row shows";

    struct Case
    {
        std::vector<fuzz_support::InputRecord> records;
        int tag;
        int offset;
        ERecordFault reason;
        const char *why;
    } cases[] = {
        {{{CSummaryItem::tagMerge, 1, {}}},
         CSummaryItem::tagMerge,
         0,
         ERecordFault::NoData,
         "a merge flag without its byte"},
        {{{CSummaryItem::tagMerge, 1, bytesOf(std::uint8_t(0))},
          {CSummaryItem::tagValueFill, 0, {}}},
         CSummaryItem::tagValueFill,
         1,
         ERecordFault::NoData,
         "a background reference without its id"},
        {{{CSummaryItem::tagText, -1, QByteArray(4, 'a')}},
         CSummaryItem::tagText,
         0,
         ERecordFault::BadCount,
         "a caption of negative length"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *row, c.records),
                  (CRecordError{ciSummaryItem, c.tag, c.offset, c.reason}));
        EXPECT_TRUE(fuzz_support::WrittenRecords(*row) == written) << "nothing half-read stays";
    }

    // A copy that finds the value's background standing for the label's.
    MapperOf mapper(label, value);
    row->RemapRefs(mapper);
    EXPECT_EQ(backgroundOf(*row, CSummaryItem::tagLabelFill), value);
    EXPECT_EQ(backgroundOf(*row, CSummaryItem::tagValueFill), value);
}

} // namespace kvx::test::ReportRecordsTest
