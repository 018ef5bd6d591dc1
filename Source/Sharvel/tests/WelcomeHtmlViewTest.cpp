// The welcome page built from templates of the test: the welcome folder and unknown names
// after "%", the sample charts two to a row (the engine's files whose fifth summary text
// holds "example10"), the recent charts with their script and display escapes and the
// "No recent charts." item, the images' file addresses, a template of exactly one window, the
// link commands through the browser's clicks and the page built again after each, and names
// of files that hold markup shown as text, their links bringing back the same path.

#include "Sharvel/Welcome/AppMiscCallback.h"
#include "Sharvel/Welcome/BufferReader.h"
#include "Sharvel/Welcome/WelcomeHtmlView.h"
#include "WelcomeTestSupport.h"

#include <QtCore/QUrl>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace kvx::test::WelcomeHtmlViewTest {

class WelcomeHtmlView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.SetFolders(folders.welcome, folders.charts);
        view.SetCommandSink(&sink);
        view.SetRecentDocServer(&recent);
        view.SetLinkLauncher(&launcher);
        view.SetTemplateName(QStringLiteral("Welcome.html"));
    }
    QString build(const QByteArray &templateText)
    {
        folders.put(QStringLiteral("Welcome.html"), templateText);
        EXPECT_TRUE(view.Rebuild());
        return view.PageHtml();
    }
    /// The addresses of the links of the shown page, in order.
    QStringList shownLinks() const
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
    void click(const QString &link) { emit view.anchorClicked(QUrl(link)); }

    CDocTestApp app;
    CWelcomeFolders folders;
    CRecordingSink sink;
    CRecordingRecentServer recent;
    CWelcomeLauncher launcher;
    CWelcomeHtmlView view;
};

TEST_F(WelcomeHtmlView, TheWelcomeFolderAndTheImagesAreFilledAndUnknownNamesStay)
{
    const QString page = build("<p>%WELCOMEDIR%|%Colour%|<img src=\"images/logo.png\"></p>");
    EXPECT_TRUE(page.contains(folders.welcome + QStringLiteral("|%Colour%|")));
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"file://") + folders.welcome +
                              QStringLiteral("/images/logo.png\"")))
        << page.toStdString();
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("%Colour%")));
}

TEST_F(WelcomeHtmlView, SampleChartsFillTwoToARowWithAnEmptyRowAfterAnEvenCount)
{
    struct Case
    {
        int samples;
        int rows;
        int emptyCells;
    };
    for (const Case c : {Case{3, 2, 1}, Case{4, 3, 2}}) {
        CWelcomeFolders own;
        view.SetFolders(own.welcome, own.charts);
        for (int i = 0; i < c.samples; ++i)
            ASSERT_TRUE(saveSampleChart(app, own.charts + QStringLiteral("/Sample %1.ztx").arg(i),
                                        QStringLiteral("Sales EXAMPLE10 chart")));
        // Neither a chart without the mark nor a file of another kind is a sample.
        ASSERT_TRUE(saveSampleChart(app, own.charts + QStringLiteral("/Other.ztx"),
                                    QStringLiteral("example1")));
        ASSERT_TRUE(zt::test::writeFile(own.charts + QStringLiteral("/Notes.txt"), "x"));
        own.put(QStringLiteral("Welcome.html"),
                "<table><EXAMPLE><tr><td><a href=\"app:open:%Filepath%\">%FileTitle%</a></td>"
                "<td><a href=\"app:open:%Filepath1%\">%FileTitle1%</a></td></tr></EXAMPLE>"
                "</table>");
        ASSERT_TRUE(view.Rebuild());
        const QString page = view.PageHtml();
        EXPECT_EQ(page.count(QStringLiteral("<tr>")), c.rows) << c.samples;
        EXPECT_EQ(page.count(QStringLiteral("<td><a href=\"app:open:\"></a></td>")), c.emptyCells)
            << c.samples;
        for (int i = 0; i < c.samples; ++i)
            EXPECT_TRUE(page.contains(QStringLiteral(">Sample %1</a>").arg(i))) << i;
        EXPECT_FALSE(page.contains(QStringLiteral("Other"))) << c.samples;
        EXPECT_FALSE(page.contains(QStringLiteral("EXAMPLE"))) << "the markers never show";
    }
}

TEST_F(WelcomeHtmlView, RecentChartsShowTheirTitlesWithTheScriptAndDisplayEscapes)
{
    recent.paths = {QString(), QStringLiteral("/charts/O'Neil-Team.ztx")};
    const QString page = build("<ul><RECENT_LIST><li>%FileTitle%|%FileTitleName%</li>"
                               "</RECENT_LIST></ul>");
    EXPECT_TRUE(page.contains(QStringLiteral("<li>O\\&#39;Neil-Team.ztx|O&#39;Neil&minus;Team.ztx</li>")))
        << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("<li>")), 1) << "the unused slot makes no row";
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("O\\'Neil-Team.ztx|O'Neil")));

    recent.paths.clear();
    build("<ul><RECENT_LIST><li>%FileTitle%</li></RECENT_LIST></ul>");
    EXPECT_EQ(view.toPlainText().trimmed(), QStringLiteral("No recent charts."));
}

TEST_F(WelcomeHtmlView, NamesHoldingMarkupShowAsTextAndTheirLinksOpenThem)
{
    const QString folder = zt::test::makeTempFolder(QStringLiteral("we<b>ird & \"x\""));
    const QString hostile = folder + QStringLiteral("/a <b>&\"x\".ztx");
    const QString script = folder + QStringLiteral("/<script>alert('x')<script>.ztx");
    recent.paths = {hostile, script};
    const QString page = build("<ul><RECENT_LIST><li><a href=\"app:open:%Filepath%\">"
                               "%FileTitleName%</a> %FileTitle%</li></RECENT_LIST></ul>");
    EXPECT_FALSE(page.contains(QStringLiteral("<b>"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    const QString shown = view.toPlainText().replace(QChar(0xA0), QLatin1Char(' '));
    EXPECT_TRUE(shown.contains(QStringLiteral("a <b>&\"x\".ztx a <b>&\"x\".ztx")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<script>alert(\\'x\\')<script>.ztx")));
    const QStringList links = shownLinks();
    ASSERT_EQ(links.size(), 2) << links.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < 2; ++i) {
        sink.commands.clear();
        click(links[i]);
        ASSERT_EQ(sink.commands.size(), 1u);
        EXPECT_EQ(sink.commands[0].first, IAppMiscCallback::cmdOpenFile);
        EXPECT_EQ(sink.commands[0].second, recent.paths[i]) << "the path comes back unchanged";
    }
}

TEST_F(WelcomeHtmlView, EveryLinkCommandReachesTheSinkAndThePageIsBuiltAgain)
{
    struct Case
    {
        const char *link;
        int command;
    };
    const Case cases[] = {
        {"APP:CMDNEW", 2},           {"app:cmdnew", 2},         {"app:cmdopen", 3},
        {"app:cmdimportfile", 6},    {"app:cmdhelpimportfile", 7}, {"app:cmdhelp", 7},
        {"app:cmdimportdb", 8},      {"app:cmdimportsample", 9}, {"app:cmdsamples", 10},
        {"app:cmdhelpimportdb", 11}, {"app:cmdlink:https://example.com/a%20b", 12},
    };
    build("<p><a href=\"app:cmdnew\">New</a></p>");
    for (const Case &c : cases) {
        sink.commands.clear();
        const int builds = view.BuildCount();
        click(QString::fromLatin1(c.link));
        ASSERT_EQ(sink.commands.size(), 1u) << c.link;
        EXPECT_EQ(sink.commands[0].first, c.command) << c.link;
        EXPECT_TRUE(sink.commands[0].second.isEmpty()) << c.link;
        EXPECT_EQ(view.BuildCount(), builds) << "the rebuild waits for the event loop";
        QCoreApplication::processEvents();
        EXPECT_EQ(view.BuildCount(), builds + 1) << c.link;
    }
    EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("https://example.com/a b")});

    // A link of no command is not followed and asks nothing.
    sink.commands.clear();
    const int builds = view.BuildCount();
    click(QStringLiteral("https://example.com/"));
    click(QStringLiteral("app:unknown"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sink.commands.empty());
    EXPECT_EQ(view.BuildCount(), builds);
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("New")));
}

TEST_F(WelcomeHtmlView, ATemplateOfExactlyOneWindowIsReadToItsEnd)
{
    for (const int size : {255, 256, 257, 512, 700}) {
        QByteArray text = "<p>";
        while (text.size() < size - 4)
            text += char('a' + text.size() % 26);
        text += "</p>";
        ASSERT_EQ(text.size(), size);
        folders.put(QStringLiteral("Exact.html"), text);
        Utils::CBufferReader reader(folders.welcome + QStringLiteral("/Exact.html"), folders.welcome);
        QByteArray read;
        while (!reader.IsEnd())
            read += reader.GetChar();
        EXPECT_EQ(read, text) << size;
        view.SetTemplateName(QStringLiteral("Exact.html"));
        ASSERT_TRUE(view.Rebuild());
        EXPECT_EQ(view.PageHtml(), QString::fromLatin1(text)) << size;
    }
}

TEST_F(WelcomeHtmlView, TokensAcrossTheWindowsEdgeAreMatchedAndATemplateOfNothingGivesTheFallback)
{
    // The block marker straddles the first window's end.
    QByteArray text(250, ' ');
    text += "<RECENT_LIST><li>%FileTitle%</li></RECENT_LIST>";
    recent.paths = {QStringLiteral("/c/Board.ztx")};
    EXPECT_TRUE(build(text).contains(QStringLiteral("<li>Board.ztx</li>")));
    build("");
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("This should not happen!")));
    view.SetTemplateName(QStringLiteral("Missing.html"));
    EXPECT_FALSE(view.Rebuild());
    EXPECT_TRUE(view.PageHtml().isEmpty());
}

} // namespace kvx::test::WelcomeHtmlViewTest

namespace kvx::test::WelcomeHtmlViewTest {

TEST(WelcomeHtmlViewShipped, TheInstalledPagesBuildWithTheirLinksAndTheRecentCharts)
{
    CWelcomeHtmlView view;
    CRecordingRecentServer recent;
    recent.paths = {QStringLiteral("/charts/Board & <Staff>.ztx")};
    view.SetRecentDocServer(&recent);
    for (const char *name : {"Welcome.html", "WelcomeExamples.html"}) {
        view.SetTemplateName(QString::fromLatin1(name));
        ASSERT_TRUE(view.Rebuild()) << name;
        EXPECT_FALSE(view.PageHtml().contains(QStringLiteral("<EXAMPLE>"))) << name;
    }
    view.SetTemplateName(QStringLiteral("Welcome.html"));
    ASSERT_TRUE(view.Rebuild());
    const QString shown = view.toPlainText().replace(QChar(0xA0), QLatin1Char(' '));
    EXPECT_TRUE(shown.contains(QStringLiteral("Board & <Staff>.ztx"))) << shown.toStdString();
    EXPECT_TRUE(view.PageHtml().contains(QStringLiteral("href=\"app:cmdnew\"")));
}

} // namespace kvx::test::WelcomeHtmlViewTest
