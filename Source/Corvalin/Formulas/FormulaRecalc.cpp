#include "Corvalin/Formulas/FormulaRecalc.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/Formulas/FormulaFunHit.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <vector>

namespace kvxutils {

namespace formula_recalc {

using kvx::ThreeLetterCode;

bool IsOneOf(std::int32_t code, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const char letters[4] = {name[0], name[1], name[2], 0};
        if (code == kvx::ThreeLetterCode(letters))
            return true;
    }
    return false;
}

/// The kind of the formula's first argument: a date or a date span makes Equals a date
/// function.
std::int32_t FirstArgumentKind(const kvx::CFormula6 &formula)
{
    if (formula.m_arguments.empty())
        return kvx::xvEmpty;
    const kvx::XVariant &value = formula.m_arguments.front().value;
    kvx::XObj *held = value.GetKind() == kvx::xvObject ? value.GetObject() : nullptr;
    if (kvx::XChFieldDef *field = held ? held->AsFieldDef() : nullptr)
        return kvx::CFieldDef::ValueKindOf(field->FieldType());
    if (held) {
        // A constant gives its value's kind.
        kvx::XVariant constant;
        if (kvx::CDataUnknown *data = held->AsDataUnknown())
            data->GetValue(constant);
        return constant.GetKind();
    }
    return value.GetKind();
}

} // namespace formula_recalc

std::unique_ptr<formula::CFun> MakeFormulaFunction(kvx::XProject &project, kvx::CChart &chart,
                                                   kvx::CFieldDef &field, kvx::CFormula6 &formula)
{
    namespace fr = formula_recalc;
    using namespace formula;
    const CFunSetup setup{project, chart, field, formula};
    const std::int32_t code = formula.m_function;
    if (fr::IsOneOf(code, {"sum"}))
        return std::make_unique<CFunSum>(setup);
    if (fr::IsOneOf(code, {"avg"}))
        return std::make_unique<CFunAvg>(setup);
    if (fr::IsOneOf(code, {"max"}))
        return std::make_unique<CFunMax>(setup);
    if (fr::IsOneOf(code, {"min"}))
        return std::make_unique<CFunMin>(setup);
    if (fr::IsOneOf(code, {"prd"}))
        return std::make_unique<CFunPrd>(setup);
    if (fr::IsOneOf(code, {"var"}))
        return std::make_unique<CFunVar>(setup, false);
    if (fr::IsOneOf(code, {"std"}))
        return std::make_unique<CFunStd>(setup);
    if (fr::IsOneOf(code, {"fot"}))
        return std::make_unique<CFunFot>(setup);
    if (fr::IsOneOf(code, {"cmp"}))
        return std::make_unique<CFunCmp>(setup);
    if (fr::IsOneOf(code, {"eqs"})) {
        const std::int32_t first = fr::FirstArgumentKind(formula);
        if (first == kvx::xvDate || first == kvx::xvDateSpan)
            return std::make_unique<CFunRef>(setup, kvx::ThreeLetterCode("ref"));
        return std::make_unique<CFunEqs>(setup);
    }
    if (fr::IsOneOf(code, {"cnt", "ulv", "slv", "ocr", "alc"}))
        return std::make_unique<CFunCnt>(setup, code);
    if (fr::IsOneOf(code, {"ref", "map", "upr", "lwr", "trm", "len", "slt", "srt", "smd", "day",
                           "mon", "yer"}))
        return std::make_unique<CFunRef>(setup, code);
    return std::make_unique<CFunNof>(setup);
}

int RecalculateFormulaFields(kvx::CChart &chart)
{
    kvx::XChProject *project = kvx::ChProjectOf(&chart);
    auto *top = chart.MainRootBox();
    if (!project || !top)
        return 0;
    kvx::XPtr<kvx::XIterator> fields;
    project->GetFieldDefs(&fields);
    if (!fields)
        return 0;
    fields->xiRestart();
    std::vector<kvx::XPtr<kvx::XObj>> ordered;
    for (kvx::XPtr<kvx::XObj> next; fields->Next(next);)
        ordered.push_back(next);
    int calculated = 0;
    for (const kvx::XPtr<kvx::XObj> &each : ordered) {
        kvx::CFieldDef *field = kvx::CFieldDef::Of(each.Get());
        if (!field || !field->IsFormulaField())
            continue;
        // The calculation works on a copy: functions may change its range.
        kvx::XPropAuto<kvx::CFormula6Prop> formula;
        if (!field->GetFormula(formula))
            continue;
        if (!kvx::XValidateFormulaBasic(&formula, field) ||
            !kvx::XValidateFormulaTypes(&formula, false)) {
            formula.m_function = 0;
            formula.m_scope = 0;
            formula.m_arguments.clear();
        }
        std::unique_ptr<formula::CFun> function =
            MakeFormulaFunction(*project, chart, *field, formula);
        function->Calculate(*top);
        ++calculated;
    }
    return calculated;
}

} // namespace kvxutils
