// The groups of a chart file that serve the others: the font table, the background table with
// its blobs, and the picture records; read through the reader as the older files hold them.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/BackgroundGroup.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/FontGroup.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartFile/PictureRecords.h"
#include "Corvalin/ChartFile/UocfBackground.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "FieldTestSupport.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Platform/Gdi/LogFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ChartFileGroupsTest {

using namespace chart_file;

/// A group of these tests, after the served groups in each file: it runs `probe` on each of
/// its records, with the reader, in the pass the probe asks for.
constexpr std::uint16_t askGroup = probe_group::chartFileGroups;
std::function<void(ZTX::CReader &, std::uint16_t, std::uint16_t, const char *)> &probe()
{
    static std::function<void(ZTX::CReader &, std::uint16_t, std::uint16_t, const char *)> run;
    return run;
}

class CAskGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        if (probe() && data)
            probe()(reader, tag, length, data);
    }
};

const ZTX::CGroupHandlerRegistration askRegistration(askGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CAskGroup);
});

QByteArray words(std::initializer_list<std::uint32_t> values)
{
    QByteArray out;
    for (std::uint32_t value : values)
        for (int i = 0; i < 4; ++i)
            out.append(char(value >> (8 * i)));
    return out;
}

QByteArray shortWord(std::uint16_t value)
{
    QByteArray out;
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
    return out;
}

/// A document whose body holds `served` and then one record of the asking group.
QByteArray askingFile(const QByteArray &served)
{
    return stream(documentRecords(served + marker(askGroup) + record(0x0001, "?") +
                                  marker(askGroup | 0x2000)));
}

class ChartFileGroups : public ::testing::Test
{
protected:
    void TearDown() override { probe() = nullptr; }
    Host host;
};

TEST_F(ChartFileGroups, TheFontTableKeepsTheLastFaceAndMakesCalibriForACharacterSetAlone)
{
    const QByteArray fonts =
        marker(0x400B) + record(0x25, shortWord(3) + "Arial") +
        record(0x25, shortWord(3) + "Verdana") + record(0x9C, shortWord(7) + shortWord(0x1A2)) +
        record(0x25, shortWord(9) + QByteArray("Caf\xe9\0junk", 9)) + marker(0x600B);
    std::vector<std::string> seen;
    probe() = [&](ZTX::CReader &reader, std::uint16_t, std::uint16_t, const char *) {
        if (reader.Pass() != 2)
            return;
        const ZTX::CFontGroup *table = ZTX::CFontGroup::Of(reader);
        ASSERT_NE(table, nullptr);
        for (int id : {3, 7, 9, 4}) {
            const ZTX::FontFaceEntry *face = table->Find(id);
            seen.push_back(face ? face->faceName.toStdString() + "/" + std::to_string(face->charSet)
                                : "none");
        }
        zt::platform::LogFontW font;
        font.lfFaceName[0] = u'x';
        ZTX::FontFaceEntry longName{QString(40, QChar(u'w')), 2};
        longName.CopyTo(font);
        EXPECT_EQ(font.lfFaceName[30], u'w');
        EXPECT_EQ(font.lfFaceName[31], u'\0') << "31 characters and the terminator";
        EXPECT_EQ(font.lfCharSet, 2);
    };
    EXPECT_EQ(readDirect(host, askingFile(fonts)), prOk);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Verdana/0", "Calibri/162", "Caf\xc3\xa9/0", "none"}));

    for (const QByteArray &cut : {record(0x25, "\x01"), record(0x9C, shortWord(1) + "\x02")}) {
        probe() = nullptr;
        EXPECT_EQ(readDirect(host, askingFile(marker(0x400B) + cut + marker(0x600B))),
                  prBrokenRecords);
    }
}

/// A background blob of `kind` as the older files write it, with no data blocks.
QByteArray blob(std::uint32_t kind, std::uint32_t color, std::uint32_t first = 0,
                std::uint32_t second = 0)
{
    return words({0, kind, 0, color, first, second, 0, 2, 0}) + QByteArray(2, '\0') +
           words({1, 0xFFFFFF, 0, 0});
}

/// The background table of a file: each blob under its number, cut in chunks of `chunk`.
QByteArray backgroundTable(const std::vector<std::pair<int, QByteArray>> &blobs, int chunk,
                           int extra = 0)
{
    QByteArray out = marker(0x4016);
    for (const auto &[number, bytes] : blobs) {
        out += marker(0x4020) + record(0xA4, words({std::uint32_t(bytes.size() + 4 - extra)}));
        QByteArray first = words({std::uint32_t(number)});
        out += record(0xA3, first + bytes.left(chunk));
        for (int at = chunk; at < bytes.size(); at += chunk)
            out += record(0xA3, bytes.mid(at, chunk));
        out += marker(0x6020);
    }
    return out + marker(0x6016);
}

TEST_F(ChartFileGroups, BackgroundsArriveInChunksAndResolveOnce)
{
    struct Row
    {
        const char *what;
        QByteArray table;
        int number;
        bool found;
        std::int32_t type;
        std::uint32_t color;
    };
    const QByteArray red = blob(0, 0x0000FF);
    const Row rows[] = {
        {"one record", backgroundTable({{5, red}}, 100), 5, true, bkSimple, 0x0000FF},
        {"chunks of 7", backgroundTable({{5, red}}, 7), 5, true, bkSimple, 0x0000FF},
        {"none", backgroundTable({{2, blob(0, 0xFF000000)}}, 9), 2, true, bkTransparent,
         0xFF000000},
        {"one byte more than declared", backgroundTable({{5, red}}, 10, 1), 5, true, bkSimple,
         0xFFFFFF},
        {"fewer than declared", backgroundTable({{5, red}}, 10, -3), 5, true, bkSimple, 0xFFFFFF},
        {"the second under a number wins", backgroundTable({{5, red}, {5, blob(0, 0x00FF00)}}, 11),
         5, true, bkSimple, 0x00FF00},
        {"an unknown number", backgroundTable({{5, red}}, 11), 6, false, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        int asked = 0;
        probe() = [&](ZTX::CReader &reader, std::uint16_t, std::uint16_t, const char *) {
            ZTX::CBackgroundGroup *table = ZTX::CBackgroundGroup::Of(reader);
            ASSERT_NE(table, nullptr);
            CBackground first;
            CBackground again;
            ++asked;
            EXPECT_EQ(table->Resolve(reader, row.number, first), row.found);
            EXPECT_EQ(table->Resolve(reader, row.number, again), row.found);
            if (!row.found)
                return;
            EXPECT_EQ(first.m_type, row.type);
            EXPECT_EQ(first.m_color, row.color);
            EXPECT_TRUE(first.IsEqual(again)) << "the same background every time";
        };
        EXPECT_EQ(readDirect(host, askingFile(row.table)), prOk);
        EXPECT_EQ(asked, 3) << "asked in each pass";
    }
    probe() = nullptr;
    const QByteArray emptyNumbered = marker(0x4016) + marker(0x4020) + record(0xA4, words({20})) +
                                     record(0xA3, words({1})) + record(0xA3, QByteArray()) +
                                     marker(0x6020) + marker(0x6016);
    EXPECT_EQ(readDirect(host, askingFile(emptyNumbered)), prBrokenRecords)
        << "an empty record after the number";
    const QByteArray shortOpen = marker(0x4016) + marker(0x4020) + record(0xA4, "\x01\x02") +
                                 marker(0x6020) + marker(0x6016);
    EXPECT_EQ(readDirect(host, askingFile(shortOpen)), prBrokenRecords);
    const QByteArray huge = marker(0x4016) + marker(0x4020) + record(0xA4, words({0xFFFFFFF0u})) +
                            record(0xA3, words({1}) + red) + marker(0x6020) + marker(0x6016);
    EXPECT_EQ(readDirect(host, askingFile(huge)), prOk)
        << "a declared size far beyond the file makes no room for it";
}

TEST_F(ChartFileGroups, BlobsOfEveryKindAreWrittenAndReadBack)
{
    XPtr<CProject> project = emptyProject(host);
    CProjectServices *services = &project->Services();

    CBackground black;
    black.SetType(bkSimple);
    black.m_color = 0;
    const ZTX::CUocfBackground blackBlob(services, black);
    ASSERT_EQ(blackBlob.BufLen(), 54);
    EXPECT_EQ(QByteArray(blackBlob.BufPtr(), 54),
              words({0, 0, 0, 0, 0, 0, 0, 0, 0}) + QByteArray(2, '\0') + words({1, 0, 0, 0}));

    CBackground none;
    none.SetType(bkTransparent);
    CBackground gradient;
    gradient.SetType(bkGradient);
    gradient.m_flags = CBackground::flagAligned;
    gradient.m_color = 0x102030;
    gradient.m_secondColor = 0x405060;
    gradient.m_gradientStyle = 0x300;
    gradient.m_gradientFlags = CBackground::gradientDouble;
    gradient.m_gradientVariant = 2;
    QByteArray pictureBytes(300, '\0');
    for (int i = 0; i < pictureBytes.size(); ++i)
        pictureBytes[i] = char(i * 7);
    XPtr<kvxpu::IPUPicture> image;
    ASSERT_TRUE(services->Pictures().GetPictureForData(
        &image, 4, std::uint32_t(pictureBytes.size()), pictureBytes.constData(), QString()));
    CBackground texture;
    texture.SetType(bkTexture);
    texture.m_color = 0x00AA00;
    texture.m_picture = image;
    CBackground picture;
    picture.SetType(bkPicture);
    picture.m_color = 0x0000BB;
    picture.m_fitting = 30 | 0x100;
    picture.m_picture = image;
    for (const CBackground *given : {&black, &none, &gradient, &texture, &picture}) {
        SCOPED_TRACE(given->m_type);
        const ZTX::CUocfBackground written(services, *given);
        CBackground read;
        written.GetBackground(services, read);
        EXPECT_EQ(read.m_type, given->m_type);
        EXPECT_EQ(read.m_color, given->m_color);
        EXPECT_EQ(read.m_flags, given->m_flags);
        if (given->m_type == bkGradient) {
            EXPECT_EQ(read.m_secondColor, given->m_secondColor);
            EXPECT_EQ(read.m_gradientStyle, given->m_gradientStyle);
            EXPECT_EQ(read.m_gradientFlags, given->m_gradientFlags);
            EXPECT_EQ(read.m_gradientVariant, given->m_gradientVariant);
        }
        if (given->m_type == bkTexture || given->m_type == bkPicture) {
            ASSERT_TRUE(read.m_picture);
            zt::platform::MemoryStream saved;
            std::int32_t format = 0;
            ASSERT_TRUE(read.m_picture->SaveToStream(&saved, format));
            EXPECT_EQ(saved.bytes(), pictureBytes) << "the picture's data carried whole";
            EXPECT_EQ(read.m_fitting & 0x300, given->m_type == bkTexture ? 0x200 : 0x100);
        } else {
            ASSERT_TRUE(read.m_picture) << "the empty picture";
            EXPECT_EQ(read.m_picture->GetSourceKind(), 0);
        }
    }

    // A gradient whose second colour has a high byte: the first colour's complement.
    const QByteArray odd = blob(1, 0xFFFFFF, 0x123456, 0x01000000);
    CBackground read;
    ZTX::CUocfBackground(long(odd.size()), odd.constData()).GetBackground(services, read);
    EXPECT_EQ(read.m_type, bkGradient);
    EXPECT_EQ(read.m_secondColor, 0xEDCBA9u);

    // Damaged blobs: every cut of a picture blob, a blob of 4 bytes, a bad status, a bad kind.
    const ZTX::CUocfBackground whole(services, picture);
    const QByteArray bytes(whole.BufPtr(), int(whole.BufLen()));
    std::vector<QByteArray> damaged = {words({0}), words({1}) + bytes.mid(4),
                                       bytes.left(4) + words({9}) + bytes.mid(8)};
    for (int cut = 0; cut < bytes.size(); ++cut)
        damaged.push_back(bytes.left(cut));
    for (const QByteArray &broken : damaged) {
        CBackground out;
        out.SetType(bkGradient);
        ZTX::CUocfBackground(long(broken.size()), broken.constData()).GetBackground(services, out);
        ASSERT_EQ(out.m_type, bkSimple) << broken.size();
        ASSERT_EQ(out.m_color, 0xFFFFFFu);
    }
}

TEST_F(ChartFileGroups, APackedBitmapInABlobBecomesABitmapFile)
{
    XPtr<CProject> project = emptyProject(host);
    CProjectServices *services = &project->Services();
    // 2 x 2 pixels, 8 bits, no used-colour count: 256 palette entries, rows of 4 bytes.
    QByteArray dib = words({40, 2, 2}) + shortWord(1) + shortWord(8) + words({0, 8, 0, 0, 0, 0});
    dib += QByteArray(1024, '\x11') + QByteArray(8, '\x22');
    QByteArray withBitmap = words({0, 3, 0, 0xFFFFFF, 0, 0, 0, 0, 0}) + QByteArray(2, '\0') +
                            words({1, 0x00CCDD, 1, 0, std::uint32_t(dib.size())}) + dib +
                            words({0});
    CBackground read;
    ZTX::CUocfBackground(long(withBitmap.size()), withBitmap.constData())
        .GetBackground(services, read);
    ASSERT_EQ(read.m_type, bkPicture);
    EXPECT_EQ(read.m_color, 0x00CCDDu);
    ASSERT_TRUE(read.m_picture);
    zt::platform::MemoryStream saved;
    std::int32_t format = 0;
    ASSERT_TRUE(read.m_picture->SaveToStream(&saved, format));
    const QByteArray file = saved.bytes();
    ASSERT_GE(file.size(), 14 + dib.size());
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    EXPECT_EQ(longAt(file, 10), 14u + 40u + 1024u) << "the bits follow the palette";
    EXPECT_EQ(file.mid(14), dib);

    // Bitmaps whose header promises what they do not hold are refused: the white default fill.
    const auto header = [](std::uint32_t width, std::uint32_t height, std::uint16_t bits,
                           std::uint32_t imageSize) {
        return words({40, width, height}) + shortWord(1) + shortWord(bits) +
               words({0, imageSize, 0, 0, 0, 0});
    };
    const struct
    {
        const char *why;
        QByteArray bitmap;
    } refusals[] = {
        {"four bytes fewer than its bits", dib.left(dib.size() - 4)},
        {"2^31 x 2^31 pixels of 32 bits in 40 bytes (the size wraps to 0)",
         header(0x80000000u, 0x80000000u, 32, 0)},
        {"2 bits per pixel", header(2, 2, 2, 0) + QByteArray(16 + 8, '\0')},
        {"0 bits per pixel", header(2, 2, 0, 0) + QByteArray(8, '\0')},
        {"64 bits per pixel", header(1, 1, 64, 0) + QByteArray(8, '\0')},
    };
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.why);
        QByteArray promising = words({0, 3, 0, 0xFFFFFF, 0, 0, 0, 0, 0}) + QByteArray(2, '\0') +
                               words({1, 0x00CCDD, 1, 0, std::uint32_t(row.bitmap.size())}) +
                               row.bitmap + words({0});
        CBackground refused;
        ZTX::CUocfBackground(long(promising.size()), promising.constData())
            .GetBackground(services, refused);
        EXPECT_EQ(refused.m_type, bkSimple);
        EXPECT_EQ(refused.m_color, 0xFFFFFFu);
    }
}

/// A picture record: chunk count (0 for a continuation), kind, and the chunk's bytes.
QByteArray pictureRecord(std::int16_t chunks, std::int16_t kind, const QByteArray &bytes)
{
    return record(0x85, shortWord(0) + shortWord(std::uint16_t(bytes.size())) +
                            shortWord(std::uint16_t(chunks)) + shortWord(std::uint16_t(kind)) +
                            QByteArray(8, '\0') + bytes);
}

TEST_F(ChartFileGroups, APictureOfSeveralChunksReachesItsTargetWhole)
{
    XPtr<CProject> project = emptyProject(host);
    CFieldDef *field = field_test_support::NewFieldDef(*project, 0x105);
    ASSERT_NE(field, nullptr);
    XPtr<field_test_support::PlainHolder> holder =
        field_test_support::PlainHolder::Make(project.Get(), 1, false);
    XPtr<CDataUnknown> made =
        project->CreateObject(holder.Get(), ciFieldVal, field->CDataTNamed::GetId(), nullptr);
    auto *value = dynamic_cast<CFieldVal *>(made.Get());
    ASSERT_NE(value, nullptr);

    const QByteArray raw = QByteArray("\xFF") + QByteArray(40, 'p');
    const QByteArray chunks = pictureRecord(3, 0, raw.left(10)) +
                              pictureRecord(0, 0, raw.mid(10, 20)) +
                              pictureRecord(0, 0, raw.mid(30));
    int afterPicture = 0;
    probe() = [&](ZTX::CReader &reader, std::uint16_t tag, std::uint16_t length, const char *data) {
        if (tag == 0x85 && reader.Pass() == 1)
            reader.Pictures().Start(reader, static_cast<XObj *>(static_cast<XDataUnknown *>(value)),
                                    tag, length, data);
        else if (tag == 0x0002)
            ++afterPicture;
    };
    const QByteArray file = stream(documentRecords(marker(askGroup) + chunks + record(0x0002, "x") +
                                                   marker(askGroup | 0x2000)));
    ASSERT_EQ(readInto(host, *project, file), prOk);
    EXPECT_EQ(afterPicture, 3) << "the group's handler is current again after the last chunk";
    ASSERT_EQ(value->StoredValue().GetKind(), xvObject);
    auto *picture = dynamic_cast<kvxpu::IPUPicture *>(value->StoredValue().GetObject());
    ASSERT_NE(picture, nullptr);
    zt::platform::MemoryStream saved;
    std::int32_t format = 0;
    ASSERT_TRUE(picture->SaveToStream(&saved, format));
    EXPECT_EQ(saved.bytes(), raw);
    EXPECT_EQ(format, 4);

    struct Row
    {
        const char *what;
        QByteArray records;
        int result;
    };
    const Row rows[] = {
        {"another record among the chunks",
         pictureRecord(2, 0, raw.left(10)) + record(0x0002, "x") + pictureRecord(0, 0, raw), 136},
        {"a group marker among the chunks",
         pictureRecord(2, 0, raw.left(10)) + marker(0x4002) + marker(0x6002), 136},
        {"a kind-0 picture neither bitmap nor 0xFF is skipped",
         pictureRecord(2, 0, QByteArray(30, 'q')) + pictureRecord(0, 0, QByteArray(5, 'q')), 0},
        {"an unknown kind is skipped", pictureRecord(1, 5, QByteArray(30, 'q')), 0},
        {"a chunk shorter than it says",
         record(0x85, shortWord(0) + shortWord(50) + shortWord(1) + shortWord(0) +
                          QByteArray(8, '\0') + "\xFF"),
         136},
        {"a record shorter than its header", record(0x85, QByteArray(10, '\0')), 136},
        {"a negative chunk count", pictureRecord(-2, 0, raw), 136},
    };
    probe() = [&](ZTX::CReader &reader, std::uint16_t tag, std::uint16_t length, const char *data) {
        if (tag == 0x85)
            reader.Pictures().Start(reader, nullptr, tag, length, data);
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QByteArray broken =
            stream(documentRecords(marker(askGroup) + row.records + marker(askGroup | 0x2000)));
        EXPECT_EQ(readDirect(host, broken), row.result);
    }
}

} // namespace kvx::test::ChartFileGroupsTest
