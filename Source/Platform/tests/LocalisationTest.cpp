#include "Common/TestSupport/TestSupport.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/Paths/AppPaths.h"

#include <gtest/gtest.h>

using namespace zt::platform;

namespace {
class LocalisationFile : public ::testing::Test
{
protected:
    void TearDown() override { setLocalisationFilePath(QString()); }

    QString useFile(const QByteArray &content)
    {
        const QString path = zt::test::makeTempFolder(QStringLiteral("loc")) + "/Tonquil.ini";
        EXPECT_TRUE(zt::test::writeFile(path, content));
        setLocalisationFilePath(path);
        return path;
    }
};
} // namespace

TEST_F(LocalisationFile, InstalledFileIsInTheDataFolder)
{
    EXPECT_EQ(localisationFilePath(), dataFolder() + QStringLiteral("Tonquil.ini"));
    useFile("[Program]\r\nDefLang=de\r\n");
    EXPECT_NE(localisationFilePath(), dataFolder() + QStringLiteral("Tonquil.ini"));
    setLocalisationFilePath(QString());
    EXPECT_EQ(localisationFilePath(), dataFolder() + QStringLiteral("Tonquil.ini"));
}

TEST_F(LocalisationFile, ReadsTheDefaultLanguage)
{
    struct Case
    {
        const char *why;
        QByteArray content;
        QString expected;
    };
    const Case cases[] = {
        {"plain", "[Program]\r\nDefLang=de\r\n", "de"},
        {"names without case, blanks around", "[program]\nOther=1\n deflang = fr \n", "fr"},
        {"key in another section only", "[Other]\r\nDefLang=it\r\n[Program]\r\nName=x\r\n", ""},
        {"no such section", "[Settings]\r\nDefLang=es\r\n", ""},
        {"empty file", "", ""},
        {"cut like the library's 16-character buffer", "[Program]\nDefLang=abcdefghijklmnopqrst\n",
         "abcdefghijklmno"},
    };
    for (const Case &c : cases) {
        useFile(c.content);
        EXPECT_EQ(currentLangCode(), c.expected) << c.why;
    }
}

TEST_F(LocalisationFile, MissingFileGivesNoCode)
{
    setLocalisationFilePath(zt::test::makeTempFolder(QStringLiteral("none")) + "/Tonquil.ini");
    EXPECT_TRUE(currentLangCode().isEmpty());
}

TEST_F(LocalisationFile, ReadAnewOnEveryCall)
{
    const QString path = useFile("[Program]\nDefLang=de\n");
    EXPECT_EQ(currentLangCode(), QStringLiteral("de"));
    ASSERT_TRUE(zt::test::writeFile(path, "[Program]\nDefLang=nl\n"));
    EXPECT_EQ(currentLangCode(), QStringLiteral("nl"));
}
