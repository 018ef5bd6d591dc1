// Chart templates applied as charts open and are made: the command line's "-t" template by its
// part mask (field matching asked through the prompter unless the mask says not), the start
// template of a new blank chart (the chart stays unmodified), the template's constants taken by
// the mask's "c", and the current chart's template kept in one private folder of the user.

#include "ModelTestSupport.h"
#include "ChartTemplateTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChConstant.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Platform/Paths/AppPaths.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Smorvale/Model/XChDesign.h"
#include "ZentrelClient/App/CurrentChartTemplate.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"
#include "ZentrelClient/Document/ImportedChartPass.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "DocumentTestHost.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace kvx::test::ChartTemplateApplyTest {

/// An application without a main window that holds a command line and a start template.
using CTemplateHost = CChartFrameTestHost;

/// A generated organisation of two charts in the designed form, written by the engine.
bool writeChart(CTemplateHost &host, const QString &path)
{
    XPtr<CProject> project = CProject::MakeProject(&host);
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, 20);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        written = generator.Build() == COrgGenerator::EBuild::Built &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

using namespace ChartTemplates;

TEST(ChartTemplateApply, TheCommandLinesTemplateIsAppliedAsTheChartOpensByItsPartMask)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CTemplateHost host;
    const QString chart = folder.filePath(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeChart(host, chart));
    const QString coloured = folder.filePath(QStringLiteral("Coloured.ztxt"));
    ASSERT_TRUE(writeColouredTemplate(&host, coloured, 0x2468AC));
    const std::uint32_t templateLook = templateBackground(&host, coloured);
    ASSERT_EQ(templateLook, 0x2468ACu);
    struct Row
    {
        const char *name;
        QString word;     ///< the "-t" switch
        QString file;     ///< the template
        int answer;       ///< the prompter's answer to the field matching
        bool asks;        ///< each chart asks before its fields are matched
        bool takes;       ///< the charts take the template's look
    };
    const Row rows[] = {
        {"designs, no matching", QStringLiteral("-tdn"), coloured, 0, false, true},
        {"bare -t: every part, no matching", QStringLiteral("-t"), coloured, 0, false, true},
        {"designs, matching agreed", QStringLiteral("-td"), coloured, zt::platform::IDOK,
         true, true},
        {"designs, matching refused", QStringLiteral("-td"), coloured,
         zt::platform::IDCANCEL, true, false},
        {"a box template is no chart template", QStringLiteral("-tdn"), shipped(1), 0, false,
         false},
        {"a missing template", QStringLiteral("-tdn"), folder.filePath(QStringLiteral("no.ztxt")),
         0, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CParamParser line;
        ASSERT_EQ(line.ParseArguments({row.word, row.file, chart}, false), CParamParser::eOk);
        host.line = &line;
        zt::test::RecordingPrompter prompter;
        if (row.asks)
            prompter.Script({row.answer, row.answer});
        CZentrelDoc document(&host);
        ASSERT_TRUE(document.OnOpenDocument(chart.toStdWString().c_str()));
        const std::vector<XPtr<XChart>> charts = chartsOf(document.GetProject());
        ASSERT_EQ(charts.size(), 2u);
        EXPECT_EQ(int(prompter.Prompts().size()), row.asks ? 2 : 0) << "one question a chart";
        EXPECT_EQ(prompter.Unscripted(), 0);
        for (const XPtr<XChart> &each : charts) {
            EXPECT_EQ(boxBackgroundOf(each.Get()) == templateLook, row.takes);
        }
        EXPECT_EQ(document.IsModified(), row.takes) << "the chart differs from its file";
        host.line = nullptr;
        document.OnCloseDocument();
    }
}

/// The text of the constant `name` of `project`; none when it holds no such one.
std::optional<QString> constantText(XProject *project, const QString &name)
{
    XVariant value;
    XChConstant *found = nullptr;
    project->FindConstant(name, value, &found);
    XPtr<XChConstant> held;
    held.Attach(found);
    return held ? std::optional<QString>(value.GetText()) : std::nullopt;
}

TEST(ChartTemplateApply, TheCommandLinesTemplateBringsItsConstantsWhenItsMaskNamesThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CTemplateHost host;
    const QString chart = folder.filePath(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeChart(host, chart));
    // The shipped chart template with a constant of its own.
    const QString withConstant = folder.filePath(QStringLiteral("Site.ztxt"));
    {
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host, shipped(0).toStdWString().c_str(), 0, 0), 0);
        XPtr<XProject> project;
        project.Attach(read);
        auto *own = dynamic_cast<XChProject *>(project.Get());
        XPtr<XChConstant> made;
        ASSERT_NE(NewProjectConstant(project.Get(), &made, QStringLiteral("Site")), -1);
        auto *constant = dynamic_cast<CConstant *>(made.Get());
        ASSERT_NE(constant, nullptr);
        {
            CDoingScope step(own);
            const std::int32_t kind = xvText;
            constant->SetFieldValue(CConstant::tagKind, &kind, 0);
            XVariant north;
            north.SetText(QStringLiteral("North"));
            constant->SetValue(north);
        }
        made.Release();
        ASSERT_EQ(XSaveProjectFile(own, withConstant.toStdWString().c_str(), ftCurrentTemplate,
                                   true),
                  0);
        own->ClearHistory(true, true);
    }
    const struct
    {
        const char *what;
        const char *word;
        bool takes;
    } rows[] = {
        {"constants without matching", "-tcn", true},
        {"designs only", "-tdn", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CParamParser line;
        ASSERT_EQ(line.ParseArguments({QString::fromLatin1(row.word), withConstant, chart}, false),
                  CParamParser::eOk);
        host.line = &line;
        zt::test::RecordingPrompter prompter;
        CZentrelDoc document(&host);
        ASSERT_TRUE(document.OnOpenDocument(chart.toStdWString().c_str()));
        const std::optional<QString> site = constantText(document.GetProject(), QStringLiteral("Site"));
        EXPECT_EQ(site, row.takes ? std::optional<QString>(QStringLiteral("North")) : std::nullopt);
        EXPECT_TRUE(prompter.Prompts().empty());
        host.line = nullptr;
        document.OnCloseDocument();
    }
}

TEST(ChartTemplateApply, MaskZeroAsksThroughThePrompterAndCopiesNoLook)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    const std::vector<XPtr<XChart>> charts = chartsOf(org.Model().GetProject());
    ASSERT_FALSE(charts.empty());
    const std::uint32_t before = boxBackgroundOf(charts.front().Get());
    struct Row
    {
        std::uint32_t mask;
        int questions;
    };
    const Row rows[] = {
        {0, int(charts.size())},
        {CChartTemplateApply::kNoFieldMatching | CChartTemplateApply::kBoxDesigns, 0},
        {CChartTemplateApply::kOptionsParts, int(charts.size())},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mask);
        zt::test::RecordingPrompter prompter;
        prompter.Script({zt::platform::IDOK, zt::platform::IDOK});
        CChartTemplateApply apply(nullptr);
        EXPECT_TRUE(apply.ApplyTemplateToProject(org.Model().GetProject(), shipped(0), row.mask));
        EXPECT_EQ(apply.FieldMatchingQuestions(), row.questions);
        EXPECT_EQ(int(prompter.Prompts().size()), row.questions);
        if (row.mask == 0) {
            EXPECT_EQ(boxBackgroundOf(charts.front().Get()), before) << "mask 0 copies no look";
        }
    }
    // The field-matching mask follows the part mask.
    EXPECT_EQ(CChartTemplateApply::FieldMatchingMask(0), 0u);
    EXPECT_EQ(CChartTemplateApply::FieldMatchingMask(0xFFF), 0x1FEu);
    EXPECT_EQ(CChartTemplateApply::FieldMatchingMask(CChartTemplateApply::kBoxLayouts), 0x100u);
}

TEST(ChartTemplateApply, ANewBlankChartTakesTheStartTemplateAndStaysUnmodified)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CTemplateHost host;
    const QString coloured = folder.filePath(QStringLiteral("Coloured.ztxt"));
    ASSERT_TRUE(writeColouredTemplate(&host, coloured, 0x13579B));
    const std::uint32_t templateLook = templateBackground(&host, coloured);
    std::uint32_t plainLook = 0;
    {
        CZTDocTemplate plain(host);
        CZentrelDoc *document = plain.OpenDocumentFile(nullptr, true);
        ASSERT_NE(document, nullptr);
        plainLook = boxBackgroundOf(chartsOf(document->GetProject()).front().Get());
    }
    ASSERT_NE(plainLook, templateLook) << "the template must differ from a new chart";
    struct Row
    {
        const char *name;
        QString start;
        bool takes;
    };
    const Row rows[] = {
        {"the start template", coloured, true},
        {"no start template", QString(), false},
        {"a start template that is gone", folder.filePath(QStringLiteral("gone.ztxt")), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        host.startTemplate = row.start;
        CZTDocTemplate docTemplate(host);
        CZentrelDoc *document = docTemplate.OpenDocumentFile(nullptr, true);
        ASSERT_NE(document, nullptr);
        const std::uint32_t look = boxBackgroundOf(chartsOf(document->GetProject()).front().Get());
        EXPECT_EQ(look, row.takes ? templateLook : plainLook);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST(ChartTemplateApply, TheCurrentChartsTemplateLivesInOnePrivateFolderAndGoesWithIt)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    std::vector<XPtr<XChart>> charts = chartsOf(org.Model().GetProject());
    ASSERT_FALSE(charts.empty());
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(charts.front()->GetChartSubChart(&subChart) && subChart);
    auto view = std::make_unique<CZentrelView>(&org.Model());
    view->resize(400, 300);
    view->SetInitXSubChart(subChart.Get());
    view->OnInitialUpdate();
    // The session's runtime folder, outside the shared temporary folder as a desktop session's
    // is (the test's own folders lie inside it).
    QTemporaryDir runtime(QDir::home().filePath(QStringLiteral(".zt-runtime-XXXXXX")));
    ASSERT_TRUE(runtime.isValid());
    if (runtime.path().startsWith(QDir::tempPath() + u'/'))
        GTEST_SKIP() << "the home folder lies in the shared temporary folder";
    const QByteArray formerRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString folder;
    QString path;
    {
        CCurrentChartTemplate current;
        // A run that left a file behind: a new chart without a view finds none.
        path = current.Path();
        ASSERT_FALSE(path.isEmpty());
        folder = current.Folder();
        {
            QFile stale(path);
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
            stale.write("left by an earlier chart");
        }
        EXPECT_FALSE(current.Save(nullptr));
        EXPECT_FALSE(QFile::exists(path));
        // The folder is the user's alone, outside the shared temporary and program folders.
        const QFileDevice::Permissions mode = QFile::permissions(folder);
        const QFileDevice::Permissions owner =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const QFileDevice::Permissions others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(mode & owner, owner);
        EXPECT_EQ(mode & others, QFileDevice::Permissions()) << "mode 0700";
        EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());
        EXPECT_FALSE(folder.startsWith(zt::platform::programFolder()));
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("TemplateByCurrent.ztxt"));
        // With a view, the whole chart it shows is saved there as a chart template.
        ASSERT_TRUE(current.Save(view.get()));
        CApplyTemplateFile saved(org.Model().GetProject());
        ASSERT_TRUE(saved.LoadTemplate(path, false));
        EXPECT_EQ(saved.GetTemplateType(), CApplyTemplateFile::eChartTemplate);
        // A second new chart without a view removes it again.
        EXPECT_FALSE(current.Save(nullptr));
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(folder)) << "removed with the program's end";
    if (formerRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", formerRuntime);
    view.reset();
}

/// A generated organisation written with the stored marks (id, value) of the import.
bool writeMarkedChart(CTemplateHost &host, const QString &path,
                      std::initializer_list<std::pair<int, std::int64_t>> marks)
{
    XPtr<CProject> project = CProject::MakeProject(&host);
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, 30);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        written = generator.Build() == COrgGenerator::EBuild::Built;
        CProjectServices *services = ProjectOf(static_cast<XObj *>(project.Get()));
        for (const auto &[id, value] : marks) {
            XVariant stored;
            if (id == CImportedChartPass::kRefreshParameters)
                stored.SetInt(std::int32_t(value));
            else
                stored.SetBool(value != 0);
            const int index = id == CImportedChartPass::kRefreshParameters
                                  ? CImportedChartPass::kImportOptionsElement
                                  : 0;
            written = written && services && services->Parameters().SetParamValue(id, index, stored);
        }
        written = written && XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                              path.toStdWString().c_str(), ftCurrentChart,
                                              false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

/// How many undo entries of the project are the branch-style pass.
int branchPassSteps(XProject *project)
{
    auto *own = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> steps;
    if (!own || !own->GetUndoSteps(&steps) || !steps)
        return 0;
    int count = 0;
    XPtr<XObj> step;
    while (steps->Next(step)) {
        auto *doing = dynamic_cast<XChDoing *>(step.Get());
        if (doing && doing->GetName() &&
            QString::fromUtf16(doing->GetName()) == QStringLiteral("Optimize Branch Style"))
            ++count;
    }
    return count;
}

bool hasMark(XProject *project, int id)
{
    bool value = false;
    return CImportedChartPass::ReadBoolSetting(project, id, value, 0, false);
}

TEST(ChartTemplateApply, AMarkedChartIsPreparedOnceAsItOpens)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CTemplateHost host;
    using Pass = CImportedChartPass;
    struct Row
    {
        const char *name;
        std::initializer_list<std::pair<int, std::int64_t>> marks;
        bool optimised;
        bool marksGone;
    };
    const Row rows[] = {
        {"marked", {{Pass::kPrepareAsImported, 1}, {Pass::kOptimizeBranches, 1}}, true, true},
        {"marked, the import kept its branches",
         {{Pass::kPrepareAsImported, 1}, {Pass::kOptimizeBranches, 1},
          {Pass::kRefreshParameters, 0x40}},
         false, true},
        {"marked, no branch pass asked", {{Pass::kPrepareAsImported, 1}}, false, true},
        {"not marked", {{Pass::kOptimizeBranches, 1}}, false, false},
    };
    int index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString chart = folder.filePath(QStringLiteral("marked%1.ztx").arg(++index));
        ASSERT_TRUE(writeMarkedChart(host, chart, row.marks));
        const QString saved = folder.filePath(QStringLiteral("saved%1.ztx").arg(index));
        {
            CZentrelDoc document(&host);
            ASSERT_TRUE(document.OnOpenDocument(chart.toStdWString().c_str()));
            XProject *project = document.GetProject();
            EXPECT_EQ(branchPassSteps(project), row.optimised ? 1 : 0);
            EXPECT_EQ(hasMark(project, Pass::kPrepareAsImported), false);
            EXPECT_EQ(hasMark(project, Pass::kOptimizeBranches), !row.marksGone);
            EXPECT_FALSE(document.IsModified()) << "a prepared chart counts as unchanged";
            ASSERT_TRUE(document.OnSaveDocument(saved.toStdWString().c_str()));
            document.OnCloseDocument();
        }
        // Opened again, nothing is repeated.
        CZentrelDoc again(&host);
        ASSERT_TRUE(again.OnOpenDocument(saved.toStdWString().c_str()));
        EXPECT_EQ(branchPassSteps(again.GetProject()), 0);
        EXPECT_FALSE(hasMark(again.GetProject(), Pass::kPrepareAsImported));
        again.OnCloseDocument();
    }
}

} // namespace kvx::test::ChartTemplateApplyTest
