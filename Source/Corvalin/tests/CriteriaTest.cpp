// Criteria: the built-in "All Boxes", expressions set as values and stored by file version,
// unreadable expressions replaced by the constant true, and deletion with undo.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Model/DoingScope.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test {

namespace {

CCriteria *NewTestCriteria(CProject &project)
{
    XPtr<XChCriteria> made;
    project.NewCriteria(&made, -1);
    return dynamic_cast<CCriteria *>(made.Get());
}

XPtr<CExpression> ExpressionOf(CCriteria &criteria)
{
    XVariant value;
    EXPECT_TRUE(criteria.GetValue(value));
    return XPtr<CExpression>(dynamic_cast<CExpression *>(value.GetObject()));
}

void SetExpression(CProject &project, CCriteria &criteria, bool constant)
{
    CDoingScope step(&project);
    XPtr<CExpression> expression = CExpression::New(constant);
    XVariant value;
    value.SetObject(expression.Get());
    criteria.SetValue(value);
}

} // namespace

TEST(CriteriaAllBoxes, IsBuiltInAndIgnoresRenamesAndNewExpressions)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<XChCriteria> found;
    ASSERT_TRUE(project->GetCriteria(CCriteria::allBoxesId, &found));
    auto *all = dynamic_cast<CCriteria *>(found.Get());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->NameText(), QStringLiteral("All Boxes"));

    SetExpression(*project, *all, false);
    XVariant name;
    name.SetText(QStringLiteral("Some"));
    all->SetValue(name);
    EXPECT_EQ(all->NameText(), QStringLiteral("All Boxes"));
    XPtr<CExpression> expression = ExpressionOf(*all);
    ASSERT_TRUE(expression);
    EXPECT_FALSE(expression->IsFalse());
}

TEST(CriteriaExpression, ASetExpressionIsAnsweredAsACopyAndUndone)
{
    XPtr<CProject> project = AnnotationProject();
    CCriteria *criteria = NewTestCriteria(*project);
    ASSERT_NE(criteria, nullptr);
    SetExpression(*project, *criteria, false);
    XPtr<CExpression> expression = ExpressionOf(*criteria);
    ASSERT_TRUE(expression);
    EXPECT_TRUE(expression->IsFalse());
    EXPECT_NE(expression.Get(), criteria->Expression());

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(criteria->Expression()->IsFalse());
}

TEST(CriteriaExpression, AMissingOrUnreadableBlockLeavesTheConstantTrue)
{
    struct Row
    {
        std::vector<char> block;
        const char *why;
    };
    const Row rows[] = {
        {{}, "no data"},
        {{'\x01', '\x02', '\x03'}, "not an expression"},
        {{'\xF7', '\x00', '\x01', '\xF7', '\x7f'}, "a header and a broken tree"},
    };
    for (const Row &row : rows) {
        XPtr<CProject> project = AnnotationProject();
        CCriteria *criteria = NewTestCriteria(*project);
        ASSERT_NE(criteria, nullptr);
        SetExpression(*project, *criteria, false);
        {
            CDoingScope step(project.Get());
            criteria->SetFieldValue(CCriteria::tagExpression,
                                    row.block.empty() ? nullptr : row.block.data(),
                                    static_cast<int>(row.block.size()));
        }
        ASSERT_NE(criteria->Expression(), nullptr) << row.why;
        EXPECT_EQ(criteria->Expression()->ToBytes(), CExpression::New(true)->ToBytes()) << row.why;
    }
}

TEST(CriteriaRecords, OlderFilesGetTheOlderStoredFormAndReadItBack)
{
    XPtr<CProject> project = AnnotationProject();
    CCriteria *criteria = NewTestCriteria(*project);
    ASSERT_NE(criteria, nullptr);
    SetExpression(*project, *criteria, false);
    {
        CDoingScope step(project.Get());
        XVariant name;
        name.SetText(QStringLiteral("Managers"));
        criteria->SetValue(name);
    }
    struct Row
    {
        int version;
        int format;
    };
    for (const Row row :
         {Row{393457, CExpression::format511}, Row{393458, CExpression::format600}}) {
        const std::vector<FormatRecord> records = AnnotationRecords(*criteria, row.version);
        const FormatRecord *stored = FindRecord(records, CCriteria::tagExpression);
        ASSERT_NE(stored, nullptr);
        const QByteArray expected = criteria->Expression()->ToBytes(row.format);
        EXPECT_EQ(QByteArray(stored->data.data(), static_cast<int>(stored->data.size())), expected)
            << row.version;

        CCriteria *read = NewTestCriteria(*project);
        ASSERT_NE(read, nullptr);
        ApplyAnnotationRecords(*project, *read, records);
        EXPECT_TRUE(read->Expression()->IsFalse()) << row.version;
        EXPECT_EQ(read->NameText(), QStringLiteral("Managers"));
    }
}

TEST(CriteriaLife, DeletingACriterionAndUndoingBringsItsExpressionBack)
{
    XPtr<CProject> project = AnnotationProject();
    CCriteria *criteria = NewTestCriteria(*project);
    ASSERT_NE(criteria, nullptr);
    const int id = criteria->GetId();
    SetExpression(*project, *criteria, false);
    XPtr<CDataUnknown> held(criteria);
    project->ExecuteCommand(XCommand(4, nullptr, static_cast<XObj *>(criteria)));
    XPtr<XChCriteria> gone;
    EXPECT_FALSE(project->GetCriteria(id, &gone));

    EXPECT_EQ(project->UndoRedo(-1), 0);
    XPtr<XChCriteria> back;
    ASSERT_TRUE(project->GetCriteria(id, &back));
    auto *restored = dynamic_cast<CCriteria *>(back.Get());
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->Expression()->IsFalse());
}

} // namespace kvx::test
