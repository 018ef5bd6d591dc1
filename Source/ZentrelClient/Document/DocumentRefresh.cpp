#include "ZentrelClient/Document/DocumentRefresh.h"

#include "Panovex/Files/TrackChangesBackuper.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"

namespace kvx {
namespace {

std::vector<XPtr<XObj>> refreshItems(XIterator *list)
{
    std::vector<XPtr<XObj>> items;
    if (!list)
        return items;
    list->xiRestart();
    for (XObj *item = nullptr; list->xiGetNext(&item);) {
        XPtr<XObj> held;
        held.Attach(item);
        items.push_back(held);
    }
    return items;
}

} // namespace

bool CDocumentRefresh::CanRefresh()
{
    XProject *project = m_document.GetProject();
    if (m_nState == -1 && project)
        m_nState = m_pSource && m_pSource->HasRefreshableSource(project) ? 1 : 0;
    return m_nState == 1 && project && m_document.GetModel().RefreshState().hasSourceValue;
}

bool CDocumentRefresh::HasStagingEntries(XProject *project) const
{
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> scenarios;
    if (chartProject)
        chartProject->GetScenarios(&scenarios);
    for (const XPtr<XObj> &scenario : refreshItems(scenarios.Get())) {
        XPtr<XIterator> hierarchies;
        if (auto *own = dynamic_cast<XChScenario *>(scenario.Get()))
            own->GetHierarchies(&hierarchies);
        for (const XPtr<XObj> &hierarchy : refreshItems(hierarchies.Get())) {
            XPtr<XIterator> staging;
            if (auto *own = dynamic_cast<XChHierarchy *>(hierarchy.Get()))
                own->GetStagingItems(&staging);
            if (staging && staging->xiGetSize() > 0)
                return true;
        }
    }
    return false;
}

CDocumentRefresh::EResult CDocumentRefresh::RefreshData()
{
    XProject *project = m_document.GetProject();
    if (m_nState != 1 || !project || !m_pSource)
        return EResult::NoSource;
    const bool staging = HasStagingEntries(project);
    const SRefreshState state = m_document.GetModel().RefreshState();
    const bool tracked = staging || state.trackingOn;
    const bool listNotEmpty = !state.changeListEmpty;
    if (tracked && !state.keepsArchive && (staging || listNotEmpty)) {
        namespace dt = nmDocumentText;
        STrackChangesWarning warning;
        const std::uint32_t text = !staging       ? dt::kRefreshTrackingList
                                   : listNotEmpty ? dt::kRefreshTrackingAndStaging
                                                  : dt::kRefreshStaging;
        warning.message = documentText(text);
        warning.offerBackup = true;
        warning.parent = m_document.MainWindow();
        CTrackChangesWarningDlg dialog(warning);
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return EResult::Declined;
        auto *chartProject = dynamic_cast<XChProject *>(project);
        if (dialog.IsCreateBackupChecked() &&
            !(chartProject && CTrackChangesBackuper(chartProject).Backup()))
            return EResult::BackupFailed;
    }
    return m_pSource->Refresh(m_document) ? EResult::Refreshed : EResult::NotRefreshed;
}

} // namespace kvx
