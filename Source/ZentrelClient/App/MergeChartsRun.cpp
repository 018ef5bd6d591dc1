#include "ZentrelClient/App/MergeChartsRun.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/MergeRunTexts.h"
#include "ZentrelClient/Texts/AppCommandTexts.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QMainWindow>

#include <optional>

namespace kvx {
namespace {

IMergeCharts *g_mergeCharts = nullptr;

/// Whether the project's change tracking is on and holds changes.
bool hasTrackedChanges(XProject *project)
{
    auto *chart = dynamic_cast<CDataUnknown *>(project);
    XChTracking *tracking = chart ? CTracking::Of(chart) : nullptr;
    return tracking && tracking->IsOn() && !tracking->IsEmpty();
}

/// The wait cursor for the length of the merge.
class CWaitCursor
{
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};

} // namespace

IMergeCharts *mergeCharts()
{
    return g_mergeCharts;
}

IMergeCharts *setMergeCharts(IMergeCharts *merge)
{
    IMergeCharts *former = g_mergeCharts;
    g_mergeCharts = merge;
    return former;
}

CMergeChartsRun::EResult CMergeChartsRun::Run(CZentrelDoc *document)
{
    QMainWindow *main = m_app.GetMainWnd();
    SMergeSettings settings;
    if (!m_merge.RunDialog(document, main, settings))
        return EResult::Cancelled;
    const auto say = [main](const QString &text) {
        zt::platform::prompter().Message(main, text, clientString(nmClientText::kAppTitle),
                                         zt::platform::MB_OK, zt::platform::MB_ICONERROR);
    };
    try {
        if (main)
            main->repaint();
        const bool resultTracked = hasTrackedChanges(settings.result.Get());
        if (resultTracked || hasTrackedChanges(settings.second.Get())) {
            STrackChangesWarning warning;
            warning.message = appCommandString(nmAppCommandText::kClearsChangeList);
            warning.offerBackup = resultTracked;
            warning.backupChecked = false;
            warning.parent = main;
            CTrackChangesWarningDlg dialog(warning);
            if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
                return EResult::Cancelled;
            if (dialog.IsCreateBackupChecked())
                settings.flags |= SMergeSettings::kBackupChanges;
            else
                settings.flags &= ~SMergeSettings::kBackupChanges;
        }
        CWaitCursor wait;
        // A merge into the open document's own chart is one step the user can take back.
        std::optional<CZTTransaction> step;
        if (document && (settings.flags & SMergeSettings::kIntoCurrent) &&
            !(settings.flags & SMergeSettings::kNewChart) && settings.result &&
            settings.result.Get() == document->GetProject())
            step.emplace(&document->GetModel(),
                         nmMergeRunText::mergeRunString(nmMergeRunText::kMergeStep));
        bool merged = false;
        try {
            merged = m_merge.Merge(settings);
        } catch (...) {
            if (step)
                step->Cancel();
            throw;
        }
        if (!merged) {
            if (step)
                step->Cancel();
            return EResult::MergeFailed;
        }
        if (step) {
            step->End();
            document->SetModifiedFlag(true);
            return EResult::IntoOpen;
        }
        return Deliver(document, settings);
    } catch (const CMergeChartsError &error) {
        say(error.Text());
    } catch (...) {
        say(appCommandString(nmAppCommandText::kMergeUnexpected));
    }
    return EResult::Error;
}

CMergeChartsRun::EResult CMergeChartsRun::OpenAsNewChart(SMergeSettings &settings)
{
    // The new document takes its own reference; the settings let theirs go at the end.
    m_app.OpenNewDocumentOnProject(settings.result.Get());
    for (IShellDocument *shell : m_app.GetDocuments()) {
        auto *document = dynamic_cast<CZentrelDoc *>(shell);
        if (document && document->GetProject() == settings.result.Get()) {
            // A merged chart that was never saved.
            document->SetModifiedFlag(true);
            return EResult::NewChart;
        }
    }
    return EResult::MergeFailed;
}

CMergeChartsRun::EResult CMergeChartsRun::Deliver(CZentrelDoc *document, SMergeSettings &settings)
{
    if (!settings.result)
        return EResult::MergeFailed;
    if (settings.flags & SMergeSettings::kNewChart)
        return OpenAsNewChart(settings);
    if ((settings.flags & SMergeSettings::kIntoCurrent) && document)
        return document->TakeMergedProject(settings.result.Get()) ? EResult::IntoOpen
                                                                  : EResult::MergeFailed;
    if (settings.resultPath.isEmpty())
        return EResult::NoPath;
    auto *project = dynamic_cast<XChProject *>(settings.result.Get());
    if (!project ||
        XSaveProjectFile(static_cast<XSaveChoice *>(project),
                         settings.resultPath.toStdWString().c_str(), ftCurrentChart, false) != 0) {
        zt::platform::prompter().Message(
            m_app.GetMainWnd(), appCommandString(nmAppCommandText::kMergeSaveFailed),
            clientString(nmClientText::kAppTitle), zt::platform::MB_OK, zt::platform::MB_ICONERROR);
        return EResult::NotSaved;
    }
    m_app.OpenDocumentFile(settings.resultPath);
    return EResult::Saved;
}

} // namespace kvx
