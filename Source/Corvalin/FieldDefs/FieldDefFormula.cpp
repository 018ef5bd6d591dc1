// The formula of a formula field as properties (the version-6 record, kind 53, and the earlier
// form, kind 27, converted on the way in) and the records of its function, range and extra
// pair.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/FieldDefs/FormulaExports.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/TypeChange.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace kvx {

namespace field_def_formula {

constexpr std::int32_t heldMembers = CFormula6::mOption1 | CFormula6::mOption2 |
                                     CFormula6::mOption3 | CFormula6::mOption4 |
                                     CFormula6::mOption5 | CFormula6::mExpression |
                                     CFormula6::mFunction | CFormula6::mRange | CFormula6::mExtra;

/// The earlier form of a formula carried over into the version-6 record: each member the
/// earlier record defines becomes its counterpart; the aggregated field becomes the first
/// argument and a second argument of the function the next.
void ConvertFormula(const CFormulaStyle &from, CFormula6 &to)
{
    to.m_members = 0;
    const std::int32_t given = from.m_members;
    const struct
    {
        std::int32_t earlier, current;
    } options[] = {{CFormulaStyle::mOption1, CFormula6::mOption1},
                   {CFormulaStyle::mOption2, CFormula6::mOption2},
                   {CFormulaStyle::mOption3, CFormula6::mOption3},
                   {CFormulaStyle::mOption4, CFormula6::mOption4},
                   {CFormulaStyle::mOption5, CFormula6::mOption5}};
    for (const auto &option : options) {
        if (given & option.earlier)
            to.m_members |= option.current;
    }
    to.m_option1 = from.m_option1;
    to.m_option2 = from.m_option2;
    to.m_option3 = from.m_option3;
    to.m_option4 = from.m_option4;
    to.m_option5 = from.m_option5;
    if (given & CFormulaStyle::mExpression) {
        to.m_members |= CFormula6::mExpression;
        to.m_expression = CopyExpression(from.m_expression);
        to.m_hasExpression = to.m_expression ? 1 : 0;
    }
    if (given & CFormulaStyle::mFunction) {
        to.m_members |= CFormula6::mFunction;
        to.m_function = from.m_function;
        to.m_scope = from.m_scope;
        to.m_arguments.clear();
        if (from.m_field) {
            CFormulaArg field;
            field.value.SetObject(from.m_field.Get());
            to.m_arguments.push_back(std::move(field));
        }
        if ((given & CFormulaStyle::mRange) && from.m_argKind != 0) {
            CFormulaArg second;
            second.key = from.m_argKind;
            second.value.SetAmount(from.m_argValue);
            to.m_arguments.push_back(std::move(second));
        }
    }
    if (given & CFormulaStyle::mRange) {
        to.m_members |= CFormula6::mRange;
        to.m_lower = from.m_lower;
        to.m_upper = from.m_upper;
    }
}

/// The function of a field as a formula record that defines only its function.
void FunctionAsFormula(const CFormulaFunctionForm &function, CFormula6 &formula)
{
    formula.m_members = CFormula6::mFunction;
    formula.m_function = function.function;
    formula.m_scope = function.scope;
    formula.m_arguments = function.arguments;
}

/// Whether a function totals a field over all positions: a summary can show such a field.
bool AggregatesAllPositions(const CFormulaFunctionForm &function)
{
    if (function.scope != ThreeLetterCode("all"))
        return false;
    for (std::int32_t aggregate :
         {ThreeLetterCode("avg"), ThreeLetterCode("cmp"), ThreeLetterCode("cnt"),
          ThreeLetterCode("max"), ThreeLetterCode("min"), ThreeLetterCode("prd"),
          ThreeLetterCode("std"), ThreeLetterCode("sum"), ThreeLetterCode("var")}) {
        if (function.function == aggregate)
            return true;
    }
    return false;
}

/// The extra pair in one record: the first value in the low 16 bits, the second in the high.
std::int32_t PackedExtraPair(std::int32_t first, std::int32_t second)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(second & 0xffff) << 16) |
                                     static_cast<std::uint32_t>(first & 0xffff));
}

struct RangeRecord
{
    double lower;
    double upper;
};

} // namespace field_def_formula

bool XConvertFormula(CFormula6 *target, const CFormulaStyle *source)
{
    if (!target || !source)
        return false;
    field_def_formula::ConvertFormula(*source, *target);
    return true;
}

bool CFieldDef::GetFormula(CFormula6 &formula)
{
    return annot::FillTypedStyle<CFormula6Prop>(*this, formula);
}

bool CFieldDef::GetFormulaStyle(CFormulaStyle &formula)
{
    return annot::FillTypedStyle<CFormulaStyleProp>(*this, formula);
}

bool CFieldDef::getFormulaProp(XProperty *property, std::int32_t requested)
{
    namespace fdf = field_def_formula;
    CProjectServices *project = ProjectOf(this);
    if (property->GetPropId() == xpFormulaStyle) {
        // The field keeps no formula of the earlier form: the project's default stands in.
        property->SetMembers(requested);
        if (!project || !project->Defaults().GetProjectProp(property))
            property->SetMembers(0);
        property->SetApplicableMembers(CFormulaStyle::AllMembers);
        return true;
    }
    auto *formula = ExactCast<CFormula6>(property);
    if (!formula)
        return false;
    if (requested == 0)
        requested = CFormula6::AllMembers;
    requested &= CFormula6::AllMembers;
    if (!IsFormulaField()) {
        property->SetMembers(requested);
        if (!project || !project->Defaults().GetProjectProp(property))
            property->SetMembers(0);
        property->SetApplicableMembers(CFormula6::AllMembers);
        return true;
    }
    formula->m_option1 = m_options[0];
    formula->m_option2 = m_options[1];
    formula->m_option3 = m_options[2];
    formula->m_option4 = m_options[3];
    formula->m_option5 = m_options[4];
    formula->m_hasExpression = m_expressionFlag ? 1 : 0;
    formula->m_expression = m_expression ? m_expression->Copy() : XPtr<CExpression>();
    formula->m_function = m_function.function;
    formula->m_scope = m_function.scope;
    formula->m_arguments = m_function.arguments;
    formula->m_lower = m_lower;
    formula->m_upper = m_upper;
    formula->m_extraSelector = m_extraSelector;
    formula->m_extraValue = m_extraValue;
    std::int32_t held = fdf::heldMembers;
    if (m_valueMap) {
        formula->m_valueMap = m_valueMap->CopyEx(true).Get();
        held |= CFormula6::mValueMap;
    }
    property->SetMembers(requested & held);
    property->SetApplicableMembers(CFormula6::AllMembers);
    return true;
}

bool CFieldDef::acceptsFormula(const CFormula6 &formula, bool expression, bool arguments)
{
    std::set<XChFieldDef *> read;
    return XGetBasicFieldDefs(read, &formula, expression, arguments, true, this);
}

void CFieldDef::setFormulaProp(XProperty *property)
{
    XPropAuto<CFormula6Prop> converted;
    auto *formula = ExactCast<CFormula6>(property);
    if (property->GetPropId() == xpFormulaStyle) {
        auto *earlier = ExactCast<CFormulaStyle>(property);
        if (!earlier)
            return;
        field_def_formula::ConvertFormula(*earlier, converted);
        formula = &converted;
    }
    if (!formula)
        return;
    const std::int32_t members = formula->m_members;
    if (!IsFormulaField()) {
        // A function record without a function makes no formula field.
        if ((members & CFormula6::mFunction) && formula->m_function == 0)
            return;
        const std::int16_t owner = formulaOwner;
        SetFieldValue(tagOwner, &owner, 0);
    }
    const std::int32_t optionValues[] = {formula->m_option1, formula->m_option2, formula->m_option3,
                                         formula->m_option4, formula->m_option5};
    const int optionTags[] = {tagOption1, tagOption2, tagOption3, tagOption4, tagOption5};
    for (int which = 0; which < 5; ++which) {
        if (members & (1 << which)) {
            const std::uint8_t value = static_cast<std::uint8_t>(optionValues[which]);
            SetFieldValue(optionTags[which], &value, 0);
        }
    }
    // A formula that would read this field, directly or through other formulas, is refused;
    // the rest of the record is still taken.
    if ((members & CFormula6::mExpression) && acceptsFormula(*formula, true, false)) {
        QByteArray record(1, static_cast<char>(formula->m_hasExpression ? 1 : 0));
        if (formula->m_expression)
            record.append(formula->m_expression->ToBytes());
        SetFieldValue(tagExpression, record.constData(), static_cast<int>(record.size()));
    }
    if ((members & CFormula6::mFunction) && acceptsFormula(*formula, false, true)) {
        CFormulaFunctionForm function;
        function.function = formula->m_function;
        function.scope = formula->m_scope;
        function.arguments = formula->m_arguments;
        const QByteArray record = function.Encode();
        SetFieldValue(tagFunction, record.constData(), static_cast<int>(record.size()));
    }
    // After the function: the map function makes the map this replaces.
    if ((members & CFormula6::mValueMap) && formula->m_valueMap) {
        const XMapsTo6 *map = formula->m_valueMap.Get();
        SetFieldValue(tagValueMap, map, 0);
    }
    if (members & CFormula6::mRange) {
        const double bounds[] = {formula->m_lower, formula->m_upper};
        SetFieldValue(tagRange, bounds, 2);
    }
    if (members & CFormula6::mExtra) {
        const std::int32_t packed =
            field_def_formula::PackedExtraPair(formula->m_extraSelector, formula->m_extraValue);
        SetFieldValue(tagExtra, &packed, 0);
    }
}

void CFieldDef::applyFunction(const void *data, int count)
{
    if (!IsFormulaField())
        return;
    CFormulaFunctionForm read;
    // A cut or forged block is refused whole; one that names a field the project lacks keeps
    // the arguments before it.
    const auto decoded = CFormulaFunctionForm::Decode(data, count, this, read);
    if (decoded != CFormulaFunctionForm::EDecode::Read &&
        decoded != CFormulaFunctionForm::EDecode::UnknownReferent)
        return;
    // A function whose arguments or range do not fit it is repaired, not refused.
    if (!replaying())
        repairFunction(read);
    takeFunction(std::move(read));
}

void CFieldDef::takeFunction(CFormulaFunctionForm read)
{
    if (!IsFormulaField() || read == m_function)
        return;
    const QByteArray before = m_function.Encode();
    const QByteArray after = read.Encode();
    CDataFactory *own = factory();
    const bool wasMap = m_function.function == CFormula6::mapFunction;
    const bool isMap = read.function == CFormula6::mapFunction;
    // The map goes with its function; undo brings the function back first, then the map.
    if (wasMap && !isMap)
        dropValueMap();
    adjustArgumentUsage(-1);
    if (own)
        own->RecordChange(this, tagFunction, before.constData(), after.constData(),
                          static_cast<int>(before.size()), static_cast<int>(after.size()));
    m_function = std::move(read);
    adjustArgumentUsage(+1);
    if (isMap && !wasMap)
        makeValueMap();
    if (!replaying() && !reading()) {
        const std::int32_t schema = FormulaSchemaOf(m_schema) | formulaSchemaBit;
        if (schema != m_schema)
            SetFieldValue(tagSchema, &schema, 0);
    }
    if (!replaying() && !reading() && !field_def_formula::AggregatesAllPositions(m_function))
        dropSummaryItems();
    raiseOnProject(chFormulas);
    raise(chFormula);
}

void CFieldDef::dropSummaryItems()
{
    CDataFactory *own = factory();
    CDataUnknown *project = own ? own->GetRoot() : nullptr;
    if (!project)
        return;
    XPtr<XIterator> summaries;
    project->GetChildren(ciSummary, &summaries);
    std::vector<XPtr<CDataUnknown>> items;
    XPtr<XObj> next;
    while (summaries && summaries->Next(next)) {
        CDataUnknown *summary = next ? next->AsDataUnknown() : nullptr;
        XPtr<XObj> item;
        if (summary && summary->FindChild(ciSummaryItem, GetId(), &item) && item &&
            item->AsDataUnknown())
            items.push_back(XPtr<CDataUnknown>(item->AsDataUnknown()));
    }
    for (const XPtr<CDataUnknown> &item : items)
        own->DeleteObject(item.Get());
}

void CFieldDef::applyRange(const void *data, int count)
{
    if (!IsFormulaField() || count < 2)
        return;
    field_def_formula::RangeRecord given{};
    std::memcpy(&given, data, sizeof given);
    takeRange(given.lower, given.upper);
}

void CFieldDef::takeRange(double lower, double upper)
{
    if (!IsFormulaField() ||
        (FormulaBoundsEqual(lower, m_lower) && FormulaBoundsEqual(upper, m_upper)))
        return;
    const double before[] = {m_lower, m_upper};
    const double after[] = {lower, upper};
    if (CDataFactory *own = factory())
        own->RecordChange(this, tagRange, before, after, 2, 2);
    m_lower = lower;
    m_upper = upper;
    raiseOnProject(chFormulas);
    raise(chFormula);
}

void CFieldDef::applyExtra(std::int32_t packed)
{
    if (!IsFormulaField())
        return;
    const std::int32_t first = static_cast<std::int16_t>(packed & 0xffff);
    const std::int32_t second = static_cast<std::int16_t>((packed >> 16) & 0xffff);
    if (first == m_extraSelector && second == m_extraValue)
        return;
    const std::int32_t before = packedExtra();
    if (CDataFactory *own = factory())
        own->RecordChange(this, tagExtra, &before, &packed, 0, 0);
    m_extraSelector = first;
    m_extraValue = second;
    raiseOnProject(chFormulas);
    raise(chFormula);
}

} // namespace kvx

namespace kvx {

void CFieldDef::dropArgumentsOf(XDataUnknown *subject)
{
    CDataUnknown *gone = subject ? subject->AsDataUnknown() : nullptr;
    XChFieldDef *field = gone ? gone->AsFieldDef() : nullptr;
    if (!IsFormulaField() || !field || field == this)
        return;
    CFormulaFunctionForm function = m_function;
    bool changed = false;
    for (CFormulaArg &argument : function.arguments) {
        const XVariant &value = argument.value;
        if (value.GetKind() != xvObject || !value.GetObject() ||
            value.GetObject()->AsFieldDef() != field)
            continue;
        // The argument keeps the kind of value the field gave, money counting as a number.
        switch (field->FieldType()) {
        case 3:
        case 4:
            argument.value.Clear(xvAmount);
            break;
        case 6:
            argument.value.Clear(xvDate);
            break;
        case 5:
            argument.value.Clear(xvObject);
            break;
        default:
            argument.value.Clear(xvText);
            break;
        }
        changed = true;
    }
    if (!changed)
        return;
    const QByteArray record = function.Encode();
    SetFieldValue(tagFunction, record.constData(), static_cast<int>(record.size()));
}

void CFieldDef::applyConstantChanges(const std::map<XObj *, const ITypeChange *> &changes)
{
    if (!IsFormulaField())
        return;
    CFormulaFunctionForm function = m_function;
    bool referred = false;
    bool taken = false;
    for (const auto &[object, change] : changes) {
        CDataUnknown *constant = object ? object->AsDataUnknown() : nullptr;
        if (!constant || !change || constant->GetClassId() != ciConstant)
            continue;
        XVariant recorded;
        change->GetValue(recorded);
        XVariant present;
        constant->GetValue(present);
        // A constant that keeps its kind of value stays referred to.
        const bool replace = change->IsRemoved() || present.GetKind() != recorded.GetKind();
        for (CFormulaArg &argument : function.arguments) {
            if (argument.value.GetKind() != xvObject || argument.value.GetObject() != object)
                continue;
            referred = true;
            if (replace) {
                argument.value = recorded;
                taken = true;
            }
        }
    }
    if (!referred)
        return;
    raiseOnProject(chFormulas);
    raise(chFormula);
    if (taken && !replaying()) {
        const QByteArray record = function.Encode();
        SetFieldValue(tagFunction, record.constData(), static_cast<int>(record.size()));
    }
}

void CFieldDef::followArgumentType(XObj *fieldDef)
{
    XChFieldDef *changed = fieldDef ? fieldDef->AsFieldDef() : nullptr;
    if (!IsFormulaField() || !changed || changed == this || replaying() || reading())
        return;
    const bool held = std::any_of(m_function.arguments.begin(), m_function.arguments.end(),
                                  [changed](const CFormulaArg &a) {
                                      return a.value.GetKind() == xvObject && a.value.GetObject() &&
                                             a.value.GetObject()->AsFieldDef() == changed;
                                  });
    if (!held)
        return;
    CFormulaFunctionForm repaired = m_function;
    if (repairFunction(repaired)) {
        const QByteArray record = repaired.Encode();
        SetFieldValue(tagFunction, record.constData(), static_cast<int>(record.size()));
        if (m_function.arguments.empty())
            return;
    }
    // The keys of a value map are values of the field the map reads.
    const XVariant &first = m_function.arguments.front().value;
    if (m_function.function == CFormula6::mapFunction && first.GetKind() == xvObject &&
        first.GetObject() && first.GetObject()->AsFieldDef() == changed)
        convertValueMapKeys(changed);
    const std::int32_t schema = FormulaSchemaOf(m_schema) | formulaSchemaBit;
    if (schema != m_schema)
        SetFieldValue(tagSchema, &schema, 0);
}

void CFieldDef::takeDefaultFormula()
{
    // A new formula starts from the project's default formula: its options, range and extra
    // pair. Its function and expression stay empty until they are given.
    CProjectServices *project = ProjectOf(this);
    XPropAuto<CFormula6Prop> defaults(CFormula6::mOption1 | CFormula6::mOption2 |
                                      CFormula6::mOption3 | CFormula6::mOption4 |
                                      CFormula6::mOption5 | CFormula6::mRange | CFormula6::mExtra);
    if (!project || !project->Defaults().GetProjectProp(&defaults))
        return;
    const std::int32_t given = defaults.m_members;
    const std::int32_t values[] = {defaults.m_option1, defaults.m_option2, defaults.m_option3,
                                   defaults.m_option4, defaults.m_option5};
    for (int which = 0; which < 5; ++which) {
        if (given & (1 << which))
            m_options[static_cast<std::size_t>(which)] =
                static_cast<std::uint8_t>(which >= 2 ? (values[which] ? 1 : 0) : values[which]);
    }
    if (given & CFormula6::mRange) {
        m_lower = defaults.m_lower;
        m_upper = defaults.m_upper;
    }
    if (given & CFormula6::mExtra) {
        m_extraSelector = static_cast<std::int16_t>(defaults.m_extraSelector);
        m_extraValue = static_cast<std::int16_t>(defaults.m_extraValue);
    }
}

std::int32_t CFieldDef::FormulaSchemaOf(std::int32_t schema) const
{
    XPropAuto<CFormula6Prop> work;
    field_def_formula::FunctionAsFormula(m_function, work);
    return XGetSchemaFormula(&work, schema);
}

bool CFieldDef::repairFunction(CFormulaFunctionForm &function)
{
    XPropAuto<CFormula6Prop> work;
    field_def_formula::FunctionAsFormula(function, work);
    if (XValidateFormulaTypes(&work, false))
        return false;
    XValidateFormulaTypes(&work, true);
    function.function = work.m_function;
    function.scope = work.m_scope;
    function.arguments = work.m_arguments;
    return true;
}

std::int32_t CFieldDef::packedExtra() const
{
    return field_def_formula::PackedExtraPair(m_extraSelector, m_extraValue);
}

} // namespace kvx
