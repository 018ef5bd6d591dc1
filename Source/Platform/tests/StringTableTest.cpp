#include "Common/TestSupport/TestSupport.h"
#include "Common/TestSupport/QmFile.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

using namespace zt::platform;

namespace {

using zt::test::makeQm;
using zt::test::QmMessage;

const char *const kLib = "StringTableTestLib";

class StringTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStrings(kLib, {{101, "Cancel"}, {102, "Sending E-mail"}, {103, "Überschrift"}});
    }
    void TearDown() override { unloadTranslations(kLib); }
};

} // namespace

TEST_F(StringTableTest, LooksUpEnglishTextsByLibraryAndId)
{
    EXPECT_EQ(loadString(kLib, 101), "Cancel");
    EXPECT_EQ(loadString(kLib, 102), "Sending E-mail");
    EXPECT_EQ(loadString(kLib, 103), QString::fromUtf8("Überschrift"));
    EXPECT_TRUE(hasString(kLib, 101));
    // Unknown ids and unknown libraries answer an empty text, never another library's.
    EXPECT_FALSE(hasString(kLib, 999));
    EXPECT_TRUE(loadString(kLib, 999).isEmpty());
    EXPECT_TRUE(loadString("NoSuchLibrary", 101).isEmpty());
    registerStrings("OtherLib", {{101, "Other"}});
    EXPECT_EQ(loadString("OtherLib", 101), "Other");
    EXPECT_EQ(loadString(kLib, 101), "Cancel");
}

TEST_F(StringTableTest, LaterRegistrationReplacesAndNullTextsAreIgnored)
{
    registerStrings("ReplaceLib", {{1, "first"}, {2, nullptr}});
    registerStrings("ReplaceLib", {{1, "second"}});
    EXPECT_EQ(loadString("ReplaceLib", 1), "second");
    EXPECT_FALSE(hasString("ReplaceLib", 2));
    registerStrings(QString(), {{1, "nowhere"}});
    EXPECT_FALSE(hasString(QString(), 1));
}

TEST_F(StringTableTest, TranslationFileTranslatesAndMissingTextsFallBackToEnglish)
{
    const QString folder = zt::test::makeTempFolder("qm");
    ASSERT_TRUE(zt::test::writeFile(
        folder + "/StringTableTestLib_de.qm",
        makeQm({{kLib, "Cancel", QString::fromUtf8("Abbrechen")},
                {"SomeOtherLib", "Sending E-mail", QString::fromUtf8("Falscher Kontext")}})));

    ASSERT_TRUE(loadTranslations(kLib, "de", folder));
    EXPECT_EQ(translationLanguage(kLib), "de");
    EXPECT_EQ(loadString(kLib, 101), QString::fromUtf8("Abbrechen"));
    // Another library's translation of the same English text does not leak over.
    EXPECT_EQ(loadString(kLib, 102), "Sending E-mail");
    EXPECT_EQ(englishString(kLib, 101), "Cancel");

    // English needs no file and drops the translation.
    EXPECT_TRUE(loadTranslations(kLib, "en", folder));
    EXPECT_TRUE(translationLanguage(kLib).isEmpty());
    EXPECT_EQ(loadString(kLib, 101), "Cancel");
}

TEST_F(StringTableTest, FailedLoadsKeepTheEarlierLanguage)
{
    const QString folder = zt::test::makeTempFolder("qm");
    ASSERT_TRUE(zt::test::writeFile(folder + "/StringTableTestLib_fr.qm",
                                    makeQm({{kLib, "Cancel", QString::fromUtf8("Annuler")}})));
    ASSERT_TRUE(zt::test::writeFile(folder + "/StringTableTestLib_xx.qm", "not a translation"));
    ASSERT_TRUE(zt::test::writeFile(folder + "/StringTableTestLib.qm",
                                    makeQm({{kLib, "Cancel", QString::fromUtf8("Wrong")}})));
    ASSERT_TRUE(loadTranslations(kLib, "fr", folder));

    const struct
    {
        const char *lang;
        const char *why;
    } rows[] = {
        {"xx", "a file that is not a translation file"},
        {"it", "no file for the language (no fallback to <library>.qm)"},
        {"../fr", "a language code reaching out of the folder"},
        {"fr/../fr", "a path inside the code"},
        {"de\n", "a control character"},
    };
    for (const auto &row : rows) {
        EXPECT_FALSE(loadTranslations(kLib, QString::fromUtf8(row.lang), folder)) << row.why;
        EXPECT_EQ(translationLanguage(kLib), "fr") << row.why;
        EXPECT_EQ(loadString(kLib, 101), QString::fromUtf8("Annuler")) << row.why;
    }
    EXPECT_FALSE(loadTranslations("../StringTableTestLib", "fr", folder));
}

TEST_F(StringTableTest, CurrentLanguageComesFromTheInstalledTranslationsFolder)
{
    EXPECT_TRUE(translationsFolder().endsWith("share/zentrel/translations/"));
    // Nothing of this test library is installed: whatever the language, English answers.
    loadTranslationsForCurrentLanguage(kLib);
    EXPECT_EQ(loadString(kLib, 101), "Cancel");
}

TEST_F(StringTableTest, LookupsFromManyThreadsWhileLanguagesChange)
{
    const QString folder = zt::test::makeTempFolder("qm");
    ASSERT_TRUE(zt::test::writeFile(folder + "/StringTableTestLib_de.qm",
                                    makeQm({{kLib, "Cancel", QString::fromUtf8("Abbrechen")}})));
    std::atomic<bool> stop{false};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const QString s = loadString(kLib, 101);
                if (s != "Cancel" && s != QString::fromUtf8("Abbrechen"))
                    ++unexpected;
            }
        });
    }
    for (int i = 0; i < 200; ++i)
        loadTranslations(kLib, i % 2 ? "de" : "en", folder);
    stop = true;
    for (auto &t : readers)
        t.join();
    EXPECT_EQ(unexpected, 0);
}

namespace {

void setQm32(QByteArray &qm, int at, uint32_t value)
{
    qToBigEndian(value, qm.data() + at);
}

QByteArray qmBlock(char tag, const QByteArray &content)
{
    QByteArray block(1, tag);
    char length[4];
    qToBigEndian(uint32_t(content.size()), length);
    block.append(length, 4);
    return block + content;
}

} // namespace

TEST_F(StringTableTest, DamagedTranslationFilesAreRefusedBeforeAnyLookUp)
{
    // One message: magic (16), hash block (tag, length, hash, offset: 16..28), message block
    // (tag, length: 29..33) whose translation item has its length at 35.
    const QByteArray good = makeQm({{kLib, "Cancel", QString::fromUtf8("Abbrechen")}});
    const int messagesLength = good.size() - 34;
    const struct
    {
        const char *why;
        std::function<void(QByteArray &)> damage;
    } rows[] = {
        {"a hash entry pointing past the messages",
         [&](QByteArray &qm) { setQm32(qm, 25, uint32_t(messagesLength + 3)); }},
        {"a translation length that wraps backwards",
         [](QByteArray &qm) { setQm32(qm, 35, 0xFFFFFFF0u); }},
        {"a translation length past the block", [](QByteArray &qm) { setQm32(qm, 35, 400); }},
        {"an odd translation length", [](QByteArray &qm) { setQm32(qm, 35, 17); }},
        {"a block longer than the file", [](QByteArray &qm) { setQm32(qm, 30, 0x7FFFFFFFu); }},
        {"a cut block header", [](QByteArray &qm) { qm.append("\x96\x00", 2); }},
        {"a file that names other files",
         [](QByteArray &qm) { qm += qmBlock(char(0xa7), QByteArray("StringTableTestLib_fr")); }},
        {"a context table without buckets",
         [](QByteArray &qm) { qm += qmBlock(0x2f, QByteArray(2, '\0')); }},
        {"a context chain past the table",
         [](QByteArray &qm) { qm += qmBlock(0x2f, QByteArray("\x00\x01\x00\x01\x00\x00", 6)); }},
    };
    const QString folder = zt::test::makeTempFolder("qm");
    for (const auto &row : rows) {
        QByteArray qm = good;
        row.damage(qm);
        ASSERT_TRUE(zt::test::writeFile(folder + "/StringTableTestLib_de.qm", qm));
        EXPECT_FALSE(loadTranslations(kLib, "de", folder)) << row.why;
        EXPECT_TRUE(translationLanguage(kLib).isEmpty()) << row.why;
        EXPECT_EQ(loadString(kLib, 101), "Cancel") << row.why;
    }

    // The same file with a sound context table still translates.
    QByteArray contexts("\x00\x01\x00\x01\x00\x00", 6);
    contexts += char(18) + QByteArray(kLib) + char(0);
    const QByteArray sound = good + qmBlock(0x2f, contexts);
    ASSERT_TRUE(zt::test::writeFile(folder + "/StringTableTestLib_de.qm", sound));
    ASSERT_TRUE(loadTranslations(kLib, "de", folder));
    EXPECT_EQ(loadString(kLib, 101), QString::fromUtf8("Abbrechen"));
}
