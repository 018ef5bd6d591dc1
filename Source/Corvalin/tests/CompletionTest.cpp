// Completing what a reader or a copy filled wholesale: a project read from an older file drops
// the parameter its designated field was kept in, expression groups go to the end of their
// list, field definitions of old file types get the flags later versions expect, rule sets of
// fields that are not smart go, the application hears of the completed project, and the
// reports the project style names are hidden.

#include "AnnotationTestSupport.h"
#include "Corvalin/Completion/Completion.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "FieldTestSupport.h"
#include "HolderDoubles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

namespace kvx::test::CompletionTest {

using CFieldDefStyleProp = CPropT<CFieldDefStyle, xpFieldDefStyle>;

TEST(Completion, BaseFileTypesAreTheFirstOfTheirGroupOfFour)
{
    struct Row
    {
        int type;
        int base;
    } rows[] = {{21, 21}, {22, 21}, {23, 21}, {24, 21}, {25, 25}, {28, 25}, {1, 1}, {4, 1}};
    for (const Row &row : rows)
        EXPECT_EQ(CObjectCompletion::BaseFileType(row.type), row.base) << row.type;
}

TEST(Completion, AProjectReadWithTheLegacyDesignatedFieldParameterDropsIt)
{
    XPtr<CProject> project = AnnotationProject();
    XVariant id;
    id.SetInt(4711); // no field definition has it
    ASSERT_TRUE(
        project->Parameters().SetParamValue(CObjectCompletion::legacyDesignatedParameter, 0, id));

    project->EndObjectCopy(project.Get());

    XVariant left;
    EXPECT_FALSE(
        project->Parameters().GetParamValue(CObjectCompletion::legacyDesignatedParameter, 0, left));
    EXPECT_EQ(project->GetResult(), 0) << "the repairs ran as commands that succeeded";
    project->ClearHistory(true, true);
}

int ExpGroupIdAt(CProject &project, int position)
{
    XPtr<XIterator> groups;
    project.GetExpGroups(&groups);
    XPtr<XObj> group;
    for (int at = 0; groups && groups->Next(group); ++at) {
        if (at == position)
            return group->AsDataUnknown()->GetId();
    }
    return -1;
}

TEST(Completion, ACompletedExpressionGroupMovesToTheEndOfItsList)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<CDataUnknown> first;
    XPtr<CDataUnknown> second;
    ASSERT_NE(project->Creation().NewExpGroup(&first), -1);
    ASSERT_NE(project->Creation().NewExpGroup(&second), -1);
    XPtr<XIterator> groups;
    project->GetExpGroups(&groups);
    const int count = groups ? groups->Count() : 0;
    ASSERT_GE(count, 2);
    ASSERT_EQ(ExpGroupIdAt(*project, count - 1), second->GetId());

    project->EndObjectCopy(first.Get());

    EXPECT_EQ(ExpGroupIdAt(*project, count - 1), first->GetId());
    EXPECT_EQ(ExpGroupIdAt(*project, count - 2), second->GetId());
    project->ClearHistory(true, true);
}

TEST(Completion, FieldDefinitionsOfOldFileTypesGetTheLaterFlags)
{
    struct Row
    {
        const char *why;
        int fileType;
        bool flagged;
    } rows[] = {
        {"an old file type", 22, true},
        {"the last old group", 24, true},
        {"a later file type", 25, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XPtr<CProject> project = AnnotationProject();
        project->VersionInfo().SetFileType(row.fileType, 0);
        CFieldDef *field = field_test_support::NewFieldDef(*project, 0x101);
        ASSERT_NE(field, nullptr);
        // A new field starts with its category's flags: they are taken off first.
        XPropAuto<CFieldDefStyleProp> flags(CFieldDefStyle::mFlag0400 | CFieldDefStyle::mFlag0800);
        flags.m_flags = 0;
        {
            CDoingScope step(project.Get());
            field->SetProp(&flags);
        }
        ASSERT_TRUE(field->GetProp(&flags, false));
        ASSERT_EQ(flags.m_flags & 0x0C00, 0);

        {
            CDoingScope step(project.Get());
            project->EndObjectCopy(field);
        }

        flags.SetMembers(CFieldDefStyle::mFlag0400 | CFieldDefStyle::mFlag0800);
        ASSERT_TRUE(field->GetProp(&flags, false));
        EXPECT_EQ((flags.m_flags & 0x0C00) == 0x0C00, row.flagged);
        project->ClearHistory(true, true);
    }
}

// A rule set as the project keeps one under a field's id.
class FieldRulesDouble final : public CDataHolded, public XChClamping
{
public:
    FieldRulesDouble(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciClamping; }
    bool HoldsNoRules() override { return true; }
    int ApplyConditions(XProperty *, XChPosition *, long, EConditionMode) override { return 0; }
};

TEST(Completion, OnlySmartFieldsKeepTheRuleSetsFiledUnderTheirIds)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *plain = field_test_support::NewFieldDef(*project, 0x101);
    CFieldDef *smart = field_test_support::NewFieldDef(*project, 0x101 | CFieldDef::smartSchemaBit);
    ASSERT_TRUE(plain && smart);
    std::vector<XPtr<FieldRulesDouble>> rules;
    {
        CDoingScope step(project.Get());
        for (CFieldDef *field : {plain, smart}) {
            // Whatever the registry made for the smart field gives way to the stand-in.
            if (XPtr<XChClamping> made; field->GetSmartRule(&made))
                project->DeleteObject(dynamic_cast<CDataUnknown *>(made.Get()));
            rules.emplace_back(new FieldRulesDouble(project.Get(), field->CDataTNamed::GetId()));
            ASSERT_TRUE(project->InsertObject(rules.back().Get()));
        }
    }

    {
        CDoingScope step(project.Get());
        project->EndObjectCopy(project.Get());
    }

    EXPECT_FALSE(plain->GetSmartRule(nullptr));
    EXPECT_TRUE(rules[0]->IsDeleted());
    XPtr<XChClamping> kept;
    ASSERT_TRUE(smart->GetSmartRule(&kept));
    EXPECT_EQ(kept.Get(), static_cast<XChClamping *>(rules[1].Get()));
    kept.Release();
    rules.clear();
    project->ClearHistory(true, true);
}

class CompletionHeard final : public XProjectCompletion
{
public:
    void OnProjectCompleted(XProject *project) override { heard.push_back(project); }
    std::vector<XProject *> heard;
};

TEST(Completion, TheApplicationHearsOfEachCompletedProjectOnce)
{
    CompletionHeard completion;
    ChartAppDouble app;
    app.completion = &completion;
    XPtr<CProject> project = AttachedProject(&app);
    CFieldDef *field = field_test_support::NewFieldDef(*project, 0x101);
    ASSERT_NE(field, nullptr);

    project->EndObjectCopy(field);
    EXPECT_TRUE(completion.heard.empty()) << "a field definition is not the project";
    project->EndObjectCopy(project.Get());

    ASSERT_EQ(completion.heard.size(), 1u);
    EXPECT_EQ(completion.heard[0], static_cast<XProject *>(project.Get()));
    project->ClearHistory(true, true);
    project->Detach();
}

} // namespace kvx::test::CompletionTest
