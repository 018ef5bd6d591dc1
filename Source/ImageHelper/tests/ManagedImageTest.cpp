#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/StreamMgr.h"
#include "ImageHelper/ZtImgMgrImp.h"
#include "PictureFixtures.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "RecordingSink.h"

#include <gtest/gtest.h>

using namespace zt;
using namespace zt::test;

namespace {

struct ManagerDeleter
{
    void operator()(IZtImgMgr *manager) const { manager->release(); }
};
using ManagerPtr = std::unique_ptr<IZtImgMgr, ManagerDeleter>;

ManagerPtr makeManager(int limit = 5)
{
    return ManagerPtr(g_fnCreateImgMgr(nullptr, limit, true));
}

/// Puts bytes into a new store stream and gives its number.
int storeBytes(IZtImgMgr &manager, const QByteArray &bytes)
{
    uint32_t id = 0;
    auto stream = manager.getStreamMgr()->createStream(id, false);
    if (!stream)
        return 0;
    stream->write(bytes);
    return int(id);
}

QByteArray saved(IZtImage *image, EImgType &type, bool *ok)
{
    platform::MemoryStream out;
    *ok = image->saveToStream(&out, type);
    return out.bytes();
}

} // namespace

TEST(ManagedImage, MissingFileIsFailedFromTheStart)
{
    ManagerPtr manager = makeManager();
    IZtImage *image = manager->getLocalImage(makeTempFolder() + "/gone.png", true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getState(), eStateFailed);
    const QImage shown = image->getGdiImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, *manager->getDefaultPicture(eDefaultFailed));
    EXPECT_FALSE(image->isStatusOk());
    QString text;
    image->getStatusText(text);
    EXPECT_EQ(text, "Generic Error");
    double w = 1, h = 1;
    EXPECT_FALSE(image->getSizeInches(w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(ManagedImage, FileFactsAndSizes)
{
    const QString folder = makeTempFolder();
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    picture.setDotsPerMeterX(3937); // 100 dpi
    picture.setDotsPerMeterY(3937);
    ASSERT_TRUE(picture.save(folder + "/p.png"));
    ManagerPtr manager = makeManager();
    IZtImage *image = manager->getLocalImage(folder + "/p.png", true);
    EXPECT_EQ(manager->getLocalImage(folder + "/p.png", false), image);
    EXPECT_EQ(image->getImgType(), eImgPng);
    EXPECT_EQ(image->getState(), eStateReady);
    double w = 0, h = 0;
    ASSERT_TRUE(image->getSizeInches(w, h));
    EXPECT_NEAR(w, 2.0, 0.01);
    EXPECT_NEAR(h, 1.0, 0.01);
    ImgInfo info;
    ASSERT_TRUE(image->getImgInfo(info));
    EXPECT_EQ(info.width, 200);
    EXPECT_EQ(info.height, 100);
    EXPECT_EQ(info.bitsPerPixel, 32);
    EXPECT_TRUE(image->isStatusOk());
}

TEST(ManagedImage, SavingNeverLabelsBytesWithAnotherType)
{
    const QString folder = makeTempFolder();
    const QByteArray jpeg = encoded("jpeg", 30, 20, Qt::red);
    const QByteArray emf = makeEmf();
    ASSERT_TRUE(writeFile(folder + "/photo.jpg", jpeg));
    ASSERT_TRUE(writeFile(folder + "/drawing.emf", emf));
    ASSERT_TRUE(writeFile(folder + "/liar.emf", jpeg));
    ManagerPtr manager = makeManager();
    IZtImage *photo = manager->getLocalImage(folder + "/photo.jpg", true);
    IZtImage *drawing = manager->getLocalImage(folder + "/drawing.emf", true);
    IZtImage *liar = manager->getLocalImage(folder + "/liar.emf", true);

    struct Case
    {
        IZtImage *image;
        EImgType asked;
        bool ok;
        EImgType written;
        QByteArray format; // empty: the bytes must equal `exact`
        QByteArray exact;
        const char *why;
    };
    const Case cases[] = {
        {photo, eImgEmf, false, eImgEmf, {}, {}, "JPEG bytes are no EMF"},
        {photo, eImgWmf, false, eImgWmf, {}, {}, "nor WMF"},
        {photo, eImgUnknown, true, eImgJpeg, "jpeg", {}, "own type"},
        {photo, eImgPng, true, eImgPng, "png", {}, "re-encoded"},
        {photo, eImgGif, true, eImgJpeg, "jpeg", {}, "no GIF writer: says JPEG"},
        {drawing, eImgEmf, true, eImgEmf, {}, emf, "a metafile copied byte for byte"},
        {drawing, eImgPng, true, eImgPng, "png", {}, "a metafile drawn into PNG"},
        {liar, eImgEmf, false, eImgEmf, {}, {}, "a JPEG named .emf is not copied as EMF"},
    };
    for (const Case &c : cases) {
        EImgType type = c.asked;
        bool ok = false;
        const QByteArray bytes = saved(c.image, type, &ok);
        EXPECT_EQ(ok, c.ok) << c.why;
        if (!c.ok)
            continue;
        EXPECT_EQ(type, c.written) << c.why;
        if (c.format.isEmpty())
            EXPECT_EQ(bytes, c.exact) << c.why;
        else
            EXPECT_EQ(formatOf(bytes), c.format) << c.why;
    }

    EImgType type = eImgPng;
    auto file = photo->createStreamFile(type, true);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(type, eImgJpeg); // reset first: the picture's own type
    EXPECT_EQ(file->position(), 0);
    EXPECT_EQ(formatOf(file->readAll()), QByteArray("jpeg"));
}

TEST(ManagedImage, StreamPicturesOfConvertedTypesBecomeJpeg)
{
    ManagerPtr manager = makeManager();
    const int emfId = storeBytes(*manager, makeEmf(0x000000FF));
    IZtImage *image = manager->getStreamImage(emfId, eImgEmf);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getState(), eStateReady);
    EXPECT_EQ(image->getStreamId(), emfId);
    EXPECT_NE(image->getConvertedStreamId(), emfId);
    EXPECT_EQ(manager->getStreamMgr()->openStream(uint32_t(emfId)), nullptr); // source gone
    const QImage shown = image->getGdiImage();
    ASSERT_EQ(shown.size(), QSize(100, 50));
    EXPECT_TRUE(near(shown.pixel(50, 25), qRgb(255, 0, 0)));
    EImgType type = eImgEmf;
    bool ok = true;
    saved(image, type, &ok);
    EXPECT_FALSE(ok); // the metafile bytes were consumed by the conversion

    // JPEG bytes handed over as EMF: the conversion fails and so does the image.
    const int liarId = storeBytes(*manager, encoded("jpeg", 8, 8, Qt::red));
    IZtImage *liar = manager->getStreamImage(liarId, eImgEmf);
    EXPECT_EQ(liar->getState(), eStateFailed);
    EXPECT_EQ(liar->getConvertedStreamId(), liarId);
    EXPECT_EQ(liar->getGdiImage(), *manager->getDefaultPicture(eDefaultFailed));

    const int pcxId = storeBytes(*manager, makePcx8(20));
    IZtImage *pcx = manager->getStreamImage(pcxId, eImgPcx);
    EXPECT_EQ(pcx->getState(), eStateReady);
    EXPECT_EQ(pcx->getGdiImage().size(), QSize(20, 16));
}

TEST(ManagedImage, StreamPicturesLoadAnyNumberOfTimes)
{
    ManagerPtr manager = makeManager();
    const int id = storeBytes(*manager, encoded("png", 12, 6, Qt::blue));
    EXPECT_EQ(manager->getStreamImage(id, eImgUnknown), nullptr); // lookup only
    int streamImages = 0;
    manager->forEachStreamImage([](IZtImage *, intptr_t n) { ++*reinterpret_cast<int *>(n); },
                                intptr_t(&streamImages));
    EXPECT_EQ(streamImages, 0);

    IZtImage *image = manager->getStreamImage(id, eImgPng);
    EXPECT_EQ(manager->getStreamImage(id, eImgUnknown), image);
    const QImage first = image->getGdiImage();
    const QImage second = image->getGdiImage();
    EXPECT_EQ(first.size(), QSize(12, 6));
    EXPECT_EQ(second.size(), QSize(12, 6));
    // No picture holds the stream open.
    EXPECT_NE(manager->getStreamMgr()->openStream(uint32_t(id)), nullptr);
    EImgType type = eImgPng;
    bool ok = false;
    EXPECT_EQ(saved(image, type, &ok), encoded("png", 12, 6, Qt::blue));
    EXPECT_TRUE(ok);

    image->release();
    EXPECT_EQ(manager->getStreamImage(id, eImgUnknown), nullptr);
    EXPECT_EQ(manager->getStreamMgr()->openStream(uint32_t(id)), nullptr); // destroyed
}

TEST(ManagedImage, UrlImagesAreCachedBySpelling)
{
    ManagerPtr manager = makeManager();
    IZtImage *a = manager->getUrlImage("http://127.0.0.1:9/a.png", true);
    EXPECT_EQ(manager->getUrlImage("http://127.0.0.1:9/a.png", true), a);
    IZtImage *b = manager->getUrlImage("http://127.0.0.1:9/A.png", true);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getState(), eStatePending);
    EXPECT_EQ(a->getSourceKind(), eSourceUrl);
    EXPECT_EQ(manager->getUrlImage("http://127.0.0.1:9/c.png", false), nullptr);
    EXPECT_TRUE(manager->getProgressText().isEmpty()); // no request yet
    EXPECT_EQ(manager->getRequestCount(), 0);
}

TEST(ManagedImage, CookieLines)
{
    struct Case
    {
        QString text;
        QStringList lines;
        const char *why;
    };
    const Case cases[] = {
        {"a=1\r\n", {"a=1"}, "one line"},
        {"a=1", {"a=1"}, "a last line without its ending keeps its last character"},
        {"b=2\r\na=1\r\n\r\nb=2\r\n", {"a=1", "b=2"}, "empty and repeated lines skipped"},
        {"", {}, "nothing"},
    };
    for (const Case &c : cases) {
        CZtImgMgr manager(nullptr, 5, true);
        manager.setCookies(c.text);
        EXPECT_EQ(manager.cookieLines(), c.lines) << c.why;
    }
    CZtImgMgr manager(nullptr, 5, true);
    manager.getUrlImage("http://pics.example:8080/a.png", true);
    manager.setCookies("id=7\r\nlang=de\r\n");
    EXPECT_EQ(manager.cookieHeaderFor("http://pics.example/b.gif"), QByteArray("id=7; lang=de"));
    EXPECT_EQ(manager.cookieHeaderFor("https://pics.example/b.gif"), QByteArray());
    EXPECT_EQ(manager.cookieHeaderFor("http://other.example/b.gif"), QByteArray());
}

TEST(ManagedImage, ImagesGoBeforeTheirStore)
{
    RecordingSink sink;
    IZtImgMgr *manager = g_fnCreateImgMgr(nullptr, 5, true);
    manager->setNotify(&sink);
    const int id = storeBytes(*manager, encoded("png", 4, 4, Qt::red));
    manager->getStreamImage(id, eImgPng);
    manager->getLocalImage("/no/such/file.png", true);
    int readable = 0;
    // While images are destroyed, the store must still be there for them.
    sink.onUpdated = [&](IZtImage *image) {
        if (image->getSourceKind() == eSourceStream &&
            image->getImgMgr()->getStreamMgr()->openStream(uint32_t(id)))
            ++readable;
        EXPECT_EQ(image->getState(), eStateDestroyed);
    };
    manager->release();
    EXPECT_EQ(sink.count("updated"), 2);
    EXPECT_EQ(readable, 1);
}

TEST(ManagedImage, FiltersRestrictEnumerations)
{
    class OnlyPng : public IZtImgFilter
    {
    public:
        explicit OnlyPng(int *released)
            : m_released(released)
        {}
        bool accept(IZtImage *image) override { return image->getImgType() == eImgPng; }
        void release() override
        {
            ++*m_released;
            delete this;
        }

    private:
        int *m_released;
    };
    int released = 0;
    ManagerPtr manager = makeManager();
    manager->getLocalImage("/x/b.png", true);
    manager->getLocalImage("/x/a.gif", true);
    manager->getLocalImage("/x/c.png", true);
    QStringList seen;
    auto collect = [](IZtImage *image, intptr_t list) {
        reinterpret_cast<QStringList *>(list)->append(image->getName());
    };
    manager->forEachImage(collect, intptr_t(&seen));
    EXPECT_EQ(seen, QStringList({"/x/a.gif", "/x/b.png", "/x/c.png"}));
    manager->setFilter(new OnlyPng(&released));
    seen.clear();
    manager->forEachLocalImage(collect, intptr_t(&seen));
    EXPECT_EQ(seen, QStringList({"/x/b.png", "/x/c.png"}));
    manager->setFilter(new OnlyPng(&released));
    EXPECT_EQ(released, 1);
    manager.reset();
    EXPECT_EQ(released, 2);
}

TEST(ManagedImage, DefaultPictures)
{
    ManagerPtr manager = makeManager();
    EXPECT_EQ(manager->getDefaultPicture(eDefaultSecond), nullptr);
    EXPECT_EQ(manager->getDefaultPicture(2), nullptr);
    manager->setDefaultPicture(encoded("png", 5, 7, Qt::red), eDefaultSecond);
    ASSERT_NE(manager->getDefaultPicture(eDefaultSecond), nullptr);
    EXPECT_EQ(manager->getDefaultPicture(eDefaultSecond)->size(), QSize(5, 7));
    manager->setDefaultPicture(encoded("png", 9, 9, Qt::red), eDefaultSecond); // only once
    EXPECT_EQ(manager->getDefaultPicture(eDefaultSecond)->size(), QSize(5, 7));
    manager->setDefaultPicture(QByteArray("garbage"), eDefaultFailed);
    ASSERT_NE(manager->getDefaultPicture(eDefaultFailed), nullptr); // drawn placeholder
    EXPECT_NE(*manager->getDefaultPicture(eDefaultFailed),
              *manager->getDefaultPicture(eDefaultDownloading));
}
