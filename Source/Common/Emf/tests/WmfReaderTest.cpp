// The old-format reader answers a status and an offset for every damaged file, never a crash,
// and reads what WmfWriter writes; the fuzz seeds read as their names say.

#include "Common/Emf/EmfOutStream.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/WmfReader.h"
#include "Common/Emf/WmfRecordTypes.h"
#include "Common/Emf/WmfWriter.h"
#include "Common/TestSupport/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <functional>

#include <gtest/gtest.h>

namespace kvx::test::WmfReaderTest {

using namespace zt::emf;

QByteArray SmallFile()
{
    WmfWriter w(1440, 720, 1440);
    w.selectPen({PS_SOLID, 15, RGB(200, 0, 0)});
    w.selectBrush({BS_SOLID, RGB(0, 100, 0), 0});
    w.saveDC();
    w.intersectClipRect({0, 0, 700, 700});
    w.polygon({{10, 10}, {600, 10}, {300, 500}});
    w.restoreDC();
    w.extTextOut({20, 600}, "Abc", {100, 100, 100}, WmfRect{0, 500, 700, 700});
    return w.finish();
}

TEST(WmfReader, ReadsWhatTheWriterWrites)
{
    const QByteArray bytes = SmallFile();
    const WmfReadResult read = WmfReader::read(bytes);
    ASSERT_TRUE(read.ok()) << emfStatusName(read.status);
    EXPECT_TRUE(read.placeable);
    EXPECT_EQ(read.bounds, (WmfRect{0, 0, 1440, 720}));
    EXPECT_EQ(read.unitsPerInch, 1440);
    EXPECT_EQ(read.objects, 2);
    EXPECT_EQ(read.offset, bytes.size());
    ASSERT_GE(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].function, META_SETMAPMODE);
    EXPECT_EQ(read.records.back().function, META_EOF);
}

TEST(WmfReader, DamagedFilesAnswerAStatus)
{
    const QByteArray good = SmallFile();
    // The first record lies behind the placeable header (22 bytes) and the header (18).
    const qsizetype first = 40;
    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> damage;
        EmfStatus status;
    };
    auto patch16 = [](QByteArray &b, qsizetype at, uint16_t v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    };
    /// The offset of the first record of a function.
    auto recordOf = [&good](uint16_t function) {
        qsizetype at = first;
        while (at + 6 <= good.size()) {
            const uint32_t words = uint8_t(good[at]) | uint8_t(good[at + 1]) << 8;
            if ((uint8_t(good[at + 4]) | uint8_t(good[at + 5]) << 8) == function)
                return at;
            at += qsizetype(words) * 2;
        }
        return qsizetype(-1);
    };
    const std::vector<Case> cases = {
        {"a few bytes", [](QByteArray &b) { b.truncate(10); }, EmfStatus::TooShort},
        {"a wrong checksum", [&](QByteArray &b) { patch16(b, 20, 0x1234); }, EmfStatus::BadHeader},
        {"no metafile header", [&](QByteArray &b) { patch16(b, 24, 7); }, EmfStatus::NotEmf},
        {"a size past the end", [&](QByteArray &b) { patch16(b, 28, 0x7FFF); }, EmfStatus::BadHeader},
        {"cut in the records", [](QByteArray &b) { b.truncate(b.size() - 20); }, EmfStatus::BadHeader},
        {"a record of two words", [&](QByteArray &b) { patch16(b, first, 2); }, EmfStatus::BadRecordSize},
        {"a record beyond the largest",
         [&](QByteArray &b) { patch16(b, first, 0x4000); }, EmfStatus::BadRecordSize},
        {"a selection of no object",
         [&](QByteArray &b) { patch16(b, recordOf(META_SELECTOBJECT) + 6, 9); },
         EmfStatus::BadObjectIndex},
        {"a restore without its save",
         [&](QByteArray &b) { patch16(b, recordOf(META_SAVEDC) + 4, META_SETBKMODE); },
         EmfStatus::BadRecordData},
        {"a polygon of more points than it holds",
         [&](QByteArray &b) { patch16(b, recordOf(META_POLYGON) + 6, 900); },
         EmfStatus::BadRecordData},
        {"no end record", [&](QByteArray &b) { patch16(b, b.size() - 2, META_SAVEDC); },
         EmfStatus::MissingEof},
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        const WmfReadResult read = WmfReader::read(bytes);
        EXPECT_EQ(read.status, c.status) << c.what << ": " << emfStatusName(read.status);
        EXPECT_GE(read.offset, 0) << c.what;
        EXPECT_LE(read.offset, bytes.size()) << c.what;
    }
}

TEST(WmfReader, ARestoreWithoutItsSaveIsRefused)
{
    WmfWriter w(100, 100, 1440);
    w.saveDC();
    w.restoreDC();
    QByteArray bytes = w.finish();
    // The save turned into a mode record: the restore has nothing to go back to.
    const qsizetype save = bytes.indexOf(QByteArray("\x03\x00\x00\x00\x1E\x00", 6));
    ASSERT_GT(save, 0);
    bytes.replace(save, 6, QByteArray("\x04\x00\x00\x00\x02\x01", 6));
    bytes.insert(save + 6, QByteArray("\x01\x00", 2));
    // Header size in words, and the largest record stays as it was.
    const uint32_t words = uint32_t((bytes.size() - 22) / 2);
    bytes[22 + 6] = char(words & 0xFF);
    bytes[22 + 7] = char(words >> 8);
    EXPECT_EQ(WmfReader::read(bytes).status, EmfStatus::BadSaveDepth);
}

TEST(WmfReader, TheFuzzSeedsReadAsTheirNamesSay)
{
    const QDir seeds(QDir::cleanPath(QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/WmfReaderFuzzer")));
    const QStringList names = seeds.entryList(QDir::Files);
    ASSERT_GE(names.size(), 6);
    for (const QString &name : names) {
        QFile file(seeds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const WmfReadResult read = WmfReader::read(file.readAll());
        EXPECT_EQ(read.ok(), !name.contains(QStringLiteral("cut"))) << name.toStdString();
    }
}

TEST(WmfWriter, AFailedSaveLeavesTheOldFile)
{
    const QString folder = zt::test::makeTempFolder();
    const QString path = folder + QStringLiteral("/chart.wmf");
    ASSERT_TRUE(zt::test::writeFile(path, QByteArray("old")));
    EXPECT_EQ(WmfWriter(10, 10, 96).save(folder + QStringLiteral("/missing/x.wmf")),
              EmfStatus::WriteFailed);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const EmfStatus status = WmfWriter(10, 10, 96).save(path);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (status == EmfStatus::Ok)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    EXPECT_EQ(zt::test::readFile(path), QByteArray("old"));
}

TEST(WmfWriter, ASelectionInForceWritesNothing)
{
    WmfWriter w(10, 10, 96);
    const int before = w.recordCount();
    w.selectPen({PS_SOLID, 1, 0});
    w.selectPen({PS_SOLID, 1, 0});
    w.setBkMode(TRANSPARENT);
    w.setBkMode(TRANSPARENT);
    EXPECT_EQ(w.recordCount() - before, 3) << "one pen made and selected, one mode";
    w.selectPen({PS_SOLID, 2, 0});
    w.selectPen({PS_SOLID, 1, 0});
    EXPECT_EQ(w.recordCount() - before, 6) << "the first pen selected again, not made again";
}

} // namespace kvx::test::WmfReaderTest
