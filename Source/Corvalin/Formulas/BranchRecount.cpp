#include "Corvalin/Formulas/BranchRecount.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/Formulas/FormulaFun.h"
#include "Corvalin/Formulas/FormulaRanges.h"
#include "Corvalin/Formulas/FormulaRecalc.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <memory>

namespace kvxutils {

namespace branch_recount {

/// The formula fields of the chart's project in the project's order, each with its formula
/// as the calculation takes it (a formula that does not validate calculates as none).
struct CountedField
{
    kvx::CFieldDef *field;
    kvx::XPropAuto<kvx::CFormula6Prop> formula;
};

std::vector<std::unique_ptr<CountedField>> FormulaFieldsOf(kvx::CChart &chart)
{
    std::vector<std::unique_ptr<CountedField>> counted;
    kvx::XChProject *project = kvx::ChProjectOf(&chart);
    kvx::XPtr<kvx::XIterator> fields;
    if (project)
        project->GetFieldDefs(&fields);
    if (!fields)
        return counted;
    fields->xiRestart();
    for (kvx::XPtr<kvx::XObj> next; fields->Next(next);) {
        kvx::CFieldDef *field = kvx::CFieldDef::Of(next.Get());
        if (!field || !field->IsFormulaField())
            continue;
        auto each = std::make_unique<CountedField>();
        each->field = field;
        if (!field->GetFormula(each->formula))
            continue;
        if (!kvx::XValidateFormulaBasic(&each->formula, field) ||
            !kvx::XValidateFormulaTypes(&each->formula, false)) {
            each->formula.m_function = 0;
            each->formula.m_scope = 0;
        }
        counted.push_back(std::move(each));
    }
    return counted;
}

/// A count of each box's branch whose value depends on that branch alone: no condition,
/// every duplicate counted as one box, no rounding and no limits.
bool IsPlainBranchCount(const kvx::CFormula6 &formula)
{
    const bool condition =
        formula.m_hasExpression && formula.m_expression && !formula.m_expression->IsEmpty();
    const bool rounded = formula.m_extraSelector == 1 || formula.m_extraSelector == 2;
    const bool limited =
        (formula.m_members & kvx::CFormula6::mRange) && formula.m_lower < formula.m_upper;
    return formula.m_function == kvx::ThreeLetterCode("cnt") &&
           formula.m_scope == kvx::ThreeLetterCode("brn") && !condition && formula.m_option1 == 0 &&
           !rounded && !limited;
}

} // namespace branch_recount

std::vector<std::int32_t> BranchRecountBasis(kvx::CChart &chart)
{
    namespace br = branch_recount;
    std::vector<std::int32_t> basis;
    for (const auto &each : br::FormulaFieldsOf(chart)) {
        const kvx::CFormula6 &formula = each->formula;
        if (!br::IsPlainBranchCount(formula))
            return {};
        basis.insert(basis.end(),
                     {static_cast<std::int32_t>(each->field->CDataTNamed::GetId()),
                      formula.m_option2, formula.m_option3, formula.m_option4, formula.m_option5});
    }
    return basis;
}

std::unordered_set<kvx::CPosition *> TouchedBranches(const std::vector<kvx::CPosition *> &reported)
{
    std::unordered_set<kvx::CPosition *> touched;
    const auto climb = [&touched](kvx::CPosition *box) {
        for (; box && touched.insert(box).second; box = box->ParentBox()) {
        }
    };
    for (kvx::CPosition *box : reported) {
        climb(box);
        for (const kvx::XPtr<kvx::CPosition> &child : box->Children())
            climb(child.Get());
    }
    return touched;
}

bool RecountTouchedBranches(kvx::CChart &chart, const std::unordered_set<kvx::CPosition *> &touched)
{
    namespace br = branch_recount;
    kvx::XChProject *project = kvx::ChProjectOf(&chart);
    kvx::CPosition *top = chart.MainRootBox();
    const std::vector<std::int32_t> &basis = chart.FormulaRecountBasis();
    if (!project || !top || basis.empty() || BranchRecountBasis(chart) != basis)
        return false;
    for (const auto &each : br::FormulaFieldsOf(chart)) {
        kvx::XChFieldDef *def = each->field;
        kvx::XVariant scratch;
        // An untouched box's count stands for its branch; a box without one is walked.
        const formula::HeldBranchValue held =
            [&touched, def, &scratch](kvx::CPosition &box) -> const kvx::XVariant * {
            if (touched.count(&box))
                return nullptr;
            const kvx::XVariant *value = kvx::box_field_value::StoredValueOf(&box, def, scratch);
            return value && value->GetKind() == kvx::xvAmount ? value : nullptr;
        };
        std::unique_ptr<formula::CFun> function =
            MakeFormulaFunction(*project, chart, *each->field, each->formula);
        formula::ApplyBranchRangeHeld(*function, *top, held);
    }
    return true;
}

} // namespace kvxutils
