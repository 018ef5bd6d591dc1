// The functions whose value comes from one box: counts and the numbers a box gives
// (CFunCnt), and the box's own value turned per box (CFunRef).

#include "Corvalin/Formulas/FormulaDates.h"
#include "Corvalin/Formulas/FormulaFun.h"
#include "Corvalin/Formulas/FormulaTexts.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Platform/DateTime/OleDate.h"

#include <algorithm>

namespace kvxutils::formula {

namespace formula_fun_per_box {

using kvx::CPosition;
using kvx::ThreeLetterCode;

constexpr std::uint32_t countExcludedBoxes = 0x2000;
constexpr std::uint32_t hiddenBox = 0x200;
constexpr std::uint32_t duplicatedBox = 0x80;

bool IsStructural(int kind)
{
    return kind == kvx::CPosition::pkSubChartTop || kind == kvx::CPosition::pkGroupBox;
}

} // namespace formula_fun_per_box

// --- CFunCnt -------------------------------------------------------------------------------

CFunCnt::CFunCnt(const CFunSetup &setup, std::int32_t code)
    : CFun(setup)
    , m_code(code)
{
    if (code == kvx::ThreeLetterCode("cnt"))
        m_exclusionMask |= formula_fun_per_box::countExcludedBoxes;
    if (code == kvx::ThreeLetterCode("ulv") && m_formula->m_scope == kvx::ThreeLetterCode("all"))
        m_formula->m_scope = kvx::ThreeLetterCode("top");
}

bool CFunCnt::passes(kvx::CPosition &box, double &divisor)
{
    kvx::CPosition *resolved = ResolvePosition(&box, divisor);
    m_evaluated = resolved && Admits(*resolved);
    return m_evaluated;
}

void CFunCnt::findLevels()
{
    namespace fpb = formula_fun_per_box;
    if (m_levelsFound || !m_top)
        return;
    m_levelsFound = true;
    const bool withHidden = m_formula->m_option3 != 0;
    // Depth first on an explicit stack: the levels on the way down, the deepest level of each
    // branch on the way up.
    struct Frame
    {
        kvx::CPosition *box;
        std::size_t next;
        int level;
    };
    std::vector<Frame> stack{{m_top, 0, 0}};
    m_deepest[m_top] = 0;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const auto &children = frame.box->Children();
        if (frame.next < children.size()) {
            kvx::CPosition *child = children[frame.next++].Get();
            const int level = frame.level + (fpb::IsStructural(child->GetKind()) ? 0 : 1);
            const bool counted =
                child->IsRecordBox() && (withHidden || !(child->Flags() & fpb::hiddenBox));
            m_level[child] = fpb::IsStructural(child->GetKind()) ? -1 : level;
            m_deepest[child] = counted ? level : 0;
            stack.push_back({child, 0, level});
            continue;
        }
        kvx::CPosition *done = frame.box;
        stack.pop_back();
        if (stack.empty())
            break;
        int &above = m_deepest[stack.back().box];
        above = std::max(above, m_deepest[done]);
    }
    m_chartLevels = m_deepest[m_top];
}

void CFunCnt::Reset(kvx::CPosition *box)
{
    double divisor = 1.0;
    if (m_code == kvx::ThreeLetterCode("cnt")) {
        const bool counted = box && passes(*box, divisor);
        m_current.SetDouble(counted ? 1.0 / divisor : 0.0, kvx::xvAmount);
        return;
    }
    m_current = m_default;
    m_evaluated = false;
    if (!box || !passes(*box, divisor))
        return;
    if (m_code == kvx::ThreeLetterCode("ocr") || m_code == kvx::ThreeLetterCode("alc")) {
        const bool duplicate = box->Flags() & formula_fun_per_box::duplicatedBox;
        m_current.SetInt(duplicate ? std::max(AdmittedInRing(*box), 1) : 1);
    } else if (m_code == kvx::ThreeLetterCode("slv")) {
        findLevels();
        kvx::CPosition *branch = box;
        int below = m_deepest[box];
        if (box->GetKind() == kvx::CPosition::pkCoManaged) {
            kvx::CPosition *parent = box->ParentBox();
            if (parent && parent->CoManagerBox()) {
                branch = parent->CoManagerBox();
                below = std::max(below, m_deepest[branch]);
            }
        }
        m_current.SetDouble(std::max(below - m_level[box], 0), kvx::xvAmount);
    } else if (m_code == kvx::ThreeLetterCode("ulv")) {
        findLevels();
        m_current.SetDouble(m_formula->m_scope == kvx::ThreeLetterCode("top") ? m_chartLevels
                                                                              : m_level[box],
                            kvx::xvAmount);
    }
}

void CFunCnt::Accumulate(kvx::CPosition &box)
{
    if (m_code == kvx::ThreeLetterCode("cnt")) {
        double divisor = 1.0;
        if (passes(box, divisor))
            m_current.SetDouble(m_current.GetDouble() + 1.0 / divisor, kvx::xvAmount);
        return;
    }
    if (!m_evaluated)
        Reset(&box);
}

void CFunCnt::Merge(const kvx::XVariant &value)
{
    if (m_code == kvx::ThreeLetterCode("cnt")) {
        m_current.SetDouble(m_current.GetDouble() + value.GetDouble(), kvx::xvAmount);
        return;
    }
    if (!m_evaluated)
        m_current = value;
}

void CFunCnt::Store(kvx::CPosition &box)
{
    if (m_code != kvx::ThreeLetterCode("alc") || m_current.GetKind() != kvx::xvInt) {
        CFun::Store(box);
        return;
    }
    const kvx::XVariant count = m_current;
    m_current.SetDouble(1.0 / std::max(count.GetInt(), 1), kvx::xvAmount);
    CFun::Store(box);
    m_current = count;
}

// --- CFunRef -------------------------------------------------------------------------------

CFunRef::CFunRef(const CFunSetup &setup, std::int32_t code)
    : CFun(setup)
    , m_code(code)
    , m_today(zt::platform::oleDateToday())
{}

void CFunRef::Reset(kvx::CPosition *box)
{
    if (!box) {
        m_current = m_default;
        m_evaluated = false;
        return;
    }
    EvaluateOperands(*box);
    m_current = m_lastOperand;
}

void CFunRef::Accumulate(kvx::CPosition &box)
{
    if (!m_evaluated)
        Reset(&box);
}

void CFunRef::Merge(const kvx::XVariant &value)
{
    if (!m_evaluated)
        m_current = value;
}

void CFunRef::transform(kvx::XVariant &value) const
{
    namespace ft = formula_texts;
    const std::int32_t code = m_code;
    const bool text = value.GetKind() == kvx::xvText;
    if (code == kvx::ThreeLetterCode("day") || code == kvx::ThreeLetterCode("mon") ||
        code == kvx::ThreeLetterCode("yer")) {
        formula_dates::DatePart(value, code, m_today);
    } else if (code == kvx::ThreeLetterCode("len")) {
        value.SetDouble(text ? static_cast<double>(value.GetTextLength()) : 0.0, kvx::xvAmount);
    } else if (code == kvx::ThreeLetterCode("upr")) {
        value.SetText(text ? ft::UpperCase(value.GetText()) : QString());
    } else if (code == kvx::ThreeLetterCode("lwr")) {
        value.SetText(text ? ft::LowerCase(value.GetText()) : QString());
    } else if (code == kvx::ThreeLetterCode("trm")) {
        value.SetText(text ? ft::Trimmed(value.GetText()) : QString());
    } else if (code == kvx::CFormula6::mapFunction) {
        const auto *map = dynamic_cast<const kvx::CMapsTo6 *>(m_formula->m_valueMap.Get());
        kvx::XVariant mapped;
        // Without a map, or an entry and a default, the value is empty.
        if (map)
            map->GetAt(value, mapped, true);
        value = std::move(mapped);
    } else if (code == kvx::ThreeLetterCode("slt") || code == kvx::ThreeLetterCode("srt") ||
               code == kvx::ThreeLetterCode("smd")) {
        if (!text)
            value.SetText(QString());
    }
}

void CFunRef::Finish(kvx::XVariant &value)
{
    transform(value);
    CFun::Finish(value);
}

bool CFunRef::StoresNothingWithoutValues()
{
    // A box's value is the start value (a box that does not take part) or the arguments'
    // value read without values: the same for every box, unless duplicates divide it.
    if (m_duplicatesMode == 2 || HasCondition())
        return false;
    kvx::XVariant start = m_default;
    Finish(start);
    if (!WritesNothing(start))
        return false;
    m_lastOperand = m_default;
    m_evaluated = false;
    EvaluateArguments(nullptr, 1.0, GetCode() == kvx::CFormula6::mapFunction);
    kvx::XVariant evaluated = m_lastOperand;
    Restart();
    Finish(evaluated);
    return WritesNothing(evaluated);
}

} // namespace kvxutils::formula
