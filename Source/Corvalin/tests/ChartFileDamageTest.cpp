// Damage a chart file may carry and still open with (a wrong or missing check trailer, groups
// the bytes end inside, records after the document's end): the open keeps succeeding, as
// stored files rely on, and tells of each kind through XGetReadDamage. A clean file tells of
// none. Over single-byte changes of a written organisation, no change that opens and reads
// other data than the file held goes untold.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/Model/ReadDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kvx::test::ChartFileDamageTest {

using namespace chart_file;

struct Opened
{
    int result = -1;
    XPtr<CProject> project;
    CReadDamage damage;
};

Opened open(const QByteArray &bytes)
{
    Opened opened;
    BytesSource source(bytes);
    XProject *out = nullptr;
    opened.result = XOpenProject(&out, nullptr, &source, -1, nullptr);
    opened.project.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
    if (opened.project) {
        EXPECT_EQ(XGetReadDamage(out, &opened.damage), 0);
    }
    return opened;
}

void release(Opened &opened)
{
    if (opened.project)
        opened.project->ClearHistory(true, true);
    opened.project.Release();
}

/// Where each record of a written file starts, with its tag (up to the end of the document).
struct Place
{
    std::uint16_t tag;
    long offset;
};

std::vector<Place> placesOf(const QByteArray &file)
{
    struct Visitor final : ZTX::IRecordVisitor
    {
        void OnRecord(const ZTX::CStreamRecord &record) override
        {
            places.push_back({record.tag, record.offset});
        }
        std::vector<Place> places;
    } visitor;
    ZTX::WalkRecordStream(file.constData(), long(file.size()), &visitor);
    return visitor.places;
}

/// The stream before its trailer.
QByteArray withoutTrailer(const QByteArray &file)
{
    return file.left(file.size() - ZTX::trailerSize);
}

/// `stream` (no trailer) with the trailer its writer would give it.
QByteArray withTrailer(const QByteArray &stream)
{
    ZTX::CRunningCheck check;
    check.Add(stream.constData(), std::uint32_t(stream.size()));
    return stream + check.TrailerBytes();
}

long offsetOf(const QByteArray &file, std::uint16_t tag)
{
    for (const Place &place : placesOf(file))
        if (place.tag == tag)
            return place.offset;
    ADD_FAILURE() << "no record " << tag;
    return 4;
}

/// The file cut at the record boundary after the first record of `tag`, trailer and all.
QByteArray cutAfterFirst(const QByteArray &file, std::uint16_t tag)
{
    const std::vector<Place> places = placesOf(file);
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
        if (places[i].tag == tag)
            return file.left(qsizetype(places[i + 1].offset));
    ADD_FAILURE() << "no record after " << tag;
    return file;
}

struct Case
{
    const char *name;
    /// The written file changed.
    std::function<QByteArray(const QByteArray &)> damage;
    CReadDamage expected;
    /// Whether the file still reads the organisation it was written from.
    bool sameData;
};

CReadDamage damageOf(std::initializer_list<std::pair<EReadDamage, int>> kinds)
{
    CReadDamage damage;
    for (const auto &[kind, count] : kinds)
        damage.Note(kind, count);
    return damage;
}

const Case cases[] = {
    {"AWrittenFile", [](const QByteArray &file) { return file; }, CReadDamage(), true},
    {"AWrongSumInTheTrailer",
     [](const QByteArray &file) {
         QByteArray changed = file;
         changed[changed.size() - 8] = char(changed[changed.size() - 8] ^ 0x01);
         return changed;
     },
     damageOf({{EReadDamage::TrailerWrong, 1}}), true},
    {"AChangedByteInTheBody",
     [](const QByteArray &file) {
         // The description's first letter: no reader takes it, only the check sees it.
         QByteArray changed = file;
         const qsizetype at = qsizetype(ChartFile(file).walk.end) + 4;
         changed[at] = char(changed[at] ^ 0x20);
         return changed;
     },
     damageOf({{EReadDamage::TrailerWrong, 1}}), true},
    {"NoTrailer", [](const QByteArray &file) { return withoutTrailer(file); },
     damageOf({{EReadDamage::TrailerMissing, 1}}), true},
    {"TheDocumentNeverClosedUnderAGoodTrailer",
     [](const QByteArray &file) {
         // Everything from the document's end marker on dropped, the trailer made anew.
         return withTrailer(file.left(qsizetype(offsetOf(file, 0x6001))));
     },
     damageOf({{EReadDamage::GroupNotClosed, 1}}), true},
    {"ARecordAfterTheDocument",
     [](const QByteArray &file) {
         const long end = ChartFile(file).walk.end;
         const QByteArray stray = hex("0500 0400 01020304");
         return withTrailer(withoutTrailer(file).insert(qsizetype(end), stray));
     },
     damageOf({{EReadDamage::RecordsSkipped, 1}}), true},
    {"CutAtARecordBoundaryInThePlaceholderBody",
     // Inside the document and the body, before the copy begins: the body alone is read.
     [](const QByteArray &file) { return cutAfterFirst(file, 0x4002); },
     damageOf({{EReadDamage::TrailerMissing, 1}, {EReadDamage::GroupNotClosed, 2}}), false},
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

/// What the open leaves out of a comparison by design: the dates the save and the open give
/// the project, and its key counter.
CComparerDrops byDesign()
{
    return CComparerDrops::SaveAndOpenDates();
}

class ChartFileDamage : public ::testing::TestWithParam<Case>
{
protected:
    static void SetUpTestSuite()
    {
        host = new Host;
        XPtr<CProject> project = organisation(*host, 30);
        file = new QByteArray(saved(*project, ftCurrentChart));
        project->ClearHistory(true, true);
    }
    static void TearDownTestSuite()
    {
        delete file;
        delete host;
        file = nullptr;
        host = nullptr;
    }

    static Host *host;
    static QByteArray *file;
};

Host *ChartFileDamage::host = nullptr;
QByteArray *ChartFileDamage::file = nullptr;

TEST_P(ChartFileDamage, OpensAndTellsOfEachKindOfDamage)
{
    const Case &c = GetParam();
    const QByteArray damaged = c.damage(*file);
    ASSERT_NE(damaged.isEmpty(), true);
    Opened read = open(damaged);
    ASSERT_EQ(read.result, 0) << "stored files with this damage keep opening";
    ASSERT_TRUE(read.project);
    EXPECT_EQ(read.damage, c.expected)
        << "told: " << read.damage.Describe() << "; expected: " << c.expected.Describe();
    EXPECT_EQ(read.damage.Any(), c.expected.Any());
    if (c.sameData) {
        Opened clean = open(*file);
        ASSERT_TRUE(clean.project);
        EXPECT_FALSE(clean.damage.Any()) << clean.damage.Describe();
        for (const std::string &difference :
             CProjectComparer::Differences(*clean.project, *read.project, byDesign(), 5))
            ADD_FAILURE() << difference;
        release(clean);
    }
    release(read);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChartFileDamage, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

// A file cut at a record boundary inside its embedded copy holds the document only in part: it
// is never read as a clean file (either the open fails or it tells of the groups left open).
TEST_F(ChartFileDamage, ACopyCutAtARecordBoundaryIsNeverReadAsClean)
{
    for (std::uint16_t tag : {std::uint16_t(0x4023), std::uint16_t(0x00AA)}) {
        SCOPED_TRACE(tag);
        Opened read = open(cutAfterFirst(*file, tag));
        if (IsResultSuccess(read.result)) {
            EXPECT_TRUE(read.damage.Has(EReadDamage::GroupNotClosed)) << read.damage.Describe();
            EXPECT_TRUE(read.damage.Has(EReadDamage::TrailerMissing)) << read.damage.Describe();
        }
        release(read);
    }
}

// Each read from a source starts its record empty: a clean file read into the project a
// damaged one was read into tells of nothing.
TEST_F(ChartFileDamage, EachReadStartsWithoutDamage)
{
    Opened read = open(withoutTrailer(*file));
    ASSERT_TRUE(read.project);
    ASSERT_TRUE(read.damage.Any());
    BytesSource source(*file);
    ASSERT_EQ(read.project->ReadFrom(&source, -1, nullptr), 0);
    CReadDamage again;
    ASSERT_EQ(XGetReadDamage(static_cast<XChProject *>(read.project.Get()), &again), 0);
    EXPECT_FALSE(again.Any()) << again.Describe();
    EXPECT_EQ(XGetReadDamage(nullptr, &again), prWrongArgument);
    release(read);
}

// A file whose record structure breaks, or whose record holds what its reader refuses, does
// not open; the open that tells of damage names the record where it broke: its tag word and
// its first byte.
TEST_F(ChartFileDamage, ABrokenRecordStructureFailsNamingTheRecordWhereItBreaks)
{
    const std::vector<Place> places = placesOf(*file);
    ASSERT_GT(places.size(), 8u);
    const Place middle = places[places.size() / 2];
    struct Broken
    {
        const char *name;
        QByteArray bytes;
        int tag;     ///< the tag the break names (-1: the bytes end inside it)
        long offset; ///< where the broken record starts
    };
    // A data record of some length from the middle on, its length word made to reach past the
    // end of the file.
    const auto lengthAt = [this](long offset) {
        return int(std::uint8_t((*file)[qsizetype(offset) + 2])) |
               int(std::uint8_t((*file)[qsizetype(offset) + 3])) << 8;
    };
    Place data{0, -1};
    for (const Place &place : places) {
        if (place.offset >= middle.offset && !(place.tag & ZTX::groupBit) &&
            lengthAt(place.offset) >= 16) {
            data = place;
            break;
        }
    }
    ASSERT_GE(data.offset, 0);
    ASSERT_LT(file->size() - data.offset, 0xFFFF);
    QByteArray longRecord = *file;
    longRecord[qsizetype(data.offset) + 2] = char(0xFF);
    longRecord[qsizetype(data.offset) + 3] = char(0xFF);
    // A group end that closes no group, put before the document.
    QByteArray strayEnd = withoutTrailer(*file);
    strayEnd.insert(4, hex("0260"));
    // A font record too short for the face number its reader takes from it, in a file of the
    // older records alone.
    const QByteArray badFont =
        stream(documentRecords(marker(0x400B) + record(0x25, "\x01") + marker(0x600B)));
    // The bytes cut inside the middle record's tag word, and inside its data.
    const Broken cases[] = {
        {"AContentItsReaderRefuses", badFont, 0x0025, offsetOf(badFont, 0x0025)},
        {"ALengthPastTheEnd", longRecord, data.tag, data.offset},
        {"AnEndThatClosesNoGroup", withTrailer(strayEnd), 0x6002, 4},
        {"CutInsideATag", file->left(qsizetype(middle.offset) + 1), -1, middle.offset},
        {"CutInsideAData", file->left(qsizetype(data.offset) + 5), data.tag, data.offset},
    };
    for (const Broken &c : cases) {
        SCOPED_TRACE(c.name);
        BytesSource source(c.bytes);
        XProject *out = nullptr;
        CReadDamage damage;
        damage.Note(EReadDamage::RecordsSkipped); // the open starts the record afresh
        EXPECT_EQ(XOpenProjectTellingDamage(&out, nullptr, &source, -1, nullptr, &damage),
                  prBrokenRecords);
        EXPECT_EQ(out, nullptr);
        ASSERT_TRUE(damage.Broken()) << damage.Describe();
        EXPECT_EQ(damage.Break().tag, c.tag) << damage.Describe();
        EXPECT_EQ(damage.Break().offset, c.offset) << damage.Describe();
        EXPECT_FALSE(damage.Has(EReadDamage::RecordsSkipped)) << damage.Describe();
        EXPECT_TRUE(damage.Any());
    }
    // A file that opens tells of no break, and a clean one of nothing at all.
    for (const QByteArray &opens : {*file, withoutTrailer(*file)}) {
        BytesSource source(opens);
        XProject *out = nullptr;
        CReadDamage damage;
        ASSERT_EQ(XOpenProjectTellingDamage(&out, nullptr, &source, -1, nullptr, &damage), 0);
        ASSERT_NE(out, nullptr);
        EXPECT_FALSE(damage.Broken());
        CReadDamage kept;
        ASSERT_EQ(XGetReadDamage(out, &kept), 0);
        EXPECT_EQ(damage, kept) << "the entry tells what the project keeps";
        XPtr<CProject> project;
        project.Attach(dynamic_cast<CProject *>(out->AsDataUnknown()));
        project->ClearHistory(true, true);
    }
}

// 200 bytes of a written organisation of 1,000 boxes, each changed on its own (the same
// places and values every run): every change that opens and reads other data than the file
// held tells of damage. The check trailer covers every byte before it (a changed byte always
// changes its sum), so only a change inside the trailer's tag word that leaves its low twelve
// bits (the high half of its second byte) keeps the trailer as it was, and that reads the same
// data.
TEST(ChartFileDamageSurvey, NoChangedByteThatReadsOtherDataGoesUntold)
{
    Host host;
    XPtr<CProject> project = organisation(host, 1000);
    const QByteArray file = saved(*project, ftCurrentChart);
    project->ClearHistory(true, true);
    Opened clean = open(file);
    ASSERT_EQ(clean.result, 0);
    ASSERT_FALSE(clean.damage.Any()) << clean.damage.Describe();

    std::mt19937 random(20261230);
    std::uniform_int_distribution<qsizetype> place(0, file.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    int opened = 0;
    int told = 0;
    int untold = 0;
    for (int i = 0; i < 200; ++i) {
        const qsizetype at = place(random);
        QByteArray changed = file;
        changed[at] = char(changed[at] ^ (1 << bit(random)));
        Opened read = open(changed);
        if (IsResultSuccess(read.result)) {
            ++opened;
            if (read.damage.Any()) {
                ++told;
            } else {
                ++untold;
                EXPECT_EQ(at, file.size() - ZTX::trailerSize + 1)
                    << "only the trailer tag's high half may change untold";
                const std::vector<std::string> differences =
                    CProjectComparer::Differences(*clean.project, *read.project, byDesign(), 3);
                for (const std::string &difference : differences)
                    ADD_FAILURE() << "byte " << at << " changed, no damage told: " << difference;
            }
        }
        release(read);
    }
    EXPECT_EQ(told + untold, opened);
    EXPECT_GT(told, 0) << "some changes open";
    release(clean);
}

} // namespace kvx::test::ChartFileDamageTest
