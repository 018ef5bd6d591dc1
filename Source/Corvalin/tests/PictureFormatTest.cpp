// Picture formats and picture sources: the record round trip into a second project, interning
// (paths without regard to case, addresses and data exactly), the takes that fail, the older
// file form of a picture format, and the embedded data kept in the project's picture store.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/PictureFmt.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "FormatRecords.h"
#include "ImageHelper/StreamMgr.h"
#include "ImageHelper/ZtImage.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::PictureFormatTest {

namespace {

std::vector<unsigned char> photo(std::size_t length, unsigned seed)
{
    std::vector<unsigned char> bytes(length);
    unsigned state = seed * 2654435761u + 1;
    for (auto &byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

XPropAuto<CPictureImageProp> fileImage(const QString &path, std::int32_t kind = psFile)
{
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    image.m_sourceKind = kind;
    image.m_sourceText.SetText(path);
    return image;
}

XPropAuto<CPictureImageProp> dataImage(const std::vector<unsigned char> &bytes,
                                       std::int32_t format = zt::eImgPng,
                                       const QString &name = {})
{
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    image.m_sourceKind = psData;
    image.m_dataFormat = format;
    image.m_data.SetBytes(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    if (!name.isEmpty())
        image.m_sourceText.SetText(name);
    return image;
}

XPropAuto<CImageStyleProp> imageStyle(std::int32_t sizeMode, CDRect rect, CDSize scale = {50, 75},
                                      std::uint8_t alignment = alignCentre,
                                      std::uint8_t keepAspect = 1, std::uint8_t secondFlag = 1)
{
    XPropAuto<CImageStyleProp> style(CZtImageStyle::AllMembers);
    style.m_sizeMode = sizeMode;
    style.m_rect = rect;
    style.m_scale = scale;
    style.m_alignment = alignment;
    style.m_keepAspect = keepAspect;
    style.m_secondFlag = secondFlag;
    return style;
}

CPictureUrl *asUrl(CDataCached *object)
{
    return object ? dynamic_cast<CPictureUrl *>(object) : nullptr;
}

CPictureFmt *asFmt(CDataCached *object)
{
    return object ? dynamic_cast<CPictureFmt *>(object) : nullptr;
}

// What a picture source gives back as a picture image.
struct ImageValue
{
    std::int32_t kind;
    std::int32_t format;
    std::vector<unsigned char> data;
    QString text;
    bool operator==(const ImageValue &) const = default;
};

ImageValue valueOf(CDataCached &source)
{
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    XVariant value;
    value.SetObject(&image);
    EXPECT_TRUE(source.GetValue(value));
    EXPECT_EQ(image.m_members, CPictureImage::mSource);
    const unsigned char *bytes = image.m_data.GetBytes();
    return {image.m_sourceKind, image.m_dataFormat,
            bytes ? std::vector<unsigned char>(bytes, bytes + image.m_data.GetBytesLength())
                  : std::vector<unsigned char>(),
            image.m_sourceText.GetText()};
}

} // namespace

TEST(PictureFormatRecords, RoundTripIntoASecondProjectRewritesByteForByte)
{
    const auto big = photo(5000, 1);
    struct Row
    {
        const char *why;
        int classId;
        std::function<XPropAuto<CImageStyleProp>()> style; ///< for picture formats
        std::function<XPropAuto<CPictureImageProp>()> image; ///< for picture sources
        const char *golden = ""; ///< RecordsDigest of the stored form
    } rows[] = {
        {"rectangle mode", fciPictureFmt,
         [] { return imageStyle(ismAutoScale, {1, 2, 5, 6}); }, nullptr, "eab9a54fb7c89f9c/4"},
        {"scale mode, aspect not kept, second flag off", fciPictureFmt,
         [] { return imageStyle(ismAutoFrame, {}, {120, 80}, alignBottom, 0, 0); }, nullptr,
         "64f276e2f350348e/4"},
        {"natural size", fciPictureFmt,
         [] { return imageStyle(ismManual, {0.5, 0.25, 2, 3}, {10, 20}, 0x1e); }, nullptr,
         "43a59882da087247/4"},
        {"file", fciPictureUrl, nullptr, [] { return fileImage("/Pictures/Team Photo.PNG"); },
         "99b11c526d9e0431/3"},
        {"address", fciPictureUrl, nullptr,
         [] { return fileImage("https://example.org/Staff/Boss.jpg", psAddress); },
         "d74ff93335aee0c6/3"},
        {"small embedded picture", fciPictureUrl, nullptr,
         [] { return dataImage(photo(100, 2), zt::eImgJpeg, "portrait"); }, "9cd4b89baf10e0ee/4"},
        {"embedded picture beyond the kept head", fciPictureUrl, nullptr,
         [&] { return dataImage(big, zt::eImgPng); }, "95e1a3da2f7ca0a8/4"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        HeapBalance balance;
        auto first = RecordingProject::Make();
        auto second = RecordingProject::Make();
        XPtr<CDataCached> written;
        if (row.style) {
            auto style = row.style();
            written = InternFormat(*first, style, row.classId);
        } else {
            auto image = row.image();
            written = InternFormat(*first, image, row.classId);
        }
        ASSERT_TRUE(written);
        FormatRecordSink sink;
        written->WriteFields(sink);
        ASSERT_FALSE(sink.records.empty());
        EXPECT_EQ(sink.records.back().tag, -1);
        EXPECT_EQ(RecordsDigest(sink.records), row.golden) << "the stored form of the class";

        auto read = ReadFormat(*second, row.classId, 7, sink.records, false);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(written.Get())) << "equal across the projects";
        EXPECT_TRUE(written->IsEqual(read.Get()));
        EXPECT_EQ(read->HashKey(), written->HashKey());
        EXPECT_EQ(WrittenRecords(*read), sink.records) << "rewritten byte for byte";
        if (row.classId == fciPictureUrl) {
            EXPECT_EQ(valueOf(*read), valueOf(*written));
            // The reader's object is found again when the same value is interned there.
            auto image = row.image();
            EXPECT_EQ(InternFormat(*second, image, fciPictureUrl).Get(), read.Get());
        }
        EXPECT_EQ(first->GetResult(), 0);
        EXPECT_EQ(second->GetResult(), 0);
    }
}

TEST(PictureFormatRecords, EmbeddedDataIsWrittenOnDemandFromTheStore)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const auto bytes = photo(3000, 3);
    auto image = dataImage(bytes, zt::eImgGif, "logo");
    auto source = InternFormat(*project, image, fciPictureUrl);
    ASSERT_TRUE(source);
    CPictureUrl *url = asUrl(source.Get());
    ASSERT_NE(url->m_streamId, 0u);
    EXPECT_EQ(url->m_bufferLength, 3000u);
    EXPECT_EQ(url->m_buffer.size(), pictureHeadLength) << "only the head is kept at hand";

    // The store holds the whole data under the stream id.
    auto stream = project->GetPictureStore()->openStream(url->m_streamId);
    ASSERT_TRUE(stream);
    const QByteArray stored = stream->readAll();
    stream.reset();
    EXPECT_EQ(std::vector<unsigned char>(stored.begin(), stored.end()), bytes);

    FormatRecordSink sink;
    source->WriteFields(sink);
    EXPECT_EQ(sink.lazyParts, 1);
    const std::vector<FormatRecord> expected = {
        ValueRecord<std::uint8_t>(0x10, zt::eImgGif),
        {0x21, std::vector<char>(bytes.begin(), bytes.end()), 3000},
        {0x33, {'l', 0, 'o', 0, 'g', 0, 'o', 0}, 4},
        {-1, {}, 0},
    };
    EXPECT_EQ(sink.records, expected);
}

TEST(PictureSourceIntern, EqualValuesShareOneSourceAndDifferentOnesDoNot)
{
    const auto head = photo(1024, 4);
    auto tail = [&](unsigned seed) {
        auto bytes = head;
        auto more = photo(600, seed);
        bytes.insert(bytes.end(), more.begin(), more.end());
        return bytes;
    };
    struct Row
    {
        const char *why;
        std::function<XPropAuto<CPictureImageProp>()> a;
        std::function<XPropAuto<CPictureImageProp>()> b;
        bool shared;
    } rows[] = {
        {"paths differing in letter case", [] { return fileImage("C:/Org/Chart.BMP"); },
         [] { return fileImage("c:/org/chart.bmp"); }, true},
        {"addresses differing in letter case",
         [] { return fileImage("http://host/A.png", psAddress); },
         [] { return fileImage("http://host/a.png", psAddress); }, false},
        {"a path and an address of one text", [] { return fileImage("x.png"); },
         [] { return fileImage("x.png", psAddress); }, false},
        {"equal data", [] { return dataImage(photo(2000, 5)); },
         [] { return dataImage(photo(2000, 5)); }, true},
        {"equal data under another name", [] { return dataImage(photo(50, 6), 3, "a"); },
         [] { return dataImage(photo(50, 6), 3, "b"); }, true},
        {"different data of equal length", [] { return dataImage(photo(2000, 7)); },
         [] { return dataImage(photo(2000, 8)); }, false},
        {"data equal in the first 1024 bytes only", [&] { return dataImage(tail(9)); },
         [&] { return dataImage(tail(10)); }, false},
        {"equal data in another format", [] { return dataImage(photo(80, 11), zt::eImgPng); },
         [] { return dataImage(photo(80, 11), zt::eImgJpeg); }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        HeapBalance balance;
        auto project = RecordingProject::Make();
        auto a = row.a();
        auto b = row.b();
        auto first = InternFormat(*project, a, fciPictureUrl);
        auto second = InternFormat(*project, b, fciPictureUrl);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        EXPECT_EQ(first.Get() == second.Get(), row.shared);
        EXPECT_EQ(project->GetCache()->Count(fciPictureUrl), row.shared ? 1u : 2u);
        auto again = row.b();
        EXPECT_EQ(InternFormat(*project, again, fciPictureUrl).Get(), second.Get())
            << "each value finds its own source again";
        EXPECT_EQ(project->GetResult(), 0);
    }
}

TEST(PictureSourceIntern, AFailedTakeInternsNothing)
{
    struct Row
    {
        const char *why;
        std::function<void(XPropAuto<CPictureImageProp> &)> spoil;
    } rows[] = {
        {"the member is not defined", [](auto &image) { image.m_members = 0; }},
        {"an unknown source kind", [](auto &image) { image.m_sourceKind = 7; }},
        {"a negative source kind", [](auto &image) { image.m_sourceKind = -1; }},
        {"a path without text", [](auto &image) { image.m_sourceText.Clear(); }},
        {"a path whose text is no text", [](auto &image) { image.m_sourceText.SetInt(5); }},
        {"embedded data without data",
         [](auto &image) {
             image.m_sourceKind = psData;
             image.m_dataFormat = zt::eImgPng;
         }},
        {"embedded data with a data format beyond a byte",
         [](auto &image) {
             image.m_sourceKind = psData;
             image.m_dataFormat = 0x103;
             image.m_data.SetBytes(4, "abcd");
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        HeapBalance balance;
        auto project = RecordingProject::Make();
        auto image = fileImage("/a.png");
        row.spoil(image);
        EXPECT_FALSE(InternFormat(*project, image, fciPictureUrl));
        EXPECT_FALSE(project->GetCached(&image, fciPictureUrl)) << "nor through the cache";
        EXPECT_EQ(project->GetCache()->Count(fciPictureUrl), 0u);
        EXPECT_EQ(project->GetResult(), formatTakeError);
    }

    HeapBalance balance;
    auto project = RecordingProject::Make();
    XPropAuto<CImageStyleProp> style(CPictureFmt::Covered & ~CZtImageStyle::mSecondFlag);
    EXPECT_FALSE(InternFormat(*project, style, fciPictureFmt));
    EXPECT_EQ(project->GetCache()->Count(fciPictureFmt), 0u);
    EXPECT_EQ(project->GetResult(), formatTakeError);
}

TEST(PictureSourceIntern, ASourceTakesItsValueOnce)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto image = fileImage("/first.png");
    auto source = InternFormat(*project, image, fciPictureUrl);
    ASSERT_TRUE(source);
    auto other = fileImage("/second.png", psAddress);
    XVariant value;
    value.SetObject(&other);
    source->SetValue(value);
    EXPECT_EQ(project->GetResult(), pictureSetTwiceError);
    EXPECT_EQ(valueOf(*source), (ImageValue{psFile, 0, {}, "/first.png"}));
}

TEST(PictureFormatIntern, SizeModesCompareTheirOwnMembers)
{
    struct Row
    {
        const char *why;
        XPropAuto<CImageStyleProp> a;
        XPropAuto<CImageStyleProp> b;
        bool shared;
    } rows[] = {
        {"rectangle mode ignores the second flag and the scale",
         imageStyle(ismAutoScale, {0, 0, 1, 1}, {10, 10}, 0, 1, 1),
         imageStyle(ismAutoScale, {0, 0, 1, 1}, {90, 90}, 0, 1, 0), true},
        {"rectangle mode compares the rectangle", imageStyle(ismAutoScale, {0, 0, 1, 1}),
         imageStyle(ismAutoScale, {0, 0, 1, 1.5}), false},
        {"rectangle within the tolerance", imageStyle(ismAutoScale, {0, 0, 1, 1}),
         imageStyle(ismAutoScale, {0, 0, 1, 1 + 1e-12}), true},
        {"scale mode ignores the rectangle", imageStyle(ismAutoFrame, {0, 0, 1, 1}, {50, 50}),
         imageStyle(ismAutoFrame, {3, 3, 9, 9}, {50, 50}), true},
        {"scale mode compares the second flag",
         imageStyle(ismAutoFrame, {}, {50, 50}, 0, 1, 1),
         imageStyle(ismAutoFrame, {}, {50, 50}, 0, 1, 0), false},
        {"natural size compares the rectangle",
         imageStyle(ismManual, {0, 0, 1, 1}, {50, 50}),
         imageStyle(ismManual, {0, 0, 2, 1}, {50, 50}), false},
        {"keep aspect as a yes or no", imageStyle(ismAutoFrame, {}, {50, 50}, 0, 1),
         imageStyle(ismAutoFrame, {}, {50, 50}, 0, 9), true},
        {"alignment", imageStyle(ismAutoScale, {0, 0, 1, 1}, {}, alignRight),
         imageStyle(ismAutoScale, {0, 0, 1, 1}, {}, alignBottom), false},
        {"an unknown size mode is the rectangle mode", imageStyle(17, {0, 0, 1, 1}),
         imageStyle(ismAutoScale, {0, 0, 1, 1}), true},
    };
    for (Row &row : rows) {
        SCOPED_TRACE(row.why);
        HeapBalance balance;
        auto project = RecordingProject::Make();
        auto first = InternFormat(*project, row.a, fciPictureFmt);
        auto second = InternFormat(*project, row.b, fciPictureFmt);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        EXPECT_EQ(first.Get() == second.Get(), row.shared);
        EXPECT_EQ(InternFormat(*project, row.b, fciPictureFmt).Get(), second.Get());
    }
}

TEST(PictureFormatValues, TakeAndFillByMode)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();

    auto rect = imageStyle(ismAutoScale, {1, 2, 5, 6}, {10, 20}, alignMiddle, 0, 1);
    CPictureFmt *byRect = asFmt(InternFormat(*project, rect, fciPictureFmt).Get());
    ASSERT_NE(byRect, nullptr);
    EXPECT_EQ(byRect->m_placement, CPictureFmt::modeRectangle | CPictureFmt::aspectNotKept |
                                       alignMiddle);
    EXPECT_EQ(byRect->m_scaleX, 100.0) << "the rectangle mode has a scale of 100 %";
    EXPECT_EQ(byRect->m_scaleY, 100.0);
    EXPECT_EQ(byRect->m_right, 5.0);

    auto scale = imageStyle(ismAutoFrame, {1, 2, 5, 6}, {30, 40}, 0, 1, 0);
    CPictureFmt *byScale = asFmt(InternFormat(*project, scale, fciPictureFmt).Get());
    ASSERT_NE(byScale, nullptr);
    EXPECT_EQ(byScale->m_placement, CPictureFmt::modeScale | CPictureFmt::secondFlagOff);
    EXPECT_EQ(byScale->m_scaleX, 30.0);
    EXPECT_EQ(byScale->m_left, 0.0) << "the scale mode has the base size as its rectangle";
    EXPECT_EQ(byScale->m_right, 20.0 / 72);
    EXPECT_EQ(byScale->m_bottom, 25.0 / 72);

    // Filling: only the members asked for, the others of the covered set cleared.
    XPropAuto<CImageStyleProp> probe(CZtImageStyle::mSize | CZtImageStyle::mAlignment |
                                     CZtImageStyle::mFrameColor | CZtImageStyle::mBackground);
    probe.SetApplicableMembers(0);
    ASSERT_TRUE(FillProperty(*byScale, probe));
    EXPECT_EQ(probe.m_members, CZtImageStyle::mSize | CZtImageStyle::mAlignment |
                                   CZtImageStyle::mFrameColor | CZtImageStyle::mBackground);
    EXPECT_EQ(probe.m_sizeMode, ismAutoFrame);
    EXPECT_EQ(probe.m_scale.cy, 40.0);
    EXPECT_EQ(probe.m_rect.right, 20.0 / 72);
    EXPECT_EQ(probe.GetApplicableMembers(), CPictureFmt::Covered);

    XPropAuto<CImageStyleProp> all(CPictureFmt::Covered);
    ASSERT_TRUE(FillProperty(*byRect, all));
    EXPECT_EQ(all.m_members, CPictureFmt::Covered);
    EXPECT_EQ(all.m_keepAspect, 0);
    EXPECT_EQ(all.m_secondFlag, 1);
    EXPECT_EQ(all.m_alignment, alignMiddle);
    EXPECT_TRUE(byRect->IsEqual(&all)) << "a filled style finds its format";
}

TEST(PictureFormatRecords, OlderFilesGetThePlacementWordAndOneSize)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto natural = imageStyle(ismManual, {1, 2, 5, 8}, {60, 70}, alignRight, 1, 0);
    auto format = InternFormat(*project, natural, fciPictureFmt);
    ASSERT_TRUE(format);
    const auto before = WrittenRecords(*format);

    const std::vector<FormatRecord> expected = {
        ValueRecord<std::uint16_t>(0x12, CPictureFmt::modeRectangle | alignRight),
        ArrayRecord<double>(0x29, {4, 6}),
        {-1, {}, 0},
    };
    EXPECT_EQ(WrittenRecords(*format, pictureSizeVersion), expected);
    EXPECT_EQ(asFmt(format.Get())->m_placement & CPictureFmt::modeMask, CPictureFmt::modeNatural)
        << "writing an older file leaves the project's picture alone";
    EXPECT_EQ(WrittenRecords(*format), before);
    EXPECT_TRUE(format->IsEqual(&natural));

    auto scale = imageStyle(ismAutoFrame, {}, {60, 70}, 0, 1, 1);
    auto scaled = InternFormat(*project, scale, fciPictureFmt);
    ASSERT_TRUE(scaled);
    const std::vector<FormatRecord> scaledExpected = {
        ValueRecord<std::uint16_t>(0x12, CPictureFmt::modeScale),
        ArrayRecord<double>(0x29, {60, 70}),
        {-1, {}, 0},
    };
    EXPECT_EQ(WrittenRecords(*scaled, pictureSizeVersion), scaledExpected);
}

TEST(PictureFormatRecords, ReadingNormalisesTheOlderForm)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto read = ReadFormat(
        *project, fciPictureFmt, 3,
        {ValueRecord<std::uint16_t>(0x12, 0x0108), ArrayRecord<double>(0x29, {-2, 3})}, false);
    ASSERT_TRUE(read);
    CPictureFmt *format = asFmt(read.Get());
    EXPECT_EQ(format->m_placement, CPictureFmt::modeRectangle | 0x108);
    EXPECT_EQ(format->m_scaleX, 2.0);
    EXPECT_EQ(format->m_scaleY, 3.0);
    EXPECT_EQ(format->m_left, 0.0);
    EXPECT_EQ(format->m_top, 0.0);
    EXPECT_EQ(format->m_right, 2.0);
    EXPECT_EQ(format->m_bottom, 3.0);

    // A short or missing record changes nothing.
    read->ExchAttr(0x39, nullptr, 4);
    const double three[3] = {9, 9, 9};
    read->ExchAttr(0x39, three, 3);
    EXPECT_EQ(format->m_right, 2.0);

    auto style = imageStyle(ismAutoScale, {0, 0, 2, 3}, {}, 0x08, 0);
    EXPECT_EQ(InternFormat(*project, style, fciPictureFmt).Get(), read.Get())
        << "the format read is found again";
}

TEST(PictureSourceRecords, ReadingTheRecordsOfEachKind)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const std::u16string path = u"/Home/Pics/A.PNG";
    auto file = ReadFormat(
        *project, fciPictureUrl, 4,
        {ValueRecord<std::uint8_t>(0x40, psFile),
         {0x53,
          std::vector<char>(reinterpret_cast<const char *>(path.c_str()),
                            reinterpret_cast<const char *>(path.c_str() + path.size() + 1)),
          0}},
        false);
    ASSERT_TRUE(file);
    CPictureUrl *url = asUrl(file.Get());
    EXPECT_EQ(url->m_sourceKind, psFile);
    EXPECT_EQ(url->m_text, QString::fromStdU16String(path));
    EXPECT_EQ(url->m_bufferLength, 2 * path.size() + 2);
    EXPECT_EQ(QString(reinterpret_cast<const QChar *>(url->m_buffer.data()),
                      static_cast<qsizetype>(path.size())),
              QString::fromStdU16String(path))
        << "the image manager knows the path as written (names differ by case)";
    EXPECT_TRUE(url->HasName());
    ASSERT_NE(url->GetImage(), nullptr) << "registered with the image manager while read";
    EXPECT_EQ(url->GetImage()->getSourceKind(), zt::eSourceFile);

    auto empty = ReadFormat(*project, fciPictureUrl, 5, {}, false);
    ASSERT_TRUE(empty);
    EXPECT_EQ(WrittenRecords(*empty), (std::vector<FormatRecord>{{-1, {}, 0}}))
        << "no picture, no records";
    EXPECT_EQ(asUrl(empty.Get())->GetImage(), nullptr);
    EXPECT_FALSE(empty->HasName());
}

TEST(PictureSourceRecords, AKindThisVersionDoesNotKnowFindsItselfAgain)
{
    HeapBalance balance;
    const auto sourceRecords = [](std::uint8_t kind, const std::u16string &text) {
        return std::vector<FormatRecord>{
            ValueRecord<std::uint8_t>(0x40, kind),
            {0x53,
             std::vector<char>(reinterpret_cast<const char *>(text.c_str()),
                               reinterpret_cast<const char *>(text.c_str() + text.size() + 1)),
             0}};
    };
    auto project = RecordingProject::Make();
    auto read = ReadFormat(*project, fciPictureUrl, 4, sourceRecords(63, u"Later Kind"), false);
    ASSERT_TRUE(read);
    EXPECT_EQ(asUrl(read.Get())->m_sourceKind, 63) << "kept as read";

    // The same records read elsewhere are the same source, both ways and by hash.
    auto second = RecordingProject::Make();
    auto again = ReadFormat(*second, fciPictureUrl, 4, WrittenRecords(*read), false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsEqual(read.Get()));
    EXPECT_TRUE(read->IsEqual(again.Get()));
    EXPECT_EQ(again->HashKey(), read->HashKey());

    // Its text is matched exactly, and another kind stays another source.
    auto otherText = ReadFormat(*second, fciPictureUrl, 5, sourceRecords(63, u"later kind"), false);
    auto otherKind = ReadFormat(*second, fciPictureUrl, 6, sourceRecords(64, u"Later Kind"), false);
    ASSERT_TRUE(otherText && otherKind);
    EXPECT_FALSE(otherText->IsEqual(read.Get()));
    EXPECT_FALSE(otherKind->IsEqual(read.Get()));
}

TEST(PictureSourceRecords, APathAndADataFormatTogetherGiveADataSourceWithAName)
{
    HeapBalance balance;
    const std::u16string text = u"http://example.invalid/a.png";
    const FormatRecord format = ValueRecord<std::uint8_t>(0x10, zt::eImgPng);
    const FormatRecord sourceText{
        0x53,
        std::vector<char>(reinterpret_cast<const char *>(text.c_str()),
                          reinterpret_cast<const char *>(text.c_str() + text.size() + 1)),
        0};
    auto project = RecordingProject::Make();
    int id = 4;
    for (const auto &records : {std::vector<FormatRecord>{format, sourceText},
                                std::vector<FormatRecord>{sourceText, format}}) {
        SCOPED_TRACE(records.front().tag == 0x10 ? "format first" : "text first");
        auto read = ReadFormat(*project, fciPictureUrl, id++, records, false);
        ASSERT_TRUE(read);
        CPictureUrl *url = asUrl(read.Get());
        EXPECT_EQ(url->m_sourceKind, psData);
        EXPECT_EQ(url->m_text, QString::fromStdU16String(text));
        EXPECT_EQ(url->m_bufferLength, 0u) << "the buffer describes the data, and there is none";

        // What it writes reads back as the same source, both ways and by hash.
        auto again = ReadFormat(*project, fciPictureUrl, id++, WrittenRecords(*read), false);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->IsEqual(read.Get()));
        EXPECT_TRUE(read->IsEqual(again.Get()));
        EXPECT_EQ(again->HashKey(), read->HashKey());
    }
}

TEST(PictureSourceRecords, AnEmptyDataBlockLetsTheDataHeldGo)
{
    HeapBalance balance;
    const auto bytes = photo(300, 4);
    const FormatRecord format = ValueRecord<std::uint8_t>(0x10, zt::eImgPng);
    const FormatRecord data{0x21, std::vector<char>(bytes.begin(), bytes.end()),
                            static_cast<int>(bytes.size())};
    // An empty block comes from the reader as a count of 0 without data.
    const FormatRecord emptyData{0x21, {}, 0};
    auto project = RecordingProject::Make();
    auto kept = ReadFormat(*project, fciPictureUrl, 4, {format, data}, false);
    ASSERT_TRUE(kept);
    const std::uint32_t keptStream = asUrl(kept.Get())->m_streamId;
    ASSERT_NE(keptStream, 0u);
    EXPECT_EQ(asUrl(kept.Get())->m_bufferLength, bytes.size());

    auto emptied = ReadFormat(*project, fciPictureUrl, 5, {format, data, emptyData}, false);
    ASSERT_TRUE(emptied);
    CPictureUrl *url = asUrl(emptied.Get());
    EXPECT_EQ(url->m_sourceKind, psData);
    EXPECT_EQ(url->m_streamId, 0u);
    EXPECT_EQ(url->m_bufferLength, 0u);
    EXPECT_TRUE(url->m_buffer.empty());
    std::vector<unsigned char> stored;
    EXPECT_FALSE(url->ReadStoredData(stored));
    // The store numbers its streams one after another: the data this source read first went
    // into the stream after the one the first source keeps, and has left the store.
    zt::IZtStreamMgr *store = project->GetPictureStore();
    EXPECT_EQ(store->openStream(keptStream + 1), nullptr) << "the data let go left the store";
    EXPECT_NE(store->openStream(keptStream), nullptr) << "another source's data stays";
    EXPECT_FALSE(url->IsEqual(kept.Get()));
}

TEST(PictureSourceProject, TheEmptyPictureAndTheBackgroundRoutines)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    CDataCacher &cache = *project->GetCache();
    CPictureUrl *empty = asUrl(cache.DefaultOf(fciPictureUrl));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetId(), 0);
    EXPECT_EQ(empty->GetSourceKind(), psNone);
    EXPECT_EQ(cache.Find(fciPictureUrl, 0), empty);
    EXPECT_EQ(PictureUrlIdIn(nullptr, *project), 0);

    XPtr<kvxpu::IPUPicture> found;
    EXPECT_TRUE(empty->GetEmptyPicture(found));
    EXPECT_EQ(found.Get(), static_cast<kvxpu::IPUPicture *>(empty));
    auto none = fileImage({}, psNone);
    EXPECT_EQ(InternFormat(*project, none, fciPictureUrl).Get(), empty)
        << "no picture is the empty picture";

    // A source of another project yields the equal source of this one, made on demand.
    auto other = RecordingProject::Make();
    auto image = dataImage(photo(1500, 12), zt::eImgPng, "badge");
    auto foreign = InternFormat(*other, image, fciPictureUrl);
    ASSERT_TRUE(foreign);
    auto *foreignPicture = static_cast<kvxpu::IPUPicture *>(asUrl(foreign.Get()));
    const int id = PictureUrlIdIn(foreignPicture, *project);
    ASSERT_GT(id, 0);
    EXPECT_EQ(PictureUrlIdIn(foreignPicture, *project), id) << "found again, not made again";
    CPictureUrl *own = asUrl(cache.Find(fciPictureUrl, id));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(valueOf(*own), valueOf(*foreign));
    EXPECT_NE(own->m_streamId, 0u);
    EXPECT_EQ(PictureUrlIdIn(static_cast<kvxpu::IPUPicture *>(own), *project), id);

    auto style = imageStyle(ismAutoFrame, {}, {20, 20});
    const int formatId = PictureFmtIdIn(style, *project);
    EXPECT_GE(formatId, 1);
    EXPECT_EQ(PictureFmtIdIn(style, *project), formatId);

    CBackground background;
    EXPECT_EQ(PictureRefOf(background), nullptr);
    background.m_picture = foreignPicture;
    EXPECT_EQ(PictureRefOf(background), foreignPicture);
}

TEST(PictureSourceProject, MakingSourcesThroughThePictureInterface)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    kvxpu::IPUPicture *empty = asUrl(project->GetCache()->DefaultOf(fciPictureUrl));
    ASSERT_NE(empty, nullptr);
    XPtr<kvxpu::IPUPicture> out(empty);

    // Missing arguments: false and none.
    EXPECT_FALSE(empty->PictureFromName(out, {}, psFile));
    EXPECT_FALSE(out);
    out = empty;
    EXPECT_FALSE(empty->PictureFromName(out, "x.png", psData));
    EXPECT_FALSE(out);
    EXPECT_FALSE(empty->PictureFromData(out, zt::eImgPng, 0, "abc", {}));
    EXPECT_FALSE(empty->PictureFromData(out, zt::eImgPng, 3, nullptr, {}));
    zt::platform::MemoryStream emptyStream;
    EXPECT_FALSE(empty->PictureFromStream(out, zt::eImgPng, nullptr, {}));
    EXPECT_FALSE(empty->PictureFromStream(out, 0, &emptyStream, {}));
    EXPECT_FALSE(empty->PictureFromStream(out, zt::eImgPng, &emptyStream, {}))
        << "an empty stream gives no picture";
    EXPECT_FALSE(out);
    EXPECT_EQ(project->GetCache()->Count(fciPictureUrl), 1u) << "only the empty picture";

    XPtr<kvxpu::IPUPicture> byName;
    ASSERT_TRUE(empty->PictureFromName(byName, "/Org/Logo.png", psFile));
    XPtr<kvxpu::IPUPicture> again;
    ASSERT_TRUE(empty->PictureFromName(again, "/org/logo.PNG", psFile));
    EXPECT_EQ(again.Get(), byName.Get());
    EXPECT_EQ(byName->GetSourceKind(), psFile);

    // A stream is read from its position to its end.
    const auto bytes = photo(2500, 13);
    QByteArray content("skipped!");
    content.append(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    zt::platform::MemoryStream stream(content);
    ASSERT_TRUE(stream.seek(8));
    XPtr<kvxpu::IPUPicture> fromStream;
    ASSERT_TRUE(empty->PictureFromStream(fromStream, zt::eImgBmp, &stream, "scan"));
    XPtr<kvxpu::IPUPicture> fromData;
    ASSERT_TRUE(empty->PictureFromData(fromData, zt::eImgBmp, std::uint32_t(bytes.size()),
                                       bytes.data(), "scan"));
    EXPECT_EQ(fromData.Get(), fromStream.Get());
    auto *url = dynamic_cast<CPictureUrl *>(fromData.Get());
    ASSERT_NE(url, nullptr);
    XVariant name;
    url->GetDisplayName(name);
    EXPECT_EQ(name.GetText(), "scan");

    XPtr<kvxpu::IPUPicture> byStream;
    EXPECT_TRUE(empty->FindByStreamId(byStream, std::int32_t(url->m_streamId)));
    EXPECT_EQ(byStream.Get(), fromData.Get());
    EXPECT_FALSE(empty->FindByStreamId(byStream, std::int32_t(url->m_streamId) + 100));
    EXPECT_FALSE(byStream);

    EXPECT_EQ(empty->GetImageMgr(false), project->GetImageMgr());
    zt::IZtImage *picture = fromData->GetImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSourceKind(), zt::eSourceStream);
    EXPECT_EQ(picture->getStreamId(), std::int32_t(url->m_streamId));
    EXPECT_EQ(fromData->GetImage(), picture) << "the manager keeps one image per stream";
}

TEST(PictureSourceProject, PicturesTheImageLibraryConvertsKeepTheirOwnBytes)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const auto bytes = photo(1800, 16); // not a readable PCX: the conversion fails as well
    auto image = dataImage(bytes, zt::eImgPcx, "scan");
    auto source = InternFormat(*project, image, fciPictureUrl);
    ASSERT_TRUE(source);
    CPictureUrl *url = asUrl(source.Get());
    const auto before = WrittenRecords(*source);
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(before[1].data.size(), bytes.size());

    zt::IZtImage *picture = url->GetImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(url->GetImage(), picture);
    EXPECT_EQ(WrittenRecords(*source), before) << "the data is still written whole";
    auto again = dataImage(bytes, zt::eImgPcx);
    EXPECT_EQ(InternFormat(*project, again, fciPictureUrl).Get(), source.Get())
        << "and still compared in full";

    const std::uint32_t dataStream = url->m_streamId;
    const std::uint32_t copyStream = url->m_imageStreamId;
    ASSERT_NE(copyStream, 0u);
    source->Detach();
    EXPECT_FALSE(project->GetPictureStore()->openStream(dataStream));
    EXPECT_FALSE(project->GetPictureStore()->openStream(copyStream));
    EXPECT_EQ(project->GetImageMgr()->getStreamImage(std::int32_t(copyStream), zt::eImgUnknown),
              nullptr);
}

TEST(PictureSourceProject, LeavingTheProjectReleasesImageAndStoredData)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    auto image = dataImage(photo(700, 14), zt::eImgPng);
    auto source = InternFormat(*project, image, fciPictureUrl);
    ASSERT_TRUE(source);
    CPictureUrl *url = asUrl(source.Get());
    const std::uint32_t streamId = url->m_streamId;
    ASSERT_NE(url->GetImage(), nullptr);

    auto file = fileImage("/tmp/none.png");
    auto fileSource = InternFormat(*project, file, fciPictureUrl);
    ASSERT_TRUE(fileSource);
    zt::IZtImgMgr *images = project->GetImageMgr();
    ASSERT_NE(images->getLocalImage("/tmp/none.png", false), nullptr);

    project->Detach();
    EXPECT_EQ(images->getStreamImage(std::int32_t(streamId), zt::eImgUnknown), nullptr);
    EXPECT_EQ(images->getLocalImage("/tmp/none.png", false), nullptr);
    EXPECT_FALSE(project->GetPictureStore()->openStream(streamId)) << "the data left the store";
    EXPECT_EQ(url->m_streamId, 0u);
    EXPECT_EQ(url->GetSourceKind(), psNone);
}

TEST(PictureSourceProject, PurgingAnUnusedSourceRemovesItsData)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    std::uint32_t streamId = 0;
    {
        auto image = dataImage(photo(300, 15));
        auto source = InternFormat(*project, image, fciPictureUrl);
        ASSERT_TRUE(source);
        streamId = asUrl(source.Get())->m_streamId;
    }
    ASSERT_TRUE(project->GetPictureStore()->openStream(streamId));
    project->GetCache()->PurgeUnused();
    EXPECT_EQ(project->GetCache()->Count(fciPictureUrl), 0u);
    EXPECT_FALSE(project->GetPictureStore()->openStream(streamId));
}

namespace {

// Counts the download notices that reach it.
class NoticeCounter final : public zt::IDwnldNotify
{
public:
    void notifyStartBinding(zt::IZtImage *) override { ++count; }
    void notifyDownloaded(zt::IZtImage *, bool) override { ++count; }
    void failedStopBinding(zt::IZtImage *, int32_t, const QString &, const QString &) override
    {
        ++count;
    }
    void notifyUpdated(zt::IZtImage *) override { ++count; }
    int count = 0;
};

// The manager tells its sink when one of its images goes away.
void dropOneImage(zt::IZtImgMgr &images)
{
    zt::IZtImage *image = images.getLocalImage("/no/such/picture.png", true);
    ASSERT_NE(image, nullptr);
    image->release();
}

} // namespace

TEST(PictureSourceProject, DownloadNoticesAfterDetachReachNobody)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    zt::IZtImgMgr *images = project->GetImageMgr();
    ASSERT_NE(images, nullptr) << "made with the project";
    EXPECT_EQ(images->getNotify(), static_cast<zt::IDwnldNotify *>(&project->Downloads()));
    NoticeCounter client;
    project->Downloads().SetClientSink(&client);
    ASSERT_TRUE(project->Attach());

    dropOneImage(*images);
    EXPECT_EQ(client.count, 1) << "attached: the notice is passed on";

    images->getNotify()->notifyDownloaded(nullptr, true);
    EXPECT_TRUE(project->Downloads().HasPendingDownloads());
    project->Detach();
    EXPECT_EQ(images->getNotify(), nullptr);
    EXPECT_FALSE(project->Downloads().HasPendingDownloads()) << "running downloads forgotten";
    const int before = client.count;
    dropOneImage(*images);
    EXPECT_EQ(client.count, before) << "detached: nobody is told";

    ASSERT_TRUE(project->Attach());
    dropOneImage(*images);
    EXPECT_EQ(client.count, before + 1) << "attached again: told again";
    project->Downloads().SetClientSink(nullptr);
}

TEST(PictureSourceProject, AnImageFilterWithoutPicturesHoldsOnlyTheEmptyImage)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    auto *empty = asUrl(project->GetCache()->DefaultOf(fciPictureUrl));
    ASSERT_NE(empty, nullptr);
    XPtr<kvxpu::IPUPicture> picture;
    ASSERT_TRUE(empty->PictureFromName(picture, "/x/y.png", psFile));
    zt::IZtImage *image = picture->GetImage();
    ASSERT_NE(image, nullptr);
    zt::IZtImgFilter *filter = empty->CreateImageFilter(2, -1);
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->accept(nullptr));
    EXPECT_FALSE(filter->accept(image));
    filter->release();
}

TEST(PictureSourceProject, TheCacheHashesPicturePropertiesFromTheStart)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto image = fileImage("/Shared/Face.png");
    // Straight through the cache, without the interning front.
    XPtr<CDataUnknown> made = project->GetCached(&image, fciPictureUrl);
    ASSERT_TRUE(made);
    auto upper = fileImage("/SHARED/FACE.PNG");
    EXPECT_EQ(project->GetCached(&upper, fciPictureUrl).Get(), made.Get());
    auto style = imageStyle(ismManual, {0, 0, 1, 2});
    XPtr<CDataUnknown> format = project->GetCached(&style, fciPictureFmt);
    ASSERT_TRUE(format);
    EXPECT_EQ(InternFormat(*project, style, fciPictureFmt).Get(), format.Get());
}

} // namespace kvx::test::PictureFormatTest
