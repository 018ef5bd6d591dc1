// Record tables: the loops over a table (writing by file version, reading, checking a record
// from outside, listing and remapping the objects named), and the classes that keep their
// stored form in one: a damaged record is answered with its class, tag, place and reason and
// none of the object's records is stored.

#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "FormatRecordIo.h"
#include "ProjectTeardownFixture.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XRecache.h"
#include "Smorvale/Model/XVersion.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kvx::test::FieldTableTest {

namespace {

// A plain owner, outside any project, for the loops themselves.
struct Sample
{
    std::int32_t width = 0;
    std::array<double, 2> size{};
    QString label;
    std::int32_t later = 0;
    CDataUnknown *partner = nullptr;
};

XObj *partnerOf(const Sample &sample)
{
    return sample.partner;
}

void remapPartner(Sample &sample, XRecache &mapper)
{
    if (!sample.partner)
        return;
    XDataUnknown *mapped = mapper.Recache(sample.partner);
    sample.partner = mapped ? mapped->AsDataUnknown() : nullptr;
}

constexpr int tagWidth = 4, tagSize = 7, tagLabel = 19, tagLater = 36, tagPartner = 52;

ERecordFault positiveWidth(const void *data, int)
{
    std::int32_t value;
    std::memcpy(&value, data, sizeof value);
    return value < 0 ? ERecordFault::OutOfRange : ERecordFault::None;
}

const fieldtable::FieldRow<Sample> sampleRows[] = {
    [] {
        auto row = fieldtable::described(fieldtable::field<&Sample::width>(tagWidth), 1, "width");
        row.check = &positiveWidth;
        return row;
    }(),
    fieldtable::field<&Sample::size>(tagSize),
    fieldtable::described(fieldtable::text<&Sample::label>(tagLabel), 2, "label"),
    fieldtable::field<&Sample::later>(tagLater, fileVersion8),
    [] {
        fieldtable::FieldRow<Sample> row{tagPartner, 0, nullptr,
                                         [](const Sample &, int, XAction &) {},
                                         [](Sample &, int, const void *, int) { return false; }};
        row.value = fieldtable::EFieldValue::ObjectId;
        row.names = &partnerOf;
        row.remap = &remapPartner;
        return row;
    }(),
};

std::vector<int> tagsOf(const std::vector<FormatRecord> &records)
{
    std::vector<int> tags;
    for (const FormatRecord &record : records)
        tags.push_back(record.tag);
    return tags;
}

std::vector<FormatRecord> sampleRecords(const Sample &sample, int version)
{
    FormatRecordSink sink(version);
    fieldtable::WriteFieldRecords<Sample>(sampleRows, sample, sink, version);
    return sink.records;
}

struct SwapRecache final : XRecache
{
    XDataUnknown *from = nullptr;
    XDataUnknown *to = nullptr;
    XDataUnknown *Recache(XDataUnknown *cached) override { return cached == from ? to : cached; }
};

struct ListingAction final : XAction
{
    std::vector<XObj *> named;
    void OnReference(XObj *object) override { named.push_back(object); }
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }
};

} // namespace

TEST(FieldTable, WritesTheRowsAFileVersionCarriesAndReadsThemBack)
{
    Sample sample;
    sample.width = 12;
    sample.size = {2.5, 4.0};
    sample.label = QStringLiteral("Team");
    sample.later = 9;
    EXPECT_EQ(tagsOf(sampleRecords(sample, fileVersion8)),
              (std::vector<int>{tagWidth, tagSize, tagLabel}))
        << "a row after version 8 is not in a version 8 file";
    const std::vector<FormatRecord> records = sampleRecords(sample, currentFileVersion);
    ASSERT_EQ(tagsOf(records), (std::vector<int>{tagWidth, tagSize, tagLabel, tagLater}));

    Sample read;
    int changes = 0;
    for (const FormatRecord &record : records) {
        int mask = 0;
        EXPECT_TRUE(fieldtable::ReadFieldRecord<Sample>(sampleRows, read, record.tag,
                                                        record.data.data(), record.count, &mask));
        changes |= mask;
    }
    EXPECT_EQ(read.width, 12);
    EXPECT_EQ(read.size, sample.size);
    EXPECT_EQ(read.label, sample.label);
    EXPECT_EQ(read.later, 9);
    EXPECT_EQ(changes, 1 | 2) << "the masks of the rows whose value changed";
    int mask = -1;
    EXPECT_TRUE(fieldtable::ReadFieldRecord<Sample>(
        sampleRows, read, tagLabel, records[2].data.data(), records[2].count, &mask));
    EXPECT_EQ(mask, 0) << "the same text again changes nothing";
    const std::int32_t value = 1;
    EXPECT_FALSE(fieldtable::ReadFieldRecord<Sample>(sampleRows, read, 68, &value, 0))
        << "no row for the tag";
}

/// The first row with `tag`, found by walking the table from its start.
template <class Owner> const fieldtable::FieldRow<Owner> *firstRowOf(
    std::span<const fieldtable::FieldRow<Owner>> table, int tag)
{
    for (const auto &row : table) {
        if (row.tag == tag)
            return &row;
    }
    return nullptr;
}

// An owner whose table names one tag twice, as a record only read under a second row may.
struct Repeating
{
    std::int32_t value = 0;
};
const fieldtable::FieldRow<Repeating> repeatingRows[] = {
    fieldtable::field<&Repeating::value>(tagWidth),
    fieldtable::field<&Repeating::value>(tagLabel),
    fieldtable::field<&Repeating::value>(tagWidth),
    fieldtable::field<&Repeating::value>(tagLater),
};

TEST(FieldTable, FindsTheFirstRowOfATagWhateverOrderTheRecordsComeIn)
{
    const std::vector<int> missing{68, 0};
    const std::vector<std::vector<int>> orders{
        {tagWidth, tagWidth, tagSize, tagSize, tagLabel, tagLater, tagPartner},
        {tagPartner, tagLater, tagLabel, tagSize, tagWidth},
        {tagLabel, tagWidth, 68, tagLater, tagLater, tagSize, tagPartner, tagWidth, 0},
    };
    for (const std::vector<int> &order : orders) {
        for (int tag : order) {
            SCOPED_TRACE(tag);
            EXPECT_EQ(fieldtable::FindFieldRow<Sample>(sampleRows, tag),
                      firstRowOf<Sample>(sampleRows, tag));
            EXPECT_EQ(fieldtable::FindFieldRow<Repeating>(repeatingRows, tag),
                      firstRowOf<Repeating>(repeatingRows, tag));
        }
    }
    for (int tag : missing)
        EXPECT_EQ(fieldtable::FindFieldRow<Sample>(sampleRows, tag), nullptr);
    EXPECT_EQ(fieldtable::FindFieldRow<Repeating>(repeatingRows, tagLabel), &repeatingRows[1]);
    EXPECT_EQ(fieldtable::FindFieldRow<Repeating>(repeatingRows, tagWidth), &repeatingRows[0])
        << "after the row before its second row, a repeated tag is still its first row's";
    EXPECT_EQ(fieldtable::FindFieldRow<Sample>(std::span(sampleRows).first(2), tagLabel), nullptr)
        << "a shorter table of the same rows has no row past its end";
}

TEST(FieldTable, ChecksARecordFromOutsideBeforeAnythingIsStored)
{
    const std::int32_t negative = -3, positive = 3;
    const double one = 1.0;
    const char16_t text[] = u"ab";
    struct Row
    {
        int tag;
        const void *data;
        int count;
        ERecordFault expected;
        const char *why;
    } rows[] = {
        {tagWidth, &positive, 0, ERecordFault::None, "a sound value"},
        {tagWidth, nullptr, 0, ERecordFault::NoData, "a value without its bytes"},
        {tagWidth, &negative, 0, ERecordFault::OutOfRange, "refused by the row's check"},
        {tagSize, &one, 1, ERecordFault::ShortRecord, "one of two elements"},
        {tagSize, &one, -1, ERecordFault::BadCount, "a negative count"},
        {tagLabel, text, -2, ERecordFault::BadCount, "a text of negative length"},
        {tagLabel, text, 2, ERecordFault::None, "a counted text"},
        {99, nullptr, 0, ERecordFault::None, "a tag the table leaves to its class"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(fieldtable::CheckFieldRecord<Sample>(sampleRows, row.tag, row.data, row.count),
                  row.expected);
    }
}

TEST(FieldTable, ListsAndRemapsTheObjectsItsRowsName)
{
    XPtr<RecordingProject> firstProject = RecordingProject::Make();
    XPtr<RecordingProject> secondProject = RecordingProject::Make();
    CDataUnknown *first = firstProject.Get();
    CDataUnknown *second = secondProject.Get();
    Sample sample;
    sample.partner = first;
    ListingAction listing;
    fieldtable::ListFieldReferences<Sample>(sampleRows, sample, listing);
    EXPECT_EQ(listing.named, (std::vector<XObj *>{first}));

    SwapRecache mapper;
    mapper.from = first;
    mapper.to = second;
    fieldtable::RemapFieldReferences<Sample>(sampleRows, sample, mapper);
    EXPECT_EQ(sample.partner, second);
    sample.partner = nullptr;
    listing.named.clear();
    fieldtable::ListFieldReferences<Sample>(sampleRows, sample, listing);
    EXPECT_TRUE(listing.named.empty()) << "nothing named, nothing listed";
}

class FieldTableClasses : public ProjectTeardownFixture
{
protected:
    CDataUnknown *author(int id)
    {
        XPtr<XObj> found;
        if (!Project().FindChild(ciAuthor, id, &found) || !found)
            return nullptr;
        return found->AsDataUnknown();
    }
};

TEST_F(FieldTableClasses, AnAuthorWritesAndReadsItsRecordsThroughItsTable)
{
    XVersion &version = *Project().GetVersion();
    version.AddAuthor(QStringLiteral("Ann"), QStringLiteral("ann@example.org"));
    version.AddAuthor(QStringLiteral("Bob"), QString());
    CDataUnknown *ann = author(0);
    CDataUnknown *bob = author(1);
    ASSERT_TRUE(ann && bob);
    const auto written = fuzz_support::WrittenRecords(*ann);
    ASSERT_EQ(written.size(), 4u);
    for (const auto &record : written)
        EXPECT_EQ(bob->ExchAttr(record.tag, record.data.constData(), record.count), 4)
            << "every record of an author reports change 4";
    EXPECT_EQ(fuzz_support::WrittenRecords(*bob), written);
    const std::int32_t other = 1;
    EXPECT_EQ(bob->ExchAttr(68, &other, 0), 0) << "a tag authors do not have";
}

TEST_F(FieldTableClasses, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    XPtr<XChConstant> made;
    ASSERT_NE(Project().Creation().NewConstant(&made, QStringLiteral("Rate")), -1);
    CDataUnknown *constant = made->AsDataUnknown();
    ASSERT_TRUE(constant);
    const auto before = fuzz_support::WrittenRecords(*constant);

    const QByteArray name(reinterpret_cast<const char *>(u"Fee"), 6);
    struct Row
    {
        std::vector<fuzz_support::InputRecord> records;
        std::optional<CRecordError> expected;
        const char *why;
    } rows[] = {
        {{{CDataTNamed::nameTag, 3, name}, {CDataTNamed::nameTag, -1, name}},
         CRecordError{ciConstant, CDataTNamed::nameTag, 1, ERecordFault::BadCount},
         "a name of negative length after a sound one"},
        {{{CDataTNamed::nameTag, 3, name}, {CDataTNamed::keyNumberTag, 0, {}}},
         CRecordError{ciConstant, CDataTNamed::keyNumberTag, 1, ERecordFault::NoData},
         "a key number without its bytes"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *constant, row.records), row.expected);
        EXPECT_EQ(fuzz_support::WrittenRecords(*constant), before) << "nothing half-read stays";
    }
    const std::vector<fuzz_support::InputRecord> sound = {{CDataTNamed::nameTag, 3, name}};
    EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *constant, sound), std::nullopt);
    EXPECT_NE(fuzz_support::WrittenRecords(*constant), before) << "a sound record is read";
    EXPECT_STREQ(RecordFaultText(ERecordFault::BadCount), "impossible element count");
}

} // namespace kvx::test::FieldTableTest
