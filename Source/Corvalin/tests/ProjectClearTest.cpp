// Clear on an attached project: the shared formats go, the default formats stay (filed again
// under id 0 when they were taken out), and the project stays usable.

#include <gtest/gtest.h>

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Formats/FormatObjects.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "TestModel.h"

namespace kvx::test {

namespace {

XPropAuto<CLineStyleProp> ArrowLine(std::int32_t kind, double height)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::mStartArrow);
    line.m_startArrow = {kind, height, 0.1, 0.0};
    return line;
}

XPropAuto<CLineStyleProp> ColouredLine(std::uint32_t colour)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mDirection |
                                   CLineStyle::mColor | CLineStyle::mWidth);
    line.m_pattern = 0;
    line.m_color = colour;
    line.m_width = 0.5;
    line.m_direction = 0;
    return line;
}

void ClearInABatch(CProject &project)
{
    project.BeginBatch();
    project.Clear();
    EXPECT_EQ(project.EndBatch(), 0);
}

} // namespace

TEST(ProjectClear, SharedFormatsGoAndTheDefaultsStayUnderIdZero)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    CDataCacher &cache = *project->GetCache();
    XPtr<CDataCached> defaultArrow(cache.DefaultOf(fciArrowFmt));
    ASSERT_TRUE(defaultArrow);

    auto arrowLine = ArrowLine(CArrowSpec::akArrow, 0.2);
    XPtr<CDataCached> arrow = InternFormat(*project, arrowLine, fciArrowFmt);
    auto colouredLine = ColouredLine(0x00ff00);
    XPtr<CDataCached> line = InternFormat(*project, colouredLine, fciLineFmt);
    ASSERT_TRUE(arrow && line);
    ASSERT_EQ(cache.Count(fciArrowFmt), 2u);
    ASSERT_EQ(cache.Count(fciLineFmt), 1u);

    ClearInABatch(*project);
    EXPECT_EQ(cache.Count(fciArrowFmt), 1u);
    EXPECT_EQ(cache.Find(fciArrowFmt, 0), defaultArrow.Get()) << "the same default object";
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), defaultArrow.Get());
    EXPECT_FALSE(defaultArrow->IsDeleted());
    EXPECT_EQ(cache.Count(fciLineFmt), 0u);
    EXPECT_TRUE(arrow->IsDeleted());
    EXPECT_TRUE(line->IsDeleted());

    // The emptied cache works as before: an equal request finds the default, a new format is
    // made.
    auto plain = ArrowLine(CArrowSpec::akNone, 0.0);
    EXPECT_EQ(InternFormat(*project, plain, fciArrowFmt).Get(), defaultArrow.Get());
    XPtr<CDataCached> again = InternFormat(*project, colouredLine, fciLineFmt);
    ASSERT_TRUE(again);
    EXPECT_NE(again.Get(), line.Get());
}

TEST(ProjectClear, ADefaultTakenOutComesBack)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    CDataCacher &cache = *project->GetCache();
    XPtr<CDataCached> defaultArrow(cache.DefaultOf(fciArrowFmt));
    ASSERT_TRUE(defaultArrow);
    CDataUnknown::Delete(defaultArrow.Get());
    ASSERT_EQ(cache.Find(fciArrowFmt, 0), nullptr);
    // Something else was filed under id 0 meanwhile.
    XPtr<CDataUnknown> squatter;
    ASSERT_TRUE(cache.CreateCachedById(fciArrowFmt, 0, std::addressof(squatter)));
    ASSERT_TRUE(squatter->Attach());

    ClearInABatch(*project);
    EXPECT_EQ(cache.Find(fciArrowFmt, 0), defaultArrow.Get());
    EXPECT_FALSE(defaultArrow->IsDeleted());
    EXPECT_TRUE(squatter->IsDeleted());
    EXPECT_EQ(cache.Count(fciArrowFmt), 1u);
}

TEST(ProjectClear, CompositeProfilesAndTheProfilesTheyListAreDeletedAndFreed)
{
    HeapBalance balance;
    NodeLog log;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    {
        std::vector<XPtr<TestNode>> made;
        for (int id : {1, 2, 3}) {
            XPtr<TestNode> profile = MakeNode(project.Get(), id, &log);
            profile->reportedClassId = ciProfile;
            ASSERT_TRUE(project->InsertObject(profile.Get()));
            made.push_back(profile);
        }
        // The third is made of the other two (its member list).
        made[2]->references = {XPtr<CDataUnknown>(made[0].Get()), XPtr<CDataUnknown>(made[1].Get())};
    }
    ClearInABatch(*project);
    EXPECT_EQ(log.detaches, 3) << "every profile was deleted";
    EXPECT_EQ(log.destructions, 3) << "and freed: nothing keeps the listed profiles";
    XPtr<XObj> found;
    EXPECT_FALSE(project->FindChild(ciProfile, 3, &found));
}

} // namespace kvx::test
