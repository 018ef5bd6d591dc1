#include "ZentrelClient/App/AppFileCommands.h"

#include "Panovex/FileDialogs/ChartPreview.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Texts/AppCommandTexts.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <array>
#include <vector>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

/// Lets the waiting events run: the menu that sent the command closes, windows repaint.
void drainMessages()
{
    QCoreApplication::processEvents();
}

void repaintNow(CMainFrameBase &frame)
{
    frame.repaint();
}

/// The chart document the active chart view shows; none without one.
CZentrelDoc *activeChartDocument(CZentrelApp &app)
{
    CZTView *view = app.GetActiveZTView();
    XProject *project = view ? view->getXProject() : nullptr;
    if (project && app.GetDocTemplate())
        for (CZentrelDoc *document : app.GetDocTemplate()->GetDocuments())
            if (document && document->GetModel().GetProject() == project)
                return document;
    return nullptr;
}

} // namespace

void CAppFileCommands::Register(CMainFrameBase &frame, CZentrelApp &app)
{
    nmZTUI::Commands::CCommandTable &commands = frame.AppCommands();
    commands.Register(nmCommand::kFileNew, [&app](unsigned) {
        drainMessages();
        const int pending = app.TakePendingStartMode();
        app.NewDocumentWithStartMode(pending != 0 ? pending : kNewProjectMode, 0);
    });
    commands.Register(nmCommand::kNewOrgChart, [&app](unsigned) {
        drainMessages();
        app.NewDocumentWithStartMode(CZentrelApp::kEmptyChartMode, 0);
    });
    commands.Register(nmCommand::kFileNewKeepPanels, [&app, &frame](unsigned) {
        nmZTUI::CPaletteManager &palettes = frame.GetFramePaletteManager();
        palettes.LockShowClose(true);
        app.NewDocumentWithStartMode(CZentrelApp::kEmptyChartMode, 0);
        palettes.LockShowClose(false);
    });
    commands.Register(nmCommand::kFileOpen, [&app, &frame](unsigned) { OnFileOpen(frame, app); });
    commands.RegisterRange(
        nmCommand::kFileMruFirst, nmCommand::kFileMruLast,
        [&app, &frame](unsigned id) {
            drainMessages();
            repaintNow(frame);
            const QString path =
                app.RecentFiles().GetRecentDocPath(int(id - nmCommand::kFileMruFirst));
            if (!path.isEmpty())
                app.OpenRecentFile(path);
        },
        [&app](CCmdUIState &state) {
            state.Enable(int(state.m_nID - nmCommand::kFileMruFirst) <
                         app.RecentFiles().GetRecentDocCount());
        });
    const auto withChartView = [&app](CCmdUIState &state) {
        state.Enable(app.GetActiveZTView() != nullptr);
    };
    commands.Register(
        nmCommand::kCloseAllWindows,
        [&app](unsigned) {
            drainMessages();
            if (app.SaveAllModified())
                app.CloseAllDocuments();
        },
        withChartView);
    // Close: the active chart, asked to be saved first when it has changes; a cancelled
    // question closes nothing.
    // The chart closes once the menu or key that asked for it has finished with its window.
    commands.Register(
        nmCommand::kFileClose,
        [&app, &frame](unsigned) {
            CZentrelDoc *asked = activeChartDocument(app);
            if (!asked)
                return;
            QMetaObject::invokeMethod(
                &frame,
                [&app, asked] {
                    CZTDocTemplate *documents = app.GetDocTemplate();
                    const std::vector<CZentrelDoc *> open =
                        documents ? documents->GetDocuments() : std::vector<CZentrelDoc *>();
                    if (std::find(open.begin(), open.end(), asked) != open.end() &&
                        asked->SaveModified())
                        documents->CloseDocument(asked);
                },
                Qt::QueuedConnection);
        },
        [&app](CCmdUIState &state) { state.Enable(activeChartDocument(app) != nullptr); });
    commands.Register(
        nmCommand::kCloseAllProjects, [](unsigned) {}, withChartView);
    commands.Register(nmCommand::kAppExit, [&frame](unsigned) { frame.close(); });
}

void CAppFileCommands::OnFileOpen(CMainFrameBase &frame, CZentrelApp &app)
{
    drainMessages();
    repaintNow(frame);
    const QString title = appCommandString(nmAppCommandText::kOpenTitle);
    const QString filter = appCommandString(nmAppCommandText::kOpenFilter);
    CChartPreview preview(&app);
    std::array<char16_t, 260> file{};
    tagXOFN ofn;
    ofn.hwndOwner = &frame;
    ofn.flags = kOpenFlags;
    ofn.extraFlags = kOpenExtraFlags;
    ofn.title = reinterpret_cast<const char16_t *>(title.utf16());
    ofn.filter = reinterpret_cast<const char16_t *>(filter.utf16());
    ofn.file = file.data();
    ofn.maxFile = std::intptr_t(file.size());
    ofn.filterIndex = 1;
    ofn.preview = &preview;
    ofn.helpId = kOpenHelpId;
    if (CommonGetOpenFileName(ofn) == 0)
        return;
    repaintNow(frame);
    const QString path = QString::fromUtf16(file.data());
    if (!path.isEmpty())
        app.OpenDocumentFile(path);
}

} // namespace kvx
