#pragma once
// What the chart view base's tests share: a printer that counts its living copies and carries a
// name, an application whose print-data holder lends such a printer (host kind, main window and
// documents as a test sets them), a view base that records what it stores and which print
// entry it is asked for, and a generated organisation in a project of that application shown
// by such a view offscreen.

#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/App/ShellDocument.h"
#include "Sharvel/App/ZTWinApp.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Corvalin/Styles/SubChartStyles.h"

#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::test {

/// A printer of fixed answers with a name; `Living` counts the printers alive.
class CNamedTestPrinter final : public IPrinterDevice
{
public:
    CNamedTestPrinter(QString name, CFakePrinterDevice device = CFakePrinterDevice())
        : m_name(std::move(name))
        , m_device(std::move(device))
    {
        ++living();
    }
    ~CNamedTestPrinter() override { --living(); }
    CNamedTestPrinter(const CNamedTestPrinter &) = delete;
    CNamedTestPrinter &operator=(const CNamedTestPrinter &) = delete;

    bool ReadProfile(CPrinterProfile &profile) const override
    {
        return m_device.ReadProfile(profile);
    }
    bool WriteSetup(bool landscape, short paperId, int widthTenthMm, int heightTenthMm) override
    {
        return m_device.WriteSetup(landscape, paperId, widthTenthMm, heightTenthMm);
    }
    bool ListPapers(std::vector<CPrinterPaper> &papers) const override
    {
        return m_device.ListPapers(papers);
    }
    std::unique_ptr<IPrinterDevice> Clone() const override
    {
        return std::make_unique<CNamedTestPrinter>(m_name, m_device);
    }

    const QString &Name() const { return m_name; }
    static int &living()
    {
        static int count = 0;
        return count;
    }

private:
    QString m_name;
    CFakePrinterDevice m_device;
};

/// The application's print-data holder, started for the test's life.
class CViewBasePrintHolder final : public CPrintDataHolder
{
public:
    CViewBasePrintHolder() { InitInstance(); }
    ~CViewBasePrintHolder() { ExitInstance(); }
    CViewBasePrintHolder(const CViewBasePrintHolder &) = delete;
    CViewBasePrintHolder &operator=(const CViewBasePrintHolder &) = delete;
};

class CTestShellDoc final : public IShellDocument
{
public:
    QString GetPathName() const override { return {}; }
    void UpdateFrameCounts() override {}
    bool ShowsView(const CZTView *view) const override
    {
        return std::find(views.begin(), views.end(), view) != views.end();
    }
    std::vector<const CZTView *> views;
};

class CViewBaseTestApp final : public CChartAppImpl, public CZTWinApp
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return &holder; }
    int GetHostKind() const override { return hostKind; }
    void *getMainWnd() override { return GetMainWnd(); }
    std::vector<IShellDocument *> GetDocuments() const override
    {
        std::vector<IShellDocument *> all;
        for (const auto &document : documents)
            all.push_back(document.get());
        return all;
    }

    CViewBasePrintHolder holder;
    int hostKind = 0;
    std::vector<std::unique_ptr<CTestShellDoc>> documents;
};

/// What the view was asked to store, as page settings.
struct SStoredPageSettings
{
    XChSubChart *subChart = nullptr;
    CPageSettings settings;
    bool applyToProject = false;
};

class CRecordingViewBase final : public CZentrelViewBase
{
public:
    using CZentrelViewBase::CZentrelViewBase;

    void ChangePageSettings(XChSubChart *subChart, XProperty *style, bool applyToProject) override
    {
        SStoredPageSettings stored;
        stored.subChart = subChart;
        if (auto *page = dynamic_cast<CSubChartStyle *>(style))
            stored.settings.ReadFromSubChartStyle(*page);
        stored.applyToProject = applyToProject;
        changes.push_back(stored);
    }
    bool DoPrint(bool direct) override
    {
        log << QStringLiteral("print %1").arg(int(direct));
        return true;
    }
    bool DoFilePrintPreview() override
    {
        log << QStringLiteral("preview");
        return true;
    }
    void DoUpdatePrintPreview() override { log << QStringLiteral("update preview"); }

    std::vector<SStoredPageSettings> changes;
    QStringList log;
};

/// A generated organisation in a project of the application (in the new chart's design unless
/// asked for bare boxes), shown by a recording view.
struct CViewBaseChart
{
    CViewBaseTestApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CRecordingViewBase> view;

    explicit CViewBaseChart(int boxes,
                            COrgGenerator::EShape shape = COrgGenerator::EShape::Organisation,
                            COrgGenerator::EDesign design = COrgGenerator::EDesign::Default)
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetShape(shape);
        generator->SetDesign(design);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        view = makeView();
    }
    /// Another view of the same sub-chart (`parent` its window, none: its own).
    std::unique_ptr<CRecordingViewBase> makeView(QWidget *parent = nullptr)
    {
        auto made = std::make_unique<CRecordingViewBase>(parent);
        made->resize(600, 400);
        made->SetFitOnNavigate(false);
        made->ForbidSelector();
        made->show();
        made->OnInitialUpdate();
        made->Init(subChart.Get());
        made->OnCreate();
        return made;
    }
    ~CViewBaseChart()
    {
        view.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CViewBaseChart(const CViewBaseChart &) = delete;
    CViewBaseChart &operator=(const CViewBaseChart &) = delete;
};

} // namespace kvx::test
