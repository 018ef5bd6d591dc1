// Completing what a reader or a copy filled wholesale: a project read from an older file drops
// the parameter its designated field was kept in, expression groups go to the end of their
// list, field definitions of old file types get the flags later versions expect, and the
// reports the project style names are hidden.

#include "AnnotationTestSupport.h"
#include "Corvalin/Copy/Completion.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "FieldTestSupport.h"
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
    ASSERT_TRUE(project->SetParamValue(CObjectCompletion::legacyDesignatedParameter, 0, id));

    project->EndObjectCopy(project.Get());

    XVariant left;
    EXPECT_FALSE(project->GetParamValue(CObjectCompletion::legacyDesignatedParameter, 0, left));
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
    ASSERT_NE(project->NewExpGroup(&first), -1);
    ASSERT_NE(project->NewExpGroup(&second), -1);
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
        project->SetFileType(row.fileType, 0);
        CFieldDef *field = field_test_support::NewFieldDef(*project, 0x101);
        ASSERT_NE(field, nullptr);

        {
            CDoingScope step(project.Get());
            project->EndObjectCopy(field);
        }

        XPropAuto<CFieldDefStyleProp> flags(CFieldDefStyle::mFlag0400 | CFieldDefStyle::mFlag0800);
        ASSERT_TRUE(field->GetProp(&flags, false));
        EXPECT_EQ((flags.m_flags & 0x0C00) == 0x0C00, row.flagged);
        project->ClearHistory(true, true);
    }
}

} // namespace kvx::test::CompletionTest
