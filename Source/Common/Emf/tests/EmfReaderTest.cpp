// The reader: what the writer wrote reads back as the same records and written again gives
// the same file; every truncation and the corruptions that matter answer their status and
// offset, never a crash; and the fuzz seeds read as their names say.

#include "EmfSamples.h"

#include "Common/Emf/EmfOutStream.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfWriter.h"
#include "Common/FuzzSupport/SeedOrigin.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace kvx::test::EmfReaderTest {

using namespace zt::emf;

/// The file of the records written again by the writer, with the header's bounds and frame.
QByteArray Rewrite(const EmfReadResult &read)
{
    EmfWriter again;
    for (const EmfRecord &r : read.records) {
        if (r.iType != EMR_EOF) {
            EXPECT_TRUE(again.appendRecord(r)) << r.iType;
        }
    }
    again.setBounds(read.header.rclBounds);
    again.setFrame(read.header.rclFrame);
    return again.finish();
}

TEST(EmfReader, WriterReaderWriterGivesTheSameRecordsAndBytes)
{
    for (const auto &sample : EmfSamples::Samples()) {
        const QByteArray first = EmfSamples::Write(sample);
        const EmfReadResult read = EmfReader::read(first);
        ASSERT_TRUE(read.ok()) << sample.name << ": " << emfStatusName(read.status) << " at "
                               << read.offset;
        EXPECT_EQ(read.offset, first.size());
        EXPECT_EQ(read.records.size() + 1, read.header.nRecords) << sample.name;
        const QByteArray second = Rewrite(read);
        const EmfReadResult again = EmfReader::read(second);
        ASSERT_TRUE(again.ok()) << sample.name;
        EXPECT_EQ(again.records, read.records) << sample.name;
        EXPECT_EQ(again.header, read.header) << sample.name;
        EXPECT_EQ(second, first) << sample.name;
    }
}

TEST(EmfReader, EveryTruncationAnswersAStatusWithinTheInput)
{
    for (const auto &sample : EmfSamples::Samples()) {
        const QByteArray whole = EmfSamples::Write(sample);
        for (qsizetype length = 0; length < whole.size(); length += 1 + length / 64) {
            const EmfReadResult read = EmfReader::read(QByteArrayView(whole).first(length));
            EXPECT_FALSE(read.ok()) << sample.name << " cut at " << length;
            EXPECT_GE(read.offset, 0);
            EXPECT_LE(read.offset, length);
        }
    }
}

/// A file of the header and `records`, then the end-of-file record, with `handles` objects.
QByteArray FileOf(const std::vector<EmfRecord> &records, uint16_t handles = 4)
{
    EmfWriter w;
    for (const EmfRecord &r : records)
        EXPECT_TRUE(w.appendRecord(r));
    QByteArray bytes = w.finish();
    EmfOutStream(bytes).patchU32(56, handles); // nHandles and sReserved
    return bytes;
}

QByteArray Words(std::initializer_list<uint32_t> words)
{
    QByteArray out;
    EmfOutStream stream(out);
    for (uint32_t w : words)
        stream.u32(w);
    return out;
}

TEST(EmfReader, CorruptionsAnswerTheirStatusAndOffset)
{
    const QByteArray good = FileOf({{EMR_SAVEDC, {}}, {EMR_RESTOREDC, Words({uint32_t(-1)})}});
    ASSERT_TRUE(EmfReader::read(good).ok());
    struct Case
    {
        const char *what;
        QByteArray bytes;
        EmfStatus status;
        qsizetype offset;
    };
    QByteArray badSignature = good;
    badSignature[40] = 'X';
    QByteArray smallRecord = good;
    EmfOutStream(smallRecord).patchU32(108 + 4, 6);
    QByteArray pastEnd = good;
    EmfOutStream(pastEnd).patchU32(108 + 4, 4000);
    QByteArray hugeHeader = good;
    EmfOutStream(hugeHeader).patchU32(4, 1u << 30);
    QByteArray noEof = good.first(good.size() - 20);
    EmfOutStream(noEof).patchU32(48, uint32_t(noEof.size()));
    const Case cases[] = {
        {"empty", {}, EmfStatus::TooShort, 0},
        {"another format", QByteArray(200, 'x'), EmfStatus::NotEmf, 0},
        {"signature", badSignature, EmfStatus::NotEmf, 0},
        {"header size", hugeHeader, EmfStatus::BadHeader, 0},
        {"record size 6", smallRecord, EmfStatus::BadRecordSize, 108},
        {"record past the end", pastEnd, EmfStatus::Truncated, 108},
        {"no end-of-file record", noEof, EmfStatus::MissingEof, noEof.size()},
        {"points past the record",
         FileOf({{EMR_POLYLINE16, Words({0, 0, 0, 0, 100, 0})}}), EmfStatus::BadRecordData, 108},
        {"text past the record",
         FileOf({{EMR_EXTTEXTOUTW, Words({0, 0, 0, 0, 2, 0, 0, 0, 0, 50, 76, 0, 0, 0, 0, 0, 0})}}),
         EmfStatus::BadRecordData, 108},
        {"select of no object", FileOf({{EMR_SELECTOBJECT, Words({2})}}),
         EmfStatus::BadObjectIndex, 108},
        {"object beyond the table", FileOf({{EMR_CREATEPEN, Words({4, 0, 1, 0, 0})}}),
         EmfStatus::BadObjectIndex, 108},
        {"object 0", FileOf({{EMR_CREATEPEN, Words({0, 0, 1, 0, 0})}}),
         EmfStatus::BadObjectIndex, 108},
        {"unknown stock object", FileOf({{EMR_SELECTOBJECT, Words({0x80000000u | 40})}}),
         EmfStatus::BadObjectIndex, 108},
        {"delete twice",
         FileOf({{EMR_CREATEPEN, Words({1, 0, 1, 0, 0})},
                 {EMR_DELETEOBJECT, Words({1})},
                 {EMR_DELETEOBJECT, Words({1})}}),
         EmfStatus::BadObjectIndex, 108 + 28 + 12},
        {"restore without save", FileOf({{EMR_RESTOREDC, Words({uint32_t(-1)})}}),
         EmfStatus::BadSaveDepth, 108},
        {"restore two of one",
         FileOf({{EMR_SAVEDC, {}}, {EMR_RESTOREDC, Words({uint32_t(-2)})}}),
         EmfStatus::BadSaveDepth, 116},
        {"saves too deep",
         FileOf(std::vector<EmfRecord>(EmfReader::kMaxSaveDepth + 1, EmfRecord{EMR_SAVEDC, {}})),
         EmfStatus::BadSaveDepth, 108 + 8 * EmfReader::kMaxSaveDepth},
    };
    for (const Case &c : cases) {
        const EmfReadResult read = EmfReader::read(c.bytes);
        EXPECT_EQ(read.status, c.status) << c.what << ": " << emfStatusName(read.status);
        EXPECT_EQ(read.offset, c.offset) << c.what;
    }
}

TEST(EmfReader, KeepsRecordsOfLaterTypesWithoutInterpretingThem)
{
    QByteArray bytes = FileOf({{EMR_SAVEDC, {}}});
    // A record of a later type (a gradient fill) put in before the end-of-file record.
    QByteArray later;
    EmfOutStream out(later);
    out.u32(118);
    out.u32(12);
    out.u32(7);
    bytes.insert(bytes.size() - 20, later);
    EmfOutStream(bytes).patchU32(48, uint32_t(bytes.size()));
    const EmfReadResult read = EmfReader::read(bytes);
    ASSERT_TRUE(read.ok()) << emfStatusName(read.status);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[1].iType, 118u);
}

TEST(EmfReader, TheFuzzSeedsReadAsTheirNamesSay)
{
    const QDir seeds(QDir::cleanPath(QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/EmfReaderFuzzer")));
    const QStringList names = seeds.entryList(QDir::Files);
    ASSERT_GE(names.size(), 8);
    for (const QString &name : names) {
        QFile file(seeds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A seed our writer wrote carries its origin before the file (SeedOrigin.h).
        const EmfReadResult read = EmfReader::read(zt::fuzz::splitSeedOrigin(bytes).payload);
        EXPECT_EQ(read.ok(), !name.contains(QStringLiteral("cut"))) << name.toStdString();
    }
}

TEST(EmfReader, AMissingFileAnswersAStatus)
{
    EXPECT_FALSE(EmfReader::readFile(QStringLiteral("/nonexistent/x.emf")).ok());
}

} // namespace kvx::test::EmfReaderTest
