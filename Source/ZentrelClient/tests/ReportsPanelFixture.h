#pragma once
// The program with a reports chart open and the Reports panel docked beside it, as the tests of
// the panel and of the report settings sheet start: the chart file written into a folder of
// the test's own, the main program started, the chart opened on its first tab, the panel shown
// and following that tab's chart. Every message asked is a failure unless a test expects them.

#include "ReportsChartSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QMdiArea>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test {

class CReportsPanelFixture : public ::testing::Test
{
protected:
    /// Writes a reports chart of `boxes` boxes on `charts` charts, opens it in the program and
    /// docks the Reports panel on its first tab.
    void OpenWithReportsPanel(int boxes, int charts = 1)
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("reports.ztx"));
        ASSERT_TRUE(reports_chart::writeReportsChart(path, boxes, charts));
        app = std::make_unique<CZentrelApp>();
        ASSERT_TRUE(app->InitInstance());
        main = dynamic_cast<CMainFrame *>(app->GetMainWnd());
        ASSERT_NE(main, nullptr);
        document = dynamic_cast<CZentrelDoc *>(app->OpenDocumentFile(path));
        ASSERT_NE(document, nullptr);
        ASSERT_FALSE(document->CollectChildFrames().empty());
        CChildFrame *frame = document->CollectChildFrames().front();
        main->MdiArea()->setActiveSubWindow(frame);
        Settle();
        tabs = frame->TabWnd();
        ASSERT_TRUE(tabs->ActivateTab(0));
        Settle();
        view = tabs->PageView(0);
        ASSERT_NE(view, nullptr);
        main->activateWindow();
        ASSERT_TRUE(main->SendCommand(nmCommand::kPanelReports));
        Settle();
        CZTPalette *palette = main->GetPanel(CReportPanel::kPaletteId);
        ASSERT_NE(palette, nullptr);
        panel = dynamic_cast<CReportPanel *>(palette->GetPaletteWnd());
        ASSERT_NE(panel, nullptr) << "the Reports panel, not a placeholder";
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->GetChart() == view->GetXChart(); }, 3000));
        Settle();
    }
    void TearDown() override
    {
        if (messagesAreFaults)
            for (const auto &prompt : prompter.Prompts())
                ADD_FAILURE() << "a message: " << prompt.text.toStdString();
        if (app) {
            app->ExitInstance();
            app.reset();
        }
        zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                         QString());
        zt::platform::setProfileRegistryKey({}, {});
    }
    void Settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
    /// The tip of the main window's Undo button ("Undo <step>").
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }

    zt::test::RecordingPrompter prompter;
    /// Off in a test whose road asks messages and checks them itself.
    bool messagesAreFaults = true;
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<CZentrelApp> app;
    CMainFrame *main = nullptr;
    CZentrelDoc *document = nullptr;
    CZTChildTabWnd *tabs = nullptr;
    CZTView *view = nullptr;
    CReportPanel *panel = nullptr;
};

} // namespace kvx::test
