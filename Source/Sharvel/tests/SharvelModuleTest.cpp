// The library's entry: the translation of the language the localisation file names is loaded
// from the translations folder once and removed once; "NUL" and a missing file mean English,
// which needs no translation; nothing is read from a relative folder.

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

// A small Qt translation file (.qm) made in memory, so that the tests need no translation
// tools: a hash table of (hash, offset) pairs and a message block whose items carry the
// context, the source text and the UTF-16 big-endian translation.
struct QmMessage
{
    QByteArray context;
    QByteArray source;
    QString translation;
};

uint32_t qmElfHash(const QByteArray &text)
{
    uint32_t h = 0;
    for (const char c : text) {
        h = (h << 4) + uint8_t(c);
        const uint32_t g = h & 0xf0000000u;
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    return h ? h : 1;
}

void qmPut32(QByteArray &out, uint32_t v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

QByteArray makeQm(const std::vector<QmMessage> &messages)
{
    QByteArray messageBlock;
    std::vector<std::pair<uint32_t, uint32_t>> hashes;
    for (const QmMessage &m : messages) {
        hashes.emplace_back(qmElfHash(m.source), uint32_t(messageBlock.size()));
        messageBlock.append(char(3));
        qmPut32(messageBlock, uint32_t(m.translation.size() * 2));
        for (const QChar c : m.translation) {
            messageBlock.append(char(c.unicode() >> 8));
            messageBlock.append(char(c.unicode() & 0xff));
        }
        messageBlock.append(char(6));
        qmPut32(messageBlock, uint32_t(m.source.size()));
        messageBlock.append(m.source);
        messageBlock.append(char(7));
        qmPut32(messageBlock, uint32_t(m.context.size()));
        messageBlock.append(m.context);
        messageBlock.append(char(1));
    }
    std::sort(hashes.begin(), hashes.end());
    QByteArray hashBlock;
    for (const auto &[hash, offset] : hashes) {
        qmPut32(hashBlock, hash);
        qmPut32(hashBlock, offset);
    }
    static const unsigned char magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                            0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    QByteArray qm(reinterpret_cast<const char *>(magic), 16);
    qm.append(char(0x42));
    qmPut32(qm, uint32_t(hashBlock.size()));
    qm.append(hashBlock);
    qm.append(char(0x69));
    qmPut32(qm, uint32_t(messageBlock.size()));
    qm.append(messageBlock);
    return qm;
}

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
