// A template file applied to the charts of a project: the starter templates the build ships
// load as their types, anything else loads as nothing, and the level looks of a template go
// into a generated, designed chart as one undoable step, part by part as the switches say; its
// constants come into the project as one step, those of a name the project has only when
// duplicates are overwritten.

#include "ChartFileFixture.h"
#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Smorvale/Model/XCommand.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Platform/Paths/AppPaths.h"
#include "Corvalin/Position/Position.h"
#include "support/OrgGenerator.h"

#include <QtCore/QTemporaryDir>

namespace kvx::test::ApplyTemplateFileTest {

using namespace chart_file;

QString shipped(int templateType)
{
    return zt::platform::dataFolder() + QStringLiteral("templates/") +
           templates::StarterFolderName(templateType) + u'/' +
           templates::StarterFileName(templateType);
}

CDesignList *wholeBoxList(XChart *chart, int level)
{
    XPtr<XChBoxDesign> design;
    XPtr<XObj> list;
    if (!chart || !chart->GetBoxDesign(level, &design) || !design ||
        !design->FindList(CDesignList::defaultListId, &list) || !list)
        return nullptr;
    return list->AsDataUnknown()->AsDesignList();
}

/// What the list holds of `kind`; null for nothing.
XPtr<XProperty> lookOf(CDesignList *list, EXProperty kind)
{
    XPtr<CDesignItem> item;
    XPtr<XProperty> look;
    if (!list || !list->FindItem(kind, &item) || !XCreateProp(&look, kind))
        return {};
    look->SetMembers(0);
    if (!item->GetProp(look.Get(), false) || look->GetMembers() == 0)
        return {};
    return look;
}

/// The constant `name` of `project` given `value` of its kind, made when there is none.
void setConstant(CProject &project, const QString &name, const XVariant &value)
{
    XPtr<XChConstant> made;
    ASSERT_NE(project.Creation().NewConstant(&made, name), -1);
    auto *constant = dynamic_cast<CConstant *>(made.Get());
    ASSERT_NE(constant, nullptr);
    CDoingScope step(&project);
    const std::int32_t kind = value.GetKind();
    constant->SetFieldValue(CConstant::tagKind, &kind, 0);
    constant->SetValue(value);
}

/// The value of `project`'s constant `name`; empty when it has none.
XVariant constantValue(CProject &project, const QString &name)
{
    XVariant value;
    XChConstant *found = nullptr;
    project.FindConstant(name, value, &found);
    XPtr<XChConstant> held;
    held.Attach(found);
    return held ? value : XVariant();
}

class ApplyTemplateFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(project);
        generator = std::make_unique<COrgGenerator>(*project, 25, COrgGenerator::defaultSeed);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        ASSERT_NE(chart, nullptr);
    }
    void TearDown() override
    {
        generator.reset();
        if (project)
            project->ClearHistory(true, true);
    }

    /// The chart's level `level` given a box colour of its own, as a user's edit would.
    void Recolour(int level, std::uint32_t colour)
    {
        CDesignList *list = wholeBoxList(chart, level);
        ASSERT_NE(list, nullptr);
        CDoingScope step(static_cast<XChProject *>(project.Get()));
        XPtr<CDesignItem> item;
        ASSERT_TRUE(list->SetItem(&item, xpBoxStyle, CBoxStyle::mBackground));
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background.m_type = 1;
        look.m_background.m_color = colour;
        item->SetProp(&look);
    }

    std::uint32_t BackgroundOf(int level)
    {
        XPtr<XProperty> look = lookOf(wholeBoxList(chart, level), xpBoxStyle);
        auto *box = dynamic_cast<CBoxStyleProp *>(look.Get());
        return box ? box->m_background.m_color : 0;
    }

    int UndoSteps()
    {
        XPtr<XIterator> steps;
        project->GetUndoSteps(&steps);
        return steps ? steps->Count() : 0;
    }

    Host host;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XChart *chart = nullptr;
};

TEST_F(ApplyTemplateFile, LoadsTheShippedTemplatesAsTheirTypesAndNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString garbage = folder.filePath(QStringLiteral("garbage.ztxt"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a template at all, only bytes");
    }
    const QString chartFile = folder.filePath(QStringLiteral("chart.ztx"));
    ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()), chartFile.toStdWString().c_str(), 29, true), 0);
    const struct {
        QString path;
        int type;
    } rows[] = {
        {shipped(0), CApplyTemplateFile::eChartTemplate},
        {shipped(1), CApplyTemplateFile::eBoxTemplate},
        {shipped(2), CApplyTemplateFile::eBranchTemplate},
        {shipped(3), CApplyTemplateFile::eViewTemplate},
        {garbage, CApplyTemplateFile::eNoTemplate},
        {chartFile, CApplyTemplateFile::eNoTemplate},
        {folder.filePath(QStringLiteral("missing.ztxt")), CApplyTemplateFile::eNoTemplate},
        {QString(), CApplyTemplateFile::eNoTemplate},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        CApplyTemplateFile applier(project.Get());
        EXPECT_EQ(applier.LoadTemplate(row.path, false),
                  row.type != CApplyTemplateFile::eNoTemplate);
        EXPECT_EQ(applier.GetTemplateType(), row.type);
        // Nothing loaded: nothing is applied.
        if (row.type == CApplyTemplateFile::eNoTemplate) {
            EXPECT_FALSE(applier.ApplyDesignStyleToChart(chart));
        }
    }
}

TEST_F(ApplyTemplateFile, TheDesignStyleTakesTheTemplatesLevelLooksAsOneUndoableStep)
{
    CApplyTemplateFile applier(project.Get());
    ASSERT_TRUE(applier.LoadTemplate(shipped(0), false));
    Recolour(-1, 0x123456);
    ASSERT_EQ(BackgroundOf(-1), 0x123456u);
    const int before = UndoSteps();
    ASSERT_TRUE(applier.ApplyDesignStyleToChart(chart));
    EXPECT_GT(applier.LastCopiedLooks(), 0);
    EXPECT_EQ(UndoSteps(), before + 1);
    const std::uint32_t taken = BackgroundOf(-1);
    EXPECT_NE(taken, 0x123456u) << "the template's box look replaced the chart's own";
    // Undo takes the whole template back; redo brings it again.
    project->UndoRedo(-1);
    EXPECT_EQ(BackgroundOf(-1), 0x123456u);
    project->UndoRedo(1);
    EXPECT_EQ(BackgroundOf(-1), taken);
}

TEST_F(ApplyTemplateFile, OnlyTheEnabledPartsAreCopied)
{
    const struct {
        unsigned parts;
        bool boxLookTaken;
    } rows[] = {
        {CApplyTemplateFile::eBoxDesigns, true},
        {CApplyTemplateFile::eBranchFormats, false},
        {CApplyTemplateFile::eBoxLayouts, false},
        {0, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.parts);
        Recolour(-1, 0x654321);
        CApplyTemplateFile applier(project.Get());
        ASSERT_TRUE(applier.LoadTemplate(shipped(0), false));
        applier.EnableCopyBoxDesign(row.parts & CApplyTemplateFile::eBoxDesigns);
        applier.EnableCopyBranchFmt(row.parts & CApplyTemplateFile::eBranchFormats);
        applier.EnableCopyBoxLayout(row.parts & CApplyTemplateFile::eBoxLayouts);
        const int before = UndoSteps();
        EXPECT_EQ(applier.ApplyToChart(chart), row.parts != 0);
        EXPECT_EQ(BackgroundOf(-1) != 0x654321u, row.boxLookTaken);
        // One step when the copy changed a look, none when it changed nothing.
        EXPECT_EQ(UndoSteps(), before + (applier.LastCopiedLooks() > 0 ? 1 : 0));
        if (UndoSteps() > before)
            project->UndoRedo(-1);
        EXPECT_EQ(BackgroundOf(-1), 0x654321u);
    }
}

TEST_F(ApplyTemplateFile, TheBoxesOfTheChartAreRestyledFromTheirNewLevelDesigns)
{
    // The shipped template with every level's box look a colour of its own, saved again.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString coloured = folder.filePath(QStringLiteral("Coloured.ztxt"));
    {
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, shipped(0).toStdWString().c_str(), 0, 0), 0);
        XPtr<CProject> source;
        source.Attach(dynamic_cast<CProject *>(read->AsDataUnknown()));
        ASSERT_TRUE(source);
        {
            CApplyTemplateFile probe(source.Get());
            XPtr<XIterator> scenarios;
            source->GetScenarios(&scenarios);
            XPtr<XObj> scenario;
            ASSERT_TRUE(scenarios && scenarios->Next(scenario));
            XPtr<XIterator> charts;
            dynamic_cast<XChScenario *>(scenario.Get())->GetCharts(&charts);
            XPtr<XObj> first;
            ASSERT_TRUE(charts && charts->Next(first));
            auto *templateChart = dynamic_cast<XChart *>(first.Get());
            CDoingScope step(static_cast<XChProject *>(source.Get()));
            for (int level = -1; level <= 15; ++level) {
                CDesignList *list = wholeBoxList(templateChart, level);
                ASSERT_NE(list, nullptr);
                XPtr<CDesignItem> item;
                ASSERT_TRUE(list->SetItem(&item, xpBoxStyle, CBoxStyle::mBackground));
                XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
                look.m_background.m_type = 1;
                look.m_background.m_color = 0xA1B2C3;
                item->SetProp(&look);
            }
        }
        ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(source.Get()),
                                   coloured.toStdWString().c_str(), 30, true),
                  0);
        source->ClearHistory(true, true);
    }
    auto backgroundOfBox = [](CPosition *box) {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        return box->GetProp(&look, false) ? look.m_background.m_color : 0u;
    };
    const std::vector<CPosition *> &boxes = generator->Boxes();
    ASSERT_FALSE(boxes.empty());
    std::vector<std::uint32_t> before;
    for (CPosition *box : boxes) {
        before.push_back(backgroundOfBox(box));
        ASSERT_NE(before.back(), 0xA1B2C3u);
    }
    CApplyTemplateFile applier(project.Get());
    ASSERT_TRUE(applier.LoadTemplate(coloured, false));
    EXPECT_EQ(applier.GetTemplateType(), CApplyTemplateFile::eChartTemplate);
    const int steps = UndoSteps();
    ASSERT_TRUE(applier.ApplyDesignStyleToChart(chart));
    EXPECT_EQ(UndoSteps(), steps + 1) << "the copy and the restyle are one step";
    for (CPosition *box : boxes)
        EXPECT_EQ(backgroundOfBox(box), 0xA1B2C3u);
    project->UndoRedo(-1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(backgroundOfBox(boxes[i]), before[i]) << i;
}

TEST_F(ApplyTemplateFile, AChartOfAnotherProjectTakesNothing)
{
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
    XPtr<XProject> other;
    other.Attach(made);
    CApplyTemplateFile applier(other.Get());
    ASSERT_TRUE(applier.LoadTemplate(shipped(0), false));
    EXPECT_FALSE(applier.ApplyDesignStyleToChart(chart));
    if (auto *own = dynamic_cast<CProject *>(other->AsDataUnknown()))
        own->ClearHistory(true, true);
}

TEST_F(ApplyTemplateFile, TheTemplatesConstantsComeAsOneStepAndOverwriteOnlyWhenAsked)
{
    XVariant rate;
    rate.SetAmount(2.5);
    XVariant site;
    site.SetText(QStringLiteral("North"));
    XVariant own;
    own.SetAmount(1);
    // The shipped chart template with two constants of its own, saved again.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString withConstants = folder.filePath(QStringLiteral("Constants.ztxt"));
    {
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, shipped(0).toStdWString().c_str(), 0, 0), 0);
        XPtr<CProject> source;
        source.Attach(dynamic_cast<CProject *>(read->AsDataUnknown()));
        ASSERT_TRUE(source);
        setConstant(*source, QStringLiteral("Rate"), rate);
        setConstant(*source, QStringLiteral("Site"), site);
        ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(source.Get()),
                                   withConstants.toStdWString().c_str(), 30, true),
                  0);
        source->ClearHistory(true, true);
    }
    const struct
    {
        bool overwrite;
        int copied;
        XVariant rateAfter;
    } rows[] = {{false, 1, own}, {true, 2, rate}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.overwrite);
        setConstant(*project, QStringLiteral("Rate"), own);
        ASSERT_TRUE(constantValue(*project, QStringLiteral("Site")) == XVariant());
        CApplyTemplateFile applier(project.Get());
        ASSERT_TRUE(applier.LoadTemplate(withConstants, false));
        applier.EnableOverwriteDups(row.overwrite);
        const int steps = UndoSteps();
        ASSERT_TRUE(applier.CopyConstants());
        EXPECT_EQ(applier.LastCopiedConstants(), row.copied);
        EXPECT_EQ(UndoSteps(), steps + 1);
        EXPECT_TRUE(constantValue(*project, QStringLiteral("Rate")) == row.rateAfter);
        EXPECT_TRUE(constantValue(*project, QStringLiteral("Site")) == site);
        // One undo takes every constant the template brought back.
        project->UndoRedo(-1);
        EXPECT_TRUE(constantValue(*project, QStringLiteral("Rate")) == own);
        EXPECT_TRUE(constantValue(*project, QStringLiteral("Site")) == XVariant());
    }
    CApplyTemplateFile nothing(project.Get());
    EXPECT_FALSE(nothing.CopyConstants()) << "no template loaded";
}

/// The text of the title `index` of `chart`'s main sub-chart; empty when it has none.
QString titleText(XChart *chart, int index)
{
    XPtr<XChSubChart> main;
    XPtr<XObj> title;
    XVariant value;
    if (!chart || !chart->GetChartSubChart(&main) || !main || !main->GetTitle(index, &title) ||
        !title || !title->AsDataUnknown()->GetValue(value))
        return {};
    return value.GetText();
}

TEST_F(ApplyTemplateFile, TheTemplatesTitlesComeWithTheSubtitlesInTheSameStep)
{
    // The shipped chart template with a first title of its own, saved again.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString titled = folder.filePath(QStringLiteral("Titled.ztxt"));
    QString templateTitle;
    {
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, shipped(0).toStdWString().c_str(), 0, 0), 0);
        XPtr<CProject> source;
        source.Attach(dynamic_cast<CProject *>(read->AsDataUnknown()));
        ASSERT_TRUE(source);
        XPtr<XIterator> scenarios;
        source->GetScenarios(&scenarios);
        XPtr<XObj> scenario;
        ASSERT_TRUE(scenarios && scenarios->Next(scenario));
        XPtr<XIterator> charts;
        dynamic_cast<XChScenario *>(scenario.Get())->GetCharts(&charts);
        XPtr<XObj> first;
        ASSERT_TRUE(charts && charts->Next(first));
        auto *templateChart = dynamic_cast<XChart *>(first.Get());
        XPtr<XChSubChart> main;
        XPtr<XObj> title;
        ASSERT_TRUE(templateChart->GetChartSubChart(&main) && main && main->GetTitle(0, &title) &&
                    title);
        {
            CDoingScope step(static_cast<XChProject *>(source.Get()));
            XVariant text;
            text.SetText(QStringLiteral("Acme Holdings"));
            source->ExecuteCommand(XCommand(title.Get(), text));
        }
        templateTitle = titleText(templateChart, 0);
        ASSERT_EQ(templateTitle, QStringLiteral("Acme Holdings"));
        title.Release();
        main.Release();
        ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(source.Get()),
                                   titled.toStdWString().c_str(), 30, true),
                  0);
        source->ClearHistory(true, true);
    }
    const QString own = titleText(chart, 0);
    ASSERT_NE(own, templateTitle);
    const struct
    {
        bool subTitles;
        bool designs;
        bool taken;
    } rows[] = {{true, false, true}, {true, true, true}, {false, true, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.subTitles * 2 + row.designs);
        CApplyTemplateFile applier(project.Get());
        ASSERT_TRUE(applier.LoadTemplate(titled, false));
        applier.EnableCopySubTitles(row.subTitles);
        applier.EnableCopyBoxDesign(row.designs);
        const int steps = UndoSteps();
        EXPECT_TRUE(applier.ApplyToChart(chart));
        EXPECT_EQ(titleText(chart, 0), row.taken ? templateTitle : own);
        EXPECT_EQ(applier.LastCopiedTitles() > 0, row.taken);
        if (UndoSteps() > steps) {
            EXPECT_EQ(UndoSteps(), steps + 1) << "the titles and the looks are one step";
            project->UndoRedo(-1);
        }
        EXPECT_EQ(titleText(chart, 0), own);
    }
}

} // namespace kvx::test::ApplyTemplateFileTest
