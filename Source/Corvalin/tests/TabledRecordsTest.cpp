// The model classes of a generated organisation that keep their stored form in record tables
// (records, sub-charts, sub-titles, field values, chart caches, parameters): each reads back
// the records it writes into the same records, and a damaged record from outside is answered
// with its class, tag, place and reason while none of the object's records is stored.

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSelItem.h"
#include "Corvalin/Annotations/RepSortItem.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/Parameter.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Scenarios/ChartCache.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Scenarios/StagingAreaItem.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "OrgGenerator.h"
#include "StoredRecordsSupport.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChReport.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace kvx::test::TabledRecordsTest {

namespace {

/// The first object of each class below the walked object, as a chart writer meets them.
class FirstOfEachClass final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override
    {
        CDataUnknown *object = child ? child->AsDataUnknown() : nullptr;
        if (!object)
            return;
        found.emplace(object->GetClassId(), object);
        object->WriteFields(*this);
    }
    const int *GetVersion() override { return nullptr; }

    std::map<int, CDataUnknown *> found;
};

using stored_records::asRead;
using stored_records::bytesOf;

/// What `object` writes it reads back without a fault, at the current version and at each of
/// `versions`, and writes the same records again (an older file's records leave alone what
/// that file does not carry).
void ExpectReadsBack(CDataHolder &project, CDataUnknown &object,
                     std::initializer_list<int> versions)
{
    const auto written = fuzz_support::WrittenRecords(object);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(fuzz_support::ApplyRecords(project, object, asRead(written)), std::nullopt)
        << "what a class writes is never damaged";
    EXPECT_EQ(fuzz_support::WrittenRecords(object), written);
    for (int version : versions) {
        EXPECT_EQ(fuzz_support::ApplyRecords(project, object,
                                             asRead(fuzz_support::WrittenRecords(object, version))),
                  std::nullopt)
            << "nor what it writes for an older file, at " << std::hex << version;
        EXPECT_EQ(fuzz_support::WrittenRecords(object), written) << std::hex << version;
    }
}

using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

class TabledRecords : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        // The walk keeps the first object of each class it meets: the persons' values are
        // filled through their objects, so that the first value met is one the person holds.
        generator->SetValuesThroughObjects(true);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        FirstOfEachClass walk;
        Project().WriteFields(walk);
        objects = walk.found;
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    /// A field definition of `schema`, made as a user makes one.
    CFieldDef *newField(std::int32_t schema)
    {
        XPtr<XChFieldDef> made;
        Project().NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (field) {
            CDoingScope step(&Project());
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        }
        return field;
    }
    /// The box's own format of `field`, with a shadow of its own.
    CFieldFmt *ownFormat(CPosition &box, CFieldDef &field)
    {
        XPtr<CDataUnknown> made =
            Project().CreateObject(&box, ciFieldFmt, field.CDataTNamed::GetId(), nullptr);
        auto *format = dynamic_cast<CFieldFmt *>(made.Get());
        if (!format)
            return nullptr;
        XPropAuto<CTextShadowProp> textShadow(CShadowStyle::AllMembers);
        XPropAuto<CPictureShadowProp> pictureShadow(CShadowStyle::AllMembers);
        textShadow.m_offsetX = pictureShadow.m_offsetX = 2;
        CDoingScope step(&Project());
        if (format->IsPictureField())
            format->SetProp(&pictureShadow);
        else
            format->SetProp(&textShadow);
        return format;
    }
    CDataUnknown *first(int classId)
    {
        const auto found = objects.find(classId);
        return found == objects.end() ? nullptr : found->second;
    }

    std::unique_ptr<COrgGenerator> generator;
    std::map<int, CDataUnknown *> objects;
};

} // namespace

TEST_F(TabledRecords, EachClassReadsBackTheRecordsItWrites)
{
    for (int classId : {ciRecord, ciSubChart, ciSubTitle, ciFieldVal, ciChartCache}) {
        SCOPED_TRACE(classId);
        CDataUnknown *object = first(classId);
        ASSERT_TRUE(object);
        const auto written = fuzz_support::WrittenRecords(*object);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *object, asRead(written)), std::nullopt)
            << "what a class writes is never damaged";
        EXPECT_EQ(fuzz_support::WrittenRecords(*object), written);
        for (int version : {fileVersion5, fileVersion7, fileVersion9})
            EXPECT_EQ(
                fuzz_support::ApplyRecords(Project(), *object,
                                           asRead(fuzz_support::WrittenRecords(*object, version))),
                std::nullopt)
                << "nor what it writes for an older file, at " << std::hex << version;
    }
}

TEST_F(TabledRecords, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    const std::uint32_t options = 0x5a5a;
    const double pair[3] = {1.5, 2.5, 3.5};
    const double width = 77.0;
    struct Row
    {
        int classId;
        std::vector<fuzz_support::InputRecord> records;
        int tag;
        int offset;
        ERecordFault reason;
        const char *why;
    } rows[] = {
        {ciRecord,
         {{CRecord::flagsTag, 0, bytesOf(std::uint8_t(0x40))}, {CRecord::personTag, 0, {}}},
         CRecord::personTag,
         1,
         ERecordFault::NoData,
         "a person's id without its bytes"},
        {ciSubChart,
         {{CSubChart::optionsTag, 0, bytesOf(options)},
          {CSubChart::pairTag, 3, QByteArray(reinterpret_cast<const char *>(pair), 24)}},
         CSubChart::pairTag,
         1,
         ERecordFault::BadCount,
         "a pair of three doubles"},
        {ciSubChart,
         {{CSubChart::pairTag, 1, QByteArray(reinterpret_cast<const char *>(pair), 8)}},
         CSubChart::pairTag,
         0,
         ERecordFault::ShortRecord,
         "a pair of one double"},
        {ciSubTitle,
         {{CSubTitle::tagWidth, 0, bytesOf(width)}, {CSubTitle::fontTag, 0, {}}},
         CSubTitle::fontTag,
         1,
         ERecordFault::NoData,
         "a font reference without its id"},
        {ciFieldVal,
         {{CFieldVal::tagNumber, 0, {}}},
         CFieldVal::tagNumber,
         0,
         ERecordFault::NoData,
         "a number without its bytes"},
        {ciFieldVal,
         {{CFieldVal::tagText, -2, QByteArray(4, 'a')}},
         CFieldVal::tagText,
         0,
         ERecordFault::BadCount,
         "a text of negative length"},
        {ciChartCache,
         {{CChartCache::personLinkTag, 0, {}}},
         CChartCache::personLinkTag,
         0,
         ERecordFault::NoData,
         "a staging link without its ids"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CDataUnknown *object = first(row.classId);
        ASSERT_TRUE(object);
        const auto before = fuzz_support::WrittenRecords(*object);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *object, row.records),
                  (CRecordError{row.classId, row.tag, row.offset, row.reason}));
        EXPECT_EQ(fuzz_support::WrittenRecords(*object), before) << "nothing half-read stays";
    }

    // The sound records of the same cases are read.
    CDataUnknown *subChart = first(ciSubChart);
    ASSERT_TRUE(subChart);
    const std::vector<fuzz_support::InputRecord> sound = {
        {CSubChart::optionsTag, 0, bytesOf(options)},
        {CSubChart::pairTag, 2, QByteArray(reinterpret_cast<const char *>(pair), 16)}};
    EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *subChart, sound), std::nullopt);
    auto *read = dynamic_cast<CSubChart *>(subChart);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Options(), options);
    EXPECT_EQ(read->Pair()[1], 2.5);
}

TEST_F(TabledRecords, ParametersOfEveryKindReadBackWhatTheyWriteAndRefuseADamagedValue)
{
    constexpr int parameterId = 10001;
    std::vector<XVariant> values(5);
    values[0].SetText(u"Quarterly");
    values[1].SetInt(-42);
    values[2].SetBool(true);
    values[3].SetAmount(1234.5);
    const char block[] = {1, 0, 2, 3};
    values[4].SetBytes(sizeof block, block);
    for (int index = 0; index < static_cast<int>(values.size()); ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(Project().Parameters().SetParamValue(parameterId, index, values[index]));
        CDataUnknown *parameter = Project().Parameters().Find(parameterId, index);
        ASSERT_TRUE(parameter);
        const auto written = fuzz_support::WrittenRecords(*parameter);
        ASSERT_EQ(written.size(), 2u) << "the id and the value";
        EXPECT_EQ(written[0].tag, CParameter::tagParameterId);
        for (int version : {currentFileVersion, fileVersion5, fileVersion7, fileVersion9}) {
            EXPECT_EQ(fuzz_support::ApplyRecords(
                          Project(), *parameter,
                          asRead(fuzz_support::WrittenRecords(*parameter, version))),
                      std::nullopt)
                << std::hex << version;
            EXPECT_EQ(fuzz_support::WrittenRecords(*parameter), written) << std::hex << version;
        }
    }

    CDataUnknown *amount = Project().Parameters().Find(parameterId, 3);
    ASSERT_TRUE(amount);
    const auto before = fuzz_support::WrittenRecords(*amount);
    struct Damaged
    {
        std::vector<fuzz_support::InputRecord> records;
        int tag;
        int offset;
        ERecordFault reason;
        const char *why;
    } damaged[] = {
        {{{CParameter::tagAmount, 0, {}}},
         CParameter::tagAmount,
         0,
         ERecordFault::NoData,
         "an amount without its bytes"},
        {{{CParameter::tagInteger, 0, bytesOf(std::int32_t(7))},
          {CParameter::tagText, -3, QByteArray(4, 'a')}},
         CParameter::tagText,
         1,
         ERecordFault::BadCount,
         "a text of negative length"},
    };
    for (const Damaged &row : damaged) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *amount, row.records),
                  (CRecordError{parameterId, row.tag, row.offset, row.reason}));
        EXPECT_EQ(fuzz_support::WrittenRecords(*amount), before) << "nothing half-read stays";
    }
}

TEST_F(TabledRecords, FieldFormatsOfTextAndPictureFieldsReadBackAndRefuseADamagedRecord)
{
    CPosition *box = generator->Boxes().at(2);
    CFieldDef *picture = newField(0x105);
    ASSERT_TRUE(picture);
    CFieldFmt *text = ownFormat(*box, *generator->Fields().Fields().at(COrgFields::surnameField));
    CFieldFmt *framed = ownFormat(*box, *picture);
    ASSERT_TRUE(text && framed);
    ASSERT_TRUE(framed->IsPictureField());
    ASSERT_TRUE(framed->Format(CFieldFmt::slotFourth)) << "the picture's own shadow";
    for (CFieldFmt *format : {text, framed}) {
        SCOPED_TRACE(format->IsPictureField() ? "picture" : "text");
        ExpectReadsBack(Project(), *format,
                        {fileVersion5, fileVersion6, fileVersion7, fileVersion9});
    }
    // A picture field's frame, background and shadow are first carried by version 7 files.
    auto tagsAt = [&](int version) {
        std::vector<int> tags;
        for (const auto &record : fuzz_support::WrittenRecords(*framed, version))
            tags.push_back(record.tag);
        return tags;
    };
    const auto older = tagsAt(fileVersion6), current = tagsAt(currentFileVersion);
    EXPECT_EQ(std::count(older.begin(), older.end(), int(CFieldFmt::tagPictureShadow)), 0);
    EXPECT_EQ(std::count(current.begin(), current.end(), int(CFieldFmt::tagPictureShadow)), 1);

    ExpectRefused(Project(), {{text,
                               {{CFieldFmt::tagFlags, 0, bytesOf(std::uint8_t(1))},
                                {CFieldFmt::tagTextShadow, 0, {}}},
                               CFieldFmt::tagTextShadow,
                               1,
                               ERecordFault::NoData,
                               "a shadow reference without its id"},
                              {framed,
                               {{CFieldFmt::tagFlags, 0, {}}},
                               CFieldFmt::tagFlags,
                               0,
                               ERecordFault::NoData,
                               "a flag byte without its byte"}});
}

TEST_F(TabledRecords, FieldDefinitionsOfEachKindReadBackAndRefuseADamagedRecord)
{
    CFieldDef *text = generator->Fields().Fields().at(COrgFields::surnameField);
    CFieldDef *date = generator->Fields().Fields().at(8);
    CFieldDef *picture = newField(0x105);
    CFieldDef *formula = newField(0x904);
    ASSERT_TRUE(text && date && picture && formula);
    {
        CDoingScope step(&Project());
        const std::int16_t owner = CFieldDef::formulaOwner;
        formula->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
        const std::uint16_t increments = 3;
        text->SetFieldValue(CFieldDef::tagIncrementFlags, &increments, 0);
    }
    ASSERT_TRUE(formula->IsFormulaField());
    for (CFieldDef *field : {text, date, picture, formula}) {
        SCOPED_TRACE(field->TypeWord());
        ExpectReadsBack(Project(), *field, {fileVersion6, fileVersion7, fileVersion9});
    }
    // A formula is written in its version 5 form into older files: those records are sound too.
    for (int version : {fileVersion5, fileVersion6Beta}) {
        const auto older = asRead(fuzz_support::WrittenRecords(*formula, version));
        EXPECT_TRUE(std::any_of(older.begin(), older.end(), [](const auto &record) {
            return record.tag == CFieldDef::tagVersion5Function;
        }));
        EXPECT_EQ(FirstDamagedRecord(*formula, older), std::nullopt) << std::hex << version;
    }

    const double bound = 4.0;
    const std::int32_t function[2] = {1, 2};
    ExpectRefused(
        Project(),
        {{text,
          {{CFieldDef::tagLowFlags, 0, bytesOf(std::int16_t(1))}, {CFieldDef::tagSchema, 0, {}}},
          CFieldDef::tagSchema,
          1,
          ERecordFault::NoData,
          "a schema without its bytes"},
         {formula,
          {{CFieldDef::tagRange, 1, bytesOf(bound)}},
          CFieldDef::tagRange,
          0,
          ERecordFault::ShortRecord,
          "a range of one bound"},
         {formula,
          {{CFieldDef::tagFunction, -1, QByteArray(4, 'x')}},
          CFieldDef::tagFunction,
          0,
          ERecordFault::BadCount,
          "a function of negative length"},
         {formula,
          {{CFieldDef::tagVersion5Function, 2,
            QByteArray(reinterpret_cast<const char *>(function), sizeof function)}},
          CFieldDef::tagVersion5Function,
          0,
          ERecordFault::ShortRecord,
          "an old function of two numbers"}});
}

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

TEST_F(TabledRecords, ReportItemsReadBackAndRefuseADamagedRecord)
{
    XPtr<XChReport> made;
    ASSERT_NE(Project().NewReport(&made), -1);
    auto *report = dynamic_cast<CReport *>(static_cast<XObj *>(made.Get())->AsDataUnknown());
    ASSERT_TRUE(report);
    const auto idOf = [&](int field) {
        return generator->Fields().Fields().at(field)->CDataTNamed::GetId();
    };
    CDataUnknown *column = report->AddItem(ciRepSelItem, idOf(COrgFields::surnameField), nullptr);
    CDataUnknown *sort = report->AddItem(ciRepSortItem, idOf(COrgFields::salaryField), nullptr);
    CDataUnknown *group =
        report->AddItem(ciRepGroupItem, idOf(COrgFields::departmentField), nullptr);
    ASSERT_TRUE(column && sort && group);
    {
        // A width of the column's own, a descending sort and a grouping of type 2 with options.
        CDoingScope step(&Project());
        const std::int32_t width = 180, type = 2, options = 5;
        column->SetFieldValue(CRepSelItem::tagWidth, &width, 0);
        const std::uint8_t descending = 1;
        sort->SetFieldValue(CRepSortItem::tagDescending, &descending, 1);
        group->SetFieldValue(CRepGroupItem::tagType, &type, 0);
        group->SetFieldValue(CRepGroupItem::tagOptions, &options, 0);
        group->SetFieldValue(CRepGroupItem::tagWidth, &width, 0);
    }
    ASSERT_EQ(dynamic_cast<CRepSelItem *>(column)->Width(), 180);
    ASSERT_TRUE(dynamic_cast<CRepSortItem *>(sort)->IsDescending());
    for (CDataUnknown *item : {column, sort, group}) {
        SCOPED_TRACE(item->GetClassId());
        ExpectReadsBack(Project(), *item, {fileVersion5, fileVersion7, fileVersion9});
    }
    // The font and text format come before the width, and name the objects the item shows.
    const auto written = fuzz_support::WrittenRecords(*column);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].tag, CRepSelItem::tagFont);
    EXPECT_EQ(written[2].data, bytesOf(std::int32_t(180)));

    ExpectRefused(Project(),
                  {{column,
                    {{CRepSelItem::tagFont, 0, written[0].data}, {CRepSelItem::tagWidth, 0, {}}},
                    CRepSelItem::tagWidth,
                    1,
                    ERecordFault::NoData,
                    "a width without its bytes"},
                   {sort,
                    {{CRepSortItem::tagDescending, 1, {}}},
                    CRepSortItem::tagDescending,
                    0,
                    ERecordFault::NoData,
                    "a sort order without its byte"},
                   {group,
                    {{CRepGroupItem::tagType, 0, bytesOf(std::int32_t(1))},
                     {CRepGroupItem::tagTextFormat, 0, {}}},
                    CRepGroupItem::tagTextFormat,
                    1,
                    ERecordFault::NoData,
                    "a text format reference without its id"}});
}

TEST_F(TabledRecords, ProfileItemsOfTextAndPictureFieldsReadBackAndRefuseADamagedRecord)
{
    XPtr<XChProfile> profile;
    ASSERT_NE(Project().NewProfile(&profile), -1);
    CFieldDef *picture = newField(0x105);
    ASSERT_TRUE(picture);
    std::vector<CProfileItem *> items;
    for (CFieldDef *field : {generator->Fields().Fields().at(COrgFields::surnameField), picture}) {
        XPtr<XChProfileItem> added;
        ASSERT_TRUE(profile->AddItem(&added, field->CDataTNamed::GetId(), nullptr));
        auto *item =
            dynamic_cast<CProfileItem *>(static_cast<XObj *>(added.Get())->AsDataUnknown());
        ASSERT_TRUE(item);
        items.push_back(item);
    }
    CProfileItem &text = *items.front();
    {
        CDoingScope step(&Project());
        text.SetFieldValue(CProfileItem::tagCaptionText, u"Name", 0);
        text.SetFieldValue(CProfileItem::tagSecondText, u"and more", 0);
        const std::int32_t number = 3;
        text.SetFieldValue(CProfileItem::tagNumber, &number, 0);
    }
    for (CProfileItem *item : items) {
        SCOPED_TRACE(item->IsPicture());
        ExpectReadsBack(Project(), *item,
                        {fileVersion5, fileVersion6, fileVersion7, fileVersion71Beta, fileVersion71,
                         fileVersion9});
    }
    const auto tagsAt = [](CProfileItem &item, int version) {
        std::vector<int> tags;
        for (const auto &written : fuzz_support::WrittenRecords(item, version))
            tags.push_back(written.tag);
        return tags;
    };
    const auto has = [](const std::vector<int> &tags, int tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    // The looks come with version 7, the second text with 7.1; a text item writes no picture
    // records and a picture item no value font.
    EXPECT_FALSE(has(tagsAt(text, fileVersion6), CProfileItem::tagValueShadow));
    EXPECT_TRUE(has(tagsAt(text, fileVersion7), CProfileItem::tagValueShadow));
    EXPECT_TRUE(has(tagsAt(text, fileVersion7), CProfileItem::tagFirstIconShadow));
    EXPECT_FALSE(has(tagsAt(text, fileVersion71Beta), CProfileItem::tagSecondText));
    EXPECT_TRUE(has(tagsAt(text, fileVersion71), CProfileItem::tagSecondText));
    const auto now = tagsAt(text, currentFileVersion);
    EXPECT_FALSE(has(now, CProfileItem::tagPictureBoxFormat));
    EXPECT_TRUE(has(now, CProfileItem::tagFirstIconField)) << "no source is a field's -1";
    ASSERT_TRUE(items.back()->IsPicture());
    const auto pictureTags = tagsAt(*items.back(), currentFileVersion);
    EXPECT_TRUE(has(pictureTags, CProfileItem::tagPictureBoxFormat));
    EXPECT_FALSE(has(pictureTags, CProfileItem::tagValueFont));

    ExpectRefused(Project(), {{&text,
                               {{CProfileItem::tagNumber, 0, bytesOf(std::int32_t(1))},
                                {CProfileItem::tagCaptionFont, 0, {}}},
                               CProfileItem::tagCaptionFont,
                               1,
                               ERecordFault::NoData,
                               "a caption font reference without its id"},
                              {&text,
                               {{CProfileItem::tagCaptionText, -3, QByteArray(2, '\0')}},
                               CProfileItem::tagCaptionText,
                               0,
                               ERecordFault::BadCount,
                               "a caption of a negative count"},
                              {items.back(),
                               {{CProfileItem::tagFirstIconPicture, 0, {}}},
                               CProfileItem::tagFirstIconPicture,
                               0,
                               ERecordFault::NoData,
                               "an icon source without its id"}});
}

TEST_F(TabledRecords, ATextProfileItemsValueSlotFilledByAPictureRecordIsWrittenAsNone)
{
    // The two forms of an item share the value slots: a picture item's background record on a
    // text item put a background format where the text item keeps its font, which was written
    // under the font's record and read back as no font.
    XPtr<XChProfile> profile;
    ASSERT_NE(Project().NewProfile(&profile), -1);
    const int surname =
        generator->Fields().Fields().at(COrgFields::surnameField)->CDataTNamed::GetId();
    XPtr<XChProfileItem> added;
    ASSERT_TRUE(profile->AddItem(&added, surname, nullptr));
    auto *item = dynamic_cast<CProfileItem *>(static_cast<XObj *>(added.Get())->AsDataUnknown());
    ASSERT_TRUE(item && !item->IsPicture());
    CDataUnknown *background = item->Slot(CProfileItem::slFirstBackground);
    ASSERT_TRUE(background);
    {
        CDoingScope step(&Project());
        const std::int32_t id = background->GetId();
        item->SetFieldValue(CProfileItem::tagPictureBackground, &id, 0);
    }
    ASSERT_EQ(item->Slot(CProfileItem::slValue1), background);
    const auto written = fuzz_support::WrittenRecords(*item);
    const auto font = std::find_if(written.begin(), written.end(), [](const auto &record) {
        return record.tag == CProfileItem::tagValueFont;
    });
    ASSERT_NE(font, written.end());
    EXPECT_EQ(font->data, bytesOf(std::int32_t(-1)));
    ExpectReadsBack(Project(), *item, {fileVersion7});
}

} // namespace kvx::test::TabledRecordsTest
