// The library's entry: the translation of the language the localisation file names is loaded
// from the translations folder once and removed once, and the library's texts then answer in
// it; without a translation they answer in the built-in English, and the text source is the
// library itself.

#include "Common/TestSupport/QmFile.h"
#include "Common/TestSupport/TestSupport.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/StringTable/StringTable.h"
#include "Widgora/Module/WidgoraModule.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <gtest/gtest.h>

namespace kvx::test::WidgoraModuleTest {

QByteArray germanTranslation(const char *text)
{
    return zt::test::makeQm({{"Widgora", "UnnamedField", QString::fromUtf8(text)}});
}

/// The library detached for the test, and attached again as it loaded afterwards.
class WidgoraModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CWidgoraModule::ProcessDetach();
        m_folder = zt::test::makeTempFolder(QStringLiteral("widgora-module"));
    }
    void TearDown() override
    {
        CWidgoraModule::ProcessDetach();
        zt::platform::unloadTranslations(QStringLiteral("Widgora"));
        zt::platform::setLocalisationFilePath(QString());
        CWidgoraModule::ProcessAttach();
    }
    void nameLanguage(const char *language)
    {
        const QString ini = m_folder + "/Tonquil.ini";
        ASSERT_TRUE(zt::test::writeFile(ini, QByteArray("[Program]\nDefLang=") + language + "\n"));
        zt::platform::setLocalisationFilePath(ini);
    }
    static QString unnamedField() { return nmWidgoraText::widgoraString(nmWidgoraText::kUnnamedField); }

    QString m_folder;
};

TEST_F(WidgoraModule, WithoutATranslationTheBuiltInEnglishAnswersAndTheLibraryIsTheSource)
{
    nameLanguage("fr");
    EXPECT_TRUE(CWidgoraModule::ProcessAttach(m_folder + "/translations"));
    EXPECT_TRUE(CWidgoraModule::IsAttached());
    EXPECT_EQ(getWidgoraResHinstance(), QStringLiteral("Widgora"));
    EXPECT_EQ(unnamedField(), QStringLiteral("UnnamedField"));
    CWidgoraModule::ProcessDetach();
    EXPECT_EQ(unnamedField(), QStringLiteral("UnnamedField")) << "nothing was loaded to remove";
}

TEST_F(WidgoraModule, TheLanguagesTranslationIsLoadedOnceAndRemovedOnce)
{
    nameLanguage("de");
    const QString translations = m_folder + "/translations";
    ASSERT_TRUE(zt::test::writeFile(translations + "/Widgora_de.qm",
                                    germanTranslation("UnbenanntesFeld")));
    ASSERT_TRUE(CWidgoraModule::ProcessAttach(translations));
    EXPECT_EQ(unnamedField(), QStringLiteral("UnbenanntesFeld"));
    EXPECT_EQ(getWidgoraResHinstance(), translations + "/Widgora_de.qm");

    // A second attach loads nothing again.
    ASSERT_TRUE(zt::test::writeFile(translations + "/Widgora_de.qm",
                                    germanTranslation("ZweiteFassung")));
    ASSERT_TRUE(CWidgoraModule::ProcessAttach(translations));
    EXPECT_EQ(unnamedField(), QStringLiteral("UnbenanntesFeld"));

    CWidgoraModule::ProcessDetach();
    EXPECT_FALSE(CWidgoraModule::IsAttached());
    EXPECT_EQ(unnamedField(), QStringLiteral("UnnamedField"));
    EXPECT_EQ(getWidgoraResHinstance(), QStringLiteral("Widgora"));

    // A second detach frees nothing: a translation loaded since stays.
    ASSERT_TRUE(zt::platform::loadTranslations(QStringLiteral("Widgora"), QStringLiteral("de"),
                                               translations));
    CWidgoraModule::ProcessDetach();
    EXPECT_EQ(unnamedField(), QStringLiteral("ZweiteFassung"));
}

} // namespace kvx::test::WidgoraModuleTest
