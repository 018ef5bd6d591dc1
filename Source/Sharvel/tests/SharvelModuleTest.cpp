// The library's entry: the translation of the language the localisation file names is loaded
// from the translations folder once and removed once; "NUL" and a missing file mean English,
// which needs no translation; nothing is read from a relative folder.

#include "Common/TestSupport/QmFile.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Module/SharvelModule.h"

#include <QtCore/QDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::SharvelModuleTest {

using zt::test::makeQm;
using zt::test::QmMessage;

QByteArray germanTranslation(const char *text)
{
    return makeQm({{"Sharvel", "Wrong command line %s", QString::fromUtf8(text)}});
}

/// The library detached for the test, and attached again as it loaded afterwards.
class SharvelModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSharvelModule::ProcessDetach();
        m_folder = zt::test::makeTempFolder(QStringLiteral("module"));
    }
    void TearDown() override
    {
        CSharvelModule::ProcessDetach();
        zt::platform::unloadTranslations(QStringLiteral("Sharvel"));
        zt::platform::setLocalisationFilePath(QString());
        CSharvelModule::ProcessAttach();
    }
    void nameLanguage(const char *language)
    {
        const QString ini = m_folder + "/Tonquil.ini";
        ASSERT_TRUE(zt::test::writeFile(ini, QByteArray("[Program]\nDefLang=") + language + "\n"));
        zt::platform::setLocalisationFilePath(ini);
    }
    static QString wrongLineText() { return sharvelString(CParamParser::kWrongCommandLineText); }

    QString m_folder;
};

TEST_F(SharvelModule, TheLanguagesTranslationIsLoadedOnceAndRemovedOnce)
{
    nameLanguage("de");
    const QString translations = m_folder + "/translations";
    ASSERT_TRUE(zt::test::writeFile(translations + "/Sharvel_de.qm",
                                    germanTranslation("Falsche Befehlszeile %s")));
    EXPECT_EQ(getSharvelResHinstance(), QStringLiteral("Sharvel"));

    ASSERT_TRUE(CSharvelModule::ProcessAttach(translations));
    EXPECT_TRUE(CSharvelModule::IsAttached());
    EXPECT_EQ(wrongLineText(), QStringLiteral("Falsche Befehlszeile %s"));
    EXPECT_EQ(getSharvelResHinstance(), translations + "/Sharvel_de.qm");

    // A second attach loads nothing again.
    ASSERT_TRUE(zt::test::writeFile(translations + "/Sharvel_de.qm",
                                    germanTranslation("Zweite Fassung %s")));
    ASSERT_TRUE(CSharvelModule::ProcessAttach(translations));
    EXPECT_EQ(wrongLineText(), QStringLiteral("Falsche Befehlszeile %s"));

    CSharvelModule::ProcessDetach();
    EXPECT_FALSE(CSharvelModule::IsAttached());
    EXPECT_EQ(wrongLineText(), QStringLiteral("Wrong command line %s"));
    EXPECT_EQ(getSharvelResHinstance(), QStringLiteral("Sharvel"));

    // A second detach removes nothing: a translation loaded since stays.
    ASSERT_TRUE(zt::platform::loadTranslations(QStringLiteral("Sharvel"), QStringLiteral("de"),
                                               translations));
    CSharvelModule::ProcessDetach();
    EXPECT_EQ(wrongLineText(), QStringLiteral("Zweite Fassung %s"));
}

TEST_F(SharvelModule, NulAMissingFileOrAMissingTranslationAnswerInEnglish)
{
    struct Row
    {
        const char *why;
        const char *language; ///< null: no localisation file
        const char *folderName;
    } rows[] = {
        {"NUL", "NUL", "nul"},
        {"nul in any case", "nUl", "nul"},
        {"no localisation file", nullptr, "none"},
        {"a language without a translation", "fr", "fr"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        if (row.language) {
            nameLanguage(row.language);
        } else {
            zt::platform::setLocalisationFilePath(m_folder + "/missing/Tonquil.ini");
        }
        if (row.language && QByteArray(row.language).compare("nul", Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(CChartAppImpl::GetLocalizationSubdirectoryName(), QStringLiteral("en"));
        }
        if (!row.language) {
            EXPECT_EQ(CChartAppImpl::GetLocalizationSubdirectoryName(), QStringLiteral("en"));
        }
        // Even a German translation beside it is not taken.
        ASSERT_TRUE(zt::test::writeFile(m_folder + "/" + row.folderName + "/Sharvel_de.qm",
                                        germanTranslation("Falsche Befehlszeile %s")));
        EXPECT_TRUE(CSharvelModule::ProcessAttach(m_folder + "/" + row.folderName));
        EXPECT_EQ(getSharvelResHinstance(), QStringLiteral("Sharvel"));
        EXPECT_EQ(wrongLineText(), QStringLiteral("Wrong command line %s"));
        CSharvelModule::ProcessDetach();
    }
}

TEST_F(SharvelModule, NothingIsReadFromARelativeFolder)
{
    nameLanguage("de");
    const QString former = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_folder));
    ASSERT_TRUE(zt::test::writeFile(m_folder + "/translations/Sharvel_de.qm",
                                    germanTranslation("Falsche Befehlszeile %s")));
    EXPECT_FALSE(CSharvelModule::ProcessAttach(QStringLiteral("translations")));
    EXPECT_EQ(wrongLineText(), QStringLiteral("Wrong command line %s"));
    QDir::setCurrent(former);
}

} // namespace kvx::test::SharvelModuleTest
