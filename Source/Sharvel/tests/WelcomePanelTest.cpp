// The welcome panel in a main frame: each activation builds the installed welcome page again
// with the frame's recent charts of the moment; the caption with and without the user's name;
// the link commands through the panel's sink: the sample charts command opens the sample
// charts dialog over the panel (its sample links reaching the application as the open
// command with the sample's path, its own sample charts command reaching the application),
// every other command going to the application unchanged, nothing without an application.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Welcome/WelcomeCallBack.h"
#include "Sharvel/Welcome/WelcomeExamplesDlg.h"
#include "Sharvel/Welcome/WelcomeHtmlView.h"
#include "Sharvel/Welcome/WelcomePanel.h"
#include "WelcomeTestSupport.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace kvx::test::WelcomePanelTest {

class CWelcomeFrame final : public CMainFrameBase
{
public:
    CWelcomeFrame()
        : CMainFrameBase(nullptr)
    {}
    IRecentDocServer *GetRecentDocServer() override { return &recent; }
    CRecordingRecentServer recent;
};

QStringList linksOf(const CWelcomeHtmlView &view)
{
    QStringList links;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && (links.isEmpty() || links.back() != href))
                links.push_back(href);
        }
    return links;
}

class WelcomePanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.setCentralWidget(new QWidget);
        panel = new CWelcomePanel(nullptr, &sink);
        ASSERT_TRUE(panel->doCreate(nullptr, frame.centralWidget()));
    }

    CDocTestApp app;
    CWelcomeFrame frame;
    CRecordingSink sink;
    CWelcomePanel *panel = nullptr;
};

TEST_F(WelcomePanel, EachActivationBuildsThePageWithTheRecentChartsOfTheMoment)
{
    frame.recent.paths = {QStringLiteral("/charts/Board.ztx")};
    panel->Activate();
    EXPECT_EQ(panel->View()->BuildCount(), 1);
    EXPECT_TRUE(panel->View()->toPlainText().contains(QStringLiteral("Board.ztx")));
    frame.recent.paths = {QStringLiteral("/charts/Sales <East>.ztx"), QStringLiteral("/charts/Board.ztx")};
    panel->Activate();
    EXPECT_EQ(panel->View()->BuildCount(), 2);
    const QString shown = panel->View()->toPlainText().replace(QChar(0xA0), QLatin1Char(' '));
    EXPECT_TRUE(shown.contains(QStringLiteral("Sales <East>.ztx"))) << shown.toStdString();
    panel->UpdatePanel();
    EXPECT_EQ(panel->View()->BuildCount(), 3);
    EXPECT_EQ(panel->GetID(), 107u);
    EXPECT_EQ(panel->GetPreferFloatingSize(), QSize(400, 280));
    EXPECT_TRUE(panel->IsAutoDeleted());
}

TEST_F(WelcomePanel, TheCaptionNamesTheUserWhenThereIsOne)
{
    app.ChangeUser(QStringLiteral("Ada Quill"));
    EXPECT_EQ(panel->GetCaption(), QStringLiteral("Welcome, Ada Quill"));
    app.ChangeUser(QString());
    EXPECT_EQ(panel->GetCaption(), QStringLiteral("Welcome"));
    EXPECT_EQ(panel->GetSecondCaption(), QStringLiteral("Welcome"));
}

TEST_F(WelcomePanel, CommandsGoToTheApplicationAndTheSamplesOpenTheirDialog)
{
    panel->Activate();
    const QStringList links = linksOf(*panel->View());
    ASSERT_TRUE(links.contains(QStringLiteral("app:cmdnew")));
    emit panel->View()->anchorClicked(QUrl(QStringLiteral("app:cmdnew")));
    ASSERT_EQ(sink.commands.size(), 1u);
    EXPECT_EQ(sink.commands[0].first, IAppMiscCallback::cmdNew);

    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    sink.commands.clear();
    emit panel->View()->anchorClicked(QUrl(QStringLiteral("app:cmdsamples")));
    EXPECT_EQ(prompter.ModalRuns(), 1) << "the sample charts dialog, over the panel";
    EXPECT_TRUE(sink.commands.empty()) << "the panel's sink keeps the samples command";
}

TEST_F(WelcomePanel, TheSampleChartsDialogsLinksReachTheApplicationDirectly)
{
    CWelcomeFolders folders;
    ASSERT_TRUE(saveSampleChart(app, folders.charts + QStringLiteral("/Team.ztx"),
                                QStringLiteral("example10")));
    CWelcomeExamplesDlg dialog(panel, &sink);
    CWelcomeHtmlView installed;
    dialog.SetFolders(installed.WelcomeFolder(), folders.charts);
    dialog.show();
    ASSERT_NE(dialog.View(), nullptr);
    EXPECT_EQ(dialog.View()->TemplateName(), QStringLiteral("WelcomeExamples.html"));
    EXPECT_EQ(dialog.View()->BuildCount(), 1) << "the page is built when the dialog starts";
    EXPECT_EQ(dialog.GetHelpID(), 410);
    const QStringList links = linksOf(*dialog.View());
    for (const QString &link : links)
        if (link.startsWith(QLatin1String("app:open:/")) || link == QLatin1String("app:cmdsamples"))
            emit dialog.View()->anchorClicked(QUrl(link));
    ASSERT_EQ(sink.commands.size(), 2u) << links.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sink.commands[0].first, IAppMiscCallback::cmdOpenFile);
    EXPECT_EQ(sink.commands[0].second, folders.charts + QStringLiteral("/Team.ztx"));
    EXPECT_EQ(sink.commands[1].first, IAppMiscCallback::cmdSamples)
        << "the dialog's links reach the application directly";
    dialog.reject();
}

TEST(WelcomeCallBack, WithoutAnApplicationNothingHappens)
{
    zt::test::RecordingPrompter prompter;
    QWidget panel;
    Utils::WelcomeCallBack alone(&panel, nullptr);
    alone.OnAppCommand(IAppMiscCallback::cmdSamples, L"");
    alone.OnAppCommand(IAppMiscCallback::cmdNew, L"");
    EXPECT_EQ(prompter.ModalRuns(), 0);
    CRecordingSink sink;
    Utils::WelcomeCallBack forward(&panel, &sink);
    forward.OnAppCommand(IAppMiscCallback::cmdOpenFile, L"/c/a.ztx");
    ASSERT_EQ(sink.commands.size(), 1u);
    EXPECT_EQ(sink.commands[0], std::make_pair(1, QStringLiteral("/c/a.ztx")));
}

} // namespace kvx::test::WelcomePanelTest
