// Field definitions in formulas: expression blocks refused when cut, the fields a formula
// reads counted and referenced, the project's order sorted after them, and the formula
// bookkeeping when fields change type or leave.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/TypeChange.h"
#include "FieldDefFormulaSupport.h"
#include "FieldDefSupport.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kvx::test::FieldDefFormulaTest {

using namespace FieldDefSupport;
using field_def_formula_support::AddExpressionReading;

/// Makes `field` a formula field (one step) whose expression reads `read` (another).
void MakeFormulaReading(CProject &project, CFieldDef &field, CFieldDef &read)
{
    SetInStep<std::int16_t>(project, field, CFieldDef::tagOwner, 3);
    AddExpressionReading(project, field, read);
}

/// A project of its own for each test; `MakePair` gives it a formula field that reads another
/// field.
class FieldDefFormula : public ::testing::Test
{
protected:
    bool MakePair()
    {
        formula = NewField(*project);
        read = NewField(*project);
        if (!formula || !read)
            return false;
        MakeFormulaReading(*project, *formula, *read);
        return true;
    }

    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = nullptr;
    CFieldDef *read = nullptr;
};

bool Reads(const CFieldDef &formula, CFieldDef &field)
{
    std::vector<XChFieldDef *> used;
    formula.GetBasicFieldDefs(used, true, true, false);
    return std::find(used.begin(), used.end(), static_cast<XChFieldDef *>(&field)) != used.end();
}

TEST_F(FieldDefFormula, AnExpressionCountsTheFieldsItReadsAndACutBlockChangesNothing)
{
    ASSERT_TRUE(MakePair());
    ASSERT_TRUE(Reads(*formula, *read));
    EXPECT_EQ(read->UsageCount(), 1);
    EXPECT_TRUE(read->IsReferencedByFormulas());

    QByteArray record(1, '\1');
    record.append(formula->Expression()->ToBytes());
    for (int cut : {2, static_cast<int>(record.size()) - 1}) {
        CDoingScope step(project.Get());
        formula->SetFieldValue(CFieldDef::tagExpression, record.constData(), cut);
        EXPECT_TRUE(Reads(*formula, *read)) << cut;
        EXPECT_EQ(read->UsageCount(), 1) << cut;
    }
    QByteArray longer = record + QByteArray(4, '\0');
    {
        CDoingScope step(project.Get());
        formula->SetFieldValue(CFieldDef::tagExpression, longer.constData(),
                               static_cast<int>(longer.size()));
    }
    EXPECT_TRUE(Reads(*formula, *read));

    SetInStep<std::int16_t>(*project, *formula, CFieldDef::tagOwner, 1);
    EXPECT_EQ(read->UsageCount(), 0);
    EXPECT_EQ(formula->Expression(), nullptr);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_TRUE(formula->IsFormulaField());
    EXPECT_TRUE(Reads(*formula, *read));
    EXPECT_EQ(read->UsageCount(), 1);
}

TEST_F(FieldDefFormula, EveryEntryOfATypeChangeMapCountsNotOnlyTheFirst)
{
    formula = NewField(*project);
    CFieldDef *a = NewField(*project);
    CFieldDef *b = NewField(*project);
    CFieldDef *c = NewField(*project);
    ASSERT_TRUE(formula && a && b && c);
    // The field the formula reads is the last entry of the map (the highest address).
    read = std::max({a, b, c});
    MakeFormulaReading(*project, *formula, *read);
    ASSERT_TRUE(Reads(*formula, *read));

    CTypeChange unrelated;
    CTypeChange removed;
    removed.m_removed = true;
    std::map<XObj *, const ITypeChange *> changes;
    for (CFieldDef *field : {a, b, c})
        changes[static_cast<XChFieldDef *>(field)] = field == read ? &removed : &unrelated;
    ASSERT_EQ(changes.rbegin()->first, static_cast<XObj *>(static_cast<XChFieldDef *>(read)));
    {
        CDoingScope step(project.Get());
        formula->ApplyTypeChanges(changes);
    }
    EXPECT_FALSE(Reads(*formula, *read));
    EXPECT_EQ(read->UsageCount(), 0);
}

TEST_F(FieldDefFormula, AFieldThatBecomesAFormulaLeavesTheFormulasThatReadIt)
{
    ASSERT_TRUE(MakePair());
    ASSERT_EQ(read->UsageCount(), 1);
    SetInStep<std::int16_t>(*project, *read, CFieldDef::tagOwner, 3);
    EXPECT_FALSE(Reads(*formula, *read));
    EXPECT_EQ(read->UsageCount(), 0);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(read->IsFormulaField());
    EXPECT_TRUE(Reads(*formula, *read));
    EXPECT_EQ(read->UsageCount(), 1);
}

// A formula that compares every field of a box (ANYFIELD) reads each field of the project, the
// ones made after it too, for as long as it holds that expression.
TEST_F(FieldDefFormula, AFormulaOverAnyFieldReferencesEveryFieldWhileItHoldsIt)
{
    formula = NewField(*project);
    CFieldDef *plain = NewField(*project);
    ASSERT_TRUE(formula && plain);
    SetInStep<std::int16_t>(*project, *formula, CFieldDef::tagOwner, 3);
    EXPECT_FALSE(plain->IsReferencedByFormulas());

    XVariant text;
    text.SetText(u"x");
    XPtr<CExpression> overAny(
        new CExpression(new expression::CExprBinaryNode(new expression::CExprAnyFieldNode(),
                                                        new expression::CExprConstNode(text, true),
                                                        expression::boEqual),
                        nullptr));
    QByteArray record(1, '\1');
    record.append(overAny->ToBytes());
    {
        CDoingScope step(project.Get());
        formula->SetFieldValue(CFieldDef::tagExpression, record.constData(),
                               static_cast<int>(record.size()));
    }
    ASSERT_NE(formula->Expression(), nullptr);
    EXPECT_TRUE(plain->IsReferencedByFormulas());
    CFieldDef *later = nullptr;
    {
        CDoingScope step(project.Get());
        later = NewField(*project);
    }
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->IsReferencedByFormulas());

    EXPECT_EQ(project->UndoRedo(-1), 0) << "the field made after it";
    EXPECT_EQ(project->UndoRedo(-1), 0) << "the expression";
    EXPECT_FALSE(plain->IsReferencedByFormulas());
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_TRUE(plain->IsReferencedByFormulas());

    project->OpenStep(0, 0, true);
    XPtr<CDataUnknown> held(formula);
    project->DeleteObject(formula);
    project->CloseStep(0, false);
    EXPECT_FALSE(plain->IsReferencedByFormulas()) << "the formula left with its field";
}

/// The project's field definitions in its order.
std::vector<CFieldDef *> FieldOrderOf(CProject &project)
{
    std::vector<CFieldDef *> order;
    XPtr<XIterator> fields;
    project.GetFieldDefs(&fields);
    XPtr<XObj> next;
    while (fields && fields->Next(next))
        order.push_back(dynamic_cast<CFieldDef *>(next ? next->AsDataUnknown() : nullptr));
    return order;
}

TEST_F(FieldDefFormula, ProjectSortPutsAFormulaAfterTheFieldItReads)
{
    ASSERT_TRUE(MakePair());
    const std::vector<CFieldDef *> order = FieldOrderOf(*project);
    const auto at = [&](CFieldDef *field) {
        return std::find(order.begin(), order.end(), field) - order.begin();
    };
    EXPECT_LT(at(read), at(formula));
}

// A file may hold two formulas that read each other. They keep their places, and a later
// formula edit sorts the order once, undone in one step.
TEST_F(FieldDefFormula, FormulasThatReadEachOtherKeepTheirPlacesWhenTheOrderIsSorted)
{
    CFieldDef *a = NewField(*project);
    CFieldDef *x = NewField(*project);
    CFieldDef *b = NewField(*project);
    CFieldDef *c = NewField(*project);
    CFieldDef *d = NewField(*project);
    ASSERT_TRUE(a && x && b && c && d);
    {
        CDataHolder::ReadingScope reading(*project);
        // Both become formulas first: a field that becomes one leaves the formulas reading it.
        for (CFieldDef *formula : {a, b}) {
            const std::int16_t owner = 3;
            formula->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
        }
        for (auto [formula, read] : {std::pair{a, b}, std::pair{b, a}}) {
            XPtr<CExpression> expression(new CExpression(
                new expression::CExprValueNode(static_cast<XChFieldDef *>(read)), nullptr));
            QByteArray record(1, '\1');
            record.append(expression->ToBytes());
            formula->SetFieldValue(CFieldDef::tagExpression, record.constData(),
                                   static_cast<int>(record.size()));
        }
    }
    ASSERT_TRUE(Reads(*a, *b));
    ASSERT_TRUE(Reads(*b, *a));
    const std::vector<CFieldDef *> before{a, x, b, c, d};
    ASSERT_EQ(FieldOrderOf(*project), before);

    MakeFormulaReading(*project, *c, *d);
    EXPECT_EQ(FieldOrderOf(*project), (std::vector<CFieldDef *>{a, x, b, d, c}));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(FieldOrderOf(*project), before) << "one step undoes the sort";
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(FieldOrderOf(*project), (std::vector<CFieldDef *>{a, x, b, d, c}));
}

// ---- value events ----

/// The type changes a step reported for `field`: whether there was one, its recorded value's
/// kind and its removal flag.
struct ReportedChange
{
    bool reported = false;
    int kind = -1;
    bool removed = false;
};

ReportedChange ReportAtTheEnd(CProject &project, CDataUnknown *field)
{
    ReportedChange out;
    XUpdator *update = project.FinishStep();
    TypeChangeMap changes;
    if (!update || !update->GetTypeChanges(changes))
        return out;
    for (const auto &[object, change] : changes) {
        if (object != static_cast<XObj *>(static_cast<XDataUnknown *>(field)))
            continue;
        XVariant value;
        change->GetRecordedValue(value);
        out = {true, value.GetKind(), change->IsRemoved()};
    }
    update->Reset();
    return out;
}

TEST(FieldDefValueEvent, JoiningChangingKindAndLeavingAreReported)
{
    XPtr<CProject> project = AnnotationProject();
    project->OpenStep(0, 0, true);
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    ReportedChange joined = ReportAtTheEnd(*project, field);
    EXPECT_TRUE(joined.reported);
    EXPECT_EQ(joined.kind, xvEmpty) << "a field that joins passes no value";
    EXPECT_FALSE(joined.removed);

    project->OpenStep(0, 0, true);
    const std::int32_t number = 0x904;
    field->SetFieldValue(CFieldDef::tagSchema, &number, 0);
    ReportedChange retyped = ReportAtTheEnd(*project, field);
    EXPECT_TRUE(retyped.reported);
    EXPECT_EQ(retyped.kind, xvText) << "the kind its values had";
    EXPECT_FALSE(retyped.removed);

    project->OpenStep(0, 0, true);
    const std::int32_t otherNumber = 0x204;
    field->SetFieldValue(CFieldDef::tagSchema, &otherNumber, 0);
    EXPECT_FALSE(ReportAtTheEnd(*project, field).reported) << "numbers stay numbers";

    project->OpenStep(0, 0, true);
    XPtr<CDataUnknown> held(field);
    project->DeleteObject(field);
    ReportedChange left = ReportAtTheEnd(*project, field);
    EXPECT_TRUE(left.reported);
    EXPECT_EQ(left.kind, xvAmount);
    EXPECT_TRUE(left.removed);
}

} // namespace kvx::test::FieldDefFormulaTest
