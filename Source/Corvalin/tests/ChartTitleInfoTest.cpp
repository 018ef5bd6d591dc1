// The title information of a chart file: the summary texts and the last author, read from a
// file on disk without keeping the project; the embedded copy gives only its authors.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/TitleInfo.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::ChartTitleInfoTest {

using namespace chart_file;

class ChartTitleInfo : public ::testing::Test
{
protected:
    int titleOf(const QByteArray &bytes, CProjectTitleInfo &info)
    {
        const QString path = folder.filePath(QStringLiteral("chart.ztx"));
        writeFile(path, bytes);
        return XGetProjectTitleInfo(&info, &host.app,
                                    reinterpret_cast<const wchar_t *>(path.toStdWString().c_str()));
    }
    QTemporaryDir folder;
    Host host;
};

TEST_F(ChartTitleInfo, ACurrentFileGivesItsSummaryTextsAndItsLastAuthor)
{
    host.user.name = QStringLiteral("Zoë Ångström 王");
    host.user.email = QStringLiteral("zoe@example.org");
    XPtr<CProject> project = organisation(host, 12);
    ASSERT_TRUE(project);
    XPropAuto<CProjectStyleProp> texts(CProjectStyle::mText1 | CProjectStyle::mReportTitle |
                                       CProjectStyle::mText3 | CProjectStyle::mText4 |
                                       CProjectStyle::mText5);
    texts.m_text1.SetText(u"zero");
    texts.m_reportTitle.SetText(u"one");
    texts.m_text3.SetText(u"two");
    texts.m_text4.SetText(u"three");
    texts.m_text5.SetText(u"four");
    ASSERT_EQ(project->ExecuteCommand(XCommand(static_cast<XChProject *>(project.Get()), &texts)),
              0);
    CProjectTitleInfo info;
    ASSERT_EQ(titleOf(saved(*project, 29), info), 0);
    EXPECT_EQ(info.texts[0], host.user.name) << "characters beyond 0xFF come back as stored";
    EXPECT_EQ(info.texts[1], host.user.email);
    const QString expected[5] = {"one", "two", "four", "zero", "three"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(info.texts[2 + i], expected[i]) << i;
    project->ClearHistory(true, true);
}

TEST_F(ChartTitleInfo, WithoutACopyTheAuthorStaysAndAFailedReadChangesNothing)
{
    CProjectTitleInfo info;
    info.texts[0] = QStringLiteral("kept name");
    info.texts[1] = QStringLiteral("kept mail");
    info.texts[3] = QStringLiteral("replaced");
    ASSERT_EQ(titleOf(stream(documentRecords()), info), 0);
    EXPECT_EQ(info.texts[0], QStringLiteral("kept name")) << "the file names no author";
    EXPECT_EQ(info.texts[1], QStringLiteral("kept mail"));
    EXPECT_TRUE(info.texts[3].isEmpty()) << "the summary texts of an empty project";

    // Unlike a read that answered success for any file, a file that cannot be read reports
    // why and leaves the record alone.
    CProjectTitleInfo untouched;
    untouched.texts[2] = QStringLiteral("as given");
    const std::wstring missing = folder.filePath(QStringLiteral("none.ztx")).toStdWString();
    EXPECT_EQ(XGetProjectTitleInfo(&untouched, &host.app, missing.c_str()), prFileUnreadable);
    EXPECT_EQ(untouched.texts[2], QStringLiteral("as given"));
    EXPECT_EQ(titleOf(QByteArray("UOCF and nothing sound"), untouched), prBrokenRecords);
    EXPECT_EQ(untouched.texts[2], QStringLiteral("as given"));

    EXPECT_EQ(XGetProjectTitleInfo(nullptr, &host.app, missing.c_str()), -5);
    EXPECT_EQ(XGetProjectTitleInfo(&untouched, nullptr, missing.c_str()), -5);
    EXPECT_EQ(XGetProjectTitleInfo(&untouched, &host.app, nullptr), -5);
}

} // namespace kvx::test::ChartTitleInfoTest
