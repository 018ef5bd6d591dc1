// Picture formats and picture sources: the record round trip into a second project, interning
// (paths without regard to case, addresses and data exactly), the takes that fail and the
// older file form of a picture format.

#include "PictureTestSupport.h"

namespace kvx::test::PictureFormatTest {

using namespace picture_support;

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

} // namespace kvx::test::PictureFormatTest
