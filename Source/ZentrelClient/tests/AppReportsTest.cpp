// The main program's predefined reports: the application object reads the user's report
// definitions (the "Reports" folder of the chart folder) when it starts, hands the cache out
// and keeps a new chart's reports in step with it (the definitions arrive as hidden reports),
// and its reports manager shows them on request.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Annotations/Report.h"
#include "Panovex/Reports/IPredefinedReportCache.h"
#include "Panovex/Reports/ReportsFactory.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::AppReportsTest {

/// A report definition named `name` with one column.
QByteArray Definition(const char *name)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><report><version>1.00</version>"
                      "<name>") +
           name +
           "</name><fielddefs><fielddef><name>Name</name><id>1</id><textstyle/></fielddef>"
           "</fielddefs><selected><field id=\"1\"/></selected><groups/><sort/><style/><header/>"
           "<column/><count/><totalcount/></report>";
}

class AppReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && runtime.isValid());
        // The user's documents folder is one of this test's own.
        QFile dirs(home.filePath(QStringLiteral("user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(home.filePath("Documents")) +
                   "\"\n");
        dirs.close();
        reports = ReportsFolderPath();
        ASSERT_TRUE(reports.startsWith(home.path())) << reports.toStdString();
        ASSERT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Documents"))))
            << "the path is found without making a folder";
        EXPECT_EQ(GetReportsFolder(), reports);
        ASSERT_TRUE(QDir().mkpath(reports));
        for (const char *name : {"Head count", "Open positions"}) {
            QFile file(QDir(reports).filePath(QString::fromUtf8(name) + ".ztxr"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Definition(name));
        }
    }
    /// The predefined reports of `project`, by name, with whether each is hidden.
    static std::map<QString, bool> Predefined(XProject *project)
    {
        std::map<QString, bool> names;
        XPtr<XIterator> list;
        if (auto *chart = dynamic_cast<XChProject *>(project))
            chart->GetReports(&list);
        XPtr<XObj> next;
        for (list->Reset(); list && list->Next(next);) {
            auto *report = dynamic_cast<CReport *>(next->AsDataUnknown());
            Report::ReportWrapPtr view =
                Report::CReportsFactory::GetReportWrap(dynamic_cast<XChReport *>(next.Get()));
            if (!report || !view || !view->IsPredefined())
                continue;
            std::vector<Report::SelectedItemPtr> columns;
            EXPECT_TRUE(view->GetSelectedItems(columns)) << "read from the definition";
            QString name;
            if (!columns.empty())
                columns[0]->GetName(name);
            EXPECT_EQ(name, QStringLiteral("Name"));
            names[report->NameText()] = report->IsHidden();
        }
        return names;
    }

    zt::test::RecordingPrompter prompter;
    QTemporaryDir home;
    QTemporaryDir runtime;
    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", QFile::encodeName(home.path())};
    zt::test::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    QString reports;
};

TEST_F(AppReports, ANewChartGetsTheUserDefinitionsHiddenAndTheManagerShowsThem)
{
    CZentrelApp app;
    EXPECT_EQ(app.GetReportCacheHolder(), nullptr) << "made at start-up";
    ASSERT_TRUE(app.InitInstance());
    Report::IPredefinedReportCache *cache = app.GetReportCacheHolder();
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->IsReportExist(QStringLiteral("Head count")));
    ASSERT_NE(app.GetReportsManager(), nullptr);
    EXPECT_EQ(app.GetReportsManager(), app.getIReportsManager());

    CZentrelDoc *made = app.OnFileNew();
    ASSERT_NE(made, nullptr);
    const std::map<QString, bool> hidden{{QStringLiteral("Head count"), true},
                                         {QStringLiteral("Open positions"), true}};
    EXPECT_EQ(Predefined(made->GetProject()), hidden);
    app.GetReportsManager()->UpdateReports(made->GetProject(), true);
    const std::map<QString, bool> shown{{QStringLiteral("Head count"), false},
                                        {QStringLiteral("Open positions"), false}};
    EXPECT_EQ(Predefined(made->GetProject()), shown);
    app.ExitInstance();
}

} // namespace kvx::test::AppReportsTest
