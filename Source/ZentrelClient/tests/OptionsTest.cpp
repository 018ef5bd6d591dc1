// The program-wide options in the profile: the defaults of an empty profile, the round trip
// of every setting (the label font byte for byte), the values that read as their defaults or
// clamps, hold-saving, and the mail record stored without its password.

#include "ZentrelClient/tests/OptionsSupport.h"

#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/App/LabelFontRecord.h"
#include "ZentrelClient/App/SmtpProp.h"
#include "ZentrelClient/App/ZTOptions.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

QString section()
{
    return QString::fromLatin1(CZTOptions::kSection);
}

class Options : public ::testing::Test
{
protected:
    test::CScopedOptionsProfile profile;
};

TEST_F(Options, AnEmptyProfileGivesTheDefaults)
{
    CZTOptions options;
    options.SetLabelType(3); // changed before the load, which puts the default back
    CZTViewZoomCommands::SetZoomWheel(false);
    options.LoadOptions();
    EXPECT_TRUE(options.IsPreventOpenDocument());
    EXPECT_TRUE(options.GetOptimizeLayoutMode());
    EXPECT_EQ(options.GetRecentListCount(), 4);
    EXPECT_EQ(CZTOptions::RecentFileMenuItemCount(), 4);
    EXPECT_EQ(options.GetUIStyle(), 0);
    EXPECT_TRUE(options.GetZoomWheel());
    EXPECT_TRUE(CZTViewZoomCommands::IsZoomWheel());
    EXPECT_TRUE(options.GetUseBoxColor());
    EXPECT_FALSE(options.GetAddLabel());
    EXPECT_EQ(options.GetArrowStyle(), 0);
    EXPECT_EQ(options.GetChartPropType(), 0);
    EXPECT_TRUE(options.GetTemplateName().isEmpty());
    EXPECT_EQ(options.GetLabelType(), 0);
    EXPECT_EQ(options.GetRefreshObsolescencePeriod(), 0.0);
    EXPECT_EQ(options.GetMailPort(), 25);
    EXPECT_EQ(options.GetMaxRecipients(), 100);
    EXPECT_FALSE(options.GetRememberPassword());
    const CTextStyleProp *font = options.GetLabelFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FaceName(), QStringLiteral("Verdana"));
    EXPECT_EQ(font->m_font.lfHeight, -8);
    EXPECT_EQ(font->m_font.lfWeight, 400);
    EXPECT_EQ(font->m_font.lfCharSet, 1);
    EXPECT_EQ(font->m_members, CTextStyle::AllMembers);
    EXPECT_EQ(font->m_alignment, 30);
    EXPECT_TRUE(options.LoadNotes().isEmpty());
}

TEST_F(Options, EverySettingSurvivesASaveAndALoad)
{
    CZTOptions saved;
    saved.LoadOptions();
    saved.HoldSaving(true);
    saved.SetOpenLastProjectOnStart(true);
    saved.SetOptimizeLayoutMode(false);
    saved.SetPeersAndAbove(true);
    saved.SetFieldDragDropInSelectMode(true);
    saved.SetFieldDragDropInFieldsMode(false);
    saved.SetChartPropType(2);
    saved.SetTemplateName(QStringLiteral("Blue Lines.ztxt"));
    saved.SetRecentListCount(6);
    saved.SetUIStyle(4);
    saved.SetGoToSelectOnInsert(false);
    saved.SetLaunchAnotherProcess(true);
    saved.SetRefreshObsolescencePeriod(2.5);
    saved.SetZoomWheel(false);
    saved.SetSMTPLastState(true);
    saved.SetCntrlMSOrgChart(false);
    saved.SetFixedWidths(true);
    saved.SetArrowStyle(3);
    saved.SetUseBoxColor(false);
    saved.SetArrowBorderColor(0xFF112233u);
    saved.SetArrowFillColor(0x80445566u);
    saved.SetAddLabel(true);
    saved.SetPosRight(true);
    saved.SetLabelType(2);
    saved.SetLabelBase(10);
    saved.SetLabelIncrement(5);
    const QString server = QStringLiteral("smtp.example.org");
    saved.SetMailServer(&server);
    saved.SetMailPort(465);
    saved.SetMaxRecipients(-1);
    saved.GetLabelFont()->SetFaceName(QStringLiteral("DejaVu Sans"));
    saved.GetLabelFont()->m_font.lfItalic = 1;
    saved.HoldSaving(false);
    saved.SaveOptions();

    CZTOptions read;
    read.LoadOptions();
    EXPECT_FALSE(read.IsPreventOpenDocument());
    EXPECT_FALSE(read.GetOptimizeLayoutMode());
    EXPECT_TRUE(read.GetPeersAndAbove());
    EXPECT_TRUE(read.GetFieldDragDropInSelectMode());
    EXPECT_FALSE(read.GetFieldDragDropInFieldsMode());
    EXPECT_EQ(read.GetChartPropType(), 2);
    EXPECT_EQ(read.GetTemplateName(), QStringLiteral("Blue Lines.ztxt"));
    EXPECT_EQ(read.GetRecentListCount(), 6);
    EXPECT_EQ(read.GetUIStyle(), 4);
    EXPECT_FALSE(read.GetGoToSelectOnInsert());
    EXPECT_TRUE(read.GetLaunchAnotherProcess());
    EXPECT_EQ(read.GetRefreshObsolescencePeriod(), 2.5);
    EXPECT_FALSE(read.GetZoomWheel());
    EXPECT_TRUE(read.GetSMTPLastState());
    EXPECT_FALSE(read.GetCntrlMSOrgChart());
    EXPECT_TRUE(read.GetFixedWidths());
    EXPECT_EQ(read.GetArrowStyle(), 3);
    EXPECT_FALSE(read.GetUseBoxColor());
    EXPECT_EQ(read.GetArrowBorderColor(), 0xFF112233u);
    EXPECT_EQ(read.GetArrowFillColor(), 0x80445566u);
    EXPECT_TRUE(read.GetAddLabel());
    EXPECT_TRUE(read.GetPosRight());
    EXPECT_EQ(read.GetLabelType(), 2);
    EXPECT_EQ(read.GetLabelBase(), 10);
    EXPECT_EQ(read.GetLabelIncrement(), 5);
    QString readServer;
    EXPECT_TRUE(read.GetMailServer(&readServer));
    EXPECT_EQ(readServer, server);
    EXPECT_EQ(read.GetMailPort(), 465);
    EXPECT_EQ(read.GetMaxRecipients(), -1);
    EXPECT_EQ(read.GetLabelFont()->FaceName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(read.GetLabelFont()->m_font.lfItalic, 1);
    EXPECT_EQ(nmLabelFont::WriteRecord(*read.GetLabelFont()),
              nmLabelFont::WriteRecord(*saved.GetLabelFont()));
    // The refresh period is the double's eight bytes.
    QByteArray period;
    ASSERT_TRUE(zt::platform::getProfileBinary(section(),
                                               QStringLiteral("RefreshObsolescensePeriod"), period));
    EXPECT_EQ(period.size(), 8);
}

TEST_F(Options, TheLabelFontRecordComesBackByteForByte)
{
    // A record as an earlier program wrote it, with bits and bytes the program never sets.
    QByteArray record(nmLabelFont::kRecordSize, '\0');
    for (int i = 0; i < record.size(); ++i)
        record[i] = char((i * 37 + 11) & 0xFF);
    // The alignment is one byte widened to 32 bits.
    record[102] = record[103] = record[104] = '\0';
    ASSERT_TRUE(zt::platform::writeProfileBinary(section(), QStringLiteral("LabelFont"), record));
    CZTOptions options;
    options.LoadOptions();
    options.SaveOptions();
    QByteArray written;
    ASSERT_TRUE(zt::platform::getProfileBinary(section(), QStringLiteral("LabelFont"), written));
    EXPECT_EQ(written, record);

    // A short record sets what it holds completely; the alignment is then 0.
    ASSERT_TRUE(zt::platform::writeProfileBinary(section(), QStringLiteral("LabelFont"),
                                                 record.left(60)));
    options.LoadOptions();
    EXPECT_EQ(options.GetLabelFont()->m_wordWrap, std::uint8_t(record[0]));
    EXPECT_EQ(options.GetLabelFont()->m_alignment, 0);
    EXPECT_EQ(options.GetLabelFont()->m_members, 0);
    EXPECT_TRUE(options.GetLabelFont()->FaceName().isEmpty());
}

TEST_F(Options, StoredValuesOutOfRangeOrOfTheWrongTypeReadAsDefaultsOrClamps)
{
    struct Case
    {
        const char *name;
        int stored;
        int (*read)(const CZTOptions &);
        int expected;
    };
    const Case cases[] = {
        {"RecentListCount", 25, [](const CZTOptions &o) { return o.GetRecentListCount(); }, 9},
        {"RecentListCount", 10, [](const CZTOptions &o) { return o.GetRecentListCount(); }, 9},
        {"RecentListCount", 0, [](const CZTOptions &o) { return o.GetRecentListCount(); }, 0},
        {"ZTUIStyle", 5, [](const CZTOptions &o) { return o.GetUIStyle(); }, 5},
        {"ZTUIStyle", 6, [](const CZTOptions &o) { return o.GetUIStyle(); }, 0},
        {"ZTUIStyle", -1, [](const CZTOptions &o) { return o.GetUIStyle(); }, 0},
        {"ArrowStyle", 9, [](const CZTOptions &o) { return o.GetArrowStyle(); }, 0},
        {"LabelType", 4, [](const CZTOptions &o) { return o.GetLabelType(); }, 0},
        {"ChartPropType", 3, [](const CZTOptions &o) { return o.GetChartPropType(); }, 0},
        {"CreatePersonsAutomatically", 0,
         [](const CZTOptions &o) { return int(o.GetCreatePersonsAutomatically()); }, 1},
        {"SMTPLastState", 7, [](const CZTOptions &o) { return int(o.GetSMTPLastState()); }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        zt::platform::writeProfileInt(section(), QString::fromLatin1(c.name), c.stored);
        CZTOptions options;
        options.LoadOptions();
        EXPECT_EQ(c.read(options), c.expected);
    }
    // A text where a number belongs, and periods of the wrong length or beyond the span.
    zt::platform::writeProfileString(section(), QStringLiteral("RecentListCount"),
                                     QStringLiteral("7"));
    zt::platform::writeProfileString(section(), QStringLiteral("PreventOpenDocument"),
                                     QStringLiteral("0"));
    for (const QByteArray &period :
         {QByteArray(4, '\x01'), QByteArray::fromHex("00000000f0b34a41") /* 3.5e6 */,
          QByteArray::fromHex("000000000000f07f") /* infinity */}) {
        zt::platform::writeProfileBinary(section(), QStringLiteral("RefreshObsolescensePeriod"),
                                         period);
        CZTOptions options;
        options.LoadOptions();
        EXPECT_EQ(options.GetRecentListCount(), 4);
        EXPECT_TRUE(options.IsPreventOpenDocument());
        EXPECT_EQ(options.GetRefreshObsolescencePeriod(),
                  period.size() == 8 && period == QByteArray::fromHex("00000000f0b34a41") ? 3.5e6
                                                                                          : 0.0);
    }
}

TEST_F(Options, WhileSavingIsHeldNothingIsWrittenThenEverythingOnce)
{
    CZTOptions options;
    options.LoadOptions();
    options.HoldSaving(true);
    options.SetRecentListCount(7);
    options.SetGoToSelectOnInsert(false);
    options.SetUIStyle(2);
    EXPECT_EQ(zt::platform::getProfileInt(section(), QStringLiteral("RecentListCount"), -5), -5);
    EXPECT_EQ(zt::platform::getProfileInt(section(), QStringLiteral("ZTUIStyle"), -5), -5);
    EXPECT_TRUE(test::FilesHolding(test::CScopedOptionsProfile::ConfigFolder(),
                                   QByteArray("RecentListCount"))
                    .isEmpty());
    options.HoldSaving(false);
    options.SetChartPropType(1);
    EXPECT_EQ(zt::platform::getProfileInt(section(), QStringLiteral("RecentListCount"), -5), 7);
    EXPECT_EQ(zt::platform::getProfileInt(section(), QStringLiteral("ZTUIStyle"), -5), 2);
    EXPECT_EQ(zt::platform::getProfileInt(section(), QStringLiteral("GoToSelectOnInsert"), -5), 0);
    EXPECT_EQ(zt::platform::getProfileInt(section(), QStringLiteral("ChartPropType"), -5), 1);
    EXPECT_EQ(zt::platform::getProfileInt(section(), QStringLiteral("LocalResources"), -5), 1);
}

TEST_F(Options, BoxColoursOnMakeBothArrowColoursOpaqueBlack)
{
    CZTOptions options;
    options.SetArrowFillColor(0x00FF00u);
    options.SetArrowBorderColor(0x0000FFu);
    for (const bool useBox : {true, false}) {
        options.SetUseBoxColor(useBox);
        EXPECT_EQ(options.GetArrowFillColor(), useBox ? CZTOptions::kOpaqueBlack : 0x00FF00u);
        EXPECT_EQ(options.GetArrowBorderColor(), useBox ? CZTOptions::kOpaqueBlack : 0x0000FFu);
    }
}

TEST_F(Options, ADamagedMailRecordKeepsWhatItHoldsAndSaysSoOnce)
{
    CSmtpProp settings;
    settings.m_nPort = 2525;
    settings.m_strSenderName = QStringLiteral("Ada");
    settings.m_strServer = QStringLiteral("mail.example.org");
    const QByteArray record = settings.Record();
    // Cut inside the e-mail address's count: the port and the name are read.
    const QByteArray text = SmtpCodecText(record.left(12 + 4 + 6 + 2));
    zt::platform::writeProfileString(section(), QStringLiteral("SmtpData"),
                                     QString::fromLatin1(text));
    zt::platform::writeProfileInt(section(), QStringLiteral("ZTUIStyle"), 3);
    CZTOptions options;
    options.LoadOptions();
    EXPECT_EQ(options.GetMailPort(), 2525);
    QString name;
    QString server;
    options.GetMailSenderName(&name);
    options.GetMailServer(&server);
    EXPECT_EQ(name, QStringLiteral("Ada"));
    EXPECT_TRUE(server.isEmpty());
    EXPECT_EQ(options.GetMaxRecipients(), 100);
    EXPECT_EQ(options.LoadNotes().size(), 1);
    // Every other setting loads.
    EXPECT_EQ(options.GetUIStyle(), 3);
}

TEST_F(Options, TheMailRecordIsStoredWithoutThePasswordWhenNotRemembered)
{
    CZTOptions options;
    options.LoadOptions();
    const QString password = QStringLiteral("Pw-no-remember-4711");
    options.SetMailPassword(&password);
    options.SetRememberPassword(false);
    options.SaveOptions();
    CSmtpProp stored;
    stored.SetRecord(SmtpCodecBytes(
        zt::platform::getProfileString(section(), QStringLiteral("SmtpData")).toLatin1()));
    EXPECT_TRUE(stored.LastRecordComplete());
    EXPECT_TRUE(stored.m_strPassword.isEmpty());
    EXPECT_TRUE(zt::platform::getProfileString(section(), QStringLiteral("SmtpPassword")).isEmpty());
    const QByteArray utf16(reinterpret_cast<const char *>(password.utf16()), password.size() * 2);
    EXPECT_TRUE(test::FilesHolding(test::CScopedOptionsProfile::ConfigFolder(), utf16).isEmpty());
    EXPECT_TRUE(test::FilesHolding(test::CScopedOptionsProfile::ConfigFolder(), password.toUtf8())
                    .isEmpty());
    // The typed password stays in memory until the options are read again.
    QString kept;
    options.GetMailPassword(&kept);
    EXPECT_EQ(kept, password);
    options.LoadOptions();
    options.GetMailPassword(&kept);
    EXPECT_TRUE(kept.isEmpty());
}

} // namespace
} // namespace kvx
