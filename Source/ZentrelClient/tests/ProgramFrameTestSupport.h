#pragma once
// The program's own main window in the test process, on the offscreen platform: the
// application object started as the program starts it (its frame, its document template, a
// new chart), then a two-chart file written by the engine (a generated organisation in the new
// chart's design) opened into it and its frame made the current one. The test's prompter
// answers every question the run asks.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMdiArea>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test {

/// The engine's own read of the chart file at `path`; null when it does not read.
inline XPtr<CProject> engineRead(XChartApp *host, const QString &path)
{
    XProject *read = nullptr;
    XOpenProjectFile(&read, host, path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    return project;
}

/// The application a chart file is generated with.
class CProgramFrameWriterApp final : public CZentrelBaseApp
{};

class CProgramFrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("two-charts.ztx"));
        {
            CProgramFrameWriterApp writer;
            XPtr<CProject> project = CProject::MakeProject(&writer);
            project->Attach();
            {
                COrgGenerator generator(*project, 12);
                generator.SetDesign(COrgGenerator::EDesign::Default);
                ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
                ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                           path.toStdWString().c_str(), ftCurrentChart, false),
                          0);
            }
            project->ClearHistory(true, true);
            project->Detach();
        }
        app = std::make_unique<CZentrelApp>();
        ASSERT_TRUE(app->InitInstance());
        main = dynamic_cast<CMainFrameBase *>(app->GetMainWnd());
        ASSERT_NE(main, nullptr);
        document = dynamic_cast<CZentrelDoc *>(app->OpenDocumentFile(path));
        ASSERT_NE(document, nullptr);
        ASSERT_FALSE(document->CollectChildFrames().empty());
        frame = document->CollectChildFrames().front();
        main->MdiArea()->setActiveSubWindow(frame);
        QCoreApplication::processEvents();
        tabs = frame->TabWnd();
        ASSERT_GE(tabs->GetPageCount(), 3) << "two charts and the insert page";
    }

    void TearDown() override
    {
        // The run told the user nothing beyond the messages the test checked itself.
        const auto prompts = prompter.Prompts();
        for (std::size_t i = checkedPrompts; i < prompts.size(); ++i)
            ADD_FAILURE() << "a message: " << prompts[i].text.toStdString();
        if (app) {
            app->ExitInstance();
            app.reset();
        }
        // The next start of the program in this process reopens no chart of this one.
        zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                         QString());
        zt::platform::setProfileRegistryKey({}, {});
    }

    /// Shows chart page `index` as a click on its tab does; its view.
    CZTView *ShowPage(int index)
    {
        EXPECT_TRUE(tabs->ActivateTab(index));
        QCoreApplication::processEvents();
        return tabs->PageView(index);
    }

    zt::test::RecordingPrompter prompter;
    /// How many of the first messages the test checked itself.
    std::size_t checkedPrompts = 0;
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<CZentrelApp> app;
    CMainFrameBase *main = nullptr;
    CZentrelDoc *document = nullptr;
    CChildFrame *frame = nullptr;
    CZTChildTabWnd *tabs = nullptr;
};

} // namespace kvx::test
