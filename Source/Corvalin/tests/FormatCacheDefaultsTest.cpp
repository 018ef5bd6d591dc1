// The project's default shared formats: made when the project attaches, found before any
// later equal format, a failure that stops the project from attaching, and their release on
// detach.

#include <gtest/gtest.h>

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/FormatObjects.h"
#include "Corvalin/Formats/PictureFormats.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "TestFormat.h"
#include "TestModel.h"

namespace kvx::test {

namespace {

// The defaults whose classes this program cannot make yet: sub-chart, box layout, layout root,
// amount and money formats.
constexpr int g_pendingDefaults[] = {-21, -19, 4010, -30, -29};

CArrowFmt *AsArrow(CDataUnknown *object)
{
    return object ? dynamic_cast<CArrowFmt *>(object) : nullptr;
}

// A line whose start arrow the cache turns into an arrow format.
XPropAuto<CLineStyleProp> ArrowLine(std::int32_t kind, double height)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::mStartArrow);
    line.m_startArrow = {kind, height, 0.1, 0.0};
    return line;
}

} // namespace

TEST(FormatCacheDefaults, AttachMakesTheDefaultArrowWithIdZero)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), nullptr);
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(project->GetResult(), 0);

    CArrowFmt *arrow = AsArrow(cache.DefaultOf(fciArrowFmt));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetId(), 0);
    EXPECT_FALSE(arrow->IsDeleted());
    EXPECT_EQ(cache.Find(fciArrowFmt, 0), arrow) << "filed in its class's container";
    EXPECT_EQ(cache.Count(fciArrowFmt), 1u);
    EXPECT_EQ(arrow->m_kind, 0);
    EXPECT_EQ(arrow->m_height, 0.0);
    EXPECT_EQ(arrow->m_length, 0.0);
    EXPECT_EQ(arrow->m_offset, 0.0);
    EXPECT_EQ(cache.NextIdOf(fciArrowFmt), 1) << "the next arrow gets id 1";

    for (int classId : g_pendingDefaults) {
        EXPECT_EQ(cache.DefaultOf(classId), nullptr) << classId;
        EXPECT_EQ(cache.Count(classId), 0u) << classId;
    }

    // The empty picture, which every picture reference without a picture stands for.
    auto *empty = dynamic_cast<CPictureUrl *>(cache.DefaultOf(fciPictureUrl));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetId(), 0);
    EXPECT_EQ(empty->m_sourceKind, 0);
    EXPECT_EQ(cache.Find(fciPictureUrl, 0), empty);
    EXPECT_EQ(cache.NextIdOf(fciPictureUrl), 1);
}

TEST(FormatCacheDefaults, AttachingAgainKeepsTheDefaults)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    ASSERT_TRUE(project->Attach());
    CDataCached *first = cache.DefaultOf(fciArrowFmt);
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), first);
    EXPECT_EQ(cache.Count(fciArrowFmt), 1u);
}

TEST(FormatCacheDefaults, AnEqualRequestResolvesToTheDefault)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    ASSERT_TRUE(project->Attach());
    CDataCached *defaultArrow = cache.DefaultOf(fciArrowFmt);
    ASSERT_NE(defaultArrow, nullptr);

    // A reader files an equal arrow under a higher id: the default (id 0) still wins.
    XPtr<CDataUnknown> read;
    ASSERT_TRUE(cache.CreateCachedById(fciArrowFmt, 5, std::addressof(read)));
    ASSERT_TRUE(read->Attach());
    auto plain = ArrowLine(CArrowSpec::akNone, 0.0);
    auto found = InternFormat(*project, plain, fciArrowFmt);
    EXPECT_EQ(found.Get(), defaultArrow);
    EXPECT_EQ(cache.Count(fciArrowFmt), 2u) << "nothing new made";

    // A different arrow is made under the next id, above the reader's.
    auto other = ArrowLine(CArrowSpec::akArrow, 0.2);
    auto made = InternFormat(*project, other, fciArrowFmt);
    ASSERT_TRUE(made);
    EXPECT_NE(made.Get(), defaultArrow);
    EXPECT_EQ(made->GetId(), 6);
    EXPECT_EQ(AsArrow(made.Get())->m_kind, CArrowSpec::akArrow);
    EXPECT_EQ(AsArrow(made.Get())->m_height, 0.2);
    EXPECT_EQ(project->GetResult(), 0);
}

TEST(FormatCacheDefaults, ADefaultThatCannotBeMadeStopsTheChainAndFailsTheAttach)
{
    struct Case
    {
        const char *name;
        std::vector<int> defaults;
        int takenClass; ///< a format already filed under id 0 of this class
    } cases[] = {
        {"the arrow's id 0 is taken", CDataCacher::DefaultObjectClasses(), fciArrowFmt},
        {"an earlier default fails", {tciFormat, fciArrowFmt}, tciFormat},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HeapBalance balance;
        XPtr<CProject> project = CProject::MakeProject();
        CDataCacher &cache = *project->GetCache();
        cache.AddCachedClass(tciFormat);
        cache.SetDefaultObjectClasses(c.defaults);
        XPtr<CDataUnknown> taken;
        ASSERT_TRUE(cache.CreateCachedById(c.takenClass, 0, std::addressof(taken)));
        ASSERT_TRUE(taken->Attach());

        EXPECT_FALSE(project->Attach());
        EXPECT_EQ(project->GetResult(), 10);
        EXPECT_FALSE(project->IsAttached());
        EXPECT_EQ(cache.DefaultOf(fciArrowFmt), nullptr) << "no default arrow after the failure";
        EXPECT_EQ(cache.Count(fciArrowFmt), c.takenClass == fciArrowFmt ? 1u : 0u);
        EXPECT_EQ(cache.Find(c.takenClass, 0), taken.Get()) << "the filed format is kept";
    }
}

TEST(FormatCacheDefaults, DetachReleasesTheDefaultsAndTheSharedFormats)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    ASSERT_TRUE(project->Attach());
    XPtr<CDataCached> defaultArrow(cache.DefaultOf(fciArrowFmt));
    ASSERT_TRUE(defaultArrow);
    auto prototype = ArrowLine(CArrowSpec::akArrow, 0.3);
    auto shared = InternFormat(*project, prototype, fciArrowFmt);
    ASSERT_TRUE(shared);
    const int heldBefore = defaultArrow->GetRefCount();

    project->Detach();
    EXPECT_FALSE(project->IsAttached());
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), nullptr);
    EXPECT_EQ(cache.Count(fciArrowFmt), 0u);
    EXPECT_EQ(cache.Find(fciArrowFmt, 0), nullptr);
    EXPECT_EQ(heldBefore, 3) << "this test, the default reference and the container";
    EXPECT_EQ(defaultArrow->GetRefCount(), 1) << "only this test still holds it";
    EXPECT_EQ(shared->GetRefCount(), 1);

    // Attaching again makes a fresh default under id 0.
    ASSERT_TRUE(project->Attach());
    ASSERT_NE(cache.DefaultOf(fciArrowFmt), nullptr);
    EXPECT_NE(cache.DefaultOf(fciArrowFmt), defaultArrow.Get());
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt)->GetId(), 0);
}

} // namespace kvx::test
