// Co-managers taken into the staging area as the application carries it out: the subordinates
// the co-managers of a manager share come with the first co-manager of the group taken, below
// its entry, never as people left without a box; the others come alone. A box whose branch
// continues on a sub-chart of its own, taken as itself or as the clone heading that sub-chart,
// brings its branch once and takes the sub-chart along. One Undo gives the chart back exactly.

#include "ChartOpsTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/ItemBase.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/StagingAreaEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx::test::StagingAreaBranchRulesTest {

/// A generated organisation with co-managers (the first seed that makes a group of them) made
/// the project of a document's model, as the program's documents hold theirs.
class CCoManagedOrg final : public IChartModelFinder
{
public:
    explicit CCoManagedOrg(CModelTestApp &app, bool coManagers = true)
    {
        for (std::uint32_t seed = 1; seed <= 40 && !built; ++seed) {
            XPtr<CProject> made = CProject::MakeProject(&app);
            made->Attach();
            generator = std::make_unique<COrgGenerator>(*made, 30, seed);
            generator->SetDesign(COrgGenerator::EDesign::Default);
            generator->SetCoManagers(coManagers);
            built = generator->Build() == COrgGenerator::EBuild::Built &&
                    (!coManagers || generator->CoManagerBranchCount() > 0);
            made->ClearHistory(true, true);
            if (!built) {
                generator.reset();
                made->Detach();
                continue;
            }
            project = made.Get();
            document.model.SetProject(made.Detach()); // the model keeps the reference
        }
    }
    ~CCoManagedOrg()
    {
        generator.reset();
        if (project)
            project->ClearHistory(true, true);
    }
    CZTModel *ActiveModel() override { return &document.model; }
    CZTModel *ModelOfProject(XProject *asked) override
    {
        return asked && asked == document.model.GetProject() ? &document.model : nullptr;
    }
    CZTModel &Model() { return document.model; }

    CModelTestDocument document;
    CProject *project = nullptr;
    std::unique_ptr<COrgGenerator> generator;
    bool built = false;
};

class StagingAreaBranchRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        holder = std::make_unique<SAWrap::HierarchyHolder>(org.generator->Hierarchy());
        for (CPosition *box : org.generator->Boxes())
            if (!manager && box->CoManagerBox())
                manager = box;
        ASSERT_NE(manager, nullptr);
        group = manager->CoManagerBox();
        for (const XPtr<CPosition> &child : manager->Children())
            if (child->GetKind() == CPosition::pkCoManaged)
                coManagers.push_back(child.Get());
        for (const XPtr<CPosition> &child : group->Children())
            shared.push_back(PersonOf(child.Get()));
        ASSERT_GE(coManagers.size(), 2u);
        ASSERT_FALSE(shared.empty());
    }

public:
    static XChPerson *PersonOf(CPosition *box)
    {
        XPtr<XChPerson> person;
        return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
    }
    static XChPerson *PersonOf(SAWrap::ItemBase *node)
    {
        XPtr<XChPerson> person;
        return node && node->GetPerson(&person) ? person.Get() : nullptr;
    }
    /// The people of the entries directly below `node`.
    static std::vector<XChPerson *> Below(SAWrap::ItemBase *node)
    {
        std::vector<XChPerson *> people;
        for (SAWrap::ItemBase *child : node ? node->GetChildren() : std::vector<SAWrap::ItemBase *>{})
            people.push_back(PersonOf(child));
        return people;
    }

protected:
    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    CCoManagedOrg org{app};
    CStagingAreaEdit edit{org};
    std::unique_ptr<SAWrap::HierarchyHolder> holder;
    CPosition *manager = nullptr;
    CPosition *group = nullptr;
    std::vector<CPosition *> coManagers;
    std::vector<XChPerson *> shared;
};

TEST_F(StagingAreaBranchRules, TheSharedSubordinatesComeOnceWithTheFirstCoManagerTaken)
{
    XChPerson *first = PersonOf(coManagers[0]);
    XChPerson *second = PersonOf(coManagers[1]);
    struct Row
    {
        const char *what;
        std::vector<CPosition *> taken;
        bool secondStays; ///< the second co-manager keeps its box
    };
    const Row rows[] = {
        {"the manager's branch", {manager}, false},
        {"one co-manager", {coManagers[0]}, true},
        {"both co-managers", {coManagers[0], coManagers[1]}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        holder->RebuildTree();
        std::vector<XChPosition *> boxes(row.taken.begin(), row.taken.end());
        const CProjectRecording before = ChartState(*org.project);
        ASSERT_TRUE(edit.BoxesIntoStaging(*holder, nullptr, boxes, false));
        const CProjectRecording after = ChartState(*org.project);
        ASSERT_TRUE(org.Model().Undo());
        const std::vector<std::string> afterUndo = ChartDifferences(before, ChartState(*org.project));
        EXPECT_TRUE(afterUndo.empty()) << afterUndo.front();
        ASSERT_TRUE(org.Model().Redo());
        const std::vector<std::string> afterRedo = ChartDifferences(after, ChartState(*org.project));
        EXPECT_TRUE(afterRedo.empty()) << afterRedo.front();

        // After the redo: the first co-manager's entry holds the shared subordinates.
        holder->RebuildTree();
        EXPECT_EQ(Below(holder->FindItemByPerson(first)), shared);
        for (XChPerson *person : shared) {
            SAWrap::ItemBase *entry = holder->FindItemByPerson(person);
            ASSERT_NE(entry, nullptr);
            EXPECT_NE(entry->GetStagingAreaItem(), nullptr) << "an entry, not left without a box";
        }
        SAWrap::ItemBase *secondEntry = holder->FindItemByPerson(second);
        EXPECT_EQ(secondEntry == nullptr, row.secondStays);
        EXPECT_TRUE(Below(secondEntry).empty()) << "the others come alone";
        EXPECT_EQ(coManagers[1]->IsDeleted(), !row.secondStays);
        ASSERT_TRUE(org.Model().Undo());
    }
}

/// A box with subordinates below the top whose branch continues on a sub-chart of its own, made
/// as the Insert Sub-Chart Break command makes it.
class StagingAreaSubChartRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        holder = std::make_unique<SAWrap::HierarchyHolder>(org.generator->Hierarchy());
        // A manager below the top with two or more subordinates and no assistants.
        for (CPosition *box : org.generator->Boxes())
            if (!original && box->GetKind() == CPosition::pkSubordinate && ManagerOf(box) &&
                box->Children().size() >= 2 &&
                std::all_of(box->Children().begin(), box->Children().end(),
                            [](const XPtr<CPosition> &child) {
                                return child->GetKind() == CPosition::pkSubordinate;
                            }))
                original = box;
        ASSERT_NE(original, nullptr);
        for (CPosition *child : ChildrenOf(original))
            below.push_back(StagingAreaBranchRules::PersonOf(child));
        ASSERT_TRUE(org.Model().InsertSubChartBreak(original, 0, nullptr, true));
        clone = original->Partner();
        ASSERT_NE(clone, nullptr);
        ASSERT_TRUE(clone->IsClone());
        ASSERT_TRUE(clone->GetFlags(false) & CPosition::pfClone);
    }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    CCoManagedOrg org{app, false};
    CStagingAreaEdit edit{org};
    std::unique_ptr<SAWrap::HierarchyHolder> holder;
    CPosition *original = nullptr;
    CPosition *clone = nullptr;
    std::vector<XChPerson *> below;
};

TEST_F(StagingAreaSubChartRules, TheBranchComesOnceAndTheSubChartGoesAlong)
{
    XChPerson *person = StagingAreaBranchRules::PersonOf(original);
    ASSERT_NE(person, nullptr);
    struct Row
    {
        const char *what;
        std::vector<CPosition *> taken;
    };
    const Row rows[] = {
        {"the box itself", {original}},
        {"the clone heading its sub-chart", {clone}},
        {"both", {clone, original}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        holder->RebuildTree();
        std::vector<XChPosition *> boxes(row.taken.begin(), row.taken.end());
        const CProjectRecording before = ChartState(*org.project);
        ASSERT_TRUE(edit.BoxesIntoStaging(*holder, nullptr, boxes, false));
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Staging Area"));
        const CProjectRecording after = ChartState(*org.project);
        EXPECT_TRUE(original->IsDeleted());
        EXPECT_TRUE(clone->IsDeleted()) << "the sub-chart goes along";

        holder->RebuildTree();
        SAWrap::ItemBase *entry = holder->FindItemByPerson(person);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(StagingAreaBranchRules::Below(entry), below);
        EXPECT_EQ(holder->GetRootItemBase()->GetChildren().size(), 1u) << "one entry, taken once";

        ASSERT_TRUE(org.Model().Undo());
        const std::vector<std::string> afterUndo = ChartDifferences(before, ChartState(*org.project));
        EXPECT_TRUE(afterUndo.empty()) << afterUndo.front();
        EXPECT_FALSE(original->IsDeleted());
        EXPECT_EQ(original->Partner(), clone);
        EXPECT_TRUE(clone->IsClone());
        ASSERT_TRUE(org.Model().Redo());
        const std::vector<std::string> afterRedo = ChartDifferences(after, ChartState(*org.project));
        EXPECT_TRUE(afterRedo.empty()) << afterRedo.front();
        ASSERT_TRUE(org.Model().Undo());
    }
}

} // namespace kvx::test::StagingAreaBranchRulesTest
