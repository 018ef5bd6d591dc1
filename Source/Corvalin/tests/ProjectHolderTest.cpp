// What the project asks of the application's services it was made with: the clock, the start
// in document mode 1 and the locked factory, the project style's page lines, the title of a
// new chart, the layout option of a new chart, the preview, the conversion of box layouts and
// the notice around a save. A project without services keeps its own answers.

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/HolderServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/TemplatePreview.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "HolderDoubles.h"
#include "OperationDoubles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVersion.h"
#include "TestModel.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvx::test::ProjectHolderTest {

namespace {

// A holder with every service but the application object.
struct Services
{
    Services()
    {
        holder.locale = &locale;
        holder.richText = &richText;
        holder.backing = &backing;
        holder.notify = &notify;
    }

    LocaleDouble locale;
    RichTextDouble richText;
    BackingDouble backing;
    NotifyDouble notify;
    HolderDouble holder;
};

// Scenarios whose chain is made of HolderChartNode while it lives.
struct HolderScenarios
{
    HolderScenarios()
        : creator(ciScenario, [](CDataUnknown *holder, int id) -> CDataUnknown * {
            return HolderChartNode::New(holder, id, ciScenario);
        })
    {}
    ~HolderScenarios()
    {
        HolderChartNode::prepareSubChart = nullptr;
        HolderChartNode::realSubCharts = false;
    }

    StandInCreator creator;
};

HolderChartNode *SubChartOf(XChScenario *scenario)
{
    auto *node = dynamic_cast<HolderChartNode *>(scenario);
    if (!node || node->children.empty())
        return nullptr;
    auto *hierarchy = static_cast<HolderChartNode *>(node->children[0].Get());
    if (hierarchy->children.empty())
        return nullptr;
    auto *chart = static_cast<HolderChartNode *>(hierarchy->children[0].Get());
    return chart->children.empty() ? nullptr
                                   : static_cast<HolderChartNode *>(chart->children[0].Get());
}

class SaveWriter final : public CObj, public XDataWriter
{
public:
    SaveWriter(NotifyDouble &notify, bool throws)
        : m_notify(notify)
        , m_throws(throws)
    {}
    bool CheckBeforeSave(XProject *, XPtr<XIterator> *) override { return false; }
    int Begin(sm::XAccessFilter *) override { return 0; }
    int WriteProject(XDataFactory *) override
    {
        notifiesWhileWriting = m_notify.calls;
        if (m_throws)
            throw std::runtime_error("disk full");
        return 0;
    }
    std::vector<bool> notifiesWhileWriting;

private:
    NotifyDouble &m_notify;
    bool m_throws;
};

// Stands in for the drawing of design templates: records its calls, draws "template".
struct TemplateBuilder
{
    static int Build(XProject *project, void *buffer, long &length, int &width, int &height, bool)
    {
        calls.push_back(project);
        lengths.push_back(length);
        sizes.push_back(width * 1000 + height);
        static const char drawn[] = "template";
        std::memcpy(buffer, drawn, sizeof drawn);
        length = sizeof drawn;
        return 7;
    }
    static inline std::vector<XProject *> calls;
    static inline std::vector<long> lengths;
    static inline std::vector<int> sizes;
};

} // namespace

TEST(ProjectHolder, AProjectKeepsTheHolderItWasMadeWith)
{
    HeapBalance balance;
    Services services;
    XPtr<CProject> served = CProject::MakeProject(&services.holder);
    EXPECT_EQ(served->GetHolder(), &services.holder);
    XProject *asProject = served.Get();
    EXPECT_EQ(asProject->GetHolder(), &services.holder) << "through the project interface too";
    EXPECT_EQ(static_cast<CDataUnknown *>(served.Get())->GetHolder(), nullptr)
        << "a project is still held by nothing";
    EXPECT_EQ(served->HolderServices().GetBacking(), &services.backing);

    XPtr<CProject> alone = CProject::MakeProject();
    EXPECT_EQ(alone->GetHolder(), nullptr);
    EXPECT_EQ(alone->HolderServices().GetBacking(), nullptr);
    EXPECT_EQ(alone->Document().DocumentMode(), 0);
    EXPECT_FALSE(alone->IsQuiet());
    EXPECT_FALSE(alone->HolderServices().GetBackingOption());

    HolderDouble empty; // a holder that hands out no services
    XPtr<CProject> bare = CProject::MakeProject(&empty);
    EXPECT_EQ(bare->HolderServices().GetBacking(), nullptr);
    EXPECT_EQ(bare->Document().DocumentMode(), 0);
    EXPECT_FALSE(bare->IsQuiet());
}

TEST(ProjectHolder, TheBackingDecidesTheStartModeTheLockAndTheOption)
{
    struct Row
    {
        const char *what;
        int hostKind;
        bool autoCreate;
        bool autoDelete;
        int documentMode;
        bool quiet;
    };
    const Row rows[] = {
        {"the main program", 0, true, false, 0, false},
        {"a host without the application", 2, true, true, 1, false},
        {"any other host kind", -1, true, false, 1, false},
        {"no people made for positions: locked", 0, false, true, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Services services;
        services.backing.hostKind = row.hostKind;
        services.backing.autoCreatePerson = row.autoCreate;
        services.backing.autoDeletePerson = row.autoDelete;
        XPtr<CProject> project = CProject::MakeProject(&services.holder);
        EXPECT_EQ(project->Document().DocumentMode(), row.documentMode);
        EXPECT_EQ(project->IsQuiet(), row.quiet);
        EXPECT_EQ(project->HolderServices().GetBackingOption(), row.autoDelete);
        // The lock follows the backing's answer as it is now.
        services.backing.autoCreatePerson = !row.autoCreate;
        EXPECT_EQ(project->IsQuiet(), !row.quiet);
    }
}

TEST(ProjectHolder, DatesComeFromTheHolderClock)
{
    HeapBalance balance;
    Services services;
    services.locale.date = 45000.75;
    XPtr<CProject> project = AttachedProject(&services.holder);
    double date = 0;
    EXPECT_TRUE(project->GetDate(0, date));
    EXPECT_DOUBLE_EQ(date, 45000.75) << "the creation date";
    services.locale.date = 45001.25;
    EXPECT_TRUE(project->GetDate(7, date));
    EXPECT_DOUBLE_EQ(date, 45001.25) << "the current date is asked each time";
    EXPECT_DOUBLE_EQ(project->CurrentDate(), 45001.25) << "what new objects are told";
    project->GetVersion()->AddAuthor(QStringLiteral("Ann"), QString());
    XPtr<XIterator> authors;
    project->GetVersion()->GetAuthors(&authors);
    XPtr<XObj> first;
    ASSERT_TRUE(authors && authors->Next(first));
    XPtr<XAuthor> author(first.Get());
    ASSERT_TRUE(author);
    EXPECT_DOUBLE_EQ(author->GetDate(), 45001.25) << "a new author is dated by the holder";

    // A holder whose locale keeps no clock leaves the system's.
    services.locale.date = 0;
    const double before = CProjectVersionInfo::CurrentDateTime();
    EXPECT_TRUE(project->GetDate(7, date));
    EXPECT_GE(date, before);
    EXPECT_LE(date, CProjectVersionInfo::CurrentDateTime());
    services.holder.locale = nullptr;
    EXPECT_TRUE(project->GetDate(7, date));
    EXPECT_GE(date, before);
}

TEST(ProjectHolder, HostsWithoutTheApplicationShowNoPageLines)
{
    for (int hostKind : {0, 2}) {
        SCOPED_TRACE(hostKind);
        HeapBalance balance;
        Services services;
        services.backing.hostKind = hostKind;
        XPtr<CProject> project = AttachedProject(&services.holder);
        XPtr<DefaultsMapNode> categories;
        categories.Assign(new DefaultsMapNode(project.Get(), ciProject));
        ASSERT_TRUE(project->InsertObject(categories.Get()));
        XPtr<DefaultsEntry> &entry = categories->entries[-1];
        entry.Assign(new DefaultsEntry);
        XPtr<StoredPropNode> stored;
        stored.Assign(new StoredPropNode(project.Get(), -1));
        XPtr<XProperty> value;
        ASSERT_TRUE(XCreateProp(&value, xpProjectStyle));
        auto &kept = dynamic_cast<CProjectStyle &>(*value);
        kept.m_showPageLines = 1;
        kept.m_showGrid = 1;
        value->SetMembers(CProjectStyle::mShowPageLines | CProjectStyle::mShowGrid);
        stored->value = value;
        entry->stored[xpProjectStyle] = stored;

        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowPageLines |
                                           CProjectStyle::mShowGrid);
        ASSERT_TRUE(project->GetProp(&style, false));
        EXPECT_EQ(style.m_members & CProjectStyle::mShowPageLines, CProjectStyle::mShowPageLines);
        EXPECT_EQ(style.m_showPageLines, hostKind == 0 ? 1 : 0);
        EXPECT_EQ(style.m_showGrid, 1) << "no other member is touched";
        EXPECT_EQ(kept.m_showPageLines, 1) << "the stored style keeps its value";

        XPropAuto<CProjectStyleProp> gridOnly(CProjectStyle::mShowGrid);
        ASSERT_TRUE(project->GetProp(&gridOnly, false));
        EXPECT_EQ(gridOnly.m_members, CProjectStyle::mShowGrid);
    }
}

TEST(ProjectHolder, ANewChartTakesItsTitleThroughTheRichTextBuilderInOneStep)
{
    HeapBalance balance;
    HolderScenarios scenarios;
    Services services;
    XPtr<CProject> project = AttachedProject(&services.holder);
    const QString source = QStringLiteral("Board of directors");

    XPtr<XChScenario> scenario;
    const int id = project->Creation().NewScenarioWithChart(&scenario, &source, false);
    ASSERT_NE(id, -1);
    HolderChartNode *subChart = SubChartOf(scenario.Get());
    ASSERT_NE(subChart, nullptr);
    EXPECT_EQ(UndoSteps(*project), 1) << "the chain and the title are one step";

    ASSERT_EQ(services.richText.given.size(), 1u);
    EXPECT_EQ(services.richText.given[0].text, source);
    EXPECT_EQ(services.richText.given[0].face, QStringLiteral("Title face"))
        << "the builder starts from the title's own style";
    EXPECT_EQ(services.richText.reads, 1);

    TitleNode &first = *subChart->titles[0];
    EXPECT_EQ(first.events, "65") << "one style command, then one text command";
    ASSERT_EQ(first.applied.size(), 1u);
    auto *applied = dynamic_cast<CTextStyle *>(first.applied[0].Get());
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(first.applied[0]->GetPropId(), xpTextStyle);
    EXPECT_EQ(applied->FaceName(), QStringLiteral("Built")) << "the style as the builder filled it";
    EXPECT_EQ(applied->m_color, 0x0000FFu);
    EXPECT_EQ(applied->m_font.lfHeight, -20) << "what the builder left stays the title's";
    ASSERT_EQ(first.values.size(), 1u);
    EXPECT_EQ(first.values[0], QStringLiteral("<built>Board of directors"));
    EXPECT_TRUE(subChart->titles[1]->events.empty()) << "only the first title";

    // Without a title source, or without a builder, the titles stay as they are.
    XPtr<XChScenario> untitled;
    ASSERT_NE(project->Creation().NewScenarioWithChart(&untitled), -1);
    EXPECT_TRUE(SubChartOf(untitled.Get())->titles[0]->events.empty());
    services.holder.richText = nullptr;
    ASSERT_NE(project->Creation().NewScenarioWithChart(&untitled, &source, false), -1);
    EXPECT_TRUE(SubChartOf(untitled.Get())->titles[0]->events.empty());
    EXPECT_EQ(services.richText.given.size(), 1u);

    // Undoing the step takes the scenario away with its title.
    services.holder.richText = &services.richText;
    const long steps = UndoSteps(*project);
    ASSERT_NE(project->Creation().NewScenarioWithChart(&untitled, &source, false), -1);
    EXPECT_EQ(UndoSteps(*project), steps + 1);
    XPtr<XIterator> all;
    project->GetChildren(ciScenario, &all);
    const long before = all->Count();
    ASSERT_EQ(project->UndoRedo(-1), 0);
    project->GetChildren(ciScenario, &all);
    EXPECT_EQ(all->Count(), before - 1);
}

TEST(ProjectHolder, ANewChartsRealSubChartTakesTheBuiltTitleInOneStep)
{
    HeapBalance balance;
    HolderScenarios scenarios;
    HolderChartNode::realSubCharts = true;
    Services services;
    XPtr<CProject> project = AttachedProject(&services.holder);
    const QString source = QStringLiteral("Board of directors");

    XPtr<XChScenario> scenario;
    ASSERT_NE(project->Creation().NewScenarioWithChart(&scenario, &source, false), -1);
    auto *node = dynamic_cast<HolderChartNode *>(scenario.Get());
    ASSERT_TRUE(node && !node->children.empty());
    auto *hierarchy = static_cast<HolderChartNode *>(node->children[0].Get());
    ASSERT_FALSE(hierarchy->children.empty());
    auto *chart = static_cast<HolderChartNode *>(hierarchy->children[0].Get());
    ASSERT_FALSE(chart->children.empty());
    auto *subChart = dynamic_cast<CSubChart *>(chart->children[0].Get());
    ASSERT_NE(subChart, nullptr);
    EXPECT_EQ(UndoSteps(*project), 1) << "the chain and the title are one step";

    XPtr<CSubTitle> first;
    ASSERT_TRUE(subChart->GetSubTitle(0, &first));
    EXPECT_EQ(first->Text(), QStringLiteral("<built>Board of directors"));
    XPropAuto<CTextStyleProp> style(CTextStyle::mFaceName | CTextStyle::mColor);
    ASSERT_TRUE(first->GetBaseTextStyle(style));
    EXPECT_EQ(style.FaceName(), QStringLiteral("Built")) << "the style as the builder filled it";
    EXPECT_EQ(style.m_color, 0x0000FFu);
    XPtr<CSubTitle> second;
    ASSERT_TRUE(subChart->GetSubTitle(1, &second));
    EXPECT_TRUE(second->Text().isEmpty()) << "only the first title";

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_TRUE(subChart->IsDeleted()) << "undo takes the sub-chart away with its title";
}

TEST(ProjectHolder, ANewChartWithoutTitlesIsStillMade)
{
    HeapBalance balance;
    HolderScenarios scenarios;
    HolderChartNode::prepareSubChart = [](HolderChartNode &node) { node.titles.clear(); };
    Services services;
    XPtr<CProject> project = AttachedProject(&services.holder);
    const QString source = QStringLiteral("Title");
    XPtr<XChScenario> scenario;
    EXPECT_NE(project->Creation().NewScenarioWithChart(&scenario, &source, false), -1);
    EXPECT_TRUE(services.richText.given.empty()) << "no title, nothing to build";
}

TEST(ProjectHolder, TheArrangeFlagSetsTheLayoutOptionOfTheNewSubChart)
{
    HeapBalance balance;
    HolderScenarios scenarios;
    std::vector<XPtr<LayoutSettingsDouble>> layouts;
    bool withLayout = true;
    HolderChartNode::prepareSubChart = [&](HolderChartNode &node) {
        if (!withLayout)
            return;
        node.layout.Assign(new LayoutSettingsDouble);
        layouts.push_back(node.layout);
    };
    XPtr<CProject> project = AttachedProject(nullptr);

    XPtr<XChScenario> scenario;
    ASSERT_NE(project->Creation().NewScenarioWithChart(&scenario, nullptr, true), -1);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0]->calls, (std::vector<std::pair<int, int>>{{2, 0}}));

    ASSERT_NE(project->Creation().NewScenarioWithChart(&scenario, nullptr, false), -1);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_TRUE(layouts[1]->calls.empty()) << "without the flag nothing is set";

    withLayout = false;
    EXPECT_NE(project->Creation().NewScenarioWithChart(&scenario, nullptr, true), -1)
        << "a sub-chart without layout settings is no failure";
}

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

} // namespace kvx::test::ProjectHolderTest
