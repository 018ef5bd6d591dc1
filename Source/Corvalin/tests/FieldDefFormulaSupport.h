#pragma once

// What the tests of formula fields share: new field definitions, arguments holding a field,
// a function set as one step, an expression reading a field, and a look at held objects.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "FieldTestSupport.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"

#include <cstdint>
#include <vector>

namespace kvx::test::field_def_formula_support {

inline CFieldDef *NewField(CProject &project, std::int32_t schema = 0)
{
    if (schema)
        return field_test_support::NewFieldDef(project, schema);
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    return dynamic_cast<CFieldDef *>(made.Get());
}

inline CFormulaArg FieldArgument(CFieldDef &field, std::int32_t key = 0)
{
    CFormulaArg argument;
    argument.key = key;
    argument.value.SetObject(static_cast<XChFieldDef *>(&field));
    return argument;
}

/// Sets the function of `formula` (making it a formula field) as one step.
inline void SetFunction(CProject &project, CFieldDef &formula, const char (&code)[4],
                        std::vector<CFormulaArg> arguments)
{
    XPropAuto<CFormula6Prop> record(CFormula6::mFunction);
    record.m_function = ThreeLetterCode(code);
    record.m_scope = ThreeLetterCode("all");
    record.m_arguments = std::move(arguments);
    CDoingScope step(&project);
    formula.SetProp(&record);
}

inline void AddExpressionReading(CProject &project, CFieldDef &formula, CFieldDef &read)
{
    XPtr<CExpression> expression(new CExpression(
        new expression::CExprValueNode(static_cast<XChFieldDef *>(&read)), nullptr));
    QByteArray record(1, '\1');
    record.append(expression->ToBytes());
    CDoingScope step(&project);
    formula.SetFieldValue(CFieldDef::tagExpression, record.constData(),
                          static_cast<int>(record.size()));
}

inline bool HoldsObject(const XVariant &value, XObj *object)
{
    return value.GetKind() == xvObject && value.GetObject() == object;
}

} // namespace kvx::test::field_def_formula_support
