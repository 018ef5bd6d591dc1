// Expression groups: one for every criterion, the group of "All Boxes", mode bits and the
// included flag, the chosen field definitions (each once, however it arrives), the records of
// old and new file versions, and the plain reference group of holders other than the project.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Annotations/ExpGroup.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kvx::test {

namespace {

struct GroupOfCriteria
{
    CCriteria *criteria = nullptr;
    CExpGroup *group = nullptr;
};

GroupOfCriteria NewGroup(CProject &project)
{
    GroupOfCriteria made;
    XPtr<XChCriteria> criteria;
    project.NewCriteria(&criteria, -1);
    made.criteria = dynamic_cast<CCriteria *>(criteria.Get());
    XPtr<XChExpGroup> group;
    if (made.criteria && project.GetExpGroup(made.criteria->GetId(), &group))
        made.group = dynamic_cast<CExpGroup *>(group.Get());
    return made;
}

CDataUnknown *NewFieldDef(CProject &project)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    return made ? static_cast<XObj *>(made.Get())->AsDataUnknown() : nullptr;
}

/// A new field definition of records (kind 1), or a formula field (kind 3: a function over no
/// field) whose option 3 tells that it is worked out once rather than while a chart is shown,
/// each made and set as the project's edits make them.
CFieldDef *NewFieldOfKind(CProject &project, int kind, std::uint8_t option3)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (field && kind == 3) {
        XPropAuto<CFormula6Prop> record(CFormula6::mFunction | CFormula6::mOption3);
        record.m_function = ThreeLetterCode("sum");
        record.m_scope = ThreeLetterCode("all");
        record.m_option3 = option3;
        CDoingScope step(&project);
        field->SetProp(&record);
    }
    return field;
}

void Link(CProject &project, CExpGroup &group, CDataUnknown *fieldDef, bool remove)
{
    CDoingScope step(&project);
    group.SetFieldValue(CExpGroup::tagLink, fieldDef, remove ? 1 : 0);
}

std::vector<CDataUnknown *> ListOf(const CExpGroup &group)
{
    std::vector<CDataUnknown *> list;
    for (const auto &entry : group.FieldDefList())
        list.push_back(entry.Get());
    return list;
}

} // namespace

TEST(ExpGroupLife, EveryCriterionBringsAGroupOfItsIdThatLeavesWithIt)
{
    XPtr<CProject> project = AnnotationProject();
    GroupOfCriteria made = NewGroup(*project);
    ASSERT_NE(made.criteria, nullptr);
    ASSERT_NE(made.group, nullptr);
    const int id = made.criteria->GetId();
    EXPECT_EQ(made.group->GetId(), id);
    // The group's own class sets a new group's flag word to 0: it is not included yet.
    EXPECT_EQ(made.group->Flags(), 0);
    XPtr<XChCriteria> bound;
    ASSERT_TRUE(made.group->GetCriteria(&bound));
    EXPECT_EQ(static_cast<XObj *>(bound.Get()), static_cast<XObj *>(made.criteria));

    project->ExecuteCommand(XCommand(4, nullptr, static_cast<XObj *>(made.criteria)));
    XPtr<XChExpGroup> gone;
    EXPECT_FALSE(project->GetExpGroup(id, &gone));
}

TEST(ExpGroupAllBoxes, IsIncludedShowsAllBoxesAndOffersNothingToEdit)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<XChExpGroup> found;
    ASSERT_TRUE(project->GetExpGroup(0, &found));
    auto *group = dynamic_cast<CExpGroup *>(found.Get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Flags(), CExpGroup::includedBit);
    XVariant name;
    EXPECT_TRUE(group->GetValue(name));
    EXPECT_EQ(name.GetText(), QStringLiteral("All Boxes"));

    XPtr<CExpGroupStyleProp> style;
    style.Assign(new CExpGroupStyleProp());
    style->m_members = 0;
    ASSERT_TRUE(group->GetProp(style.Get(), false));
    EXPECT_EQ(style->GetMembers(), CExpGroupStyle::AllMembers);
    EXPECT_EQ(style->GetApplicableMembers(), 0);
    EXPECT_EQ(style->m_groupFlag, 1);
}

TEST(ExpGroupMode, OnlyTheModeBitsAreTakenAndAChangeIsUndone)
{
    XPtr<CProject> project = AnnotationProject();
    GroupOfCriteria made = NewGroup(*project);
    ASSERT_NE(made.group, nullptr);
    const long before = AnnotationUndoSteps(*project);
    {
        CDoingScope step(project.Get());
        const std::int32_t onlyHigh = 0x30;
        made.group->SetFieldValue(CExpGroup::tagMode, &onlyHigh, 0);
    }
    EXPECT_EQ(made.group->Flags(), 0);
    EXPECT_EQ(AnnotationUndoSteps(*project), before);
    {
        CDoingScope step(project.Get());
        const std::int32_t mode = 0x35;
        made.group->SetFieldValue(CExpGroup::tagMode, &mode, 0);
    }
    EXPECT_EQ(made.group->Flags(), 0x5);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(made.group->Flags(), 0);
}

TEST(ExpGroupFields, AFieldDefinitionIsChosenOnceHoweverItArrives)
{
    XPtr<CProject> project = AnnotationProject();
    GroupOfCriteria made = NewGroup(*project);
    ASSERT_NE(made.group, nullptr);
    CDataUnknown *first = NewFieldDef(*project);
    CDataUnknown *second = NewFieldDef(*project);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    Link(*project, *made.group, first, false);
    Link(*project, *made.group, first, false);
    const long steps = AnnotationUndoSteps(*project);
    Link(*project, *made.group, second, true); // not chosen: nothing to remove
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);
    {
        CDoingScope step(project.Get());
        for (CDataUnknown *fieldDef : {first, second, first}) {
            const std::int32_t id = fieldDef->GetId();
            made.group->SetFieldValue(CExpGroup::tagFieldDef, &id, 0);
        }
    }
    EXPECT_EQ(ListOf(*made.group), (std::vector<CDataUnknown *>{first, second}));

    const std::vector<int> tags = AnnotationTags(AnnotationRecords(*made.group));
    EXPECT_EQ(std::count(tags.begin(), tags.end(), CExpGroup::tagFieldDef), 2);

    XPtr<XIterator> list;
    ASSERT_TRUE(made.group->GetGroupFieldDefs(&list));
    EXPECT_EQ(list->Count(), 2);
    Link(*project, *made.group, first, true);
    EXPECT_EQ(ListOf(*made.group), (std::vector<CDataUnknown *>{second}));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(ListOf(*made.group), (std::vector<CDataUnknown *>{second, first}));
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(ListOf(*made.group), (std::vector<CDataUnknown *>{second}));
}

TEST(ExpGroupRecords, OldFilesKeepTheCriterionsNameAndExpressionOnTheGroup)
{
    XPtr<CProject> project = AnnotationProject();
    GroupOfCriteria source = NewGroup(*project);
    ASSERT_NE(source.group, nullptr);
    {
        CDoingScope step(project.Get());
        XVariant name;
        name.SetText(QStringLiteral("Sales"));
        source.criteria->SetValue(name);
        XPtr<CExpression> never = CExpression::New(false);
        XVariant value;
        value.SetObject(never.Get());
        source.criteria->SetValue(value);
    }
    const std::vector<FormatRecord> old = AnnotationRecords(*source.group, 458993);
    EXPECT_EQ(AnnotationTags(old),
              (std::vector<int>{CExpGroup::tagMode, CRefGroup::tagExpression, CRefGroup::tagName}));
    FormatRecordSink current;
    source.group->WriteFields(current);
    EXPECT_EQ(AnnotationTags(current.records),
              (std::vector<int>{CExpGroup::tagMode, CExpGroup::tagFlags}));
    ASSERT_EQ(current.references.size(), 1u);
    EXPECT_EQ(current.references[0], static_cast<XObj *>(source.criteria));

    GroupOfCriteria read = NewGroup(*project);
    ASSERT_NE(read.group, nullptr);
    ApplyAnnotationRecords(*project, *read.group, old);
    EXPECT_EQ(read.criteria->NameText(), QStringLiteral("Sales"));
    EXPECT_TRUE(read.criteria->Expression()->IsFalse());
}

TEST(ExpGroupStyleOfAGroup, EditsTheModeTheFlagAndTheCriterionsExpression)
{
    XPtr<CProject> project = AnnotationProject();
    GroupOfCriteria made = NewGroup(*project);
    ASSERT_NE(made.group, nullptr);
    XPtr<CExpGroupStyleProp> style;
    style.Assign(new CExpGroupStyleProp());
    style->m_members = CExpGroupStyle::AllMembers;
    style->m_expression = CExpression::New(false);
    style->m_groupValue = 0x2;
    style->m_groupFlag = 1;
    {
        CDoingScope step(project.Get());
        made.group->SetProp(style.Get());
    }
    EXPECT_TRUE(made.criteria->Expression()->IsFalse());

    CExpGroupStyle read(0);
    ASSERT_TRUE(made.group->GetStyle(read));
    EXPECT_EQ(read.m_members, CExpGroupStyle::AllMembers);
    ASSERT_TRUE(read.m_expression);
    EXPECT_TRUE(read.m_expression->IsFalse());
    EXPECT_EQ(read.m_groupValue & CExpGroup::modeBits, 0x2);
    // The group uses no formula field, so it may be included.
    EXPECT_FALSE(made.group->IsVolatile());
    EXPECT_EQ(read.m_groupFlag, 1);
}

TEST(RefGroupElsewhere, AGroupUnderAnotherHolderOnlyRefersToItsCriterion)
{
    XPtr<CProject> project = AnnotationProject();
    GroupOfCriteria made = NewGroup(*project);
    ASSERT_NE(made.criteria, nullptr);
    XPtr<CDataUnknown> holder = project->CreateObject(project.Get(), ciCriteria, -1, nullptr);
    ASSERT_TRUE(holder);
    XPtr<CDataUnknown> plain;
    ASSERT_TRUE(
        CDataHolder::CreateByClass(holder.Get(), ciRefGroup, made.criteria->GetId(), &plain));
    auto *group = dynamic_cast<CRefGroup *>(plain.Get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(dynamic_cast<CExpGroup *>(plain.Get()), nullptr);
    EXPECT_TRUE(group->IsVolatile());
    CExpGroupStyle style(CExpGroupStyle::AllMembers);
    EXPECT_FALSE(group->GetStyle(style));
    EXPECT_EQ(style.m_members, 0);
}

TEST(ExpGroupVolatility, EveryFieldOfTheProjectIsCheckedForAnExpressionOverAnyField)
{
    struct Row
    {
        std::vector<std::pair<int, std::uint8_t>> fields; ///< (kind, option 3), in order
        bool isVolatile;
        const char *why;
    };
    const Row rows[] = {
        {{{1, 0}, {3, 0}}, true, "a shown-time formula after a field of records"},
        {{{1, 0}, {3, 1}}, false, "a formula worked out once"},
        {{{1, 0}, {1, 0}}, false, "fields of records only"},
    };
    for (const Row &row : rows) {
        XPtr<CProject> project = AnnotationProject();
        for (const auto &[kind, option3] : row.fields) {
            CFieldDef *field = NewFieldOfKind(*project, kind, option3);
            ASSERT_NE(field, nullptr);
            ASSERT_EQ(field->GetKind(), kind) << row.why;
        }
        GroupOfCriteria made = NewGroup(*project);
        ASSERT_NE(made.group, nullptr);
        XPtr<CExpression> anyField(new CExpression(new expression::CExprAnyFieldNode, nullptr));
        {
            CDoingScope step(project.Get());
            XVariant value;
            value.SetObject(anyField.Get());
            made.criteria->SetValue(value);
        }
        EXPECT_EQ(made.group->IsVolatile(), row.isVolatile) << row.why;

        // A volatile group is refused among the shown groups.
        {
            CDoingScope step(project.Get());
            const std::int32_t included = CExpGroup::includedBit;
            made.group->SetFieldValue(CExpGroup::tagFlags, &included, 0);
        }
        EXPECT_EQ(made.group->Flags() == CExpGroup::includedBit, !row.isVolatile) << row.why;
    }
}

TEST(ExpGroupLife, UndoingTheDeletionBringsTheGroupBackWithItsFieldsAndFlag)
{
    XPtr<CProject> project = AnnotationProject();
    GroupOfCriteria made = NewGroup(*project);
    ASSERT_NE(made.group, nullptr);
    CDataUnknown *fieldDef = NewFieldDef(*project);
    ASSERT_NE(fieldDef, nullptr);
    Link(*project, *made.group, fieldDef, false);
    {
        CDoingScope step(project.Get());
        const std::int32_t included = CExpGroup::includedBit;
        made.group->SetFieldValue(CExpGroup::tagFlags, &included, 0);
    }
    const int id = made.group->GetId();
    XPtr<CDataUnknown> keptGroup(made.group);

    project->ExecuteCommand(XCommand(4, nullptr, static_cast<XObj *>(made.criteria)));
    EXPECT_TRUE(made.group->FieldDefList().empty());
    EXPECT_EQ(made.group->Flags(), 0);

    EXPECT_EQ(project->UndoRedo(-1), 0);
    XPtr<XChExpGroup> back;
    ASSERT_TRUE(project->GetExpGroup(id, &back));
    auto *restored = dynamic_cast<CExpGroup *>(back.Get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(ListOf(*restored), (std::vector<CDataUnknown *>{fieldDef}));
    EXPECT_EQ(restored->Flags(), CExpGroup::includedBit);
    XPtr<XChCriteria> criteria;
    EXPECT_TRUE(restored->GetCriteria(&criteria));
}

TEST(ExpGroupName, AGroupRenamesItsCriterionUnlessItIsAllBoxes)
{
    XPtr<CProject> project = AnnotationProject();
    GroupOfCriteria made = NewGroup(*project);
    ASSERT_NE(made.group, nullptr);
    XPtr<XChExpGroup> found;
    ASSERT_TRUE(project->GetExpGroup(0, &found));
    auto *allBoxes = dynamic_cast<CExpGroup *>(found.Get());
    ASSERT_NE(allBoxes, nullptr);

    XVariant name;
    name.SetText(QStringLiteral("Team leads"));
    {
        CDoingScope step(project.Get());
        made.group->SetValue(name);
        allBoxes->SetValue(name);
    }
    EXPECT_EQ(made.criteria->NameText(), QStringLiteral("Team leads"));
    XVariant shown;
    made.group->GetDisplayName(shown);
    EXPECT_EQ(shown.GetText(), QStringLiteral("Team leads"));
    allBoxes->GetValue(shown);
    EXPECT_EQ(shown.GetText(), QStringLiteral("All Boxes"));
}

} // namespace kvx::test
