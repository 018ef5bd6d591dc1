#include "Corvalin/Formulas/FormulaFun.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTreeDottedLines.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/FormulaDates.h"
#include "Corvalin/Formulas/FormulaRanges.h"
#include "Corvalin/Formulas/FormulaTexts.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Platform/DateTime/OleDate.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChConstant.h"

#include <cfenv>
#include <cmath>
#include <unordered_set>

namespace kvxutils::formula {

namespace formula_fun {

using kvx::CPosition;
using kvx::ThreeLetterCode;
using kvx::XVariant;

/// Boxes in a grouped view left out or greyed, and hidden boxes; only hidden ones when the
/// formula includes hidden boxes.
constexpr std::uint32_t excludedBoxes = 0x230;
constexpr std::uint32_t hiddenBoxes = 0x200;
/// Boxes left out of counts.
constexpr std::uint32_t countExcluded = 0x2000;
/// A box whose person other boxes show too, and the person's primary box among them.
constexpr std::uint32_t duplicateBox = 0x80;
constexpr std::uint32_t primaryBox = 0x800000;

bool TakesPart(const kvx::CPosition &box)
{
    return box.IsRecordBox();
}

/// The number a value holds, whatever its kind (0 for none).
double NumberOf(const XVariant &value)
{
    switch (value.GetKind()) {
    case kvx::xvAmount:
    case kvx::xvDate:
        return value.GetDouble();
    case kvx::xvInt:
        return value.GetInt();
    case kvx::xvInt64:
        return static_cast<double>(value.GetInt64());
    case kvx::xvMoney:
        return formula_numbers::MoneyAsNumber(value.GetMoney());
    case kvx::xvComputed:
        return value.GetComputedValue();
    case kvx::xvBool:
        return value.GetBool() ? 1 : 0;
    default:
        return 0;
    }
}

/// The kind of value an argument gives: a field its storage type's, a constant its declared
/// one, a literal its own.
std::int32_t ArgumentKind(const XVariant &value)
{
    if (value.GetKind() != kvx::xvObject)
        return value.GetKind();
    kvx::XObj *held = value.GetObject();
    if (kvx::XChFieldDef *field = held ? held->AsFieldDef() : nullptr)
        return kvx::CFieldDef::ValueKindOf(field->FieldType());
    if (auto *constant = dynamic_cast<kvx::XChConstant *>(held)) {
        kvx::CConstantStyle style(kvx::CConstantStyle::AllMembers);
        constant->GetConstantStyle(style);
        return style.ValueKind();
    }
    return kvx::xvEmpty;
}

/// Writes `value` into the box's value of the field without recording it; an empty value
/// makes no value object where the box has none.
void WriteValue(kvx::CPosition &box, int fieldId, const XVariant &value)
{
    int tag = kvx::CFieldVal::tagClear;
    const void *data = nullptr;
    int count = 0;
    QString text;
    std::int64_t money = 0;
    double number = 0;
    switch (value.GetKind()) {
    case kvx::xvText:
        text = value.GetText();
        if (!text.isEmpty()) {
            tag = kvx::CFieldVal::tagText;
            data = text.utf16();
            count = static_cast<int>(text.size());
        }
        break;
    case kvx::xvMoney:
        money = value.GetMoney();
        tag = kvx::CFieldVal::tagMoney;
        data = &money;
        break;
    case kvx::xvAmount:
    case kvx::xvDate:
    case kvx::xvInt:
        number = NumberOf(value);
        tag = kvx::CFieldVal::tagNumber;
        data = &number;
        break;
    default:
        break;
    }
    // A value the box keeps in its table is written there, without an object.
    if (box.StoreOwnValueQuiet(fieldId, tag, data, count))
        return;
    kvx::CDataFactory *factory = kvx::model_services::FactoryOf(&box);
    if (!factory)
        return;
    kvx::XPtr<kvx::CDataUnknown> held =
        factory->GetChild(&box, kvx::ciFieldVal, fieldId, tag != kvx::CFieldVal::tagClear);
    if (held)
        factory->SetFieldQuiet(held.Get(), tag, data, count);
}

} // namespace formula_fun

// --- CFun ----------------------------------------------------------------------------------

CFun::CFun(const CFunSetup &setup)
    : m_setup(setup)
    , m_fieldId(static_cast<std::int32_t>(setup.field.CDataTNamed::GetId()))
    , m_skipEmpty(setup.formula.m_option4 != 0 || setup.formula.m_option5 != 0)
    , m_skipZero(setup.formula.m_option5 != 0)
    , m_exclusionMask(setup.formula.m_option3 ? formula_fun::hiddenBoxes
                                              : formula_fun::excludedBoxes)
    , m_duplicatesMode(setup.formula.m_option1)
    , m_assistantsMode(setup.formula.m_option2)
    , m_formula(&setup.formula)
    , m_context(new CPosCountContext(&setup.project, false))
{
    if (setup.formula.m_hasExpression && setup.formula.m_expression &&
        !setup.formula.m_expression->IsEmpty())
        m_condition = setup.formula.m_expression;
    m_rounding.mode = setup.formula.m_extraSelector;
    m_rounding.digits = setup.formula.m_extraValue;
    m_rounding.minimum = setup.formula.m_lower;
    m_rounding.maximum = setup.formula.m_upper;
    // A formula without limits of its own, or with an empty or reversed range (a field made
    // without the project's default formula keeps 0 and 0), takes none.
    if (!(setup.formula.m_members & kvx::CFormula6::mRange) ||
        !(m_rounding.minimum < m_rounding.maximum)) {
        m_rounding.minimum = -std::numeric_limits<double>::max();
        m_rounding.maximum = std::numeric_limits<double>::max();
    }
}

CFun::~CFun() = default;

bool CFun::GetInitialValue(kvx::XVariant &out)
{
    out.Clear();
    return false;
}

void CFun::Normalise(kvx::XVariant &value)
{
    formula_numbers::Normalise(value, m_rounding);
}

void CFun::Store(kvx::CPosition &box)
{
    if (!formula_fun::TakesPart(box))
        return;
    kvx::XVariant value = m_current;
    Finish(value);
    formula_fun::WriteValue(box, m_fieldId, value);
}

bool CFun::WritesNothing(const kvx::XVariant &value)
{
    switch (value.GetKind()) {
    case kvx::xvText:
        return value.GetTextLength() == 0;
    case kvx::xvMoney:
    case kvx::xvAmount:
    case kvx::xvDate:
    case kvx::xvInt:
        return false;
    default:
        return true; // WriteValue clears the box's value
    }
}

std::int32_t CFun::RangeCode() const
{
    return m_formula->m_scope;
}

bool CFun::WalksBoxByBox() const
{
    const std::int32_t range = RangeCode();
    return (range == kvx::ThreeLetterCode("slf") || range == kvx::ThreeLetterCode("mgr")) &&
           !HasCondition();
}

void CFun::PushValue()
{
    m_stack.push_back(m_current);
}

void CFun::PopValue(bool reset)
{
    if (m_stack.empty())
        return;
    if (reset)
        Restart();
    const kvx::XVariant saved = std::move(m_stack.back());
    m_stack.pop_back();
    Combine(saved);
}

void CFun::AccumulateAtLevel(kvx::CPosition &box, std::size_t level)
{
    kvx::XVariant saved = std::move(m_current);
    while (m_levels.size() <= level) {
        Restart();
        m_levels.push_back(m_current);
    }
    m_current = m_levels[level];
    Accumulate(box);
    m_levels[level] = m_current;
    m_current = std::move(saved);
}

void CFun::LoadLevel(std::size_t level)
{
    if (level < m_levels.size())
        m_current = m_levels[level];
    else
        Restart();
}

bool CFun::Admits(const kvx::CPosition &box) const
{
    return !(box.Flags() & m_exclusionMask) && (!HasCondition() || (box.Flags() & conditionMark));
}

int CFun::AdmittedInRing(kvx::CPosition &box)
{
    const auto known = m_ringAdmitted.find(&box);
    if (known != m_ringAdmitted.end())
        return known->second;
    kvx::CChartTreeDottedLines &rings = m_setup.chart.DottedLines();
    std::vector<kvx::CPosition *> ring;
    std::unordered_set<kvx::CPosition *> seen;
    int admitted = 0;
    // A ring runs once round; a broken one ends where it stops or meets itself again.
    for (kvx::CPosition *at = &box; at && seen.insert(at).second; at = rings.Next(at)) {
        ring.push_back(at);
        admitted += Admits(*at) ? 1 : 0;
    }
    for (kvx::CPosition *member : ring)
        m_ringAdmitted[member] = admitted;
    return admitted;
}

kvx::CPosition *CFun::ResolvePosition(kvx::CPosition *box, double &divisor)
{
    divisor = 1.0;
    if (!box)
        return nullptr;
    const bool assistant = box->GetKind() == kvx::CPosition::pkAssistantBox;
    if ((m_assistantsMode == 1 && assistant) || (m_assistantsMode == 2 && !assistant))
        return nullptr;
    if (box->Flags() & formula_fun::duplicateBox) {
        if (m_duplicatesMode == 1 && !(box->Flags() & formula_fun::primaryBox))
            return nullptr;
        if (m_duplicatesMode == 2)
            divisor = 1.0 + AdmittedInRing(*box) - (Admits(*box) ? 1 : 0);
    }
    return box;
}

void CFun::ToNumber(kvx::XVariant &value, double divisor)
{
    namespace fn = formula_numbers;
    switch (value.GetKind()) {
    case kvx::xvEmpty: {
        GetInitialValue(value);
        const bool zero = std::fabs(value.GetComputedValue()) < fn::zeroMagnitude;
        if (!m_skipEmpty && !(m_skipZero && zero))
            value.SetComputed(1, value.GetComputedValue(), value.GetComputedAuxiliary());
        return;
    }
    case kvx::xvMoney: {
        if (value.GetMoney() == fn::moneyMinimum) {
            value = fn::Counted(-1, 0);
            return;
        }
        const double amount = fn::MoneyAsNumber(value.GetMoney());
        if (m_skipZero && std::fabs(amount) < fn::zeroMagnitude)
            GetInitialValue(value);
        else
            value = fn::Counted(1, amount / divisor);
        return;
    }
    case kvx::xvAmount:
    case kvx::xvInt: {
        const double number = formula_fun::NumberOf(value);
        if (!(std::fabs(number) <= fn::numberLimit))
            value = fn::Counted(-1, 0);
        else if (m_skipZero && std::fabs(number) < fn::zeroMagnitude)
            GetInitialValue(value);
        else
            value = fn::Counted(1, number / divisor);
        return;
    }
    default:
        return;
    }
}

void CFun::ApplyOperand(kvx::XVariant &running, std::int32_t op, const kvx::XVariant &operand,
                        std::int32_t kind, double divisor)
{
    namespace ft = formula_texts;
    const std::int32_t code = GetCode();
    switch (op) {
    case 0:
        running = operand;
        return;
    case 5: {
        const double n =
            operand.GetKind() == kvx::xvAmount ? std::floor(operand.GetDouble() + 0.5) : 0.0;
        const QString text = running.GetKind() == kvx::xvText ? running.GetText() : QString();
        if (code == kvx::ThreeLetterCode("slt"))
            running.SetText(ft::LeftPart(text, n));
        else if (code == kvx::ThreeLetterCode("smd"))
            running.SetText(ft::TextFrom(text, n));
        return;
    }
    case 6: {
        const double n = std::floor(formula_fun::NumberOf(operand) + 0.5);
        const QString text = running.GetKind() == kvx::xvText ? running.GetText() : QString();
        if (code == kvx::ThreeLetterCode("smd"))
            running.SetText(ft::LeftPart(text, n));
        else if (code == kvx::ThreeLetterCode("srt"))
            running.SetText(ft::RightPart(text, n));
        return;
    }
    case 1:
    case 2:
    case 3:
    case 4:
        break;
    default:
        return;
    }
    if (kind == kvx::xvDate || kind == kvx::xvDateSpan) {
        formula_dates::ApplyDateOperand(running, op, operand);
        return;
    }
    ToNumber(running, divisor);
    kvx::XVariant term = operand;
    ToNumber(term, divisor);
    if (running.GetKind() != kvx::xvComputed || running.GetComputedStatus() != 1)
        return;
    if (term.GetKind() != kvx::xvComputed || term.GetComputedStatus() != 1) {
        running = term;
        return;
    }
    const double a = running.GetComputedValue();
    const double b = term.GetComputedValue();
    const double result = op == 1 ? a + b : op == 2 ? a - b : op == 3 ? a * b : a / b;
    if (!std::isfinite(result)) {
        std::feclearexcept(FE_ALL_EXCEPT);
        running = formula_numbers::Counted(-1, 0);
        return;
    }
    running.SetComputed(1, result, running.GetComputedAuxiliary());
}

bool CFun::calculateExcluded(kvx::CPosition &box, kvx::XObj *field)
{
    // Only a field format the box holds of its own can leave its value out: most boxes hold
    // none, and asking through the context would make a stand-in for the design's look.
    kvx::XChFieldDef *def = field->AsFieldDef();
    kvx::XPtr<kvx::XObj> own;
    if (!def || !box.FindChild(kvx::ciFieldFmt, static_cast<int>(def->GetId()), &own) || !own)
        return false;
    return m_context->SetPosition(&box, nullptr)->IsCalculateExcluded(field);
}

bool CFun::EvaluateOperands(kvx::CPosition &box)
{
    m_lastOperand = m_default;
    m_evaluated = false;
    double divisor = 1.0;
    kvx::CPosition *resolved = ResolvePosition(&box, divisor);
    if (!resolved)
        return false;
    const bool mapping = GetCode() == kvx::CFormula6::mapFunction;
    if ((resolved->Flags() & m_exclusionMask) && !mapping)
        return false;
    if (HasCondition() && !(resolved->Flags() & conditionMark))
        return false;
    return EvaluateArguments(resolved, divisor, mapping);
}

bool CFun::EvaluateArguments(kvx::CPosition *resolved, double divisor, bool mapping)
{
    kvx::XVariant running;
    double runningDivisor = 1.0;
    for (const kvx::CFormulaArg &argument : m_formula->m_arguments) {
        const std::int32_t kind = formula_fun::ArgumentKind(argument.value);
        kvx::XObj *held =
            argument.value.GetKind() == kvx::xvObject ? argument.value.GetObject() : nullptr;
        if (kvx::XChFieldDef *field = held ? held->AsFieldDef() : nullptr) {
            if (resolved && !mapping && calculateExcluded(*resolved, held))
                return false;
            kvx::XVariant scratch;
            const kvx::XVariant *stored =
                resolved ? kvx::box_field_value::KeptValueOf(resolved, field, scratch) : nullptr;
            ApplyOperand(running, argument.key, stored ? *stored : kvx::XVariant(), kind, divisor);
            if (argument.key == 0)
                runningDivisor = divisor;
        } else if (held) {
            kvx::XVariant value;
            if (kvx::CDataUnknown *constant = held->AsDataUnknown())
                constant->GetValue(value);
            ApplyOperand(running, argument.key, value, kind, 1.0);
        } else {
            ApplyOperand(running, argument.key, argument.value, kind, 1.0);
        }
    }
    m_divisor = runningDivisor;
    ToCounted(running);
    m_lastOperand = std::move(running);
    m_evaluated = true;
    return true;
}

void CFun::MarkConditions(kvx::CPosition &top, bool on)
{
    std::vector<kvx::CPosition *> waiting{&top};
    while (!waiting.empty()) {
        kvx::CPosition *box = waiting.back();
        waiting.pop_back();
        for (const kvx::XPtr<kvx::CPosition> &child : box->Children())
            waiting.push_back(child.Get());
        if (!formula_fun::TakesPart(*box))
            continue;
        // A condition that cannot be evaluated for a box counts as not met.
        const bool meets = on && m_condition->Count(m_context->SetPosition(box, nullptr));
        box->SetFlagBits(conditionMark, meets);
    }
}

void CFun::Calculate(kvx::CPosition &top)
{
    m_top = &top;
    if (HasCondition())
        MarkConditions(top, true);
    ApplyRange(*this, top);
    if (HasCondition())
        MarkConditions(top, false);
    m_top = nullptr;
}

// --- CFunNof -------------------------------------------------------------------------------

CFunNof::CFunNof(const CFunSetup &setup)
    : CFun(setup)
{
    m_formula->m_scope = 0;
}

void CFunNof::Reset(kvx::CPosition *)
{
    m_current = m_default;
    m_lastOperand = m_default;
    m_evaluated = false;
}

} // namespace kvxutils::formula
