// The sub-chart upkeep at the end of the outermost step over doubles that stand for box
// objects, box designs under sub-charts and groups of peers: capturing linked sub-charts and
// making links again after positions were taken out, deleted or grouped. What real boxes show
// is tested over them in SubChartUpkeepBoxTest.

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"
#include "UpkeepDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::SubChartUpkeepTest {

namespace {

XPtr<XProperty> StoredProp(EXProperty id, std::int32_t members)
{
    XPtr<XProperty> property;
    EXPECT_TRUE(XCreateProp(&property, id));
    if (property)
        property->SetMembers(members);
    return property;
}

int UndoStepCount(CProject &project)
{
    XPtr<XIterator> steps;
    if (!project.GetUndoSteps(&steps) || !steps)
        return 0;
    return static_cast<int>(steps->xiGetSize());
}

// An attached project with one scenario, hierarchy and chart; the chart's own sub-chart (id 10)
// holds the root position, under which a test builds its positions.
struct UpkeepChart
{
    UpkeepChart()
    {
        project = CProject::MakeProject();
        EXPECT_TRUE(project->Attach());
        scenario = UpkeepNode::Add(project.Get(), ciScenario, 1);
        hierarchy = UpkeepNode::Add(scenario.Get(), ciHierarchy, 1);
        chart = UpkeepNode::Add(hierarchy.Get(), ciChart, 1);
        own = UpkeepNode::Add(chart.Get(), ciSubChart, 10);
        root = UpkeepNode::Add(own.Get(), ciPosition, nextId++);
        root->kind = 5;
    }

    XPtr<UpkeepNode> Position(UpkeepNode *parent, std::uint32_t flags = 0, int level = 0)
    {
        XPtr<UpkeepNode> position = UpkeepNode::Add(parent, ciPosition, nextId++);
        position->flags = flags;
        position->levelNumber = level;
        return position;
    }

    /// A sub-chart of the chart; a null name makes one without a name.
    XPtr<UpkeepNode> SubChart(int id, const char *name)
    {
        XPtr<UpkeepNode> subChart = UpkeepNode::Add(chart.Get(), ciSubChart, id);
        subChart->hasName = name != nullptr;
        if (name)
            subChart->name = QString::fromUtf8(name);
        return subChart;
    }

    XPtr<UpkeepNode> Design(UpkeepNode *holder, int kind)
    {
        XPtr<UpkeepNode> design = UpkeepNode::Add(holder, ciBoxDesign, nextId++);
        design->designKind = kind;
        return design;
    }

    /// The number of sub-charts the chart holds.
    int SubChartCount()
    {
        int count = 0;
        for (const auto &child : chart->children)
            count += child->GetClassId() == ciSubChart && !child->IsDeleted() ? 1 : 0;
        return count;
    }

    CStepEndWorker &Worker() { return project->StepEndWorker(); }

    HeapBalance balance;
    XPtr<CProject> project;
    XPtr<UpkeepNode> scenario;
    XPtr<UpkeepNode> hierarchy;
    XPtr<UpkeepNode> chart;
    XPtr<UpkeepNode> own;
    XPtr<UpkeepNode> root;
    int nextId = 1;
};

std::vector<std::int32_t> MembersOf(const std::vector<XPtr<XProperty>> &properties)
{
    std::vector<std::int32_t> members;
    for (const auto &property : properties)
        members.push_back(property->GetMembers());
    return members;
}

} // namespace

TEST(SubChartUpkeep, APositionTakenOutAndPutBackGetsItsLinkMadeAgain)
{
    UpkeepChart model;
    XPtr<UpkeepNode> position = model.Position(model.root.Get());
    XPtr<UpkeepBox> box = UpkeepBox::Make();
    XPtr<UpkeepNode> design2 = model.Design(model.own.Get(), 2);
    XPtr<UpkeepNode> design3 = model.Design(model.own.Get(), 3);
    box->designs[2] = XPtr<XChBoxDesign>(design2.Get());
    box->designs[3] = XPtr<XChBoxDesign>(design3.Get());
    position->box = box;

    // The linked sub-chart: a name, two properties it fills, one it carries without filling
    // and one kind no property has; three box designs.
    XPtr<UpkeepNode> linked = model.SubChart(20, "Sales");
    linked->carriedIds = {xpSubChartStyle, xpTextStyle, xpUnused40, xpSubTitleStyle};
    linked->ownProps = {StoredProp(xpSubChartStyle, 0x400), StoredProp(xpSubTitleStyle, 0x1)};
    XPtr<UpkeepNode> foreign = model.SubChart(30, "Elsewhere");
    foreign->kindWord = 7;
    XPtr<UpkeepNode> kept = model.Design(linked.Get(), 2);
    kept->designProps = {UpkeepProp::Make(xpDesignItemStyle, propTypeReference, 1, linked.Get()),
                         UpkeepProp::Make(xpDesignItemStyle, 0, 7, nullptr)};
    XPtr<UpkeepNode> refused = model.Design(linked.Get(), 3);
    refused->designProps = {
        UpkeepProp::Make(xpDesignItemStyle, propTypeReference, 2, foreign.Get())};
    XPtr<UpkeepNode> outOfRange = model.Design(linked.Get(), 7);
    outOfRange->designProps = {UpkeepProp::Make(xpDesignItemStyle, 0, 9, nullptr)};
    position->LinkTo(linked.Get());

    // The chart code takes the position out and puts it back within one step.
    model.project->OpenStep(0, 0, true);
    model.Worker().NotePosition(position.Get(), false);
    const auto *notes = model.Worker().NotesOf(position.Get());
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(notes->size(), 1u);
    const CStepEndWorker::SubChartTemplate &captured = notes->front().subChart;
    EXPECT_TRUE(notes->front().hadLink);
    EXPECT_EQ(captured.name, QStringLiteral("Sales"));
    EXPECT_EQ(MembersOf(captured.properties), (std::vector<std::int32_t>{0x400, 0x1}))
        << "only the properties the sub-chart fills, in the order it carries them";
    ASSERT_EQ(captured.designs.size(), 1u) << "kind 3 refers to a foreign object, 7 is no kind";
    EXPECT_EQ(captured.designs.front().kind, 2);
    model.project->CloseStep(0, false);

    EXPECT_TRUE(linked->IsDeleted()) << "the former sub-chart is deleted";
    UpkeepNode *made = position->LinkedNode();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, linked.Get());
    EXPECT_EQ(made->name, QStringLiteral("Sales"));
    ASSERT_EQ(made->applied.size(), 2u);
    EXPECT_TRUE(made->applied[0]->IsEqual(*linked->ownProps[0]));
    EXPECT_TRUE(made->applied[1]->IsEqual(*linked->ownProps[1]));

    ASSERT_EQ(design2->applied.size(), 2u) << "the position's design of kind 2";
    auto *reference = dynamic_cast<UpkeepProp *>(design2->applied[0].Get());
    auto *plain = dynamic_cast<UpkeepProp *>(design2->applied[1].Get());
    ASSERT_TRUE(reference && plain);
    EXPECT_EQ(reference->referenced, static_cast<XObj *>(static_cast<XChSubChart *>(made)))
        << "the reference points to the sub-chart made again";
    EXPECT_EQ(reference->number, 1);
    EXPECT_EQ(plain->number, 7);
    EXPECT_EQ(plain->referenced, nullptr);
    EXPECT_TRUE(design3->applied.empty());

    EXPECT_EQ(model.Worker().NotedCount(), 0u);
    EXPECT_EQ(UndoStepCount(*model.project), 1)
        << "the upkeep's deletion joins the step, which stays undoable";
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_FALSE(linked->IsDeleted()) << "undo brings the former sub-chart back";
}

TEST(SubChartUpkeep, ALinkMadeAgainIsNamedAfterTheTitleOrNumbered)
{
    struct Case
    {
        const char *former; ///< null: the sub-chart had no name
        bool titleHasValue;
        const char *title;
        int collection;
        const char *expected;
    };
    const Case cases[] = {
        {nullptr, true, "Board", 4, "Board"},  // no name: the title
        {nullptr, false, "", 4, "Sub-chart4"}, // no name, no title: numbered
        {nullptr, true, "", 2, "Sub-chart2"},  // a title without text: numbered
        {"", false, "", 0, "Sub-chart0"},      // an empty name counts as none
        {"Sales", true, "Board", 4, "Board"},  // a title with a value wins
        {"Sales", false, "Board", 4, "Sales"}, // else the former name
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        UpkeepChart model;
        XPtr<UpkeepNode> position = model.Position(model.root.Get());
        XPtr<UpkeepBox> box = UpkeepBox::Make();
        box->titleHasValue = c.titleHasValue;
        box->titleText = QString::fromUtf8(c.title);
        box->collectionSize = c.collection;
        position->box = box;
        XPtr<UpkeepNode> linked = model.SubChart(20, c.former);
        position->LinkTo(linked.Get());

        model.project->OpenStep(0, 0, true);
        model.Worker().NotePosition(position.Get(), false);
        if (!c.former) {
            EXPECT_EQ(model.Worker().NotesOf(position.Get())->front().subChart.name,
                      QStringLiteral("--invalid name--"));
        }
        model.project->CloseStep(0, false);

        UpkeepNode *made = position->LinkedNode();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name, QString::fromUtf8(c.expected));
    }
}

TEST(SubChartUpkeep, AFailedStepOnlyForgetsItsNotes)
{
    UpkeepChart model;
    XPtr<UpkeepNode> position = model.Position(model.root.Get());
    XPtr<UpkeepNode> linked = model.SubChart(20, "Sales");
    position->LinkTo(linked.Get());

    // Temporary work keeps no doing, so nothing of the step is rolled back.
    model.project->SetTemporaryWork(true);
    model.project->OpenStep(0, 0, true);
    model.Worker().NotePosition(position.Get(), false);
    position->LinkTo(nullptr);
    model.project->CloseStep(-2, false);
    model.project->SetTemporaryWork(false);

    EXPECT_FALSE(linked->IsDeleted());
    EXPECT_EQ(position->LinkedNode(), nullptr);
    EXPECT_EQ(model.SubChartCount(), 2) << "no sub-chart made, left without its name";
    EXPECT_EQ(model.Worker().NotedCount(), 0u);
}

TEST(SubChartUpkeep, APositionWhoseLinkCannotBeMadeIsSkipped)
{
    UpkeepChart model;
    XPtr<UpkeepNode> position = model.Position(model.root.Get());
    XPtr<UpkeepNode> other = model.Position(model.root.Get());
    position->refuseLink = true;
    XPtr<UpkeepNode> linked = model.SubChart(20, "Sales");
    XPtr<UpkeepNode> otherLinked = model.SubChart(21, "Staff");
    position->LinkTo(linked.Get());
    other->LinkTo(otherLinked.Get());

    model.project->OpenStep(0, 0, true);
    model.Worker().NotePosition(position.Get(), false);
    model.Worker().NotePosition(other.Get(), false);
    model.project->CloseStep(0, false);

    EXPECT_TRUE(linked->IsDeleted());
    EXPECT_EQ(position->LinkedNode(), nullptr);
    ASSERT_NE(other->LinkedNode(), nullptr) << "the next position is still served";
    EXPECT_EQ(other->LinkedNode()->name, QStringLiteral("Staff"));
}

// Peers: children A and B of one parent with flag 22 on the same level; C beside them is no peer.
struct PeerGroup
{
    explicit PeerGroup(UpkeepChart &model)
    {
        parent = model.Position(model.root.Get());
        a = model.Position(parent.Get(), pfPeerGroup, 3);
        b = model.Position(parent.Get(), pfPeerGroup, 3);
        c = model.Position(parent.Get(), 0, 3);
        shared = model.SubChart(40, "Group");
        XPtr<UpkeepNode> top = model.Position(shared.Get());
        shownA = model.Position(top.Get());
        shownB = model.Position(top.Get());
    }
    // A deleted position keeps its ancestors, the project among them: the links between
    // positions go first so that the project can be given up.
    ~PeerGroup()
    {
        a->linkedPosition = nullptr;
        b->linkedPosition = nullptr;
    }
    XPtr<UpkeepNode> parent, a, b, c, shared, shownA, shownB;
};

TEST(SubChartUpkeep, PeersThatAllLinkKeepTheirSubChartWhileItShowsThemInOrder)
{
    for (bool inOrder : {true, false}) {
        SCOPED_TRACE(inOrder ? "in order" : "out of order");
        UpkeepChart model;
        PeerGroup group(model);
        group.a->LinkTo(group.shared.Get());
        group.b->LinkTo(group.shared.Get());
        group.a->linkedPosition =
            XPtr<XChPosition>(inOrder ? group.shownA.Get() : group.shownB.Get());
        group.b->linkedPosition =
            XPtr<XChPosition>(inOrder ? group.shownB.Get() : group.shownA.Get());

        model.project->OpenStep(0, 0, true);
        model.project->CloseStep(0, false);

        EXPECT_EQ(group.shared->IsDeleted(), !inOrder);
        if (inOrder) {
            EXPECT_EQ(group.a->LinkedNode(), group.shared.Get());
            EXPECT_EQ(model.SubChartCount(), 2);
        } else {
            ASSERT_NE(group.a->LinkedNode(), nullptr);
            EXPECT_EQ(group.a->LinkedNode()->name, QStringLiteral("Group"));
            EXPECT_EQ(group.b->LinkedNode(), nullptr) << "made again for the first peer only";
        }
    }
}

TEST(SubChartUpkeep, APositionDeletedWithItsSubChartGetsNoNewLink)
{
    UpkeepChart model;
    PeerGroup group(model);
    group.a->LinkTo(group.shared.Get());
    group.b->LinkTo(group.shared.Get());
    group.a->linkedPosition = XPtr<XChPosition>(group.shownB.Get());
    group.b->linkedPosition = XPtr<XChPosition>(group.shownA.Get());
    // A position of the shared sub-chart, taken out and put back, links to a sub-chart of
    // its own; the shared sub-chart goes (its peers stand in the wrong order) and takes it
    // along.
    XPtr<UpkeepNode> inner = model.SubChart(50, "Inner");
    group.shownA->LinkTo(inner.Get());

    model.project->OpenStep(0, 0, true);
    model.Worker().NotePosition(group.shownA.Get(), false);
    model.project->CloseStep(0, false);

    EXPECT_TRUE(group.shared->IsDeleted());
    EXPECT_TRUE(group.shownA->IsDeleted());
    EXPECT_TRUE(inner->IsDeleted()) << "its former sub-chart still goes";
    EXPECT_EQ(group.shownA->LinkedNode(), nullptr) << "no link for a deleted position";
    ASSERT_NE(group.a->LinkedNode(), nullptr);
    EXPECT_EQ(group.a->LinkedNode()->name, QStringLiteral("Group"));
    EXPECT_EQ(model.SubChartCount(), 2) << "the own sub-chart and the group's made again";
}

TEST(SubChartUpkeep, WhenSomePeersLinkTheirSubChartsAreMadeAgainForTheFirst)
{
    for (bool captures : {true, false}) {
        SCOPED_TRACE(captures ? "captured" : "left alone by its box");
        UpkeepChart model;
        PeerGroup group(model);
        XPtr<UpkeepNode> other = model.SubChart(41, "Other");
        XPtr<UpkeepBox> box = UpkeepBox::Make();
        box->captures = captures;
        group.b->box = box;
        group.b->LinkTo(group.shared.Get());
        group.c->LinkTo(other.Get()); // no peer: not looked at

        model.project->OpenStep(0, 0, true);
        model.project->CloseStep(0, false);

        EXPECT_FALSE(other->IsDeleted());
        EXPECT_EQ(group.shared->IsDeleted(), captures);
        if (captures) {
            ASSERT_NE(group.a->LinkedNode(), nullptr);
            EXPECT_EQ(group.a->LinkedNode()->name, QStringLiteral("Group"));
        } else {
            EXPECT_EQ(group.a->LinkedNode(), nullptr);
            EXPECT_EQ(group.b->LinkedNode(), group.shared.Get());
        }
    }
}

TEST(SubChartUpkeep, DeletedPeersWithoutLinksGetTheFormerLinkBack)
{
    struct Case
    {
        const char *what;
        bool bHasChild;  ///< B has a child and no link: it is not covered
        bool bTakenOut;  ///< B's note is not a deletion
        bool expectLink; ///< A gets the link A had
    };
    const Case cases[] = {
        {"all deleted and covered", false, false, true},
        {"a peer with children had no link", true, false, false},
        {"a peer was only taken out", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UpkeepChart model;
        PeerGroup group(model);
        if (c.bHasChild)
            model.Position(group.b.Get());
        group.a->LinkTo(group.shared.Get());

        model.project->OpenStep(0, 0, true);
        model.Worker().NotePosition(group.a.Get(), true);
        model.Worker().NotePosition(group.b.Get(), !c.bTakenOut);
        group.a->LinkTo(nullptr); // the chart code drops the link with the deletion
        model.project->CloseStep(0, false);

        EXPECT_FALSE(group.shared->IsDeleted());
        UpkeepNode *made = group.a->LinkedNode();
        EXPECT_EQ(made != nullptr, c.expectLink);
        if (made) {
            EXPECT_NE(made, group.shared.Get());
            EXPECT_EQ(made->name, QStringLiteral("Group"));
        }
        EXPECT_EQ(group.b->LinkedNode(), nullptr);
    }
}

TEST(SubChartUpkeep, TheUpkeepIsPartOfTheClosingStep)
{
    UpkeepChart model;
    PeerGroup group(model);
    group.a->LinkTo(group.shared.Get());

    model.project->OpenStep(0, 0, true);
    // A change of the step's own: C gets a link, with its undo record.
    const std::int32_t oldLink = 0;
    const std::int32_t newLink = 40;
    model.project->RecordChange(group.c.Get(), tagUpkeepLink, &oldLink, &newLink, 0, 0);
    group.c->ExchAttr(tagUpkeepLink, &newLink, 0);
    model.Worker().NotePosition(group.a.Get(), true);
    model.Worker().NotePosition(group.b.Get(), true);
    group.a->LinkTo(nullptr);
    model.project->CloseStep(0, false);

    UpkeepNode *made = group.a->LinkedNode();
    ASSERT_NE(made, nullptr);
    XPtr<UpkeepNode> keptMade(made);
    EXPECT_EQ(model.SubChartCount(), 3);
    EXPECT_EQ(UndoStepCount(*model.project), 1) << "one step holds the change and the upkeep";

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(group.a->LinkedNode(), nullptr) << "the link made again is undone";
    EXPECT_TRUE(keptMade->IsDeleted());
    EXPECT_EQ(group.c->linkId, 0) << "with the step's own change";
    EXPECT_EQ(model.SubChartCount(), 2);
    EXPECT_EQ(model.Worker().NotedCount(), 0u);
}

TEST(SubChartUpkeep, AnObjectWithoutFactoryIsNotNoted)
{
    UpkeepChart model;
    XPtr<TestNode> orphan = MakeNode(nullptr, 5);
    model.project->OpenStep(0, 0, true);
    model.Worker().NotePosition(orphan.Get(), true);
    EXPECT_EQ(model.Worker().NotedCount(), 0u);
    model.project->CloseStep(0, false);
}

} // namespace kvx::test::SubChartUpkeepTest
