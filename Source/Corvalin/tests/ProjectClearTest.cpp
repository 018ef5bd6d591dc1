// Clear on an attached project: the shared formats go, the default formats stay (filed again
// under id 0 when they were taken out), and the project stays usable.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "ProjectDoubles.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kvx::test::ProjectClearTest {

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
    // The starting designs of a new project refer to line formats of their own.
    const std::size_t startingLines = cache.Count(fciLineFmt);

    auto arrowLine = ArrowLine(CArrowSpec::akArrow, 0.2);
    XPtr<CDataCached> arrow = InternFormat(*project, arrowLine, fciArrowFmt);
    auto colouredLine = ColouredLine(0x00ff00);
    XPtr<CDataCached> line = InternFormat(*project, colouredLine, fciLineFmt);
    ASSERT_TRUE(arrow && line);
    ASSERT_EQ(cache.Count(fciArrowFmt), 2u);
    ASSERT_EQ(cache.Count(fciLineFmt), startingLines + 1);

    ClearInABatch(*project);
    EXPECT_EQ(cache.Count(fciArrowFmt), 1u);
    EXPECT_EQ(cache.Find(fciArrowFmt, 0), defaultArrow.Get()) << "the same default object";
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), defaultArrow.Get());
    EXPECT_FALSE(defaultArrow->IsDeleted());
    EXPECT_EQ(cache.Count(fciLineFmt), startingLines) << "only the starting designs' again";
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

TEST(ProjectClear, CompositeProfilesGoFirstAndAllProfilesAreFreed)
{
    HeapBalance balance;
    NodeLog log;
    std::vector<int> detached;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    {
        std::vector<XPtr<ProfileDouble>> made;
        for (auto [id, kind] :
             {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 1}, std::pair{4, 3}}) {
            XPtr<ProfileDouble> profile;
            profile.Assign(new ProfileDouble(project.Get(), id, kind, detached));
            profile->log = &log;
            ASSERT_TRUE(project->InsertObject(profile.Get()));
            made.push_back(profile);
        }
        // The composites are made of the others (their member lists).
        made[1]->references = {XPtr<CDataUnknown>(made[0].Get()),
                               XPtr<CDataUnknown>(made[2].Get())};
        made[3]->references = {XPtr<CDataUnknown>(made[1].Get())};
    }
    ClearInABatch(*project);
    EXPECT_EQ(detached, (std::vector<int>{2, 4, 1, 3})) << "composites first, in list order";
    EXPECT_EQ(log.destructions, 4) << "every profile is freed";
    XPtr<XObj> found;
    EXPECT_FALSE(project->FindChild(ciProfile, 2, &found));
}

TEST(ProjectClear, RealProfilesOfEveryKindAreTakenApartAndFreed)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    {
        XPtr<XChFieldDef> field;
        project->NewFieldDef(&field, -1);
        std::vector<XPtr<XChProfile>> made(4);
        for (auto &profile : made)
            project->NewProfile(&profile);
        XPtr<XChProfileItem> item;
        ASSERT_TRUE(made[0]->AddItem(&item, static_cast<int>(field->GetId()), nullptr));
        ASSERT_TRUE(made[1]->AddCompositeProfile(false, made[0].Get()));
        ASSERT_TRUE(made[1]->AddCompositeProfile(true, made[2].Get()));
        ASSERT_TRUE(made[3]->AddCompositeProfile(false, made[0].Get()));
        ClearInABatch(*project);
        for (const auto &profile : made)
            EXPECT_TRUE(profile->AsDataUnknown()->IsDeleted());
        XPtr<XIterator> members;
        made[1]->GetCompositeProfiles(false, &members, nullptr);
        EXPECT_EQ(members ? members->Count() : 0, 0) << "a composite lets its members go";
    }
    XPtr<XObj> found;
    EXPECT_FALSE(project->FindChild(ciProfile, 1, &found));
}

TEST(ProjectBatch, TheLastBatchGivesRecordFieldsTheirOwner)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    std::vector<XPtr<CFieldDef>> fieldDefs;
    for (std::int16_t owner : {1, 2, 3, 2}) {
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        XPtr<CFieldDef> fieldDef(dynamic_cast<CFieldDef *>(made.Get()));
        ASSERT_TRUE(fieldDef);
        // Owner 2 is kept only as read from a file.
        CDataHolder::ReadingScope reading(*project);
        fieldDef->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
        fieldDefs.push_back(fieldDef);
    }
    project->BeginBatch();
    project->BeginBatch();
    project->EndBatch();
    EXPECT_EQ(fieldDefs[1]->Owner(), 2) << "an inner batch leaves them";
    project->EndBatch();

    const std::int16_t expected[] = {1, 1, 3, 1};
    for (std::size_t at = 0; at < fieldDefs.size(); ++at)
        EXPECT_EQ(fieldDefs[at]->Owner(), expected[at]) << at;
    project->Detach();
}

} // namespace kvx::test::ProjectClearTest
