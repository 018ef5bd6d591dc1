#pragma once
// What the extended chart view's tests share: an application whose find holder records the
// settings it is given (in order, each set: its properties have no checker) and the find steps
// it is asked for, a find-by-photo panel
// that records its selector and its dialogs, and a generated organisation in a project held by
// that application, shown by an extended view offscreen at 600 x 400.

#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/ChartView/XFindByPhoto.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/Find/Binders.h"
#include "Panovex/Find/FindHolder.h"
#include "Smorvale/Model/XChChart.h"
#include "TestChartApp.h"

#include <QtCore/QStringList>

#include <memory>

namespace kvx::test {

class CRecordingFindHolder final : public nsFind::IFindHolder
{
public:
    CRecordingFindHolder()
    {
        m_records.React(
            m_uiFlags, [this](unsigned v) { log << QStringLiteral("flags %1").arg(v); }, false);
        m_records.React(
            m_title, [this](const QString &v) { log << QStringLiteral("title ") + v; }, false);
        m_records.React(
            m_showUI, [this](bool v) { log << QStringLiteral("show %1").arg(int(v)); }, false);
        m_records.React(
            m_findMode, [this](int v) { log << QStringLiteral("mode %1").arg(v); }, false);
    }
    ~CRecordingFindHolder() { m_records.Clear(); }
    nsProp::Property<int> &FindModeProp() override { return m_findMode; }
    nsProp::Property<unsigned> &UiFlagsProp() override { return m_uiFlags; }
    nsProp::Property<QString> &TitleProp() override { return m_title; }
    nsProp::Property<bool> &ShowUIProp() override { return m_showUI; }
    nsProp::Property<QString> &FindWhatProp() override { return m_findWhat; }
    bool DoFind(int step) override
    {
        log << QStringLiteral("find %1").arg(step);
        return hits;
    }
    /// Sets the find mode without recording it.
    void PresetMode(int mode)
    {
        m_findMode.Set(mode);
        log.clear();
    }

    QStringList log;
    bool hits = true;

private:
    nsProp::Property<int> m_findMode{0, nullptr};
    nsProp::Property<unsigned> m_uiFlags{0u, nullptr};
    nsProp::Property<QString> m_title{QString(), nullptr};
    nsProp::Property<bool> m_showUI{false, nullptr};
    nsProp::Property<QString> m_findWhat{QString(), nullptr};
    nsFind::Utils::Binders m_records; // last: the records end first
};

class CRecordingFindByPhoto final : public CXFindByPhoto
{
public:
    void SetSelector(ISelectAction *action) override { selector = action; }
    void ShowFindDlg() override { ++dialogs; }
    ISelectAction *selector = nullptr;
    int dialogs = 0;
};

class CFindTestApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    nsFind::IFindHolder *getFindHolder() const override { return holder; }
    nsFind::IFindHolder *holder = nullptr;
};

/// A generated organisation whose project is held by the application, shown by a view.
struct CExtViewChart
{
    CRecordingFindHolder holder;
    CRecordingFindByPhoto photo;
    CFindTestApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTExtView> view;

    /// With `forbidSelector`, the view's selector is forbidden before it gets its chart; with
    /// `design` the organisation is in the new chart's design (every box shows its person's
    /// name, title and department).
    explicit CExtViewChart(int boxes, bool registerHolder = true, bool forbidSelector = false,
                           COrgGenerator::EDesign design = COrgGenerator::EDesign::Bare)
    {
        if (registerHolder)
            app.holder = &holder;
        photo.Attach(&app);
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(design);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        view = std::make_unique<CZTExtView>();
        view->resize(600, 400);
        view->SetFitOnNavigate(false);
        if (forbidSelector)
            view->ForbidSelector();
        view->show();
        view->OnInitialUpdate();
        view->Init(subChart.Get());
    }
    ~CExtViewChart()
    {
        view.reset();
        photo.Detach();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CExtViewChart(const CExtViewChart &) = delete;
    CExtViewChart &operator=(const CExtViewChart &) = delete;
};

} // namespace kvx::test
