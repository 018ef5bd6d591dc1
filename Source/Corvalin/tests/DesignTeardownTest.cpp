// A project with many designs taken apart: every design item of every kind, in the design
// lists and as the project's easy designs, is deleted with it; and a project still held when
// the process ends (a generated organisation with those designs) is taken apart by the static
// destructors, after the engine's tables built later than its holder have had their own
// destructors run, as safely as at any other time.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignKinds.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "ObjectStreamFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace kvx::test::DesignTeardownTest {

namespace {

constexpr int designLists = 12;

/// Design items of every kind that has handlers, in `designLists` lists of the project's
/// drawing designs, and an easy design of every such kind; all of them into `made`.
void makeDesignsOfEveryKind(CProject &project, std::vector<XPtr<CDataUnknown>> &made)
{
    XPtr<XObj> found;
    ASSERT_TRUE(project.FindChild(ciDesignMap, ciDrawing, &found));
    auto *map = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
    ASSERT_TRUE(map);
    std::vector<XPtr<CDesignList>> lists;
    {
        CDoingScope step(&project);
        for (int key = 1; key <= designLists; ++key) {
            XPtr<CDesignList> list = map->EnsureList(key);
            ASSERT_TRUE(list);
            lists.push_back(list);
            for (int kind = 0; kind < propKindCount; ++kind) {
                if (CDesignKinds::Find(static_cast<EXProperty>(kind))) {
                    ASSERT_TRUE(list->EnsureItem(static_cast<EXProperty>(kind))) << kind;
                }
            }
        }
    }
    // What the lists hold once the step is done (a kind may take the place of another).
    for (const XPtr<CDesignList> &list : lists) {
        made.emplace_back(list.Get());
        XPtr<XIterator> items;
        list->GetChildren(ciDesignItem, &items);
        ASSERT_TRUE(items);
        ASSERT_GT(items->Count(), CDesignKinds::Count() / 2);
        items->xiRestart();
        XPtr<XObj> each;
        while (items->Next(each))
            made.emplace_back(each->AsDataUnknown());
    }
    for (int kind = 0; kind < propKindCount; ++kind) {
        if (!CDesignKinds::Find(static_cast<EXProperty>(kind)))
            continue;
        XPtr<CDataUnknown> easy;
        if (project.Creation().NewEasyDesign(&easy, kind, -1) != -1 && easy)
            made.push_back(easy);
    }
}

/// A project (and the host it was made with) held by a static object until the process ends.
struct HeldToTheEnd
{
    std::unique_ptr<object_stream::Host> host;
    XPtr<CProject> project;
    ~HeldToTheEnd()
    {
        if (!project)
            return;
        project->ClearHistory(true, true);
        project->Detach();
    }
};

HeldToTheEnd &designTeardownHeld()
{
    static HeldToTheEnd held;
    return held;
}

} // namespace

TEST(DesignTeardown, EveryDesignOfEveryKindGoesWithItsProject)
{
    XPtr<CProject> project = AttachedProject();
    ASSERT_TRUE(project);
    std::vector<XPtr<CDataUnknown>> made;
    makeDesignsOfEveryKind(*project, made);
    ASSERT_GT(made.size(), static_cast<std::size_t>(designLists * CDesignKinds::Count()));
    for (const XPtr<CDataUnknown> &object : made)
        ASSERT_FALSE(object->IsDeleted()) << object->GetClassId() << " " << object->GetId();
    long easyMade = 0;
    for (const XPtr<CDataUnknown> &object : made)
        easyMade += object->GetClassId() == ciEasyDesign ? 1 : 0;
    XPtr<XIterator> easy;
    project->GetEasyDesigns(&easy);
    ASSERT_TRUE(easy);
    EXPECT_GT(easyMade, 0);
    EXPECT_EQ(easy->Count(), easyMade) << "every kind an easy design may hold";

    project->ClearHistory(true, true);
    project->Detach();
    for (const XPtr<CDataUnknown> &object : made)
        EXPECT_TRUE(object->IsDeleted()) << object->GetClassId() << " " << object->GetId();
    XPtr<XIterator> left;
    project->GetEasyDesigns(&left);
    EXPECT_EQ(left ? left->Count() : 0, 0);
}

TEST(DesignTeardown, AProjectHeldUntilTheProcessEndsIsTakenApartAtExit)
{
    // In a process of its own: the project is held before anything looks a design kind up,
    // so the engine's tables built afterwards end before it does.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A generated organisation (boxes, persons, field values) with designs of every kind.
    EXPECT_EXIT(
        {
            HeldToTheEnd &held = designTeardownHeld();
            held.host = std::make_unique<object_stream::Host>();
            held.project = object_stream::NamedOrganisation(*held.host, 60);
            std::vector<XPtr<CDataUnknown>> made;
            if (held.project)
                makeDesignsOfEveryKind(*held.project, made);
            made.clear();
            std::exit(held.project ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace kvx::test::DesignTeardownTest
