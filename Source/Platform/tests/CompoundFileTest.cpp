#include "Common/TestSupport/TestSupport.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <cstring>

using namespace zt::platform;

namespace {

QByteArray readWhole(Storage &storage, const QString &name)
{
    std::unique_ptr<Stream> stream;
    if (storage.openStream(name, StreamMode::Read, stream) != S_OK)
        return QByteArray("<missing>");
    return stream->readAll();
}

} // namespace

TEST(CompoundFile, StreamsAreWrittenAndReadBack)
{
    Storage root = Storage::createTemporary();
    std::unique_ptr<Stream> stream;
    ASSERT_EQ(root.createStream("pic", stream), S_OK);
    EXPECT_EQ(stream->write(QByteArray("hello world")), 11);
    ASSERT_TRUE(stream->seek(6));
    EXPECT_EQ(stream->readAll(), QByteArray("world"));
    ASSERT_TRUE(stream->seek(20)); // writing past the end fills with zeros
    EXPECT_EQ(stream->write(QByteArray("!")), 1);
    EXPECT_EQ(stream->size(), 21);
    stream.reset();

    EXPECT_EQ(readWhole(root, "pic"), QByteArray("hello world") + QByteArray(9, '\0') + "!");
}

TEST(CompoundFile, AStreamOpensOnlyOnceAtATime)
{
    Storage root = Storage::createTemporary();
    std::unique_ptr<Stream> first;
    ASSERT_EQ(root.createStream("a", first), S_OK);
    std::unique_ptr<Stream> second;
    EXPECT_EQ(root.openStream("a", StreamMode::Read, second), STG_E_ACCESSDENIED);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(root.createStream("a", second), STG_E_ACCESSDENIED); // no replacing while open
    first.reset();
    EXPECT_EQ(root.openStream("a", StreamMode::Read, second), S_OK);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->write(QByteArray("x")), -1); // opened for reading only
}

TEST(CompoundFile, AnOpenStreamOutlivesItsElement)
{
    Storage root = Storage::createTemporary();
    std::unique_ptr<Stream> stream;
    ASSERT_EQ(root.createStream("s", stream), S_OK);
    stream->write(QByteArray("kept"));
    EXPECT_EQ(root.destroyElement("s"), S_OK);
    ASSERT_TRUE(stream->seek(0));
    EXPECT_EQ(stream->readAll(), QByteArray("kept"));
    EXPECT_EQ(root.destroyElement("s"), STG_E_FILENOTFOUND);
    EXPECT_TRUE(root.streamNames().isEmpty());
}

TEST(CompoundFile, ElementNamesAreChecked)
{
    struct Case
    {
        QString name;
        bool valid;
        const char *why;
    };
    const Case cases[] = {
        {QString(31, u'n'), true, "31 units is the longest name"},
        {QString(32, u'n'), false, "32 units do not fit the directory entry"},
        {"", false, "empty"},
        {"a/b", false, "separator"},
        {"a\\b", false, "backslash"},
        {"a:b", false, "colon"},
        {"a!b", false, "exclamation mark"},
        {QString::fromUtf8("Bild \xc3\xa4"), true, "non-ASCII letters are fine"},
        {QStringLiteral("\x05SummaryInformation"), true,
         "a control character, as in property streams"},
        {QString(QChar(0)) + QStringLiteral("a"), false, "a zero ends the name"},
    };
    for (const Case &c : cases) {
        Storage root = Storage::createTemporary();
        std::unique_ptr<Stream> stream;
        const HResult hr = root.createStream(c.name, stream);
        EXPECT_EQ(hr == S_OK, c.valid) << c.why;
        if (!c.valid) {
            EXPECT_EQ(hr, STG_E_INVALIDNAME) << c.why;
        }
        Storage sub;
        EXPECT_EQ(Storage::createTemporary().createStorage(c.name, sub) == S_OK, c.valid) << c.why;
    }
}

TEST(CompoundFile, TreeSurvivesAFileRoundTrip)
{
    const QString path = zt::test::makeTempFolder() + "/tree.cfb";
    {
        Storage root = Storage::createTemporary();
        std::unique_ptr<Stream> stream;
        ASSERT_EQ(root.createStream("Contents", stream), S_OK);
        QByteArray big(10000, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 7);
        stream->write(big);
        stream.reset();
        ASSERT_EQ(root.createStream("empty", stream), S_OK);
        stream.reset();
        Storage pictures;
        ASSERT_EQ(root.createStorage("Pictures", pictures), S_OK);
        ASSERT_EQ(pictures.createStream("1a", stream), S_OK);
        stream->write(QByteArray("small"));
        stream.reset();
        Storage nested;
        ASSERT_EQ(pictures.createStorage("Nested", nested), S_OK);
        ASSERT_EQ(root.saveToFile(path), S_OK);
    }
    HResult hr = E_FAIL;
    Storage loaded = Storage::loadFromFile(path, &hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_TRUE(loaded.isValid());
    EXPECT_EQ(loaded.streamNames(), QStringList({"Contents", "empty"}));
    EXPECT_EQ(loaded.storageNames(), QStringList({"Pictures"}));
    const QByteArray contents = readWhole(loaded, "Contents");
    ASSERT_EQ(contents.size(), 10000);
    EXPECT_EQ(contents[9999], char(9999 * 7));
    EXPECT_EQ(readWhole(loaded, "empty"), QByteArray());
    Storage pictures;
    ASSERT_EQ(loaded.openStorage("Pictures", pictures), S_OK);
    EXPECT_EQ(readWhole(pictures, "1a"), QByteArray("small"));
    EXPECT_EQ(pictures.storageNames(), QStringList({"Nested"}));
}

TEST(CompoundFile, ASaveOverAnExistingFileReplacesItWhole)
{
    // The file is replaced in one step (never removed first), so the name always holds either
    // the previous file or the new one.
    const QString path = zt::test::makeTempFolder() + "/replaced.cfb";
    for (const QByteArray &content : {QByteArray("first version"), QByteArray("second")}) {
        Storage root = Storage::createTemporary();
        std::unique_ptr<Stream> stream;
        ASSERT_EQ(root.createStream("Contents", stream), S_OK);
        stream->write(content);
        stream.reset();
        ASSERT_EQ(root.saveToFile(path), S_OK);
        HResult hr = E_FAIL;
        Storage loaded = Storage::loadFromFile(path, &hr);
        ASSERT_EQ(hr, S_OK);
        EXPECT_EQ(readWhole(loaded, "Contents"), content);
        EXPECT_FALSE(QFile::exists(path + ".partial"));
    }
    // A save that cannot take the name (a folder stands there) fails and leaves the folder.
    const QString folder = zt::test::makeTempFolder() + "/taken.cfb";
    ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
    Storage root = Storage::createTemporary();
    EXPECT_NE(root.saveToFile(folder), S_OK);
    EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
    EXPECT_FALSE(QFile::exists(folder + ".partial"));
}

TEST(CompoundFile, FilesThatAreNotCompoundFilesAreRefused)
{
    const QString folder = zt::test::makeTempFolder();
    ASSERT_TRUE(zt::test::writeFile(folder + "/text.cfb", QByteArray("just some text, no header")));
    HResult hr = S_OK;
    EXPECT_FALSE(Storage::loadFromFile(folder + "/text.cfb", &hr).isValid());
    EXPECT_LT(hr, 0);
    EXPECT_FALSE(Storage::loadFromFile(folder + "/missing.cfb", &hr).isValid());
    EXPECT_EQ(hr, STG_E_FILENOTFOUND);
    // A failed save leaves nothing behind.
    Storage root = Storage::createTemporary();
    EXPECT_NE(root.saveToFile(folder + "/no/such/folder/x.cfb"), S_OK);
    EXPECT_FALSE(QFile::exists(folder + "/no/such/folder/x.cfb.partial"));
}

namespace {

// Rewrites the first directory entry name `from` (UTF-16, as the file stores it) to `to`: the
// units in place and the entry's byte length (terminator included) at offset 64.
bool renameEntryInFile(QByteArray &file, const QString &from, const QString &to)
{
    const QByteArray utf16(reinterpret_cast<const char *>(from.utf16()), from.size() * 2);
    const qsizetype at = file.indexOf(utf16);
    if (at < 0 || to.size() > 31)
        return false;
    QByteArray entryName(64, '\0');
    std::memcpy(entryName.data(), to.utf16(), std::size_t(to.size()) * 2);
    file.replace(at, 64, entryName);
    const auto length = uint16_t(to.size() * 2 + 2);
    file[at + 64] = char(length & 0xff);
    file[at + 65] = char(length >> 8);
    return true;
}

} // namespace

TEST(CompoundFile, DirectoriesWithNamesThatCannotBeOpenedAreRefused)
{
    const QString folder = zt::test::makeTempFolder();
    const QString path = folder + "/names.cfb";
    {
        Storage root = Storage::createTemporary();
        std::unique_ptr<Stream> stream;
        ASSERT_EQ(root.createStream("Abc", stream), S_OK);
        stream->write(QByteArray("first"));
        stream.reset();
        ASSERT_EQ(root.createStream("Abd", stream), S_OK);
        stream->write(QByteArray("second"));
        stream.reset();
        ASSERT_EQ(root.createStream(QStringLiteral("\x05Props"), stream), S_OK);
        stream->write(QByteArray("property set"));
        stream.reset();
        ASSERT_EQ(root.saveToFile(path), S_OK);
    }
    const QByteArray sound = zt::test::readFile(path);
    HResult hr = E_FAIL;
    Storage loaded = Storage::loadFromFile(path, &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(readWhole(loaded, QStringLiteral("\x05Props")), QByteArray("property set"));

    const struct
    {
        const char *why;
        QString renamed;
    } rows[] = {
        {"an empty name", QString()},
        {"a name a sibling has (the later would hide the earlier)", QStringLiteral("Abc")},
        {"a name with a separator", QStringLiteral("A/d")},
    };
    for (const auto &row : rows) {
        QByteArray damaged = sound;
        ASSERT_TRUE(renameEntryInFile(damaged, QStringLiteral("Abd"), row.renamed)) << row.why;
        ASSERT_TRUE(zt::test::writeFile(path, damaged)) << row.why;
        hr = S_OK;
        EXPECT_FALSE(Storage::loadFromFile(path, &hr).isValid()) << row.why;
        EXPECT_EQ(hr, STG_E_READFAULT) << row.why;
    }
}
