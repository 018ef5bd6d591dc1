#pragma once
// What the tests of a chart document's child frame share: an application host as the main
// program's, and a fixture with a two-chart file written by the engine (a generated organisation
// in the new chart's design), opened into a chart document and shown in a child frame whose
// pages are main chart views on the document's model.

#include "DocumentTestHost.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test {

class CChartFrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("two-charts.ztx"));
        XPtr<CProject> project = CProject::MakeProject(&host);
        project->Attach();
        {
            COrgGenerator generator(*project, 8);
            generator.SetDesign(COrgGenerator::EDesign::Default);
            ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
            ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                       path.toStdWString().c_str(), ftCurrentChart, false),
                      0);
        }
        project->ClearHistory(true, true);
        project->Detach();
        document = std::make_unique<CZentrelDoc>(&host);
        ASSERT_TRUE(document->OnOpenDocument(path.toStdWString().c_str()));
        frame = std::make_unique<CChildFrame>(document.get());
        frame->SetChartModel(&document->GetModel());
        frame->SetDocumentCommands(&document->Commands());
        document->AddFrame(frame.get());
        document->RebuildFrameTabs(frame.get());
    }
    void TearDown() override
    {
        if (document) {
            document->RemoveFrame(frame.get());
            frame.reset();
            document->OnCloseDocument();
        }
    }

    QTemporaryDir folder;
    CChartFrameTestHost host;
    std::unique_ptr<CZentrelDoc> document;
    std::unique_ptr<CChildFrame> frame;
};

} // namespace kvx::test
