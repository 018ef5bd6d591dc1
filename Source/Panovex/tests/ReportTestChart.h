#pragma once
// What the report model's tests share: a generated organisation (boxes showing their fields)
// in a project of an application object whose predefined-report cache a test chooses, the
// definition files of tests/reports, a folder of definition files made by the test, and
// standard reports saved the way the report wizard saves them.

#include "Corvalin/fuzz/FuzzProject.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Reports/IPredefinedReportCache.h"
#include "Panovex/Reports/PredefinedReportCache.h"
#include "Smorvale/Model/XChReport.h"
#include "Tessarin/Services/ReportWrap.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test {

/// An application object that hands out the cache a test gives it (none by default).
class CReportsTestApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    void implementShowDockableFindByFace(bool) override {}
    Report::IPredefinedReportCache *GetReportCacheHolder() override { return cache; }

    Report::IPredefinedReportCache *cache = nullptr;
};

/// The text of a definition file of tests/reports.
inline QByteArray ReportDefinitionBytes(const char *file)
{
    QFile in(QStringLiteral(ZT_TEST_DATA_DIR "/../reports/") + QString::fromUtf8(file));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
    return in.readAll();
}

inline QString ReportDefinitionText(const char *file)
{
    return QString::fromUtf8(ReportDefinitionBytes(file));
}

class CReportTestChart
{
public:
    explicit CReportTestChart(int boxes = 8)
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        built = generator->Build() == COrgGenerator::EBuild::Built;
    }
    ~CReportTestChart()
    {
        app.cache = nullptr;
        cache.reset();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CReportTestChart(const CReportTestChart &) = delete;
    CReportTestChart &operator=(const CReportTestChart &) = delete;

    /// Writes `bytes` as the file `name` of the test's reports folder.
    void WriteDefinition(const QString &name, const QByteArray &bytes)
    {
        QFile out(folder.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    /// The application's cache over the test's reports folder, read now.
    Report::PredefinedReportCache &UseCache()
    {
        cache = std::make_unique<Report::PredefinedReportCache>(folder.path());
        app.cache = cache.get();
        return *cache;
    }
    /// A standard report named `name` saved as the report wizard saves it.
    XChReport *AddStandardReport(const QString &name)
    {
        XPtr<CReportWrap> wrap(new CReportWrap(project.Get(), name));
        wrap->Save(project.Get());
        return wrap->GetOriginalReport();
    }
    /// The project's reports, in its order.
    std::vector<XChReport *> Reports()
    {
        std::vector<XChReport *> list;
        XPtr<XIterator> reports;
        project->GetReports(&reports);
        if (!reports)
            return list;
        reports->Reset();
        XPtr<XObj> next;
        while (reports->Next(next))
            if (auto *report = dynamic_cast<XChReport *>(next.Get()))
                list.push_back(report);
        return list;
    }

    CReportsTestApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    QTemporaryDir folder;
    std::unique_ptr<Report::PredefinedReportCache> cache;
    bool built = false;
};

} // namespace kvx::test
