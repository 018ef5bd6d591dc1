// The chart's elements that keep their stored form in record tables (boxes of each kind,
// connectors, staging-area items, auxiliary lines and their ends, directory columns, drawings of
// each type): each reads back what it writes, and a damaged record from outside is refused.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Scenarios/StagingAreaItem.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Smorvale/Model/XChIndex.h"
#include "TabledRecordsFixture.h"

namespace kvx::test::TabledChartRecordsTest {

using tabled_records::TabledRecords;
using tabled_records::ExpectReadsBack;
using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

TEST_F(TabledRecords, BoxesOfEachKindReadBackAndRefuseADamagedRecord)
{
    CPosition *record = generator->Boxes().at(1);
    CPosition *root = COrgGenerator::RootOf(generator->Charts().at(0));
    CPosition *group = nullptr;
    for (CPosition *box : generator->Boxes()) {
        if (!group && box->AssistantGroup())
            group = box->AssistantGroup();
    }
    ASSERT_TRUE(record && root && group);
    ASSERT_EQ(root->GetKind(), CPosition::pkSubChartTop);
    ASSERT_EQ(group->GetKind(), CPosition::pkGroupBox);
    for (CPosition *box : {record, root, group}) {
        SCOPED_TRACE(box->GetKind());
        ExpectReadsBack(Project(), *box,
                        {fileVersion5, fileVersion6, fileVersion71, fileVersion82, fileVersion9});
    }
    // A group box writes no box looks, and a file before version 6 no version-6 layout.
    const auto tagsOf = [](CPosition &box, int version) {
        std::vector<int> tags;
        for (const auto &written : fuzz_support::WrittenRecords(box, version))
            tags.push_back(written.tag);
        return tags;
    };
    const auto groupTags = tagsOf(*group, currentFileVersion);
    EXPECT_EQ(std::count(groupTags.begin(), groupTags.end(), int(CPositionFields::tagBack)), 0);
    const auto oldTags = tagsOf(*record, fileVersion5);
    EXPECT_EQ(std::count(oldTags.begin(), oldTags.end(), int(CPositionFields::tagLayout)), 0);
    EXPECT_EQ(std::count(oldTags.begin(), oldTags.end(), int(CPositionFields::tagOldLayout)), 1);

    const double one = 1.0;
    ExpectRefused(Project(), {{record,
                               {{CPositionFields::tagRow, 0, bytesOf(std::int32_t(0))},
                                {CPositionFields::tagBack, 0, {}}},
                               CPositionFields::tagBack,
                               1,
                               ERecordFault::NoData,
                               "a background reference without its id"},
                              {record,
                               {{CPositionFields::tagMinSize, 1, bytesOf(one)}},
                               CPositionFields::tagMinSize,
                               0,
                               ERecordFault::ShortRecord,
                               "a least size of one number"},
                              {group,
                               {{CPositionFields::tagFlags, 0, {}}},
                               CPositionFields::tagFlags,
                               0,
                               ERecordFault::NoData,
                               "flags without their bytes"},
                              {root,
                               {{CPositionFields::tagBranchOffset, -1, bytesOf(one)}},
                               CPositionFields::tagBranchOffset,
                               0,
                               ERecordFault::BadCount,
                               "a branch offset of negative count"}});
}

TEST_F(TabledRecords, ConnectorsReadBackAndRefuseADamagedRecord)
{
    CPosition *box = generator->Boxes().at(3);
    std::vector<CDataUnknown *> connectors;
    for (int id : {0, 1}) {
        XPtr<CDataUnknown> made = Project().CreateObject(box, ciConnector, id, nullptr);
        ASSERT_TRUE(made);
        connectors.push_back(made.Get());
    }
    for (CDataUnknown *connector : connectors) {
        SCOPED_TRACE(connector->GetId());
        ExpectReadsBack(Project(), *connector, {fileVersion5, fileVersion7, fileVersion9});
    }
    EXPECT_EQ(fuzz_support::WrittenRecords(*connectors[0]).size(), 2u);
    EXPECT_EQ(fuzz_support::WrittenRecords(*connectors[1]).size(), 3u) << "id 1 writes its extra";

    ExpectRefused(Project(), {{connectors[1],
                               {{COnnector::tagFlags, 0, bytesOf(std::uint32_t(2))},
                                {COnnector::tagLineValue, 0, {}}},
                               COnnector::tagLineValue,
                               1,
                               ERecordFault::NoData,
                               "a line value without its bytes"},
                              {connectors[0],
                               {{COnnector::tagOldLineFormat, 0, {}}},
                               COnnector::tagOldLineFormat,
                               0,
                               ERecordFault::NoData,
                               "an older file's line format without its id"}});
}

TEST_F(TabledRecords, StagingAreaItemsReadBackAndRefuseADamagedRecord)
{
    XPtr<XObj> made;
    generator->Hierarchy()->CreateStagingItem(&made);
    auto *item = dynamic_cast<CStagingAreaItem *>(made ? made->AsDataUnknown() : nullptr);
    ASSERT_TRUE(item);
    XPtr<XObj> madeEmpty;
    generator->Hierarchy()->CreateStagingItem(&madeEmpty);
    CDataUnknown *empty = madeEmpty ? madeEmpty->AsDataUnknown() : nullptr;
    ASSERT_TRUE(empty);
    XPtr<XChPerson> person;
    generator->Scenario()->CreatePerson(&person);
    ASSERT_TRUE(person);
    {
        CDoingScope step(&Project());
        XVariant value;
        value.SetObject(person.Get());
        item->SetValue(value);
    }
    const auto written = fuzz_support::WrittenRecords(*item);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front().tag, CStagingAreaItem::personTag);
    EXPECT_EQ(fuzz_support::WrittenRecords(*empty).size() + 1, written.size())
        << "an item without a person writes no person's id";
    for (CDataUnknown *each : {static_cast<CDataUnknown *>(item), empty})
        ExpectReadsBack(Project(), *each, {fileVersion5, fileVersion8, fileVersion10});

    ExpectRefused(Project(), {{item,
                               {{CStagingAreaItem::firstValueTag, 0, bytesOf(std::int32_t(4))},
                                {CStagingAreaItem::personTag, 0, {}}},
                               CStagingAreaItem::personTag,
                               1,
                               ERecordFault::NoData,
                               "a person's id without its bytes"},
                              {empty,
                               {{CStagingAreaItem::secondValueTag, 0, {}}},
                               CStagingAreaItem::secondValueTag,
                               0,
                               ERecordFault::NoData,
                               "a value without its bytes"}});
}

TEST_F(TabledRecords, AuxiliaryLinesReadBackAndRefuseADamagedRecord)
{
    auto *chart = dynamic_cast<CChart *>(generator->Charts().at(0));
    ASSERT_TRUE(chart);
    XPtr<XObj> made;
    ASSERT_TRUE(chart->NewAuxLine(&made));
    auto *line = dynamic_cast<CAuxLine *>(made ? made->AsDataUnknown() : nullptr);
    ASSERT_TRUE(line);
    {
        // A flag and a route of three displacement values, as the line's look sets them.
        XPropAuto<CAuxLineStyleProp> look(CAuxLineStyle::mLineFlag | CAuxLineStyle::mDisplacement);
        look.m_lineFlag = 1;
        const double route[] = {4.0, -2.5, 8.0};
        look.m_displacement.SetNumbers(3, route);
        CDoingScope step(&Project());
        line->SetProp(&look);
    }
    ASSERT_EQ(line->Flag(), 1);
    ASSERT_EQ(line->Displacement().GetNumbersCount(), 3u);
    ExpectReadsBack(Project(), *line, {fileVersion5, fileVersion7Beta, fileVersion9});

    const std::vector<double> tooMany(CAuxLine::maxDisplacements + 1, 1.0);
    ExpectRefused(Project(), {{line,
                               {{CAuxLine::tagFlag, 0, bytesOf(std::uint8_t(1))},
                                {CAuxLine::tagLineFmt, 0, {}}},
                               CAuxLine::tagLineFmt,
                               1,
                               ERecordFault::NoData,
                               "a line format reference without its id"},
                              {line,
                               {{CAuxLine::tagDisplacement, static_cast<int>(tooMany.size()),
                                 QByteArray(reinterpret_cast<const char *>(tooMany.data()),
                                            static_cast<int>(tooMany.size() * sizeof(double)))}},
                               CAuxLine::tagDisplacement,
                               0,
                               ERecordFault::BadCount,
                               "more displacement values than a route can use"}});
}

TEST_F(TabledRecords, AuxiliaryLineEndsReadBackAndRefuseADamagedRecord)
{
    auto *chart = dynamic_cast<CChart *>(generator->Charts().at(0));
    ASSERT_TRUE(chart);
    XPtr<XObj> made;
    ASSERT_TRUE(chart->NewAuxLine(&made));
    auto *line = dynamic_cast<CAuxLine *>(made ? made->AsDataUnknown() : nullptr);
    ASSERT_TRUE(line);
    auto *ends = dynamic_cast<CAuxFmt *>(line->EndsFormat());
    ASSERT_TRUE(ends);
    {
        // The first end on side 2 with a further attachment, the second on the fifth side
        // (which older files draw at side 2), a route of kind 1: as the line's look sets them.
        XPropAuto<CAuxLineStyleProp> look(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mSecondEnd |
                                          CAuxLineStyle::mLineMode);
        look.m_firstEnd = 0x12;
        look.m_secondEnd = 5;
        look.m_lineMode = 1;
        CDoingScope step(&Project());
        line->SetProp(&look);
    }
    ASSERT_EQ(ends->Edge(0), 0x12);
    ASSERT_EQ(ends->Edge(1), 5);
    ExpectReadsBack(Project(), *ends, {fileVersion7, fileVersion8Beta, fileVersion9});
    // Older files carry no route and no high edge bits, and know four sides only.
    const auto older = fuzz_support::WrittenRecords(*ends, fileVersion5);
    ASSERT_EQ(older.size(), 4u);
    EXPECT_EQ(older[2].tag, CAuxFmt::tagEdge2);
    EXPECT_EQ(older[2].data, bytesOf(std::uint8_t(2)));

    ExpectRefused(Project(),
                  {{ends,
                    {{CAuxFmt::tagEdge1, 0, bytesOf(std::uint8_t(3))}, {CAuxFmt::tagBox2, 0, {}}},
                    CAuxFmt::tagBox2,
                    1,
                    ERecordFault::NoData,
                    "a box id without its bytes"},
                   {ends,
                    {{CAuxFmt::tagRoute, 0, {}}},
                    CAuxFmt::tagRoute,
                    0,
                    ERecordFault::NoData,
                    "a route without its byte"}});
}

TEST_F(TabledRecords, DirectoryColumnsReadBackAndRefuseADamagedRecord)
{
    XPtr<XChIndex> index;
    ASSERT_NE(Project().NewIndex(&index), -1);
    CDataUnknown *directory = static_cast<XObj *>(index.Get())->AsDataUnknown();
    ASSERT_TRUE(directory);
    CFieldDef *picture = newField(0x105);
    ASSERT_TRUE(picture);
    std::vector<CIndexItem *> columns;
    for (CFieldDef *field : {generator->Fields().Fields().at(COrgFields::surnameField),
                             generator->Fields().Fields().at(COrgFields::salaryField), picture}) {
        const int id = field->CDataTNamed::GetId();
        ASSERT_TRUE(index->AddField(nullptr, id, nullptr));
        XPtr<XObj> found;
        ASSERT_TRUE(directory->FindChild(ciIndexItem, id, &found));
        auto *column = dynamic_cast<CIndexItem *>(found ? found->AsDataUnknown() : nullptr);
        ASSERT_TRUE(column);
        columns.push_back(column);
    }
    ASSERT_FALSE(columns.front()->IsPictureColumn());
    for (CIndexItem *column : columns) {
        SCOPED_TRACE(column->GetId());
        ExpectReadsBack(Project(), *column,
                        {fileVersion6, fileVersion7Beta, fileVersion7, fileVersion8Beta,
                         fileVersion8, fileVersion10});
    }
    // Shadows come with the version after 7 beta, the flag byte with the version after 8 beta.
    const auto tagsAt = [&](int version) {
        std::vector<int> tags;
        for (const auto &written : fuzz_support::WrittenRecords(*columns.front(), version))
            tags.push_back(written.tag);
        return tags;
    };
    const auto has = [](const std::vector<int> &tags, int tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    const auto beta7 = tagsAt(fileVersion7Beta), beta8 = tagsAt(fileVersion8Beta),
               now = tagsAt(currentFileVersion);
    EXPECT_FALSE(has(beta7, CIndexItem::tagTextValueShadow));
    EXPECT_TRUE(has(beta8, CIndexItem::tagTextValueShadow));
    EXPECT_FALSE(has(beta8, CIndexItem::tagFlags));
    EXPECT_TRUE(has(now, CIndexItem::tagFlags));
    EXPECT_TRUE(has(now, CIndexItem::tagValueFont));
    EXPECT_FALSE(has(now, CIndexItem::tagPictureFrame)) << "a text column has no frame";

    ExpectRefused(Project(), {{columns.front(),
                               {{CIndexItem::tagFlags, 0, bytesOf(std::uint8_t(1))},
                                {CIndexItem::tagInteger, 0, {}}},
                               CIndexItem::tagInteger,
                               1,
                               ERecordFault::NoData,
                               "a width without its bytes"},
                              {columns.back(),
                               {{CIndexItem::tagPictureFrame, 0, {}}},
                               CIndexItem::tagPictureFrame,
                               0,
                               ERecordFault::NoData,
                               "a frame reference without its id"}});
}

TEST_F(TabledRecords, ATextColumnsValueFormatInAPictureColumnsFrameSlotIsWrittenAsNone)
{
    // The two forms of a directory column share the value slots: a picture format's record on
    // a text column makes it a picture column whose frame slot holds the text column's value
    // text format, which was written under the frame's record as the id of a box format.
    XPtr<XChIndex> index;
    ASSERT_NE(Project().NewIndex(&index), -1);
    CDataUnknown *directory = static_cast<XObj *>(index.Get())->AsDataUnknown();
    ASSERT_TRUE(directory);
    CFieldDef *picture = newField(0x105);
    ASSERT_TRUE(picture);
    std::vector<CIndexItem *> columns;
    for (CFieldDef *field :
         {generator->Fields().Fields().at(COrgFields::surnameField), picture}) {
        const int id = field->CDataTNamed::GetId();
        ASSERT_TRUE(index->AddField(nullptr, id, nullptr));
        XPtr<XObj> found;
        ASSERT_TRUE(directory->FindChild(ciIndexItem, id, &found));
        auto *column = dynamic_cast<CIndexItem *>(found ? found->AsDataUnknown() : nullptr);
        ASSERT_TRUE(column);
        columns.push_back(column);
    }
    CIndexItem *text = columns.front();
    CDataUnknown *textFormat = text->FormatAt(CIndexItem::tagValueText);
    ASSERT_TRUE(textFormat);
    XPropAuto<CImageStyleProp> look(CZtImageStyle::AllMembers);
    look.m_sizeMode = ismAutoScale;
    look.m_rect = {1, 2, 5, 6};
    XPtr<CDataCached> placement = InternFormat(Project(), look, fciPictureFmt);
    ASSERT_TRUE(placement);
    ASSERT_EQ(textFormat->GetClassId(), fciTextFmt);
    {
        CDoingScope step(&Project());
        const std::int32_t id = placement->GetId();
        text->SetFieldValue(CIndexItem::tagPicture, &id, 0);
    }
    ASSERT_TRUE(text->IsPictureColumn());
    ASSERT_EQ(text->FormatAt(CIndexItem::tagPictureFrame), textFormat);
    const auto written = fuzz_support::WrittenRecords(*text);
    const auto frame = std::find_if(written.begin(), written.end(), [](const auto &record) {
        return record.tag == CIndexItem::tagPictureFrame;
    });
    ASSERT_NE(frame, written.end());
    EXPECT_EQ(frame->data, bytesOf(std::int32_t(-1)));
    ExpectReadsBack(Project(), *text, {fileVersion7, currentFileVersion});
}

TEST_F(TabledRecords, DrawingsOfEachTypeReadBackAndRefuseADamagedRecord)
{
    auto *chart = dynamic_cast<CChart *>(generator->Charts().at(0));
    ASSERT_TRUE(chart);
    XPtr<XObj> line;
    ASSERT_TRUE(chart->NewAuxLine(&line));
    const auto put = [&](CDrawing &drawing, int tag, const void *data) {
        CDoingScope step(&Project());
        drawing.SetFieldValue(tag, data, 0);
    };
    struct Made
    {
        std::int16_t type;
        std::int16_t part;
        XObj *binding;
        const char16_t *text;
    };
    const Made made[] = {
        {CDrawing::typeBox, CDrawing::childLegend, generator->Boxes().at(2), nullptr},
        {CDrawing::typeComment, CDrawing::childNone, nullptr, u"Check the budget"},
        {CDrawing::typeDate, CDrawing::childNone, nullptr, nullptr},
        {CDrawing::typeLineLabel, CDrawing::childNone, line.Get(), u"Dotted line"},
    };
    std::vector<CDrawing *> drawings;
    for (const Made &each : made) {
        XPtr<CDrawing> drawing;
        ASSERT_NE(chart->AddDrawing({&drawing, each.binding, each.part}), -1);
        ASSERT_TRUE(drawing);
        put(*drawing, CDrawing::tagType, &each.type);
        if (each.text)
            put(*drawing, CDrawing::tagText, each.text);
        drawings.push_back(drawing.Get());
    }
    CDrawing &comment = *drawings[1];
    put(comment, CDrawing::tagLinkTitle, u"Plan");
    EXPECT_TRUE(comment.SetCommentExtra(u"Ann, 3 May"));
    CDrawing &date = *drawings[2];
    put(date, CDrawing::tagDateFormat, u"dd MMMM yyyy");
    const std::int32_t kind = 2;
    put(date, CDrawing::tagDateKind, &kind);
    ASSERT_TRUE(drawings[0]->GetLegend());
    ASSERT_EQ(drawings[3]->Anchor(), line->AsDataUnknown());

    for (CDrawing *drawing : drawings) {
        SCOPED_TRACE(drawing->Type());
        ExpectReadsBack(Project(), *drawing,
                        {fileVersion5, fileVersion7Beta, fileVersion7, fileVersion8, fileVersion82,
                         fileVersion9});
    }
    const auto tagsAt = [](CDrawing &drawing, int version) {
        std::vector<int> tags;
        for (const auto &written : fuzz_support::WrittenRecords(drawing, version))
            tags.push_back(written.tag);
        return tags;
    };
    const auto has = [](const std::vector<int> &tags, int tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    // The comment's extra text comes with version 7, a binding to a line with version 8.2; a
    // line label is a label with the marker for files before version 9.
    EXPECT_FALSE(has(tagsAt(comment, fileVersion7Beta), CDrawing::tagCommentExtra));
    EXPECT_TRUE(has(tagsAt(comment, fileVersion7), CDrawing::tagCommentExtra));
    CDrawing &label = *drawings[3];
    EXPECT_FALSE(has(tagsAt(label, fileVersion8), CDrawing::tagBoundLine));
    EXPECT_TRUE(has(tagsAt(label, fileVersion82), CDrawing::tagBoundLine));
    const auto older = fuzz_support::WrittenRecords(label, fileVersion82);
    ASSERT_GE(older.size(), 2u);
    EXPECT_EQ(older[0].data, bytesOf(std::int16_t(CDrawing::typeLabel)));
    EXPECT_TRUE(fuzz_support::WrittenRecords(label)[0].data ==
                bytesOf(std::int16_t(CDrawing::typeLineLabel)));

    const double three[3] = {1, 2, 3};
    const double five[5] = {1, 2, 3, 4, 5};
    ExpectRefused(
        Project(),
        {{&comment,
          {{CDrawing::tagFlags, 0, bytesOf(std::uint16_t(1))},
           {CDrawing::tagRect, 3, QByteArray(reinterpret_cast<const char *>(three), sizeof three)}},
          CDrawing::tagRect,
          1,
          ERecordFault::ShortRecord,
          "a rectangle of three edges"},
         {&comment,
          {{CDrawing::tagRect, 5, QByteArray(reinterpret_cast<const char *>(five), sizeof five)}},
          CDrawing::tagRect,
          0,
          ERecordFault::BadCount,
          "a rectangle of five"},
         {&date,
          {{CDrawing::tagDateKind, 0, bytesOf(std::int32_t(1))}, {CDrawing::tagFmt2, 0, {}}},
          CDrawing::tagFmt2,
          1,
          ERecordFault::NoData,
          "a format reference without its id"},
         {drawings[0],
          {{CDrawing::tagType, 0, {}}},
          CDrawing::tagType,
          0,
          ERecordFault::NoData,
          "a type without its value"}});
}

} // namespace kvx::test::TabledChartRecordsTest
