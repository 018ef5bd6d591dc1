#include "Corvalin/Formulas/FormulaRecalc.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/Formulas/FormulaFunHit.h"
#include "Corvalin/Formulas/FormulaRanges.h"
#include "Corvalin/Formulas/IdleFormulas.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <memory>
#include <set>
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

/// The formulas that share one walk of the chart, box by box, in the project's order.
class CBoxByBoxRun
{
public:
    explicit CBoxByBoxRun(kvx::CPosition &top) : m_top(top) {}
    ~CBoxByBoxRun() { Flush(); }
    CBoxByBoxRun(const CBoxByBoxRun &) = delete;
    CBoxByBoxRun &operator=(const CBoxByBoxRun &) = delete;

    /// Whether the formula of `field` can join: it reads no field of the run, and no formula
    /// of the run reads its field.
    bool Takes(kvx::CFieldDef &field, const kvx::CFormula6 &formula) const
    {
        if (m_read.count(&field))
            return false;
        for (kvx::XChFieldDef *read : ReadBy(formula)) {
            if (m_written.count(read))
                return false;
        }
        return true;
    }
    void Add(kvx::CFieldDef &field, std::unique_ptr<kvx::XPropAuto<kvx::CFormula6Prop>> copy,
             std::unique_ptr<formula::CFun> function)
    {
        m_written.insert(&field);
        for (kvx::XChFieldDef *read : ReadBy(*copy))
            m_read.insert(read);
        m_copies.push_back(std::move(copy));
        m_functions.push_back(std::move(function));
    }
    /// Runs the formulas gathered (one alone as its own walk) and starts a new run; formulas
    /// that would leave every box as it is (over fields that hold no value) are left out.
    void Flush()
    {
        std::vector<formula::CFun *> functions;
        for (const auto &function : m_functions)
            functions.push_back(function.get());
        if (!functions.empty())
            functions = formula::WithoutIdleFormulas(functions, m_top);
        if (functions.size() == 1)
            functions.front()->Calculate(m_top);
        else if (!functions.empty())
            formula::ApplyBoxByBoxTogether(functions, m_top);
        m_functions.clear();
        m_copies.clear();
        m_written.clear();
        m_read.clear();
    }

private:
    /// The fields the formula's arguments read (a formula of a run has no condition).
    static std::set<kvx::XChFieldDef *> ReadBy(const kvx::CFormula6 &formula)
    {
        std::set<kvx::XChFieldDef *> read;
        kvx::XGetBasicFieldDefs(read, &formula, true, true, false, nullptr);
        return read;
    }

    kvx::CPosition &m_top;
    std::vector<std::unique_ptr<kvx::XPropAuto<kvx::CFormula6Prop>>> m_copies;
    std::vector<std::unique_ptr<formula::CFun>> m_functions; ///< each on its copy above
    std::set<const kvx::XChFieldDef *> m_written;
    std::set<const kvx::XChFieldDef *> m_read;
};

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
    namespace fr = formula_recalc;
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
    // Formulas in the project's order. A run of formulas of a box's own or its manager's
    // value, none reading a field another of the run writes, shares one walk of the chart
    // (each box's values read while at hand); the others walk it on their own, between.
    fr::CBoxByBoxRun run(*top);
    int calculated = 0;
    for (const kvx::XPtr<kvx::XObj> &each : ordered) {
        kvx::CFieldDef *field = kvx::CFieldDef::Of(each.Get());
        if (!field || !field->IsFormulaField())
            continue;
        // The calculation works on a copy: functions may change its range.
        auto formula = std::make_unique<kvx::XPropAuto<kvx::CFormula6Prop>>();
        if (!field->GetFormula(*formula))
            continue;
        if (!kvx::XValidateFormulaBasic(formula.get(), field) ||
            !kvx::XValidateFormulaTypes(formula.get(), false)) {
            formula->m_function = 0;
            formula->m_scope = 0;
            formula->m_arguments.clear();
        }
        std::unique_ptr<formula::CFun> function =
            MakeFormulaFunction(*project, chart, *field, *formula);
        ++calculated;
        if (function->WalksBoxByBox()) {
            if (!run.Takes(*field, *formula))
                run.Flush();
            run.Add(*field, std::move(formula), std::move(function));
            continue;
        }
        run.Flush();
        function->Calculate(*top);
    }
    run.Flush();
    return calculated;
}

} // namespace kvxutils
