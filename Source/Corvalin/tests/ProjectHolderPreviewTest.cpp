// What the project asks of the application's services it was made with for its files: the
// preview, the conversion of box layouts and the notice around a save.

#include "ProjectHolderFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectHolderPreviewTest {

using namespace kvx::test::ProjectHolderFixture;

TEST(ProjectHolder, ThePreviewIsDrawnByTheBackingForEachKindOfProject)
{
    enum ESubject { boxDesign, designTemplate, ownSubChart, nothing };
    struct Row
    {
        const char *what;
        int fileType;
        int templateType;
        bool withOwnSubChart;
        ESubject subject;
    };
    const Row rows[] = {
        {"a template of box designs", 30, 1, true, boxDesign},
        {"a template whose own type is 3", 30, 3, true, boxDesign},
        {"a design template", 30, 2, true, designTemplate},
        {"a chart with its own sub-chart", 29, -1, true, ownSubChart},
        {"a chart without one", 29, -1, false, nothing},
    };
    const auto previous = kvxutils::InstallBuildTemplatePreview(&TemplateBuilder::Build);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TemplateBuilder::calls.clear();
        TemplateBuilder::lengths.clear();
        TemplateBuilder::sizes.clear();
        HeapBalance balance;
        Services services;
        XPtr<CProject> project = AttachedProject(&services.holder);
        project->VersionInfo().SetFileType(row.fileType, row.templateType);
        XPtr<ChartNode> design = AddNode(project.Get(), ciBoxDesign, 0);
        ASSERT_TRUE(design);
        XPtr<ChartNode> subChart = AddNode(project.Get(), ciScenario, 1);
        ASSERT_TRUE(subChart);
        subChart->reportedClassId = ciSubChart;
        if (row.withOwnSubChart)
            project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart.Get()), ciSubChart);

        CProjectFileInfo info;
        project->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview);
        if (row.subject == nothing) {
            EXPECT_TRUE(services.backing.previews.empty());
            EXPECT_TRUE(info.preview.IsEmpty());
            continue;
        }
        ASSERT_FALSE(info.preview.IsEmpty());
        auto *image = dynamic_cast<CPreviewImage *>(info.preview.picture.Get());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(info.preview.width, 176);
        EXPECT_EQ(info.preview.height, 176);
        if (row.subject == designTemplate) {
            EXPECT_TRUE(services.backing.previews.empty());
            ASSERT_EQ(TemplateBuilder::calls.size(), 1u);
            EXPECT_EQ(TemplateBuilder::calls[0], static_cast<XProject *>(project.Get()));
            EXPECT_EQ(TemplateBuilder::lengths[0], 0xFFFF);
            EXPECT_EQ(TemplateBuilder::sizes[0], 176176);
            EXPECT_EQ(image->Type(), 7);
            EXPECT_EQ(image->Data(), QByteArray("template", 9));
            continue;
        }
        ASSERT_EQ(services.backing.previews.size(), 1u);
        const BackingDouble::PreviewCall &call = services.backing.previews[0];
        EXPECT_EQ(call.length, 0xFFFF);
        EXPECT_EQ(call.width, 176);
        EXPECT_EQ(call.height, 176);
        XObj *expected = row.subject == boxDesign ? static_cast<XObject *>(design.Get())
                                                  : static_cast<XObject *>(subChart.Get());
        EXPECT_EQ(call.subject, expected);
        EXPECT_EQ(image->Type(), 1);
        EXPECT_EQ(image->Data(), QByteArrayLiteral("drawn"));
        EXPECT_TRUE(TemplateBuilder::calls.empty());

        // A kept preview is reported again without drawing; a fresh one is drawn again.
        project->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview);
        EXPECT_EQ(services.backing.previews.size(), 1u);
        EXPECT_EQ(info.preview.picture.Get(), static_cast<XObj *>(image));
        project->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview |
                                                  CProjectFileInfo::frFreshPreview);
        EXPECT_EQ(services.backing.previews.size(), 2u);
        EXPECT_NE(info.preview.picture.Get(), static_cast<XObj *>(image));

        // Protection empties it and draws nothing.
        project->FileInfo().SetProtectionText(QStringLiteral("secret"));
        project->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview);
        EXPECT_TRUE(info.preview.IsEmpty());
        EXPECT_TRUE(project->FileInfo().PreviewPicture().IsEmpty());
        EXPECT_EQ(services.backing.previews.size(), 2u);
    }
    kvxutils::InstallBuildTemplatePreview(previous);
}

TEST(ProjectHolder, OnlyASoundDrawingBecomesThePreview)
{
    struct Row
    {
        const char *what;
        int type;
        long length; ///< -1: what was drawn
        bool throws;
        bool kept;
    };
    const Row rows[] = {
        {"a drawing", 1, -1, false, true},
        {"no picture", 0, -1, false, false},
        {"nothing drawn", 1, 0, false, false},
        {"a length beyond the buffer", 1, 0x10001, false, false},
        {"a drawing that throws", 1, -1, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Services services;
        services.backing.previewType = row.type;
        services.backing.answeredLength = row.length;
        services.backing.throwOnPreview = row.throws;
        XPtr<CProject> project = AttachedProject(&services.holder);
        XPtr<ChartNode> subChart = AddNode(project.Get(), ciScenario, 1);
        subChart->reportedClassId = ciSubChart;
        project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart.Get()), ciSubChart);
        CProjectFileInfo info;
        project->FileInfo().GetFileInfo(info,
                                        CProjectFileInfo::frPreview | CProjectFileInfo::frCount);
        EXPECT_EQ(services.backing.previews.size(), 1u);
        EXPECT_EQ(!info.preview.IsEmpty(), row.kept);
        EXPECT_EQ(info.flags & CProjectFileInfo::fiBasic, CProjectFileInfo::fiBasic)
            << "the rest of the information is there";
    }
    // Without backing services nothing is drawn.
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject(nullptr);
    XPtr<ChartNode> subChart = AddNode(project.Get(), ciScenario, 1);
    subChart->reportedClassId = ciSubChart;
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart.Get()), ciSubChart);
    CProjectFileInfo info;
    project->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview);
    EXPECT_TRUE(info.preview.IsEmpty());
}

TEST(ProjectHolder, TheVersion6LayoutIsMadeAndConvertedByTheBacking)
{
    std::vector<BoxLayoutNode *> made;
    auto maker = [&made](int classId) {
        return [&made, classId](CDataUnknown *holder, int id) -> CDataUnknown * {
            auto *node = new BoxLayoutNode(holder, id, classId);
            made.push_back(node);
            return node;
        };
    };
    StandInCreator layouts5(-19, maker(-19));
    StandInCreator layouts6(4010, maker(4010));
    HeapBalance balance;
    Services services;
    XPtr<CProject> project = AttachedProject(&services.holder);
    ASSERT_EQ(made.size(), 2u) << "the defaults of both classes";

    XPtr<kvxls::ILSBoxLayout> layout5;
    ASSERT_TRUE(project->HolderServices().GetBoxLayout5(&layout5));
    EXPECT_EQ(static_cast<XObj *>(layout5.Get()),
              static_cast<XObj *>(static_cast<XObject *>(made[0])));

    XPtr<kvxl6::ILSBoxLayout> layout6;
    ASSERT_TRUE(project->HolderServices().GetBoxLayout6(&layout6));
    ASSERT_EQ(made.size(), 3u) << "one new layout of class 4010";
    BoxLayoutNode *fresh = made[2];
    EXPECT_EQ(fresh->GetClassId(), 4010);
    EXPECT_NE(fresh->GetId(), 0) << "a new id, not the default's";
    EXPECT_EQ(static_cast<XObj *>(layout6.Get()),
              static_cast<XObj *>(static_cast<XObject *>(fresh)));
    ASSERT_EQ(services.backing.conversions.size(), 1u);
    EXPECT_EQ(services.backing.conversions[0].layout5, layout5.Get());
    EXPECT_EQ(services.backing.conversions[0].layout6, layout6.Get());
    EXPECT_TRUE(services.backing.conversions[0].toVersion6);
    XPtr<XObj> found;
    EXPECT_TRUE(project->FindChild(4010, fresh->GetId(), &found)) << "the project holds it";

    // Without backing services nothing is made and nothing is handed out.
    services.holder.backing = nullptr;
    layout6 = nullptr;
    EXPECT_FALSE(project->HolderServices().GetBoxLayout6(&layout6));
    EXPECT_FALSE(layout6);
    EXPECT_EQ(made.size(), 3u);
}

TEST(ProjectHolder, WithoutAVersion5LayoutThereIsNoVersion6One)
{
    // A program that makes no version 5 layouts.
    StandInCreator noOldLayouts(ciBoxLayout5, [](CDataUnknown *holder, int id) -> CDataUnknown * {
        return new PlainCachedNode(holder, id, ciBoxLayout5);
    });
    HeapBalance balance;
    Services services;
    XPtr<CProject> project = AttachedProject(&services.holder);
    XPtr<kvxl6::ILSBoxLayout> layout6;
    EXPECT_FALSE(project->HolderServices().GetBoxLayout5(nullptr));
    EXPECT_FALSE(project->HolderServices().GetBoxLayout6(&layout6));
    EXPECT_FALSE(layout6);
    EXPECT_TRUE(services.backing.conversions.empty());
}

TEST(ProjectHolder, TheMainWindowIsDisabledWhileTheChartIsSaved)
{
    struct Row
    {
        const char *what;
        bool writerThrows;
        bool notifyThrows;
        int result;
    };
    const Row rows[] = {
        {"a save", false, false, 1},
        {"a save that throws", true, false, -1},
        {"a host that throws when disabling", false, true, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Services services;
        services.notify.throwOnDisable = row.notifyThrows;
        XPtr<CProject> project = AttachedProject(&services.holder);
        XPtr<SaveWriter> writer;
        writer.Assign(new SaveWriter(services.notify, row.writerThrows));
        EXPECT_EQ(project->ExecuteCommand(
                      XCommand(ckWriteChart, static_cast<XDataWriter *>(writer.Get()), nullptr)),
                  row.result);
        EXPECT_EQ(services.notify.calls, (std::vector<bool>{false, true}))
            << "disabled before, enabled after, whatever happened";
        if (!row.notifyThrows) {
            EXPECT_EQ(writer->notifiesWhileWriting, std::vector<bool>{false});
        }
        EXPECT_EQ(project->GetStepDepth(), 0);
    }
    // Without a holder the save runs as before.
    HeapBalance balance;
    NotifyDouble unused;
    XPtr<CProject> project = AttachedProject(nullptr);
    XPtr<SaveWriter> writer;
    writer.Assign(new SaveWriter(unused, false));
    EXPECT_EQ(project->ExecuteCommand(
                  XCommand(ckWriteChart, static_cast<XDataWriter *>(writer.Get()), nullptr)),
              1);
    EXPECT_TRUE(unused.calls.empty());
}

TEST(ProjectHolder, ACompleteProjectHasTheApplicationUpdateItsReports)
{
    HeapBalance balance;
    ReportsManagerDouble reports;
    ChartAppDouble app;
    Services services;
    XPtr<CProject> project = AttachedProject(&services.holder);
    project->HolderServices().UpdateApplicationReports();
    EXPECT_TRUE(reports.updates.empty()) << "no application object: nothing to update";

    services.holder.app = &app;
    project->HolderServices().UpdateApplicationReports();
    EXPECT_TRUE(reports.updates.empty()) << "an application without a reports manager";

    app.reports = &reports;
    project->HolderServices().UpdateApplicationReports();
    ASSERT_EQ(reports.updates.size(), 1u);
    EXPECT_EQ(reports.updates[0].first, static_cast<XProject *>(project.Get()));
    EXPECT_FALSE(reports.updates[0].second);

    // The application object may be the project's holder itself.
    XPtr<CProject> ofTheApp = AttachedProject(&app);
    ofTheApp->HolderServices().UpdateApplicationReports();
    ASSERT_EQ(reports.updates.size(), 2u);
    EXPECT_EQ(reports.updates[1].first, static_cast<XProject *>(ofTheApp.Get()));

    XPtr<CProject> alone = AttachedProject(nullptr);
    alone->HolderServices().UpdateApplicationReports();
    EXPECT_EQ(reports.updates.size(), 2u);
}

} // namespace kvx::test::ProjectHolderPreviewTest
