// The newer-file notices: each kind's page with its placeholders filled (the support team's
// mail link with its subject, from the settings file or the installation's built-in address;
// the site link, a configured display text over the built-in address when none or no web
// address is configured; the creator version; the title font's pixel size and face), every
// inserted text shown as text, the links opened through the link opener, and the check's
// versions: 11.0 without a warning, 11.1 with one shown as the warning dialog.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/AppDataSettings.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Links/HtmlView.h"
#include "Panovex/Notices/FormatNoticeDlg.h"
#include "Panovex/Notices/FormatNotices.h"
#include "Panovex/Notices/NoticeParts.h"
#include "Platform/Localisation/Localisation.h"
#include "RecordingLinkLauncher.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace kvx::test::FormatNoticesTest {

class FormatNotices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearRegistry();
        base = zt::test::makeTempFolder(QStringLiteral("notices")) + QLatin1Char('/');
        ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_LOCAL_MACHINE,
                                     QString::fromUtf16(zt::AppDataRegistryKey),
                                     QString::fromUtf16(zt::AppDataRegistryValue), base));
        zt::platform::setLocalisationFilePath(zt::test::makeTempFolder(QStringLiteral("loc")) +
                                              QStringLiteral("/none.ini"));
    }
    void TearDown() override
    {
        clearRegistry();
        zt::platform::setLocalisationFilePath(QString());
    }
    static void clearRegistry()
    {
        zt::CRegKeyPath(zt::platform::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Veltrane"))
            .Delete();
    }
    void settings(const QByteArray &text) const
    {
        ASSERT_TRUE(zt::test::writeFile(base + QStringLiteral("AppData.ini"), text));
    }
    /// The dialog shown until its page is loaded; the page's text and markup.
    static bool loaded(CFormatNoticeDlg &dialog, QString &text, QString &html)
    {
        dialog.show();
        const bool ready = QTest::qWaitFor([&] {
            QTextDocument *document = dialog.HtmlView()->GetHtmlDocument();
            return document && document->toPlainText().contains(QStringLiteral("Warning"));
        });
        if (!ready)
            return false;
        text = dialog.HtmlView()->toPlainText().simplified();
        html = dialog.HtmlView()->toHtml();
        return true;
    }
    static QStringList links(const CFormatNoticeDlg &dialog)
    {
        QStringList hrefs;
        const QTextDocument *document = dialog.HtmlView()->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QString href = it.fragment().charFormat().anchorHref();
                if (!href.isEmpty() && (hrefs.isEmpty() || hrefs.back() != href))
                    hrefs.push_back(href);
            }
        return hrefs;
    }

    QString base;
};

TEST_F(FormatNotices, EachKindShowsItsTextWithThePlaceholdersFilled)
{
    settings("[Default]\r\nSupportEmail=help@example.org\r\n"
             "[Application Data]\r\nVisitLink=https://example.org/get\r\nVisitLinkText=Example site\r\n");
    struct Case
    {
        CFormatNoticeDlg::EKind kind;
        const char *text;
        QStringList links;
    };
    const QString mail = QStringLiteral("mailto:help@example.org?subject=Need Zentrel Upgrade");
    const QString site = QStringLiteral("https://example.org/get");
    const Case cases[] = {
        {CFormatNoticeDlg::kWarning,
         "Warning: This file was created with a newer version of Zentrel; some features and "
         "formatting may not be available. Please email our support team at "
         "\"help@example.org\" to get access to the latest version of Zentrel.",
         {mail}},
        {CFormatNoticeDlg::kLost,
         "Warning: This file was created with Zentrel 14.2. You will need to download a newer "
         "version of Zentrel to open this file. Please email our support team at "
         "\"help@example.org\" for more information on upgrading to the latest version of "
         "Zentrel or visit Example site for more information.",
         {mail, site}},
        {CFormatNoticeDlg::kWarningReader,
         "Warning: This file was created with a newer version of Zentrel; some features and "
         "formatting may not be available. Please, visit Example site to download the latest "
         "version.",
         {site}},
        {CFormatNoticeDlg::kLostReader,
         "Warning: This file was created with Zentrel 14.2. You will need to install a newer "
         "version of Zentrel to open this file. Please, visit Example site to download the "
         "latest version.",
         {site}},
    };
    for (const Case &c : cases) {
        CFormatNoticeDlg dialog(c.kind, nullptr, QStringLiteral("Zentrel 14.2"));
        QString text, html;
        ASSERT_TRUE(loaded(dialog, text, html)) << int(c.kind);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << int(c.kind);
        EXPECT_EQ(links(dialog), c.links) << int(c.kind);
        EXPECT_FALSE(dialog.IconLabel()->pixmap().isNull()) << "the warning icon";
        // The links open through the link opener.
        CRecordingLinkLauncher launcher;
        dialog.HtmlView()->SetLinkLauncher(&launcher);
        for (const QString &link : c.links)
            emit dialog.HtmlView()->anchorClicked(QUrl(link));
        EXPECT_EQ(launcher.opened().size(), c.links.size()) << int(c.kind);
    }
}

TEST_F(FormatNotices, MissingOrUnsafeAddressesGiveTheBuiltInOnes)
{
    struct Case
    {
        const char *why;
        QByteArray ini;
        QString mailTarget;
        QString siteTarget;
        QString siteText;
    };
    const QString builtInMail = QStringLiteral("mailto:") + notices::BuiltInSupportAddress() +
                                QStringLiteral("?subject=Need Zentrel Upgrade");
    const Case cases[] = {
        {"no settings", "", builtInMail, notices::BuiltInSiteAddress(), notices::BuiltInSiteText()},
        {"a display text without an address", "[Application Data]\r\nVisitLinkText=Our site\r\n",
         builtInMail, notices::BuiltInSiteAddress(), QStringLiteral("Our site")},
        {"a script address", "[Application Data]\r\nVisitLink=javascript:alert(1)\r\n",
         builtInMail, notices::BuiltInSiteAddress(), notices::BuiltInSiteText()},
        {"a program", "[Application Data]\r\nVisitLink=file:///bin/sh\r\n", builtInMail,
         notices::BuiltInSiteAddress(), notices::BuiltInSiteText()},
    };
    for (const Case &c : cases) {
        settings(c.ini);
        CFormatNoticeDlg dialog(CFormatNoticeDlg::kLost, nullptr, QStringLiteral("v"));
        QString text, html;
        ASSERT_TRUE(loaded(dialog, text, html)) << c.why;
        EXPECT_EQ(links(dialog), (QStringList{c.mailTarget, c.siteTarget})) << c.why;
        EXPECT_TRUE(text.contains(QLatin1Char('"') + notices::BuiltInSupportAddress() +
                                  QLatin1Char('"')))
            << c.why;
        EXPECT_TRUE(text.contains(QStringLiteral("visit ") + c.siteText + QStringLiteral(" for")))
            << c.why << ": " << text.toStdString();
    }
}

TEST_F(FormatNotices, TextsHoldingMarkupShowAsText)
{
    settings("[Default]\r\nSupportEmail=a\"><b>x</b>@example.org\r\n"
             "[Application Data]\r\nVisitLinkText=<i>site</i> & more\r\n");
    const QString creator = QStringLiteral("<b>Zentrel</b> <a href=\"file:///bin/sh\">99</a> & co");
    CFormatNoticeDlg dialog(CFormatNoticeDlg::kLost, nullptr, creator);
    QString text, html;
    ASSERT_TRUE(loaded(dialog, text, html));
    EXPECT_TRUE(text.contains(QStringLiteral("created with ") + creator + QLatin1Char('.')))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("visit <i>site</i> & more for")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"a\"><b>x</b>@example.org\"")));
    const QStringList hrefs = links(dialog);
    ASSERT_EQ(hrefs.size(), 2);
    EXPECT_FALSE(hrefs.contains(QStringLiteral("file:///bin/sh")));
}

TEST_F(FormatNotices, TheFontIsTheTitleFontsPixelSizeAndFace)
{
    CFormatNoticeDlg dialog(CFormatNoticeDlg::kWarning, nullptr);
    QString page;
    ASSERT_TRUE(CFormatNoticeDlg::LoadHtmlNotice(page, CFormatNoticeDlg::kWarning));
    ASSERT_TRUE(dialog.FillPlaceholders(page));
    EXPECT_TRUE(page.contains(notices::TitleFontSize()));
    EXPECT_TRUE(page.contains(notices::TitleFontName()));
    EXPECT_FALSE(page.contains(QStringLiteral("<ZTFont")));
    EXPECT_TRUE(notices::TitleFontSize().endsWith(QStringLiteral(" px")));
    QFont larger = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    larger.setPixelSize(31);
    EXPECT_EQ(notices::FontSizeText(larger), QStringLiteral("31 px"));
    larger.setPixelSize(17);
    EXPECT_EQ(notices::FontSizeText(larger), QStringLiteral("17 px"));
}

TEST_F(FormatNotices, TheCheckShowsTheWarningOnlyForANewerReadableFile)
{
    CFormatNotices shown;
    IChartFileNotices *previous = SetChartFileNotices(&shown);
    QTemporaryDir folder;
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    COrgGenerator generator(*project, 6);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    const QString path = folder.filePath(QStringLiteral("saved.qyv"));
    ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                               path.toStdWString().c_str(), 31, false),
              0);
    project->Detach();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    struct Case
    {
        std::uint32_t version;
        int dialogs;
    };
    for (const Case c : {Case{0xB00F2, 0}, Case{0xB01F2, 1}}) {
        QByteArray bytes = saved;
        qToLittleEndian(c.version, bytes.data() + 48);
        const QString copy = folder.filePath(QStringLiteral("copy.qyv"));
        ASSERT_TRUE(zt::test::writeFile(copy, bytes));
        zt::test::RecordingPrompter prompter;
        QString text;
        prompter.OnModal([&](QDialog &dialog) {
            auto *notice = dynamic_cast<CFormatNoticeDlg *>(&dialog);
            QString html;
            if (notice && loaded(*notice, text, html)) {
                EXPECT_EQ(notice->Kind(), CFormatNoticeDlg::kWarning);
            }
            dialog.accept();
        });
        EXPECT_TRUE(IsCompatible(copy, true));
        EXPECT_EQ(prompter.ModalRuns(), c.dialogs) << std::hex << c.version;
        if (c.dialogs) {
            EXPECT_TRUE(text.contains(QStringLiteral("newer version of Zentrel")));
        }
    }
    SetChartFileNotices(previous);
}

} // namespace kvx::test::FormatNoticesTest
