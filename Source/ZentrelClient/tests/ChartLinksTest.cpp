// The links a chart's field opens, in the program's own window: the system's links and chart
// files are recognised in any letter case and open the chart as a document; a chart file that
// is not there, or that another program keeps for writing, tells the user "Unable to open link" and opens
// nothing; a web page reaches the desktop at once, another scheme only after the user's Yes.

#include "RecordingLauncher.h"
#include "ProgramFrameTestSupport.h"
#include "Platform/KeptFile/KeptFile.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "ZentrelClient/Controllers/ChartLinks.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>

namespace kvx::test::ChartLinksTest {

using EResult = CChartLinks::EResult;

TEST(ChartLinkNames, TheSchemeAndTheExtensionAreRecognisedInAnyCase)
{
    const struct
    {
        const char *link;
        bool system, chartFile;
    } rows[] = {
        {"Zentrel:other.ztx", true, false},
        {"ZENTREL:?Name=Ann", true, false},
        {"zentrel:", true, false},
        {"/charts/X.ZTX", false, true},
        {"team.Ztx ", false, true},
        {"https://example.org/a.ztx.html", false, false},
        {"Zentrel-other.ztx", false, true},
        {"notes.txt", false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.link);
        EXPECT_EQ(CChartLinks::IsSystemLink(QString::fromLatin1(row.link)), row.system);
        EXPECT_EQ(CChartLinks::IsChartFile(QString::fromLatin1(row.link)), row.chartFile);
    }
}

class ChartLinks : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
    }
    EResult Open(const QString &link)
    {
        return CChartLinks::Open(document, view, view, link, &launcher);
    }
    /// A copy of the document's chart under `name` beside it.
    QString Copy(const QString &name)
    {
        const QString copy = folder.filePath(name);
        EXPECT_TRUE(QFile::copy(path, copy));
        return copy;
    }

    CZentrelView *view = nullptr;
    CRecordingLauncher launcher;
};

TEST_F(ChartLinks, AChartFileInCapitalsOrBehindTheSchemeOpensAsADocument)
{
    const std::size_t before = app->GetDocuments().size();
    Copy(QStringLiteral("second.ZTX"));
    EXPECT_EQ(Open(QStringLiteral("second.ZTX")), EResult::Navigated) << "beside the chart";
    EXPECT_EQ(app->GetDocuments().size(), before + 1);
    const QString third = Copy(QStringLiteral("third.ztx"));
    EXPECT_EQ(Open(QStringLiteral("ZENTREL:") + third), EResult::Navigated);
    EXPECT_EQ(app->GetDocuments().size(), before + 2);
    EXPECT_TRUE(launcher.opened.empty()) << "nothing went to the desktop";
}

TEST_F(ChartLinks, AChartFileThatIsMissingOrHeldByAnotherIsNotOpenedAndTheUserIsTold)
{
    const std::size_t before = app->GetDocuments().size();
    const QString locked = Copy(QStringLiteral("locked.ztx"));
    // Another program keeps it for writing.
    bool readOnly = false;
    const std::unique_ptr<zt::platform::KeptFile> held =
        zt::platform::KeptFile::open(locked, false, readOnly);
    ASSERT_TRUE(held && !readOnly);
    for (const QString &link : {folder.filePath(QStringLiteral("gone.ztx")), locked}) {
        SCOPED_TRACE(link.toStdString());
        EXPECT_EQ(Open(link), EResult::NotOpened);
        ASSERT_EQ(prompter.Prompts().size(), checkedPrompts + 1);
        EXPECT_EQ(prompter.Prompts().back().text, QStringLiteral("Unable to open link"));
        ++checkedPrompts;
    }
    EXPECT_EQ(app->GetDocuments().size(), before);
}

TEST_F(ChartLinks, AWebPageOpensAtOnceAndAnotherSchemeOnlyAfterYes)
{
    EXPECT_EQ(Open(QStringLiteral("http://example.org/team")), EResult::Other);
    ASSERT_EQ(launcher.opened.size(), 1u);
    prompter.Script({zt::platform::IDNO});
    EXPECT_EQ(Open(QStringLiteral("tel:+493012345")), EResult::Other);
    EXPECT_EQ(launcher.opened.size(), 1u) << "declined: not run";
    ASSERT_EQ(prompter.Prompts().size(), checkedPrompts + 1);
    ++checkedPrompts;
    EXPECT_EQ(Open(QStringLiteral("file:///bin/sh")), EResult::Other);
    EXPECT_EQ(launcher.opened.size(), 1u) << "a program never runs";
    checkedPrompts = prompter.Prompts().size();
}

} // namespace kvx::test::ChartLinksTest
