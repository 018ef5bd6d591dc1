// The options sheet offscreen, driven as a user drives it: the recent-file count typed out of
// range, a stored template that is gone, Cancel after the label font changed, the test
// message handed to a stand-in mail-sending program, and the options command of the running
// program (the sheet's OK saves once and the window takes the colour scheme).

#include "ZentrelClient/tests/OptionsSupport.h"
#include "ZentrelClient/tests/ProgramFrameTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "ZentrelClient/App/LabelFontRecord.h"
#include "ZentrelClient/App/MailSender.h"
#include "ZentrelClient/App/OptionsMainPage.h"
#include "ZentrelClient/App/OptionsNewChartPage.h"
#include "ZentrelClient/App/OptionsSheet.h"
#include "ZentrelClient/App/OptionsSmtpPage.h"
#include "ZentrelClient/App/SmtpProp.h"
#include "ZentrelClient/App/ZTOptions.h"
#include "ZentrelClient/Texts/OptionsTexts.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace kvx {
namespace {

template <class W> W *control(QWidget &root, unsigned id)
{
    return root.findChild<W *>(QString::number(id));
}

class OptionsSheet : public ::testing::Test
{
protected:
    OptionsSheet() { options.LoadOptions(); }

    /// Shows the sheet at `page`, runs `drive` on it once it shows, then ends it with OK (or
    /// Cancel); whether it ended with OK.
    bool Run(unsigned page, const std::function<void(COptionsSheet &)> &drive, bool ok,
             const QString &templates = {})
    {
        prompter.OnModal([&](QDialog &dialog) {
            if (auto *sheet = dynamic_cast<COptionsSheet *>(&dialog)) {
                sheet->SetActivePage(int(page));
                QCoreApplication::processEvents();
                drive(*sheet);
                ok ? sheet->accept() : sheet->reject();
                return;
            }
            // A dialog the sheet opens: its own step.
            if (inner)
                inner(dialog);
            else
                dialog.reject();
        });
        return RunOptionsSheet(options, nullptr, nullptr, [&](COptionsSheet &sheet) {
            if (!templates.isEmpty())
                sheet.NewChartPage().SetTemplatesFolder(templates);
        });
    }

    test::CScopedOptionsProfile profile;
    zt::test::RecordingPrompter prompter;
    CZTOptions options;
    std::function<void(QDialog &)> inner;
};

TEST_F(OptionsSheet, ARecentCountTypedOutOfRangeShowsItsNearestAllowedValue)
{
    struct Case
    {
        const char *typed;
        const char *shown;
    };
    for (const Case &c : {Case{"0", "1"}, Case{"12", "9"}, Case{"5", "5"}}) {
        SCOPED_TRACE(c.typed);
        QString shown;
        ASSERT_TRUE(Run(
            0,
            [&](COptionsSheet &sheet) {
                auto *combo = control<QComboBox>(sheet.MainPage(), COptionsMainPropPage::kRecentId);
                ASSERT_NE(combo, nullptr);
                QLineEdit *edit = combo->lineEdit();
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(c.typed));
                // Leaving the combo.
                control<QLineEdit>(sheet.MainPage(), COptionsMainPropPage::kUserNameId)->setFocus();
                QCoreApplication::processEvents();
                shown = combo->currentText();
            },
            true));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(options.GetRecentListCount(), QString::fromLatin1(c.shown).toInt());
        EXPECT_EQ(zt::platform::getProfileInt(QStringLiteral("Options"),
                                              QStringLiteral("RecentListCount"), -1),
                  QString::fromLatin1(c.shown).toInt());
    }
}

TEST_F(OptionsSheet, AStoredTemplateThatIsGoneSelectsTheClassicOneAndStoresIt)
{
    QTemporaryDir templates;
    const QString design =
        QStringLiteral(ZT_BUILD_SHARE_DIR "/zentrel/templates/designs/Organisation.ztxt");
    for (const char *name : {"Blue Lines.ztxt", "Classic.ztxt", "Wide.ZTXT", "notes.txt"})
        ASSERT_TRUE(QFile::copy(design, templates.filePath(QString::fromLatin1(name))));
    options.SetDefaultTemplate(QStringLiteral("Gone.ztxt"), 2);
    QStringList listed;
    QString selected;
    QString storedWhileShown;
    ASSERT_FALSE(Run(
        1,
        [&](COptionsSheet &sheet) {
            auto *combo = control<QComboBox>(sheet.NewChartPage(),
                                             COptionsNewChartPropPage::kTemplateComboId);
            ASSERT_NE(combo, nullptr);
            for (int i = 0; i < combo->count(); ++i)
                listed << combo->itemText(i);
            selected = combo->currentText();
            storedWhileShown = zt::platform::getProfileString(QStringLiteral("Options"),
                                                              QStringLiteral("TemplateName"));
        },
        false, templates.path() + QLatin1Char('/')));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Blue Lines.ztxt"),
                                   QStringLiteral("Classic.ztxt"), QStringLiteral("Wide.ztxt")}));
    EXPECT_EQ(selected, QStringLiteral("Classic.ztxt"));
    // Stored at once, before any OK.
    EXPECT_EQ(storedWhileShown, QStringLiteral("Classic.ztxt"));
    EXPECT_EQ(options.GetChartPropType(), 2);
}

TEST_F(OptionsSheet, AFolderWithoutTemplatesTurnsTheTemplateKindIntoTheCurrentChart)
{
    QTemporaryDir empty;
    options.SetDefaultTemplate(QString(), 2);
    bool templateKindEnabled = true;
    ASSERT_TRUE(Run(
        1,
        [&](COptionsSheet &sheet) {
            templateKindEnabled = control<QAbstractButton>(sheet.NewChartPage(),
                                                           COptionsNewChartPropPage::kKindTemplateId)
                                      ->isEnabled();
        },
        true, empty.path() + QLatin1Char('/')));
    EXPECT_FALSE(templateKindEnabled);
    EXPECT_EQ(options.GetChartPropType(), 1);
    EXPECT_EQ(zt::platform::getProfileInt(QStringLiteral("Options"), QStringLiteral("ChartPropType"), -1),
              1);
}

TEST_F(OptionsSheet, CancelAfterTheFontDialogPutsTheLabelFontBack)
{
    const QByteArray before = nmLabelFont::WriteRecord(*options.GetLabelFont());
    inner = [](QDialog &dialog) {
        auto *fonts = dynamic_cast<QFontDialog *>(&dialog);
        ASSERT_NE(fonts, nullptr);
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPixelSize(15);
        chosen.setBold(true);
        fonts->setCurrentFont(chosen);
        fonts->accept();
    };
    QString faceWhileShown;
    ASSERT_FALSE(Run(
        1,
        [&](COptionsSheet &sheet) {
            auto *show = control<QAbstractButton>(sheet.NewChartPage(),
                                                  COptionsNewChartPropPage::kShowLabelId);
            QTest::mouseClick(show, Qt::LeftButton);
            auto *font = control<QPushButton>(sheet.NewChartPage(), COptionsNewChartPropPage::kFontId);
            ASSERT_TRUE(font->isEnabled());
            QTest::mouseClick(font, Qt::LeftButton);
            faceWhileShown = options.GetLabelFont()->FaceName();
        },
        false));
    EXPECT_EQ(faceWhileShown, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(nmLabelFont::WriteRecord(*options.GetLabelFont()), before);
    EXPECT_FALSE(options.GetAddLabel());
}

TEST_F(OptionsSheet, TheTestButtonWantsAPlausibleAddressAServerAndARecipientCount)
{
    struct Case
    {
        const char *address;
        bool plausible;
    };
    const Case cases[] = {{"a@b.c", true},   {"@b.c", false},  {"a@b.c@", true},
                          {"a@", false},     {"a@.c", false},  {"a@b.", false},
                          {"a@bc", false},   {"abc", false},   {" @b.c", false},
                          {"", false}};
    for (const Case &c : cases)
        EXPECT_EQ(COptionsSMTPPropPage::IsPlausibleAddress(QString::fromLatin1(c.address)),
                  c.plausible)
            << c.address;
    std::vector<bool> enabled;
    Run(
        2,
        [&](COptionsSheet &sheet) {
            QWidget &page = sheet.SmtpPage();
            auto *test = control<QPushButton>(page, COptionsSMTPPropPage::kTestId);
            enabled.push_back(test->isEnabled());
            QTest::keyClicks(control<QLineEdit>(page, COptionsSMTPPropPage::kAddressId),
                             QStringLiteral("ada@example.org"));
            enabled.push_back(test->isEnabled());
            QTest::keyClicks(control<QLineEdit>(page, COptionsSMTPPropPage::kServerId),
                             QStringLiteral("mail.example.org"));
            enabled.push_back(test->isEnabled());
            control<QLineEdit>(page, COptionsSMTPPropPage::kMaxRecipientsId)->clear();
            enabled.push_back(test->isEnabled());
            QTest::keyClicks(control<QLineEdit>(page, COptionsSMTPPropPage::kMaxRecipientsId),
                             QStringLiteral("0"));
            enabled.push_back(test->isEnabled());
        },
        true);
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false, false}));
    // A recipient count left at 0 is stored as -1.
    EXPECT_EQ(options.GetMaxRecipients(), -1);
}

TEST_F(OptionsSheet, TheTestMessageGoesToTheMailProgramOnItsStandardInput)
{
    QTemporaryDir programFolder;
    const QString recorded = programFolder.filePath(QStringLiteral("stdin.bin"));
    const QString standIn = MailProgramPath(programFolder.path());
    ASSERT_TRUE(zt::test::writeFile(
        standIn, QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.args'\ncat > '%1.part' && mv "
                                "'%1.part' '%1'\n")
                     .arg(recorded)
                     .toUtf8()));
    QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString password = QStringLiteral("typed-not-remembered");
    QString settingsText;
    Run(
        2,
        [&](COptionsSheet &sheet) {
            QWidget &page = sheet.SmtpPage();
            sheet.SmtpPage().SetMailProgramFolder(programFolder.path());
            QTest::keyClicks(control<QLineEdit>(page, COptionsSMTPPropPage::kAddressId),
                             QStringLiteral("ada@example.org"));
            QTest::keyClicks(control<QLineEdit>(page, COptionsSMTPPropPage::kServerId),
                             QStringLiteral("mail.example.org"));
            QTest::keyClicks(control<QLineEdit>(page, COptionsSMTPPropPage::kPasswordId), password);
            QTest::mouseClick(control<QPushButton>(page, COptionsSMTPPropPage::kTestId),
                              Qt::LeftButton);
            CSmtpProp expected;
            sheet.SmtpPage().ReadFields(expected);
            expected.m_nMaxRecipients = 2;
            expected.m_bRememberPassword = true;
            EncodeSmtpSettings(expected, settingsText);
        },
        false);
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(recorded) && clock.elapsed() < 20000)
        QThread::msleep(20);
    const QByteArray bytes = zt::test::readFile(recorded);
    ASSERT_GE(bytes.size(), 4);
    SMailMessage message;
    message.to = QStringList{QStringLiteral("ada@example.org")};
    message.subject = optionsString(nmOptionsText::kTestSubject);
    message.body = optionsString(nmOptionsText::kTestBody);
    message.sendMode = 1;
    message.settings = settingsText;
    const QByteArray block = MailMessageBlock(message);
    const std::uint32_t word = std::uint8_t(bytes[0]) | std::uint8_t(bytes[1]) << 8 |
                               std::uint8_t(bytes[2]) << 16 | std::uint32_t(std::uint8_t(bytes[3])) << 24;
    EXPECT_EQ(word, std::uint32_t(bytes.size()));
    EXPECT_EQ(bytes.mid(4), block);
    // The subject text sits right after the five lists (one recipient, four empty lists).
    const int subjectAt = 4 + (4 + 4 + 2 * 15) + 4 * 4;
    EXPECT_EQ(bytes.mid(subjectAt, 4), QByteArray::fromHex("14000000"));
    // The typed password travels in the settings text although it is not remembered; nothing
    // reaches the command line.
    CSmtpProp carried;
    carried.SetRecord(SmtpCodecBytes(settingsText.toLatin1()));
    EXPECT_EQ(carried.m_strPassword, password);
    EXPECT_EQ(carried.m_nMaxRecipients, 2);
    EXPECT_EQ(zt::test::readFile(recorded + QStringLiteral(".args")), QByteArray("\n"));
    EXPECT_TRUE(prompter.Prompts().empty()) << "a message that went says nothing";
}

TEST_F(OptionsSheet, WithoutTheMailProgramThePageSaysTheTestCouldNotBeSent)
{
    QTemporaryDir programFolder;
    Run(
        2,
        [&](COptionsSheet &sheet) {
            QWidget &page = sheet.SmtpPage();
            sheet.SmtpPage().SetMailProgramFolder(programFolder.path());
            QTest::keyClicks(control<QLineEdit>(page, COptionsSMTPPropPage::kAddressId),
                             QStringLiteral("ada@example.org"));
            QTest::keyClicks(control<QLineEdit>(page, COptionsSMTPPropPage::kServerId),
                             QStringLiteral("mail.example.org"));
            EXPECT_FALSE(sheet.SmtpPage().SendTestMessage());
        },
        false);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_TRUE(prompter.Prompts()[0].text.startsWith(QStringLiteral("The test message could not be sent")));
    EXPECT_EQ(prompter.Prompts()[0].icon, zt::platform::MB_ICONERROR);
}

/// The options command of the running program (its own settings folder).
class OptionsCommand : public test::CProgramFrameFixture
{
protected:
    zt::test::ScopedEnv config{"XDG_CONFIG_HOME",
                               zt::test::makeTempFolder(QStringLiteral("options-command")).toLocal8Bit()};
};

TEST_F(OptionsCommand, TheSheetOpensFromTheRunningProgramAndItsOkSavesAndAppliesTheScheme)
{
    EXPECT_EQ(main->CommandRoute().HandlingStep(nmCommand::kToolsOptions), nmZTUI::Commands::CCommandRoute::stApplication);
    EXPECT_TRUE(main->CommandRoute().State(nmCommand::kToolsOptions).m_bEnabled);
    prompter.OnModal([](QDialog &dialog) {
        auto &sheet = dynamic_cast<COptionsSheet &>(dialog);
        auto *scheme = control<QComboBox>(sheet.MainPage(), COptionsMainPropPage::kSchemeId);
        scheme->setCurrentIndex(scheme->findData(2));
        auto *recent = control<QComboBox>(sheet.MainPage(), COptionsMainPropPage::kRecentId);
        recent->setEditText(QStringLiteral("7"));
        sheet.accept();
    });
    ASSERT_TRUE(main->CommandRoute().Execute(nmCommand::kToolsOptions));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(main->Theme(), nmZTUI::eOffice2010Black);
    EXPECT_EQ(app->GetUIStyle(), 2);
    EXPECT_EQ(app->GetRecentListCount(), 7);
    EXPECT_EQ(zt::platform::getProfileInt(QStringLiteral("Options"), QStringLiteral("ZTUIStyle"), -1), 2);
    EXPECT_EQ(zt::platform::getProfileInt(QStringLiteral("Options"), QStringLiteral("RecentListCount"), -1),
              7);
}

/// The sheet has OK and Cancel, a help button in its caption and its own help topic.
TEST_F(OptionsSheet, TheSheetOffersItsHelpTopicAndNoApplyButton)
{
    int helpId = 0;
    bool helpButton = false;
    bool apply = true;
    ASSERT_TRUE(Run(
        0,
        [&](COptionsSheet &sheet) {
            helpId = sheet.EffectiveHelpId();
            helpButton = sheet.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
            apply = false;
            for (QPushButton *button : sheet.findChildren<QPushButton *>())
                apply = apply || (button->isVisible() && button->text().remove(u'&') == "Apply");
        },
        true));
    EXPECT_EQ(helpId, 192);
    EXPECT_TRUE(helpButton);
    EXPECT_FALSE(apply);
}

} // namespace
} // namespace kvx
