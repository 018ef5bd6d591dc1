// A formula field's function, range and extra pair: taken through the formula property and its
// records, refused when it would read the field itself, written and read back, undone whole
// with the value map it owns, and remapped with the rest of the field after a copy.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaFunctionForm.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldDefs/ValueMapEntry.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Model/TypeChange.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldDefFormulaSupport.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConstant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kvx::test::FieldDefFunctionTest {

using namespace field_def_formula_support;

/// The value a field's map gives for a text key; empty when it has none.
XVariant Mapped(const CFieldDef &field, const char *key)
{
    XVariant given;
    given.SetText(QString::fromUtf8(key));
    XVariant value;
    if (field.ValueMap())
        field.ValueMap()->GetAt(given, value, false);
    return value;
}

XVariant NumberKey()
{
    XVariant key;
    key.SetAmount(7);
    return key;
}

QString MappedText(const CFieldDef &field, const char *key)
{
    return Mapped(field, key).GetText();
}

TEST(FieldDefFunction, AFunctionTakesItsArgumentsCountsTheirFieldsAndReadsBack)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x904);
    ASSERT_TRUE(formula && read);
    CFormulaArg number;
    number.key = 2;
    number.value.SetAmount(2.5);
    SetFunction(*project, *formula, "sum", {FieldArgument(*read), number});
    ASSERT_TRUE(formula->IsFormulaField());
    EXPECT_EQ(formula->FormulaFunction(), ThreeLetterCode("sum"));
    ASSERT_EQ(formula->FormulaArguments().size(), 2u);
    EXPECT_EQ(read->UsageCount(), 1);
    // A sum over a number field is a number.
    EXPECT_EQ(formula->TypeWord(), 0x10904);

    XPropAuto<CFormula6Prop> asked(CFormula6::mFunction | CFormula6::mRange);
    ASSERT_TRUE(formula->GetProp(&asked, false));
    EXPECT_EQ(asked.m_members, CFormula6::mFunction | CFormula6::mRange);
    EXPECT_EQ(asked.m_function, ThreeLetterCode("sum"));
    ASSERT_EQ(asked.m_arguments.size(), 2u);
    EXPECT_TRUE(HoldsObject(asked.m_arguments[0].value, static_cast<XChFieldDef *>(read)));
    EXPECT_DOUBLE_EQ(asked.m_arguments[1].value.GetDouble(), 2.5);

    CFieldDef *copy = NewField(*project);
    ASSERT_NE(copy, nullptr);
    {
        CDataHolder::ReadingScope reading(*project);
        for (const FormatRecord &record : AnnotationRecords(*formula)) {
            if (record.tag != endOfAttributesTag)
                copy->SetFieldValue(record.tag, record.data.empty() ? nullptr : record.data.data(),
                                    record.count);
        }
    }
    EXPECT_EQ(copy->FormulaFunction(), ThreeLetterCode("sum"));
    EXPECT_EQ(copy->FormulaArguments().size(), 2u);
    EXPECT_EQ(read->UsageCount(), 2);
}

TEST(FieldDefFunction, TheSchemaFollowsTheFunction)
{
    struct Case
    {
        const char *what;
        char code[4];
        std::int32_t readSchema;
        std::int32_t ownSchema;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"a text function gives text", "upr", 0x101, 0x904, 0x10101},
        {"a sum over text counts as a number", "sum", 0x101, 0x101, 0x10904},
        {"an aggregate keeps a money schema", "max", 0xA03, 0xA03, 0x10A03},
        {"a reference takes the field's schema", "ref", 0x806, 0x101, 0x10806},
    };
    for (const Case &c : cases) {
        XPtr<CProject> project = AnnotationProject();
        CFieldDef *formula = NewField(*project, c.ownSchema);
        CFieldDef *read = NewField(*project, c.readSchema);
        ASSERT_TRUE(formula && read);
        SetFunction(*project, *formula, c.code, {FieldArgument(*read)});
        EXPECT_EQ(formula->TypeWord(), c.expected) << c.what;
    }
}

TEST(FieldDefFunction, AFunctionThatWouldReadTheFieldItselfIsRefused)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *a = NewField(*project, 0x904);
    CFieldDef *b = NewField(*project, 0x904);
    ASSERT_TRUE(a && b);
    SetFunction(*project, *a, "sum", {FieldArgument(*b)});
    ASSERT_EQ(a->FormulaArguments().size(), 1u);
    // b over a would read b through a.
    SetFunction(*project, *b, "sum", {FieldArgument(*a)});
    EXPECT_TRUE(b->FormulaArguments().empty());
    EXPECT_EQ(a->UsageCount(), 0);
    SetFunction(*project, *a, "max", {FieldArgument(*a)});
    EXPECT_EQ(a->FormulaFunction(), ThreeLetterCode("sum"));
}

TEST(FieldDefFunction, AFunctionWithoutCodeMakesNoFormulaField)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    XPropAuto<CFormula6Prop> record(CFormula6::mFunction | CFormula6::mOption1);
    record.m_option1 = 1;
    {
        CDoingScope step(project.Get());
        field->SetProp(&record);
    }
    EXPECT_FALSE(field->IsFormulaField());
}

TEST(FieldDefFunction, TheEarlierFormulaFormIsConvertedOnTheWayIn)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x904);
    ASSERT_TRUE(formula && read);
    XPropAuto<CFormulaStyleProp> earlier(CFormulaStyle::mFunction | CFormulaStyle::mRange);
    earlier.m_function = ThreeLetterCode("avg");
    earlier.m_scope = ThreeLetterCode("all");
    earlier.m_field = XPtr<XObj>(static_cast<XChFieldDef *>(read));
    earlier.m_argKind = 3;
    earlier.m_argValue = 7;
    earlier.m_lower = -1;
    earlier.m_upper = 9;
    {
        CDoingScope step(project.Get());
        formula->SetProp(&earlier);
    }
    EXPECT_EQ(formula->FormulaFunction(), ThreeLetterCode("avg"));
    ASSERT_EQ(formula->FormulaArguments().size(), 2u);
    EXPECT_EQ(formula->FormulaArguments()[1].key, 3);
    XPropAuto<CFormula6Prop> asked(CFormula6::mRange);
    ASSERT_TRUE(formula->GetProp(&asked, false));
    EXPECT_DOUBLE_EQ(asked.m_lower, -1);
    EXPECT_DOUBLE_EQ(asked.m_upper, 9);
}

TEST(FieldDefFunction, RangeAndExtraPairChangeAndUndo)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    ASSERT_NE(formula, nullptr);
    XPropAuto<CFormula6Prop> record(CFormula6::mRange | CFormula6::mExtra);
    record.m_lower = 1.5;
    record.m_upper = 8;
    record.m_extraSelector = -2;
    record.m_extraValue = 300;
    {
        CDoingScope step(project.Get());
        formula->SetProp(&record);
    }
    XPropAuto<CFormula6Prop> asked(CFormula6::mRange | CFormula6::mExtra);
    ASSERT_TRUE(formula->GetProp(&asked, false));
    EXPECT_DOUBLE_EQ(asked.m_upper, 8);
    EXPECT_EQ(asked.m_extraSelector, -2) << "the low half is sign-extended";
    EXPECT_EQ(asked.m_extraValue, 300);
    record.m_upper = 12;
    {
        CDoingScope step(project.Get());
        formula->SetProp(&record);
    }
    EXPECT_EQ(project->UndoRedo(-1), 0);
    ASSERT_TRUE(formula->GetProp(&asked, false));
    EXPECT_DOUBLE_EQ(asked.m_upper, 8);
}

TEST(FieldDefFunction, LeavingTheFormulaAndUndoingBringFunctionAndValueMapBack)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x101);
    ASSERT_TRUE(formula && read);
    SetFunction(*project, *formula, "map", {FieldArgument(*read)});
    CValueMapEntry entry;
    entry.key.SetText(QStringLiteral("North"));
    entry.value.SetText(QStringLiteral("N"));
    const QByteArray block = entry.Encode();
    {
        CDataHolder::ReadingScope reading(*project);
        formula->SetFieldValue(CFieldDef::tagMapEntry, block.constData(),
                               static_cast<int>(block.size()));
    }
    ASSERT_TRUE(formula->ValueMap());
    ASSERT_EQ(formula->ValueMap()->Count(), 1);
    {
        CDoingScope step(project.Get());
        const std::int16_t stored = 1;
        formula->SetFieldValue(CFieldDef::tagOwner, &stored, 0);
    }
    EXPECT_EQ(formula->FormulaFunction(), 0);
    EXPECT_EQ(formula->ValueMap(), nullptr);
    EXPECT_EQ(read->UsageCount(), 0);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(formula->FormulaFunction(), CFormula6::mapFunction);
    ASSERT_TRUE(formula->ValueMap());
    EXPECT_EQ(MappedText(*formula, "North"), QStringLiteral("N"));
    EXPECT_EQ(read->UsageCount(), 1);

    // Replacing the map by another function drops the map; undo brings the same map back.
    SetFunction(*project, *formula, "cnt", {FieldArgument(*read)});
    EXPECT_EQ(formula->ValueMap(), nullptr);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    ASSERT_TRUE(formula->ValueMap());
    EXPECT_EQ(formula->ValueMap()->Count(), 1);
    EXPECT_EQ(MappedText(*formula, "North"), QStringLiteral("N"));
}

TEST(FieldDefFunction, ADeletedFieldLeavesTheArgumentsAsAnEmptyValueOfItsKind)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *money = NewField(*project, 0xA03);
    CFieldDef *kept = NewField(*project, 0x904);
    ASSERT_TRUE(formula && money && kept);
    SetFunction(*project, *formula, "sum", {FieldArgument(*money), FieldArgument(*kept, 1)});
    ASSERT_EQ(formula->FormulaArguments().size(), 2u);
    AddExpressionReading(*project, *formula, *money);
    {
        CDoingScope step(project.Get());
        project->DeleteChecked(money);
    }
    std::vector<XChFieldDef *> read;
    formula->GetBasicFieldDefs(read, true, false, false);
    EXPECT_TRUE(read.empty()) << "the expression lets the deleted field go too";
    ASSERT_EQ(formula->FormulaArguments().size(), 2u);
    EXPECT_EQ(formula->FormulaArguments()[0].value.GetKind(), xvAmount);
    EXPECT_TRUE(
        HoldsObject(formula->FormulaArguments()[1].value, static_cast<XChFieldDef *>(kept)));
    EXPECT_EQ(kept->UsageCount(), 1);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_TRUE(
        HoldsObject(formula->FormulaArguments()[0].value, static_cast<XChFieldDef *>(money)));
}

TEST(FieldDefFunction, AFormulaThatTotalsNothingOverAllPositionsLeavesTheSummaries)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x904);
    ASSERT_TRUE(formula && read);
    XPtr<CDataUnknown> summary;
    XPtr<CDataUnknown> row;
    {
        CDoingScope step(project.Get());
        ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciSummary, 1, &summary) && summary);
        ASSERT_TRUE(project->InsertObject(summary.Get()));
        ASSERT_TRUE(CDataHolder::CreateByClass(summary.Get(), ciSummaryItem,
                                               formula->CDataTNamed::GetId(), &row) &&
                    row);
        ASSERT_TRUE(project->InsertObject(row.Get()));
    }
    // A total over all positions is what a summary shows: the row stays.
    SetFunction(*project, *formula, "sum", {FieldArgument(*read)});
    EXPECT_FALSE(row->IsDeleted());
    XPropAuto<CFormula6Prop> record(CFormula6::mFunction);
    record.m_function = ThreeLetterCode("sum");
    record.m_scope = ThreeLetterCode("slf");
    record.m_arguments = {FieldArgument(*read)};
    {
        CDoingScope step(project.Get());
        formula->SetProp(&record);
    }
    EXPECT_TRUE(row->IsDeleted());
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(row->IsDeleted());
}

TEST(FieldDefFunction, AMapFieldOfAnotherTypeConvertsItsValuesAndUndoBringsThemBack)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x101);
    ASSERT_TRUE(formula && read);
    SetFunction(*project, *formula, "map", {FieldArgument(*read)});
    ASSERT_EQ(formula->TypeWord(), 0x30101);
    {
        CDataHolder::ReadingScope reading(*project);
        for (const char *value : {"5", "x"}) {
            CValueMapEntry entry;
            entry.key.SetText(QString::fromUtf8(value) + QStringLiteral("-key"));
            entry.value.SetText(QString::fromUtf8(value));
            const QByteArray block = entry.Encode();
            formula->SetFieldValue(CFieldDef::tagMapEntry, block.constData(),
                                   static_cast<int>(block.size()));
        }
    }
    ASSERT_TRUE(formula->ValueMap());
    ASSERT_EQ(formula->ValueMap()->Count(), 2);
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
    style.m_schema = 0x904;
    {
        CDoingScope step(project.Get());
        formula->SetProp(&style);
    }
    EXPECT_EQ(formula->TypeWord(), 0x10904);
    const XVariant five = Mapped(*formula, "5-key");
    EXPECT_EQ(five.GetKind(), xvAmount);
    EXPECT_DOUBLE_EQ(five.GetDouble(), 5);
    EXPECT_EQ(Mapped(*formula, "x-key").GetKind(), xvEmpty) << "no number in the text";
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(formula->TypeWord() & 0xffff, 0x0101);
    EXPECT_EQ(MappedText(*formula, "5-key"), QStringLiteral("5"));
    EXPECT_EQ(MappedText(*formula, "x-key"), QStringLiteral("x"));

    // A function that decides the type keeps it.
    SetFunction(*project, *formula, "sum", {FieldArgument(*read)});
    {
        CDoingScope step(project.Get());
        formula->SetProp(&style);
        style.m_schema = 0x101;
        formula->SetProp(&style);
    }
    EXPECT_EQ(formula->TypeWord(), 0x10904);
}

TEST(FieldDefFunction, AnArgumentTakesTheValueOfAConstantThatLeavesOrChangesKind)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x904);
    ASSERT_TRUE(formula && read);
    XPtr<XChConstant> constant;
    ASSERT_NE(project->Creation().NewConstant(&constant, QStringLiteral("Rate")), -1);
    XObj *constantObject = static_cast<XObj *>(constant.Get());
    {
        // A number constant: a total takes numbers only.
        CDoingScope step(project.Get());
        const std::int32_t number = xvAmount;
        constantObject->AsDataUnknown()->SetFieldValue(CConstant::tagKind, &number, 0);
    }
    CFormulaArg byConstant;
    byConstant.key = 2;
    byConstant.value.SetObject(constantObject);
    SetFunction(*project, *formula, "sum", {FieldArgument(*read), byConstant});
    ASSERT_EQ(formula->FormulaArguments().size(), 2u);

    XVariant present;
    constantObject->AsDataUnknown()->GetValue(present);
    struct Case
    {
        const char *what;
        bool removed;
        bool sameKind;
        bool takesValue;
        std::size_t count; ///< arguments left: a value a total cannot take goes
    };
    const Case cases[] = {
        {"a constant keeping its kind stays referred to", false, true, false, 2},
        {"a constant of another kind gives its value, which a total drops", false, false, true, 1},
        {"a removed constant gives its value", true, true, true, 2},
    };
    for (const Case &c : cases) {
        CTypeChange change;
        change.m_removed = c.removed;
        if (c.sameKind)
            change.m_value = present;
        else
            change.m_value.SetText(QStringLiteral("seven"));
        {
            CDoingScope step(project.Get());
            formula->ApplyTypeChanges({{constantObject, &change}});
        }
        ASSERT_EQ(formula->FormulaArguments().size(), c.count) << c.what;
        if (c.count == 2) {
            const XVariant &argument = formula->FormulaArguments()[1].value;
            EXPECT_EQ(HoldsObject(argument, constantObject), !c.takesValue) << c.what;
            if (c.takesValue) {
                EXPECT_TRUE(argument == change.m_value) << c.what;
            }
        }
        if (c.takesValue) {
            EXPECT_EQ(project->UndoRedo(-1), 0);
            ASSERT_EQ(formula->FormulaArguments().size(), 2u) << c.what;
            EXPECT_TRUE(HoldsObject(formula->FormulaArguments()[1].value, constantObject))
                << c.what;
        }
    }
}

TEST(FieldDefFunction, AReferenceFollowsTheTypeOfTheFieldItRefersTo)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x101);
    ASSERT_TRUE(formula && read);
    SetFunction(*project, *formula, "ref", {FieldArgument(*read)});
    ASSERT_EQ(formula->TypeWord(), 0x10101);
    {
        CDoingScope step(project.Get());
        const std::int32_t date = 0x806;
        read->SetFieldValue(CFieldDef::tagSchema, &date, 0);
    }
    EXPECT_EQ(formula->TypeWord(), 0x10806);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(formula->TypeWord(), 0x10101);
}

TEST(FieldDefFunction, TheKeysOfAValueMapFollowTheFieldItReads)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x101);
    ASSERT_TRUE(formula && read);
    SetFunction(*project, *formula, "map", {FieldArgument(*read)});
    {
        CDataHolder::ReadingScope reading(*project);
        for (const char *key : {"12", "x", "y"}) {
            CValueMapEntry entry;
            entry.key.SetText(QString::fromUtf8(key));
            entry.value.SetText(QStringLiteral("v") + QString::fromUtf8(key));
            const QByteArray block = entry.Encode();
            formula->SetFieldValue(CFieldDef::tagMapEntry, block.constData(),
                                   static_cast<int>(block.size()));
        }
    }
    {
        CDoingScope step(project.Get());
        const std::int32_t number = 0x904;
        read->SetFieldValue(CFieldDef::tagSchema, &number, 0);
    }
    // "x" and "y" read as no number: their entries go.
    ASSERT_TRUE(formula->ValueMap());
    ASSERT_EQ(formula->ValueMap()->Count(), 1);
    EXPECT_EQ(formula->ValueMap()->GetKeySchema(), 0x904);
    XVariant twelve;
    twelve.SetAmount(12);
    XVariant value;
    EXPECT_TRUE(formula->ValueMap()->GetAt(twelve, value, false));
    EXPECT_EQ(value.GetText(), QStringLiteral("v12"));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    ASSERT_EQ(formula->ValueMap()->Count(), 3);
    EXPECT_EQ(MappedText(*formula, "y"), QStringLiteral("vy"));
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(formula->ValueMap()->Count(), 1);
}

// ---- the stored form of a function ----

TEST(FieldDefFunctionForm, CutForgedAndUnknownBlocksAreHandledWithoutTakingHalves)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *field = NewField(*project);
    ASSERT_NE(field, nullptr);
    CFormulaFunctionForm form;
    form.function = ThreeLetterCode("sum");
    form.scope = ThreeLetterCode("all");
    CFormulaArg text;
    text.value.SetText(QStringLiteral("abc"));
    form.arguments = {FieldArgument(*field), text};
    const QByteArray good = form.Encode();

    CFormulaFunctionForm unknownField = form;
    XPtr<CProject> other = AnnotationProject();
    CFieldDef *stranger = NewField(*other);
    CFieldDef *stranger2 = NewField(*other);
    ASSERT_TRUE(stranger && stranger2);
    unknownField.arguments = {text, FieldArgument(*stranger2)};
    QByteArray negativeCount = good;
    const std::int32_t minus = -1;
    std::memcpy(negativeCount.data() + 8, &minus, sizeof minus);
    QByteArray badMark = good;
    const std::int32_t mark = 7;
    std::memcpy(badMark.data() + 16, &mark, sizeof mark);
    struct Case
    {
        const char *what;
        QByteArray block;
        CFormulaFunctionForm::EDecode expected;
        std::size_t arguments;
    };
    const Case cases[] = {
        {"whole", good, CFormulaFunctionForm::EDecode::Read, 2},
        {"empty", QByteArray(), CFormulaFunctionForm::EDecode::Truncated, 0},
        {"cut in the header", good.left(6), CFormulaFunctionForm::EDecode::Truncated, 0},
        {"cut in the text", good.left(good.size() - 1), CFormulaFunctionForm::EDecode::Truncated,
         0},
        {"negative count", negativeCount, CFormulaFunctionForm::EDecode::Malformed, 0},
        {"unknown argument form", badMark, CFormulaFunctionForm::EDecode::Malformed, 0},
        {"bytes after the last", good + QByteArray(2, 'x'),
         CFormulaFunctionForm::EDecode::Malformed, 0},
        {"a field of another project", unknownField.Encode(),
         CFormulaFunctionForm::EDecode::UnknownReferent, 1},
    };
    for (const Case &c : cases) {
        CFormulaFunctionForm read;
        read.function = 99;
        EXPECT_EQ(CFormulaFunctionForm::Decode(c.block.constData(),
                                               static_cast<int>(c.block.size()), field, read),
                  c.expected)
            << c.what;
        EXPECT_EQ(read.arguments.size(), c.arguments) << c.what;
        const bool taken = c.expected == CFormulaFunctionForm::EDecode::Read ||
                           c.expected == CFormulaFunctionForm::EDecode::UnknownReferent;
        EXPECT_EQ(read.function, taken ? form.function : 99) << c.what;
    }
}

// ---- after a copy ----

TEST(FieldDefRemap, ACopyKeepsNoMapObjectArgumentOrExpressionFieldOfTheSource)
{
    XPtr<CProject> source = AnnotationProject();
    XPtr<CProject> target = AnnotationProject();
    CFieldDef *formula = NewField(*source, 0xC05);
    CFieldDef *read = NewField(*source, 0x904);
    CFieldDef *targetRead = NewField(*target, 0x904);
    ASSERT_TRUE(formula && read && targetRead);
    SetFunction(*source, *formula, "map", {FieldArgument(*read)});
    {
        XPtr<CExpression> expression(new CExpression(
            new expression::CExprValueNode(static_cast<XChFieldDef *>(read)), nullptr));
        QByteArray record(1, '\1');
        record.append(expression->ToBytes());
        CDoingScope step(source.Get());
        formula->SetFieldValue(CFieldDef::tagExpression, record.constData(),
                               static_cast<int>(record.size()));
    }
    XPtr<XObj> sourcePicture;
    XPtr<XObj> targetPicture;
    ASSERT_TRUE(formula->FindCachedObject(fciPictureUrl, 0, &sourcePicture) && sourcePicture);
    ASSERT_TRUE(targetRead->FindCachedObject(fciPictureUrl, 0, &targetPicture) && targetPicture);
    // The map reads numbers and gives pictures.
    ASSERT_TRUE(formula->ValueMap());
    XPtr<CMapsTo6> pictures = formula->ValueMap()->CopyEx(true);
    ASSERT_TRUE(pictures->SetValType(0x105, nullptr, nullptr));
    XVariant picture;
    picture.SetObject(sourcePicture.Get());
    ASSERT_TRUE(pictures->SetAt(NumberKey(), picture, true));
    {
        CDoingScope step(source.Get());
        const XMapsTo6 *handed = pictures.Get();
        formula->SetFieldValue(CFieldDef::tagValueMap, handed, 0);
    }
    ASSERT_TRUE(formula->ValueMap());
    ASSERT_EQ(formula->ValueMap()->Count(), 1);
    ASSERT_EQ(read->UsageCount(), 2);

    CRecacheMap copies(CRecacheMap::EUnknown::drop);
    copies.Add(sourcePicture->AsDataUnknown(), targetPicture->AsDataUnknown());
    copies.Add(read, targetRead);
    formula->RemapRefs(copies);
    ASSERT_EQ(formula->ValueMap()->Count(), 1);
    XVariant mapped;
    EXPECT_TRUE(formula->ValueMap()->GetAt(NumberKey(), mapped, false));
    EXPECT_TRUE(HoldsObject(mapped, targetPicture.Get()));
    EXPECT_TRUE(formula->ValueMap()->IsDefaultKey(NumberKey()));
    ASSERT_EQ(formula->FormulaArguments().size(), 1u);
    EXPECT_TRUE(
        HoldsObject(formula->FormulaArguments()[0].value, static_cast<XChFieldDef *>(targetRead)));
    std::vector<XChFieldDef *> used;
    formula->GetBasicFieldDefs(used, true, false, false);
    EXPECT_EQ(used, std::vector<XChFieldDef *>{targetRead});
    EXPECT_EQ(read->UsageCount(), 0);
    EXPECT_EQ(targetRead->UsageCount(), 2);

    // A mapper that knows none of them drops them rather than keeping the source's.
    CRecacheMap none(CRecacheMap::EUnknown::drop);
    formula->RemapRefs(none);
    EXPECT_TRUE(formula->ValueMap()->GetAt(NumberKey(), mapped, false));
    EXPECT_EQ(mapped.GetKind(), xvEmpty);
    EXPECT_EQ(formula->FormulaArguments()[0].value.GetKind(), xvEmpty);
    used.clear();
    formula->GetBasicFieldDefs(used, true, true, false);
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(targetRead->UsageCount(), 0);
}

} // namespace kvx::test::FieldDefFunctionTest
