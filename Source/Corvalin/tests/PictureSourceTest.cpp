// Picture sources: the records of each kind, and the embedded data and images kept in the
// project's picture store (the empty picture, making sources, purging, leaving the project,
// download notices, the cache's hashes).

#include "PictureTestSupport.h"

namespace kvx::test::PictureSourceTest {

using namespace picture_support;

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
    // The kind record of embedded data after the text makes a data source just as well.
    const FormatRecord dataKind = ValueRecord<std::uint8_t>(0x40, psData);
    auto project = RecordingProject::Make();
    int id = 4;
    const struct
    {
        const char *order;
        std::vector<FormatRecord> records;
    } rows[] = {{"format first", {format, sourceText}},
                {"text first", {sourceText, format}},
                {"text, then the data kind", {sourceText, dataKind}}};
    for (const auto &[order, records] : rows) {
        SCOPED_TRACE(order);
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

} // namespace kvx::test::PictureSourceTest
