// The chart document's reload ("Discard changes"): the chart read again from its file, the
// views told before (kAboutToReloadHint) and after (kReloadedHint). Each frame notes the chart
// tab it shows before and shows the tab at that place again after; each chart page shows the
// sub-chart it showed, while that sub-chart is still there. A file that can no longer
// be read, or no longer reads as a chart, leaves the open project in the document as it was
// (with its changes) and the user is told; never a document without a project.

#include "ZentrelClient/Document/ZentrelDoc.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QMainWindow>

namespace kvx {

bool CZentrelDoc::CanReload() const
{
    return m_model.HasProject() && !GetPathName().isEmpty() && IsModified();
}

void CZentrelDoc::AddViewHintListener(ViewHintListener listener)
{
    m_viewHintListeners.push_back(std::move(listener));
}

void CZentrelDoc::UpdateAllViews(int hint)
{
    for (CChildFrame *frame : m_frames) {
        CZTChildTabWnd *tabs = frame ? frame->TabWnd() : nullptr;
        if (!tabs)
            continue;
        if (hint == kAboutToReloadHint) {
            int shown = -1;
            tabs->GetActiveTab(shown);
            m_shownTabs[frame] = shown;
        } else if (hint == kReloadedHint) {
            const auto noted = m_shownTabs.find(frame);
            if (noted != m_shownTabs.end() && noted->second >= 0 &&
                noted->second < tabs->GetPageCount() && tabs->PageChart(noted->second))
                tabs->ActivateTab(noted->second);
        }
    }
    if (hint == kAboutToReloadHint) {
        // Each view closes its in-place editor, lets its selection go and notes what it shows.
        for (CZentrelView *view : m_notices.ChartViews())
            view->OnUpdate(CZentrelView::kBeforeReloadHint);
        m_reloadNotes.Note(m_frames);
    } else if (hint == kReloadedHint) {
        m_shownTabs.clear();
        // The pages built afresh for the charts the views showed show their sub-charts again
        // (once each frame shows its tab: showing a page builds its chart).
        m_reloadNotes.Restore(m_frames);
    }
    const std::vector<ViewHintListener> listeners = m_viewHintListeners;
    for (const ViewHintListener &listener : listeners)
        listener(hint);
}

bool CZentrelDoc::Reload()
{
    const QString path = GetPathName();
    if (!m_model.GetProject() || path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        // Nothing is announced for a file that cannot be read: the chart stays as it is.
        Report(documentText(nmDocumentText::kReloadFailed).arg(path),
               unsigned(zt::platform::MB_OK) | unsigned(zt::platform::MB_ICONWARNING));
        return false;
    }
    XPtr<XProject> kept(m_model.GetProject());
    const bool wasModified = IsModified();
    CChartAppImpl *services = m_pApp ? m_pApp->HostServices() : nullptr;
    UpdateAllViews(kAboutToReloadHint);
    if (services)
        services->NotifyDocumentClosed(kept.Get());
    const std::wstring name = path.toStdWString();
    const bool reopened = OnOpenDocument(name.c_str()) && m_model.GetProject();
    if (!reopened) {
        // The open left the model without a project: the one kept goes back, with its
        // changes, and the panels hear of it again.
        if (m_model.GetProject() != kept.Get()) {
            XProject *failed = m_model.GetProject();
            kept->AddRef();
            m_model.SetProject(kept.Get());
            if (failed)
                failed->Release();
        }
        SetModifiedFlag(wasModified);
        if (services)
            services->NotifyDocumentOpened(kept.Get());
        for (CChildFrame *frame : m_frames)
            RebuildFrameTabs(frame);
        Report(documentText(nmDocumentText::kReloadFailed).arg(path),
               unsigned(zt::platform::MB_OK) | unsigned(zt::platform::MB_ICONWARNING));
    }
    UpdateAllViews(kReloadedHint);
    return reopened;
}

QWidget *CZentrelDoc::MainWindow() const
{
    return m_pApp ? m_pApp->HostMainWindow() : nullptr;
}

} // namespace kvx
