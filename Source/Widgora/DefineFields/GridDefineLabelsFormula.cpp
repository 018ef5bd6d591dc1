// The formula of a field in "Define Fields": the formula sheet, the checks of the formulas that
// read the field, and what the field becomes: the type and formats its formula gives.
#include "Widgora/DefineFields/FieldDefStyleOf.h"
#include "Widgora/DefineFields/GridDefineLabels.h"

#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;

namespace {

constexpr std::int32_t kNumberFormula = 0x10904;

/// Whether `function` is one of the functions `names`.
template <typename... Names> bool among(std::int32_t function, const Names &...names)
{
    return ((ThreeLetterCode(names) == function) || ...);
}

bool isCounting(std::int32_t f) { return among(f, "cmp", "cnt", "fot", "prd", "std", "var"); }
bool isText(std::int32_t f) { return among(f, "slt", "smd", "srt", "trm", "upr", "lwr"); }
bool isSubstring(std::int32_t f) { return among(f, "slt", "smd", "srt"); }
bool isDayLike(std::int32_t f) { return among(f, "len", "day", "mon", "yer", "eqs"); }

/// The formula the sheet left in `edited`: its function and range, the fields its arguments
/// read by their ids and its other arguments as they are.
CCmnFieldDef::SFormula sheetFormula(const CCmnPropFormulaFmt &edited)
{
    CCmnFieldDef::SFormula formula;
    formula.function = edited.m_function;
    formula.range = edited.m_scope;
    formula.fromSheet = true;
    for (const CFormulaArg &argument : edited.m_arguments) {
        XObj *object = argument.value.GetKind() == xvObject ? argument.value.GetObject() : nullptr;
        if (auto *copy = dynamic_cast<CCmnFieldDef *>(object))
            formula.uses.push_back({argument.key, copy->getID()});
        else if (XChFieldDef *field = object ? object->AsFieldDef() : nullptr)
            formula.uses.push_back({argument.key, field->GetId()});
        else if (!argument.value.IsEmpty())
            formula.uses.push_back({argument.key, argument.value});
    }
    return formula;
}

} // namespace

std::int32_t CGridDefineLabels::GetCorrectCategory(const CCmnFieldDef::SFormula &formula) const
{
    auto schemaOf = [this](long id) -> std::int32_t {
        const CCmnFieldDef *read = id == -1 ? nullptr : m_list.Find(id);
        return read ? read->getSchema() : -1;
    };
    const std::int32_t candidate =
        formula.uses.empty() ? kNumberFormula : schemaOf(formula.uses.front().fieldId);
    if (candidate == -1)
        return kNumberFormula;
    for (const CCmnFieldDef::SUse &use : formula.uses) {
        const std::int32_t schema = schemaOf(use.fieldId);
        const bool multiplies = use.key == 3 || use.key == 4;
        if (schema == -1 ? !multiplies : ((multiplies && schema != 0x0904) || schema != candidate))
            return kNumberFormula;
    }
    return candidate | CCmnFieldDef::kFormulaBit;
}

std::int32_t CGridDefineLabels::formulaSchema(const CCmnFieldDef &field,
                                              const CCmnFieldDef::SFormula &formula,
                                              const CCmnFieldDef *&source) const
{
    const std::int32_t function = formula.function;
    const std::size_t lines = formula.uses.size();
    if (lines == 0) {
        source = nullptr;
        return kNumberFormula; // a formula without lines counts
    }
    const CCmnFieldDef *first = m_list.Find(formula.uses.front().fieldId);
    if (first && first->GetState() == CCmnFieldDef::EState::Deleted)
        first = nullptr;
    std::int32_t schema = kNoCategory;
    source = nullptr;
    bool fromCategory = false;
    // The result takes after the field read, when there is one to take after.
    if (first && (lines == 1 || function == ThreeLetterCode("eqs") || isSubstring(function))) {
        source = first;
        schema = (first->getSchema() & ~CCmnFieldDef::kSmartBit) | CCmnFieldDef::kFormulaBit;
        if (isCounting(function) && schema != kNumberFormula) {
            source = nullptr;
            schema = kNumberFormula;
        }
    }
    if (isText(function)) {
        source = nullptr;
        schema = 0x10101;
    } else if (function == ThreeLetterCode("eqs") && field.isDateResult()) {
        source = nullptr;
        schema = 0x10806;
    } else if (isDayLike(function)) {
        if (function != ThreeLetterCode("eqs")) {
            source = nullptr;
            schema = kNumberFormula;
        }
        if ((schema & 0xFF) == 6 || schema == kNoCategory) {
            source = nullptr;
            schema = kNumberFormula;
        }
    } else if (schema == kNoCategory) {
        if (isCounting(function)) {
            schema = kNumberFormula;
        } else {
            schema = GetCorrectCategory(formula);
            fromCategory = true;
        }
    }
    // A result of its own only where the function keeps the type of what it reads.
    const bool keeps = fromCategory || lines == 1 || function == ThreeLetterCode("eqs") ||
                       isSubstring(function);
    if ((schema != field.getSchema() || function == ThreeLetterCode("eqs")) && !keeps) {
        source = nullptr;
        schema = kNumberFormula;
    }
    return schema;
}

bool CGridDefineLabels::doFormula(CCmnFieldDef *field)
{
    if (!field)
        return false;
    // The duplicate key is read as it is typed: it cannot be computed.
    if (m_keyFieldId != -1 && field->getID() == m_keyFieldId) {
        if (zt::platform::prompter().Message(this, widgoraString(text::kDuplicateKeyFormula),
                                             QString(), zt::platform::MB_YESNO,
                                             zt::platform::MB_ICONQUESTION) !=
            zt::platform::IDYES)
            return false;
        m_keyFieldId = -1;
        m_autoUpdate = false;
        if (CFieldDefStyleProp *held = nmDefineFields::StyleOf(*field)) {
            held->m_flags &= ~nmDefineFields::kDesignatedFlag;
            held->m_members |= CFieldDefStyle::mDesignated;
        }
    }
    // The formulas sheet edits the copy's formula property and field-definition style.
    if (!m_callback)
        return false;
    if (!field->FormulaProp()) {
        XPtr<CCmnPropFormulaFmt> made(new CCmnPropFormulaFmt);
        field->Props().AddProperty(made.Get());
    }
    const bool fresh = !field->isFormula();
    field->setBecomingFormula(fresh);
    if (m_callback->doFormulasPropSheet(&field->Props(), this) != 1) {
        field->setBecomingFormula(false);
        return false;
    }
    const CCmnFieldDef::SFormula chosen = sheetFormula(*field->FormulaProp());
    const CCmnFieldDef *source = nullptr;
    const std::int32_t schema = formulaSchema(*field, chosen, source);
    // The formulas that read the field as it becomes, and the stored criteria, are asked
    // about before anything changes.
    clearDependents();
    std::set<long> visited;
    checkFormulasOf(field, false, true, -1, false, visited, schema);
    if (doExpressionWarning({}) == kWarningRefused)
        return false;
    correctFormulas(m_dependents);
    if (field->isMap())
        field->doClearMapInfo(); // the value map gives way to the formula
    // The sheet's operand lines stay as it recorded them.
    const std::vector<long> lines = field->FormulaProp()->lineFdIds();
    field->SetFormula(chosen);
    field->FormulaProp()->copyList(lines);
    if (source) // the formats of the field read
        m_list.BuildFormulaPropList(&source->Props(), field->Props(), schema);
    m_list.doChangeFormulaGtg(schema, field->Props());
    field->SetSchema(schema);
    field->setBecomingFormula(false);
    doChangeMapValues(field, schema);
    if (m_table)
        m_table->viewport()->update();
    return true;
}

} // namespace kvx
