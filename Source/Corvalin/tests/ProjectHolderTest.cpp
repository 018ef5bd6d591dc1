// What the project asks of the application's services it was made with: the clock, the start
// in document mode 1 and the locked factory, the project style's page lines, the title of a
// new chart and the layout option of a new chart. A project without services keeps its own
// answers.

#include "ProjectHolderFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectHolderTest {

using namespace kvx::test::ProjectHolderFixture;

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

} // namespace kvx::test::ProjectHolderTest
