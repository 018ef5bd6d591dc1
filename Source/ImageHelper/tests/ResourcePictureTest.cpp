// Resource pictures: finding and copying a resource, reading it as a picture, and
// handing it on as a temporary file.

#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/ResBmp.h"
#include "ImageHelper/ResImage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace zt;
using namespace zt::test;

namespace {

const QString testModule = QStringLiteral("PicwellTests");

} // namespace

TEST(ResourcePicture, PathsStayInsideTheirFolder)
{
    struct Case
    {
        ResName name;
        ResName type;
        QString module;
        QString expected;
        const char *why;
    };
    const Case cases[] = {
        {101u, "PNG", testModule, ":/res/PicwellTests/PNG/101", "numeric id as its number"},
        {7u, 2u, testModule, ":/res/PicwellTests/2/7", "numeric type too"},
        {"logo", "PNG", QString(), ":/res/Picwell/PNG/logo", "no module: this library's"},
        {"..", "PNG", testModule, QString(), "no way up by the name"},
        {"x", "../PNG", testModule, QString(), "nor by the type"},
        {"x", "PNG", "../PicwellTests", QString(), "nor by the module"},
        {"a\\b", "PNG", testModule, QString(), "no backslash"},
        {"", "PNG", testModule, QString(), "no empty name"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CXResLoader::resourcePath(c.name, c.type, c.module), c.expected) << c.why;
}

TEST(ResourcePicture, LoadsBytesAndPictures)
{
    struct Case
    {
        ResName name;
        bool bytes;
        bool picture;
        const char *why;
    };
    const Case cases[] = {
        {101u, true, true, "a PNG resource"},
        {"broken", true, false, "bytes that are no picture"},
        {103u, false, false, "an empty resource is none"},
        {999u, false, false, "a missing resource"},
    };
    for (const Case &c : cases) {
        CXResLoader loader;
        EXPECT_EQ(loader.loadBuf(c.name, "PNG", testModule), c.bytes) << c.why;
        EXPECT_EQ(loader.getHBufer() != nullptr, c.bytes) << c.why;
        const CXResBmp bmp(c.name, "PNG", testModule);
        EXPECT_EQ(bmp.bitmap() != nullptr, c.picture) << c.why;
        const CXResImage image(c.name, "PNG", testModule);
        EXPECT_EQ(image.picture() != nullptr, c.picture) << c.why;
        EXPECT_EQ(image.status() == eStatusOk, c.picture) << c.why;
    }
    CXResBmp bmp(101u, "PNG", testModule);
    ASSERT_NE(bmp.bitmap(), nullptr);
    EXPECT_EQ(bmp.bitmap()->size(), QSize(200, 100));
    EXPECT_EQ(bmp.bitmap()->pixelColor(10, 50), QColor(Qt::red));
    EXPECT_FALSE(bmp.load(999u, "PNG", testModule)) << "a failed load holds nothing";
    EXPECT_EQ(bmp.bitmap(), nullptr);
    EXPECT_EQ(bmp.getHBufer(), nullptr);
}

TEST(ResourcePicture, LoadsPictureFiles)
{
    const QString folder = makeTempFolder();
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(folder + "/p.png"));
    CXResImage image(101u, "PNG", testModule);
    EXPECT_TRUE(image.loadFile(folder + "/p.png"));
    ASSERT_NE(image.picture(), nullptr);
    EXPECT_EQ(image.picture()->size(), QSize(12, 8));
    EXPECT_EQ(image.getHBufer(), nullptr) << "the resource's bytes were let go";
    CXResBmp bmp;
    EXPECT_FALSE(bmp.loadFile(folder + "/gone.png"));
    EXPECT_EQ(bmp.status(), eStatusFileNotFound);
    image.free();
    EXPECT_EQ(image.picture(), nullptr);
}

TEST(ResourcePicture, TemporaryFilesArePrivateAndOfTheWrittenType)
{
    const QString temp = makeTempFolder();
    ScopedEnv tmpdir("TMPDIR", temp.toLocal8Bit());
    struct Case
    {
        EImgType type;
        const char *suffix;
        QByteArray format;
        const char *why;
    };
    const Case cases[] = {
        {eImgPng, ".png", "png", "PNG as asked"},
        {eImgBmp, ".bmp", "bmp", "BMP as asked"},
        {eImgGif, ".jpg", "jpeg", "no GIF writer: JPEG, named so"},
    };
    QString first;
    for (const Case &c : cases) {
        QString path;
        ASSERT_TRUE(CXResImage::createTmpImage(c.type, path, 101u, "PNG", testModule)) << c.why;
        EXPECT_TRUE(path.startsWith(temp + "/")) << c.why;
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith("~ri")) << c.why;
        EXPECT_TRUE(path.endsWith(c.suffix)) << qPrintable(path) << " " << c.why;
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), c.format) << c.why;
        EXPECT_EQ(reader.read().size(), QSize(200, 100)) << c.why;
        struct stat facts = {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &facts), 0);
        EXPECT_EQ(facts.st_mode & 077, 0u) << "only the user may read it: " << c.why;
        EXPECT_NE(path, first);
        first = path;
        CXResImage::removeFile(path);
        EXPECT_FALSE(QFile::exists(path)) << c.why;
    }
    const QString folder = CXResImage::privateTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    struct stat facts = {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0700u);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "nothing left behind";

    QString path = "unchanged";
    EXPECT_FALSE(CXResImage::createTmpImage(eImgPng, path, 999u, "PNG", testModule));
    EXPECT_EQ(path, "unchanged");
    CXResImage::removeFile(QString()); // an empty path does nothing
}

TEST(ResourcePicture, TemporaryFolderTakenByOthersFallsBackToAFreshOne)
{
    const QString temp = makeTempFolder();
    ScopedEnv tmpdir("TMPDIR", temp.toLocal8Bit());
    const QString expected = temp + QStringLiteral("/zentrel-%1").arg(::geteuid());
    const QString elsewhere = makeTempFolder();
    struct Case
    {
        std::function<bool()> plant;
        const char *why;
    };
    const Case cases[] = {
        {[&] { return QFile::link(elsewhere, expected); }, "a link: never followed"},
        {[&] {
             return QDir().mkdir(expected) &&
                    ::chmod(QFile::encodeName(expected).constData(), 0777) == 0;
         },
         "a folder open to others"},
        {[&] {
             // Another user made it first (the tests may run as root, who can say so).
             return QDir().mkdir(expected) &&
                    ::chmod(QFile::encodeName(expected).constData(), 0700) == 0 &&
                    (::geteuid() != 0 ||
                     ::chown(QFile::encodeName(expected).constData(), 65534, 65534) == 0) &&
                    (::geteuid() == 0 ||
                     ::chmod(QFile::encodeName(expected).constData(), 0750) == 0);
         },
         "another user's folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(c.plant());
        const QString folder = CXResImage::privateTempFolder();
        ASSERT_FALSE(folder.isEmpty()) << "pictures are not blocked for good";
        EXPECT_NE(folder, expected);
        EXPECT_TRUE(folder.startsWith(temp + "/zentrel-"));
        struct stat facts = {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &facts), 0);
        EXPECT_TRUE(S_ISDIR(facts.st_mode));
        EXPECT_EQ(facts.st_mode & 0777, 0700u);
        EXPECT_EQ(facts.st_uid, ::geteuid());
        QString path;
        ASSERT_TRUE(CXResImage::createTmpImage(eImgPng, path, 101u, "PNG", testModule));
        EXPECT_TRUE(path.startsWith(folder + "/"));
        EXPECT_EQ(QImageReader(path).read().size(), QSize(200, 100));
        EXPECT_TRUE(QDir(elsewhere).entryList(QDir::Files).isEmpty()) << "nothing written there";
        CXResImage::removeFile(path);
        QFile::remove(expected);
        QDir().rmdir(expected);
        ASSERT_FALSE(QFileInfo::exists(expected));
    }
}
