#pragma once

// A generated organisation of 60 boxes with its grade field, and formula fields made on it the
// way the user makes them: a new field with its formula set as a property.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaExports.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/Aggregates.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "OrgGenerator.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/DateTime/OleDate.h"
#include "ProjectTeardownFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kvx::test::FormulaFieldsFixture {

inline XObj *AsObj(CFieldDef *field)
{
    return static_cast<XObj *>(static_cast<XChFieldDef *>(field));
}

inline XVariant Number(double value)
{
    XVariant out;
    out.SetDouble(value, xvAmount);
    return out;
}

inline XVariant Text(const QString &text)
{
    XVariant out;
    out.SetText(text);
    return out;
}

inline XVariant Date(int year, int month, int day)
{
    XVariant out;
    out.SetDate(static_cast<double>(zt::platform::oleDayNumber(year, month, day)));
    return out;
}

inline CFormulaArg Arg(std::int32_t op, const XVariant &value)
{
    CFormulaArg argument;
    argument.key = op;
    argument.value = value;
    return argument;
}

/// What a formula sets beside its function, range and arguments.
struct Options
{
    int duplicates = 1;
    int assistants = 0;
    bool excludeEmpty = true;
    bool excludeZero = false;
    int rounding = 0;
    int digits = 0;
    std::optional<std::pair<double, double>> limits;
};

class FormulaFields : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 60);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        grade = generator->Fields().Fields()[9];
        ASSERT_TRUE(chart && grade && grade->FieldType() == 4);
        for (CPosition *box : generator->Boxes()) {
            CPosition *above = box->ParentBoxSkippingGroup();
            manager[box] = above && above->IsRecordBox() ? above : nullptr;
            if (manager[box])
                subordinates[manager[box]].push_back(box);
        }
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    CFieldDef *Formula(const char (&function)[4], const char (&range)[4],
                       std::vector<CFormulaArg> arguments, const Options &options = {})
    {
        XPtr<XChFieldDef> made;
        {
            CDoingScope step(&Project());
            Project().NewFieldDef(&made, -1);
        }
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mOption1 |
                                         CFormula6::mOption2 | CFormula6::mOption4 |
                                         CFormula6::mOption5 | CFormula6::mExtra);
        formula.m_function = ThreeLetterCode(function);
        formula.m_scope = ThreeLetterCode(range);
        formula.m_arguments = std::move(arguments);
        formula.m_option1 = options.duplicates;
        formula.m_option2 = options.assistants;
        formula.m_option4 = options.excludeEmpty ? 1 : 0;
        formula.m_option5 = options.excludeZero ? 1 : 0;
        formula.m_extraSelector = options.rounding;
        formula.m_extraValue = options.digits;
        if (options.limits) {
            formula.m_members |= CFormula6::mRange;
            formula.m_lower = options.limits->first;
            formula.m_upper = options.limits->second;
        }
        CDoingScope step(&Project());
        field->SetProp(&formula);
        return field;
    }
    CFieldDef *OfGrade(const char (&function)[4], const char (&range)[4],
                       const Options &options = {})
    {
        return Formula(function, range, {Arg(0, ObjectOf(grade))}, options);
    }
    static XVariant ObjectOf(CFieldDef *field)
    {
        XVariant out;
        out.SetObject(AsObj(field));
        return out;
    }

    static XVariant ValueIn(CPosition *box, CFieldDef *field)
    {
        CFieldVal *held = box_field_value::ValueOf(box, field);
        return held ? held->StoredValue() : XVariant();
    }
    void SetGrade(CPosition *box, const XVariant &value)
    {
        CDoingScope step(&Project());
        box_field_value::ValueOf(box, grade)->SetValue(value);
    }
    std::optional<double> Grade(CPosition *box) const
    {
        const XVariant value = ValueIn(box, grade);
        if (value.GetKind() != xvAmount)
            return std::nullopt;
        return value.GetDouble();
    }
    void Recalculate() { chart->RecalcAggregates(); }

    /// Whether neither box is the other or one of the other's subordinates.
    bool Unrelated(CPosition *a, CPosition *b)
    {
        auto under = [this](CPosition *box, CPosition *of) {
            const auto &below = subordinates[of];
            return std::find(below.begin(), below.end(), box) != below.end();
        };
        return a != b && !under(a, b) && !under(b, a);
    }
    /// A manager with at least `count` subordinates, no assistant among them, unrelated to
    /// the boxes `others` (nulls ignored).
    CPosition *ManagerOf(std::size_t count, std::initializer_list<CPosition *> others = {})
    {
        for (const auto &[box, below] : subordinates) {
            bool plain = below.size() >= count;
            for (CPosition *other : others)
                plain = plain && (!other || Unrelated(box, other));
            for (CPosition *each : below)
                plain = plain && each->GetKind() == CPosition::pkSubordinate;
            if (plain)
                return box;
        }
        return nullptr;
    }

    std::unique_ptr<COrgGenerator> generator;
    CChart *chart = nullptr;
    CFieldDef *grade = nullptr;
    std::map<CPosition *, CPosition *> manager;
    std::map<CPosition *, std::vector<CPosition *>> subordinates;
};

} // namespace kvx::test::FormulaFieldsFixture
