// The help layer: the global help id's guards, DoCallHelp's fall-back from a topic to the
// index, the product's help over a folder of HTML pages, and the application's ShowHelp.

#include "RecordingHelpService.h"
#include "TestChartApp.h"

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Help/GlobalHelpId.h"
#include "Panovex/Help/HtmlHelpService.h"
#include "Platform/Paths/AppPaths.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <string>
#include <vector>

namespace kvx::test::HelpLayerTest {

/// The id a dialog without its own opens.
constexpr int kFirstTopic = 2;

TEST(GlobalHelpId, GuardsNestLastInFirstOut)
{
    EXPECT_EQ(CGlobalHelpId::GetGlobalHelpId(), -1);
    {
        CGlobalHelpId outer(100);
        EXPECT_EQ(CGlobalHelpId::GetGlobalHelpId(), 100);
        {
            CGlobalHelpId inner(200);
            EXPECT_EQ(CGlobalHelpId::GetGlobalHelpId(), 200);
        }
        EXPECT_EQ(CGlobalHelpId::GetGlobalHelpId(), 100);
    }
    EXPECT_EQ(CGlobalHelpId::GetGlobalHelpId(), -1);
}

TEST(DoCallHelp, ATopicFallsBackToTheIndexAndEachKindAsksItsPage)
{
    struct Case
    {
        EDisplayWhat what;
        bool hasTopics;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {dwTopic, true, {"topic 42"}},
        {dwTopic, false, {"topic 42", "index"}},
        {dwIndex, true, {"index"}},
        {dwDefault, true, {"default"}},
        {EDisplayWhat(7), true, {}},
    };
    for (const Case &c : cases) {
        CRecordingHelpService help;
        help.hasTopics = c.hasTopics;
        DoCallHelp(42, c.what);
        EXPECT_EQ(help.asked, c.asked) << "what " << int(c.what);
    }
}

TEST(DoCallHelp, TheApplicationsShowHelpOpensTheTopic)
{
    CRecordingHelpService help;
    CTestChartApp app;
    app.ShowHelp(248);
    EXPECT_EQ(help.asked, std::vector<std::string>{"topic 248"});
}

/// A help folder with the pages given (each holding its own name).
class HtmlHelp : public ::testing::Test
{
protected:
    void page(const QString &name, const QByteArray &content = {})
    {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.isEmpty() ? name.toUtf8() : content);
    }
    /// What the service opens for `what` with help id `id`: the file names, in order.
    std::vector<QString> opened(int id, EDisplayWhat what)
    {
        std::vector<QString> pages;
        CHtmlHelpService service(folder, [&](const QUrl &url) {
            pages.push_back(QFileInfo(url.toLocalFile()).fileName());
            return true;
        });
        IHelpService *former = setHelpService(&service);
        DoCallHelp(id, what);
        setHelpService(former);
        return pages;
    }

    QString folder = zt::test::makeTempFolder("help");
};

TEST_F(HtmlHelp, TheMapNamesTheTopicPagesAndAMissingTopicOpensTheIndex)
{
    page("topics.txt", "# help ids and their pages\n2 welcome.html\n159  password.html \n"
                       "6 missing.html\n9 ../outside.html\n");
    page("welcome.html");
    page("password.html");
    page("index.html");
    page("default.html");
    EXPECT_EQ(opened(159, dwTopic), std::vector<QString>{"password.html"});
    EXPECT_EQ(opened(2, dwTopic), std::vector<QString>{"welcome.html"});
    EXPECT_EQ(opened(77, dwTopic), std::vector<QString>{"index.html"}) << "not in the map";
    EXPECT_EQ(opened(6, dwTopic), std::vector<QString>{"index.html"}) << "its page is missing";
    EXPECT_EQ(opened(9, dwTopic), std::vector<QString>{"index.html"})
        << "a page outside the folder is never opened";
    EXPECT_EQ(opened(0, dwIndex), std::vector<QString>{"index.html"});
    EXPECT_EQ(opened(0, dwDefault), std::vector<QString>{"default.html"});
}

TEST_F(HtmlHelp, WithoutIndexNothingOpensAndNothingIsReported)
{
    EXPECT_TRUE(opened(159, dwTopic).empty());
    EXPECT_TRUE(opened(0, dwIndex).empty());
    EXPECT_TRUE(opened(0, dwDefault).empty());
    CHtmlHelpService missing(QDir(folder).filePath("none"), [](const QUrl &) { return true; });
    EXPECT_FALSE(missing.DisplayTopic(2));
    EXPECT_FALSE(missing.DisplayIndex());
}

TEST(ShippedHelp, TheDataFolderHoldsTheIndexAndTheFirstTopic)
{
    std::vector<QString> pages;
    CHtmlHelpService shipped(zt::platform::dataFolder() + QStringLiteral("help/"),
                             [&](const QUrl &url) {
                                 pages.push_back(QFileInfo(url.toLocalFile()).fileName());
                                 return true;
                             });
    EXPECT_TRUE(shipped.DisplayIndex());
    EXPECT_TRUE(shipped.DisplayTopic(kFirstTopic));
    EXPECT_TRUE(shipped.DisplayDefault());
    EXPECT_EQ(pages, (std::vector<QString>{"index.html", "default.html", "default.html"}));
}

} // namespace kvx::test::HelpLayerTest
