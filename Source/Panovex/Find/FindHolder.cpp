#include "Panovex/Find/FindHolder.h"

#include "Panovex/Find/FProcAdvFind.h"
#include "Panovex/Find/FProcFind.h"
#include "Panovex/Find/FProcReplace.h"
#include "Panovex/Find/FindBaseDlg.h"
#include "Panovex/Find/FindCallback.h"
#include "Panovex/Find/FindInfo.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/ProviderFieldDefs.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Panovex/App/ChartAppImpl.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace nsFind {

namespace {

struct FindRegistration
{
    kvx::XChartApp *app = nullptr;
    std::unique_ptr<FindHolder> holder;
};

FindRegistration &findRegistration()
{
    // Never destroyed: an application object of static storage (a test's or a benchmark's
    // host) unregisters while the process ends, after the statics made later are gone.
    static FindRegistration *const registration = new FindRegistration;
    return *registration;
}

QWidget *mainWindowOf(kvx::XChartApp *app)
{
    if (app)
        if (void *main = app->getMainWnd())
            return static_cast<QWidget *>(main);
    return nullptr;
}

} // namespace

int IFindHolder::ShowModalMessage(const QString &text, const QString &caption, int buttons)
{
    const auto shown = static_cast<zt::platform::PromptButtons>(buttons);
    return zt::platform::prompter().Message(
        QApplication::activeWindow(), text, caption, shown,
        buttons == zt::platform::MB_YESNO ? zt::platform::MB_ICONQUESTION
                                          : zt::platform::MB_ICONINFORMATION);
}

IFindHolder *FindHolder::RegisterApp(kvx::XChartApp *app)
{
    if (!app)
        return nullptr;
    FindRegistration &registration = findRegistration();
    if (registration.app != app || !registration.holder) {
        registration.holder.reset();
        registration.app = app;
        registration.holder = std::make_unique<FindHolder>(app);
    }
    return registration.holder.get();
}

void FindHolder::UnRegisterApp()
{
    FindRegistration &registration = findRegistration();
    registration.app = nullptr;
    registration.holder.reset();
}

kvx::XChartApp *FindHolder::RegisteredApp()
{
    return findRegistration().app;
}

FindHolder *FindHolder::Instance()
{
    return findRegistration().holder.get();
}

FindHolder::FindHolder(kvx::XChartApp *app)
    : m_app(app)
{
    Attach(app);
    m_processors[1] = std::make_unique<CFProcFind>(this);
    m_processors[2] = std::make_unique<CFProcReplace>(this);
    m_processors[4] = std::make_unique<CFProcAdvFind>(this);
    m_reactions.React(m_common->ShowUI, [this](const bool &show) { showUI(show); }, false);
    // A find command that offers more pages while the window is open gives it those pages.
    m_reactions.React(m_common->UiFlags, [this](const unsigned &) { addOfferedPages(); }, false);
}

FindHolder::~FindHolder()
{
    m_reactions.Clear();
    for (const auto &info : m_infos)
        info->GetCallback()->HolderGone();
    if (m_window) {
        m_window->Unbind();
        delete m_window.data();
    }
    Detach();
}

CFindBaseDlg *FindHolder::Window() const
{
    return m_window.data();
}

FindInfo *FindHolder::infoOf(IFindCallback *callback) const
{
    for (const auto &info : m_infos)
        if (info->GetCallback() == callback)
            return info.get();
    return nullptr;
}

FindInfo *FindHolder::AddFindInfoCallback(IFindCallback *callback)
{
    if (!callback)
        return nullptr;
    if (FindInfo *known = infoOf(callback))
        return known;
    m_infos.push_back(std::make_unique<FindInfo>(callback, this, m_common));
    return m_infos.back().get();
}

void FindHolder::RemoveFindInfoCallback(IFindCallback *callback)
{
    const auto at = std::find_if(m_infos.begin(), m_infos.end(), [callback](const auto &info) {
        return info->GetCallback() == callback;
    });
    if (at == m_infos.end())
        return;
    if (m_active == at->get())
        m_active = nullptr;
    // The settings of a view that goes are nobody's current ones any more (the others stop
    // following them first).
    if (m_common->FindInfoSettings.Value() == (*at)->GetSettings())
        m_common->FindInfoSettings.Set(nullptr);
    m_infos.erase(at);
}

FindInfo *FindHolder::ActiveFindInfo() const
{
    if (kvx::IChartView *active = m_app ? m_app->getActiveZTView() : nullptr)
        for (const auto &info : m_infos)
            if (info->GetCallback()->GetChartView() == active)
                return info.get();
    if (m_active)
        return m_active;
    return m_infos.size() == 1 ? m_infos.front().get() : nullptr;
}

IFindProcessor *FindHolder::Processor(int mode) const
{
    const auto at = m_processors.find(mode);
    return at == m_processors.end() ? nullptr : at->second.get();
}

bool FindHolder::DoFind(int step)
{
    FindInfo *info = ActiveFindInfo();
    if (!info)
        return false;
    if (!(step & FindInfo::eProbe))
        makeCurrent(info);
    // A mode without a processor of its own searches as Find.
    IFindProcessor *processor = Processor(m_common->FindMode.Value());
    if (!processor)
        processor = Processor(1);
    info->SetProcessor(processor);
    if (!(step & FindInfo::eProbe)) {
        info->Collect(false);
        kvx::g_fnForceCloseActiveEditor();
    }
    return info->DoFind(step);
}

int FindHolder::ShowModalMessage(const QString &text, const QString &caption, int buttons)
{
    QWidget *owner = m_window ? static_cast<QWidget *>(m_window.data()) : mainWindowOf(m_app);
    const auto shown = static_cast<zt::platform::PromptButtons>(buttons);
    return zt::platform::prompter().Message(
        owner, text, caption, shown,
        buttons == zt::platform::MB_YESNO ? zt::platform::MB_ICONQUESTION
                                          : zt::platform::MB_ICONINFORMATION);
}

void FindHolder::OnItemsChanged(kvx::XUpdator *)
{
    // Every view's hits may point into what changed: each collects anew when next asked;
    // the replacement that runs keeps the hits it walks.
    FindInfo *replacing =
        m_replace->ReplaceType.Value() == 1 ? ActiveFindInfo() : nullptr;
    for (const auto &info : m_infos)
        if (info.get() != replacing)
            info->MarkChanged();
    // The current chart's field list follows its project's fields.
    if (const std::shared_ptr<FindInfoSettings> current = m_common->FindInfoSettings.Value()) {
        for (const auto &info : m_infos)
            if (info->GetSettings() == current) {
                makeCurrent(info.get());
                break;
            }
    }
}

void FindHolder::makeCurrent(FindInfo *info)
{
    if (!info) {
        m_common->FindInfoSettings.Set(nullptr);
        return;
    }
    const std::shared_ptr<FindInfoSettings> settings = info->GetSettings();
    IFindCallback *callback = info->GetCallback();
    kvx::XProject *project = callback ? callback->GetProject() : nullptr;
    const std::shared_ptr<CProviderFieldDefs> &fields = settings->FieldDefs.Value();
    if (!fields || fields->IsOutdated(project))
        settings->FieldDefs.Set(std::make_shared<CProviderFieldDefs>(project));
    if (callback)
        settings->SubChart.Set(callback->GetSubchart());
    m_common->FindInfoSettings.Set(settings);
}

void FindHolder::OnSelectionChanged(kvx::ISelectionChange *change, kvx::CZTView *view)
{
    kvx::XChSubChart *subChart = change ? change->getXSubchart() : nullptr;
    FindInfo *chosen = nullptr;
    for (const auto &info : m_infos) {
        IFindCallback *callback = info->GetCallback();
        if (view && callback->GetChartView() == static_cast<kvx::IChartView *>(view)) {
            chosen = info.get();
            break;
        }
        if (!chosen && subChart && callback->GetSubchart() == subChart)
            chosen = info.get();
    }
    m_active = chosen;
    if (!chosen) {
        // A sub-chart no view searches: no settings are current until one is worked in.
        m_common->FindInfoSettings.Set(nullptr);
        return;
    }
    const bool changed = takeSelection(change);
    if (changed)
        chosen->MarkSelectionChanged();
    const bool any = !m_selection.empty();
    m_replace->SelectionState.Set(any ? 1 : 0);
    if (!any)
        m_replace->SearchArea.Set(1);
    const std::shared_ptr<FindInfoSettings> settings = chosen->GetSettings();
    settings->SelectionState.Set(any ? 1 : 0);
    if (changed)
        settings->SelectionChanged.Set(true); // cleared by the next collection
    makeCurrent(chosen);
}

bool FindHolder::takeSelection(kvx::ISelectionChange *change)
{
    std::vector<const void *> boxes;
    if (kvx::CZTSelection *selection = change ? change->getZtSelection() : nullptr) {
        kvx::CXObjList objects;
        if (selection->GetBoxList(objects, false))
            for (kvx::XObj *object : objects)
                if (auto *position = dynamic_cast<kvx::XChPosition *>(object))
                    boxes.push_back(position);
    }
    std::sort(boxes.begin(), boxes.end());
    boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
    if (boxes == m_selection)
        return false;
    m_selection = std::move(boxes);
    return true;
}

void FindHolder::OnDocumentOpened(kvx::XProject *)
{
    m_selection.clear();
}

void FindHolder::OnDocumentClosed(kvx::XProject *)
{
    m_selection.clear();
}

void FindHolder::showUI(bool show)
{
    if (!show) {
        if (m_window) {
            CFindBaseDlg *window = m_window.data();
            m_window.clear();
            window->Unbind();
            window->hide();
            window->deleteLater();
        }
        return;
    }
    if (!m_window)
        m_window = new CFindBaseDlg(this, mainWindowOf(m_app));
    addOfferedPages();
    RaiseUI();
}

void FindHolder::addOfferedPages()
{
    if (!m_window)
        return;
    // The pages offered now; a window open with fewer (the Find key's, then Replace) gets the
    // others.
    for (const auto &[mode, processor] : m_processors)
        if ((m_common->UiFlags.Value() & static_cast<unsigned>(mode)) && !m_window->Page(mode))
            m_window->AddPage(mode, processor.get());
}

void FindHolder::RaiseUI()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace nsFind
