// The formula of a formula field in the form version 5 files keep: one aggregate over the
// positions of a scope (function, scope and the field it runs on), one numeric argument with a
// range, and the expression in its version 5 form. Writing for such a file converts what that
// form cannot say; reading builds the version 6 formula from it.

#include "Corvalin/Annotations/ProjectFieldDefHolder.h"
#include "Corvalin/FieldDefs/ExpressionOnDemand.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/Expression.h"

#include <cmath>
#include <cstring>

namespace kvx {

namespace field_def_version5 {

constexpr std::int32_t codeCount = ThreeLetterCode("cnt");
constexpr std::int32_t codeReference = ThreeLetterCode("ref");
constexpr std::int32_t codeEquals = ThreeLetterCode("eqs");
constexpr std::int32_t scopeSelf = ThreeLetterCode("slf");
constexpr std::int32_t scopeManager = ThreeLetterCode("mgr");

/// The aggregates a version 5 file knows over number and money fields only.
bool IsNumericAggregate(std::int32_t code)
{
    for (std::int32_t aggregate :
         {ThreeLetterCode("min"), ThreeLetterCode("avg"), ThreeLetterCode("cmp"),
          ThreeLetterCode("fot"), ThreeLetterCode("max"), ThreeLetterCode("std"),
          ThreeLetterCode("prd"), ThreeLetterCode("sum"), ThreeLetterCode("var")}) {
        if (code == aggregate)
            return true;
    }
    return false;
}

XChFieldDef *HeldField(const XVariant &value)
{
    XObj *held = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    return held ? held->AsFieldDef() : nullptr;
}

/// The number an argument stands for: its own, or that of the constant it refers to.
bool ArgumentNumber(const XVariant &value, double &out)
{
    XVariant number = value;
    if (value.GetKind() == xvObject && value.GetObject()) {
        CDataUnknown *data = value.GetObject()->AsDataUnknown();
        if (!data || data->GetClassId() != ciConstant || !data->GetValue(number))
            return false;
    }
    if (number.GetKind() != xvAmount)
        return false;
    out = number.GetDouble();
    return true;
}

} // namespace field_def_version5

std::int32_t CFieldDef::WrittenSchema(std::int32_t schema, std::int32_t version)
{
    if (version < versionHighFlags && ((schema >> 8) & 0xff) == 13)
        schema = 0x101 | (schema & formulaSchemaBit);
    if (version < versionSmartFields)
        schema &= ~smartSchemaBit;
    return schema;
}

void CFieldDef::writeVersion5Formula(XAction &action, std::int32_t version)
{
    namespace v5 = field_def_version5;
    std::int32_t record[4] = {m_function.function, m_function.scope, 0, -1};
    if (record[0] == CFormula6::mapFunction)
        record[0] = v5::codeReference;
    std::size_t fieldAt = m_function.arguments.size();
    XChFieldDef *field = nullptr;
    for (std::size_t at = 0; at < m_function.arguments.size() && !field; ++at) {
        if ((field = v5::HeldField(m_function.arguments[at].value)))
            fieldAt = at;
    }
    bool numeric = false;
    if (field) {
        record[3] = static_cast<std::int32_t>(field->GetId());
        const std::int32_t written = WrittenSchema(field->TypeWord(), version);
        numeric = (written & 0xff) == 3 || (written & 0xff) == 4;
        // A version 5 file keeps no value map: the field shows the values it refers to.
        if (m_function.function == CFormula6::mapFunction) {
            const std::int32_t schema = written | formulaSchemaBit;
            action.OnField(tagSchema, &schema, 0);
        }
    }
    // Of the options, the version 5 form knows the three truth values.
    const int optionTags[] = {tagOption3, tagOption4, tagOption5};
    for (int which = 0; which < 3; ++which) {
        const std::uint8_t option = m_options[static_cast<std::size_t>(which) + 2] ? 1 : 0;
        action.OnField(optionTags[which], &option, 0);
    }
    if (record[1] == v5::scopeSelf)
        record[1] = v5::scopeManager;
    const std::int32_t code = record[0];
    const bool known = v5::IsNumericAggregate(code) || code == v5::codeReference ||
                       code == v5::codeCount || code == 0;
    if (known) {
        if ((v5::IsNumericAggregate(code) && !numeric) || (code == v5::codeReference && !field))
            record[0] = v5::codeCount;
        action.OnField(tagVersion5Function, record, 4);
    } else {
        const std::int32_t stand[4] = {field ? v5::codeReference : v5::codeCount, v5::scopeManager,
                                       0, record[3]};
        action.OnField(tagVersion5Function, stand, 4);
        if (code == v5::codeEquals && field && numeric)
            action.OnField(tagVersion5Equals, record, 4);
    }
    double argument[4] = {0, 0, m_lower, m_upper};
    if (field) {
        for (std::size_t at = fieldAt + 1; at < m_function.arguments.size(); ++at) {
            double number = 0;
            if (v5::ArgumentNumber(m_function.arguments[at].value, number)) {
                argument[0] = m_function.arguments[at].key;
                argument[1] = number;
                break;
            }
        }
    }
    action.OnField(tagVersion5Argument, argument, 4);
    if (m_expressionFlag && m_expression) {
        CExpressionOnDemand part(m_expression, tagVersion5Expression);
        action.OnLazyValue(&part);
    } else {
        action.OnField(tagVersion5Expression, nullptr, 0);
    }
}

void CFieldDef::applyVersion5(int tag, const void *data, int count)
{
    namespace v5 = field_def_version5;
    if (!reading() || !IsFormulaField() || !data)
        return;
    switch (tag) {
    case tagVersion5Function:
    case tagVersion5Equals: {
        if (count < 4)
            return;
        std::int32_t record[4] = {};
        std::memcpy(record, data, sizeof record);
        CFormulaFunctionForm function = m_function;
        function.function = record[0];
        function.scope = record[1];
        function.arguments.clear();
        if (record[3] != -1) {
            CProjectFieldDefHolder holder(this);
            XObj *found = nullptr;
            if (holder.LookupFieldDef(record[3], &found) && found) {
                XPtr<XObj> owned;
                owned.Attach(found);
                CFormulaArg argument;
                argument.value.SetObject(owned.Get());
                function.arguments.push_back(std::move(argument));
            }
        }
        // An argument read before the function stays behind the field.
        for (const CFormulaArg &argument : m_function.arguments) {
            if (!v5::HeldField(argument.value))
                function.arguments.push_back(argument);
        }
        takeFunction(std::move(function));
        return;
    }
    case tagVersion5Argument: {
        if (count < 4)
            return;
        double values[4] = {};
        std::memcpy(values, data, sizeof values);
        const double rounded = std::floor(values[0] + 0.5);
        const int kind = rounded >= 1 && rounded <= 4 ? static_cast<int>(rounded) : 0;
        CFormulaFunctionForm function = m_function;
        function.arguments.clear();
        if (!m_function.arguments.empty() && v5::HeldField(m_function.arguments.front().value))
            function.arguments.push_back(m_function.arguments.front());
        if (kind != 0) {
            CFormulaArg argument;
            argument.key = kind;
            argument.value.SetAmount(values[1]);
            function.arguments.push_back(std::move(argument));
        }
        takeFunction(std::move(function));
        takeRange(values[2], values[3]);
        return;
    }
    case tagVersion5Expression: {
        if (count <= 0)
            return;
        CProjectFieldDefHolder holder(this);
        const char *cursor = static_cast<const char *>(data);
        bool ok = false;
        XPtr<CExpression> loaded = CExpression::Load(cursor, cursor + count, &holder, &ok);
        // A block that cannot be read whole is not kept half-read.
        if (!ok || !loaded)
            return;
        loaded->FixExpression(&holder);
        if (loaded->IsEmpty() || loaded->SizeEx() == 0)
            loaded.Release();
        storeExpression(std::move(loaded), true);
        return;
    }
    default:
        return;
    }
}

} // namespace kvx
