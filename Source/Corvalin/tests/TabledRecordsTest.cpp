// The model classes of a generated organisation that keep their stored form in record tables
// (records, sub-charts, sub-titles, field values, chart caches, parameters): each reads back
// the records it writes into the same records, and a damaged record from outside is answered
// with its class, tag, place and reason while none of the object's records is stored.

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/Parameter.h"
#include "Corvalin/Scenarios/ChartCache.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "TabledRecordsFixture.h"

namespace kvx::test::TabledRecordsTest {

using tabled_records::TabledRecords;
using tabled_records::ExpectReadsBack;
using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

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

} // namespace kvx::test::TabledRecordsTest
