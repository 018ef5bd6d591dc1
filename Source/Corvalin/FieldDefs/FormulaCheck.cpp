#include "Corvalin/FieldDefs/FormulaCheck.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace formula_check {

constexpr std::int32_t cnt = ThreeLetterCode("cnt");
constexpr std::int32_t mgr = ThreeLetterCode("mgr");
constexpr std::int32_t slf = ThreeLetterCode("slf");
constexpr std::int32_t all = ThreeLetterCode("all");
constexpr std::int32_t top = ThreeLetterCode("top");
constexpr std::int32_t ref = ThreeLetterCode("ref");
constexpr std::int32_t map = ThreeLetterCode("map");
constexpr std::int32_t eqs = ThreeLetterCode("eqs");
constexpr std::int32_t day = ThreeLetterCode("day");
constexpr std::int32_t trm = ThreeLetterCode("trm");
constexpr std::int32_t srt = ThreeLetterCode("srt");
constexpr std::int32_t smd = ThreeLetterCode("smd");

bool IsOneOf(std::int32_t code, std::initializer_list<std::int32_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

XChFieldDef *FieldOf(const CFormulaArg &argument)
{
    XObj *held = argument.value.GetKind() == xvObject ? argument.value.GetObject() : nullptr;
    return held ? held->AsFieldDef() : nullptr;
}

/// The kind of value an argument gives: a field its storage type's kind, a constant its
/// declared kind, a literal its own; money counts as a number.
int KindOf(const CFormulaArg &argument)
{
    int kind = argument.value.GetKind();
    if (kind == xvObject) {
        XObj *held = argument.value.GetObject();
        if (XChFieldDef *field = held ? held->AsFieldDef() : nullptr) {
            kind = CFieldDef::ValueKindOf(field->FieldType());
        } else if (auto *constant = dynamic_cast<XChConstant *>(held)) {
            CConstantStyle style(CConstantStyle::AllMembers);
            constant->GetConstantStyle(style);
            kind = style.ValueKind();
        }
    }
    return kind == xvMoney ? xvAmount : kind;
}

/// One check of a formula: every broken rule makes it invalid; `Fix` says whether to repair.
class CTypeCheck
{
public:
    CTypeCheck(CFormula6 &formula, bool repair)
        : f(formula)
        , m_repair(repair)
    {}

    bool Run();

private:
    /// Notes a broken rule; answers whether to repair it.
    bool Fix()
    {
        m_valid = false;
        return m_repair;
    }
    /// While more than one argument remains, the last goes when the first passes `keepFirst`,
    /// else the first.
    template <class Pred> void reduceToOne(Pred keepFirst)
    {
        auto &arguments = f.m_arguments;
        if (arguments.size() > 1 && Fix()) {
            while (arguments.size() > 1) {
                if (keepFirst(arguments.front()))
                    arguments.pop_back();
                else
                    arguments.erase(arguments.begin());
            }
        }
    }
    void noArguments()
    {
        if (!f.m_arguments.empty() && Fix())
            f.m_arguments.clear();
    }
    /// Without arguments left the function counts.
    void countWhenEmpty()
    {
        if (f.m_arguments.empty() && f.m_function != cnt && Fix())
            f.m_function = cnt;
    }
    void rangeIn(std::initializer_list<std::int32_t> ranges, std::int32_t repaired)
    {
        if (f.m_function != cnt && !IsOneOf(f.m_scope, ranges) && Fix())
            f.m_scope = repaired;
    }
    void firstOperatorZero()
    {
        if (!f.m_arguments.empty() && f.m_arguments.front().key != 0 && Fix())
            f.m_arguments.front().key = 0;
    }

    void countFamily();
    void reference();
    void textOfOne();
    void textPart();
    bool isDateEquals() const;
    void dateExpression();
    void numeric();

    CFormula6 &f;
    bool m_repair;
    bool m_valid = true;
};

bool CTypeCheck::Run()
{
    const std::int32_t function = f.m_function;
    if (function == 0 || f.m_scope == 0) {
        noArguments();
        if (function == 0 && f.m_scope != 0 && Fix())
            f.m_scope = 0;
        if (function != 0 && Fix())
            f.m_function = 0;
        return m_valid;
    }
    if (IsOneOf(function, {cnt, ThreeLetterCode("ulv"), ThreeLetterCode("slv"),
                           ThreeLetterCode("ocr"), ThreeLetterCode("alc")})) {
        countFamily();
    } else if (IsOneOf(function, {ref, map})) {
        reference();
    } else if (IsOneOf(function, {trm, ThreeLetterCode("upr"), ThreeLetterCode("len"),
                                  ThreeLetterCode("lwr")})) {
        textOfOne();
    } else if (IsOneOf(function, {ThreeLetterCode("slt"), srt, smd})) {
        textPart();
    } else if (IsOneOf(function, {day, ThreeLetterCode("mon"), ThreeLetterCode("yer")}) ||
               (function == eqs && isDateEquals())) {
        dateExpression();
    } else if (IsOneOf(function,
                       {ThreeLetterCode("sum"), ThreeLetterCode("avg"), ThreeLetterCode("max"),
                        ThreeLetterCode("min"), ThreeLetterCode("prd"), ThreeLetterCode("var"),
                        ThreeLetterCode("std"), ThreeLetterCode("fot"), ThreeLetterCode("cmp"),
                        eqs})) {
        numeric();
    } else {
        // A function this system does not know is no function.
        m_valid = false;
        if (m_repair) {
            f.m_function = 0;
            f.m_scope = 0;
            f.m_arguments.clear();
        }
    }
    return m_valid;
}

bool CTypeCheck::isDateEquals() const
{
    // An Equals whose first term is no date nor span compares numbers.
    if (f.m_arguments.empty())
        return true;
    const int kind = KindOf(f.m_arguments.front());
    return kind == xvDate || kind == xvDateSpan;
}

void CTypeCheck::countFamily()
{
    noArguments();
    if (f.m_function == cnt)
        return;
    if (f.m_function == ThreeLetterCode("ulv"))
        rangeIn({mgr, slf, all}, mgr);
    else
        rangeIn({mgr, slf}, mgr);
}

void CTypeCheck::reference()
{
    reduceToOne([](const CFormulaArg &first) { return FieldOf(first) != nullptr; });
    if (f.m_arguments.size() == 1 && !FieldOf(f.m_arguments.front()) && Fix())
        f.m_arguments.clear();
    countWhenEmpty();
    if (f.m_function == ref)
        rangeIn({mgr}, mgr);
    else if (f.m_function == map)
        rangeIn({slf}, slf);
    firstOperatorZero();
}

void CTypeCheck::textOfOne()
{
    const auto isText = [](const CFormulaArg &first) { return KindOf(first) == xvText; };
    reduceToOne(isText);
    if (f.m_arguments.size() == 1 && !isText(f.m_arguments.front()) && Fix())
        f.m_arguments.clear();
    countWhenEmpty();
    rangeIn({mgr, slf}, mgr);
    firstOperatorZero();
}

void CTypeCheck::textPart()
{
    auto &arguments = f.m_arguments;
    const bool mid = f.m_function == smd;
    const std::size_t wanted = mid ? 3 : 2;
    bool repaired = false;
    if (arguments.size() != wanted) {
        const auto isText = [](const CFormulaArg &first) { return KindOf(first) == xvText; };
        if (Fix()) {
            reduceToOne(isText);
            if (arguments.size() == 1 && !isText(arguments.front()))
                arguments.clear();
            repaired = true;
        }
    } else if (KindOf(arguments.front()) != xvText) {
        if (Fix()) {
            arguments.clear();
            repaired = true;
        }
    } else {
        const std::int32_t operators[] = {f.m_function == srt ? 6 : 5, 6};
        for (std::size_t at = 1; at < wanted; ++at) {
            if (KindOf(arguments[at]) == xvAmount && arguments[at].key == operators[at - 1])
                continue;
            if (Fix()) {
                arguments.resize(1);
                repaired = true;
            }
            break;
        }
    }
    if (repaired)
        f.m_function = arguments.size() == 1 ? trm : cnt;
    rangeIn({mgr, slf}, mgr);
    firstOperatorZero();
}

void CTypeCheck::dateExpression()
{
    auto &arguments = f.m_arguments;
    std::vector<CFormulaArg> accepted;
    int running = xvEmpty;
    for (const CFormulaArg &term : arguments) {
        const int kind = KindOf(term);
        int result = xvEmpty;
        if (running == xvEmpty) {
            if (kind == xvDate || kind == xvDateSpan)
                result = kind;
        } else if (term.key == 1) {
            if (running == xvDate && kind == xvDateSpan)
                result = xvDate;
            else if (running == xvDateSpan && kind == xvDateSpan)
                result = xvDateSpan;
            else if (running == xvDateSpan && kind == xvDate)
                result = xvDate;
        } else if (term.key == 2) {
            if (running == xvDate && kind == xvDateSpan)
                result = xvDate;
            else if (running == xvDate && kind == xvDate)
                result = xvDateSpan;
            else if (running == xvDateSpan && kind == xvDateSpan)
                result = xvDateSpan;
        }
        if (result == xvEmpty) {
            Fix();
            continue;
        }
        running = result;
        accepted.push_back(term);
    }
    if (m_repair)
        arguments = std::move(accepted);
    countWhenEmpty();
    if (f.m_function == eqs && running != xvDate && Fix())
        f.m_function = day;
    rangeIn({mgr, slf}, mgr);
    firstOperatorZero();
}

void CTypeCheck::numeric()
{
    auto &arguments = f.m_arguments;
    const bool allNumbers = std::all_of(arguments.begin(), arguments.end(),
                                        [](const CFormulaArg &a) { return KindOf(a) == xvAmount; });
    if (!allNumbers && Fix())
        arguments.erase(std::remove_if(arguments.begin(), arguments.end(),
                                       [](const CFormulaArg &a) { return KindOf(a) != xvAmount; }),
                        arguments.end());
    countWhenEmpty();
    if (f.m_function == eqs)
        rangeIn({mgr, slf, top}, mgr);
    firstOperatorZero();
}

} // namespace formula_check

bool XGetBasicFieldDefs(std::set<XChFieldDef *> &out, const CFormula6 *formula, bool withCondition,
                        bool withArguments, bool deep, const XChFieldDef *forbidden)
{
    if (!formula)
        return true;
    std::vector<XChFieldDef *> direct;
    if (withCondition && formula->m_expression) {
        XPtr<XIterator> fields;
        formula->m_expression->GetFieldDefs(&fields);
        XPtr<XObj> next;
        while (fields && fields->Next(next)) {
            if (XChFieldDef *field = next ? next->AsFieldDef() : nullptr)
                direct.push_back(field);
        }
    }
    if (withArguments) {
        for (const CFormulaArg &argument : formula->m_arguments) {
            if (XChFieldDef *field = formula_check::FieldOf(argument))
                direct.push_back(field);
        }
    }
    for (XChFieldDef *field : direct) {
        if (field == forbidden)
            return false;
        // A field met before is not walked again, so formulas reading each other end.
        if (!out.insert(field).second || !deep)
            continue;
        std::vector<XChFieldDef *> deeper(out.begin(), out.end());
        if (!field->GetBasicFieldDefs(deeper, withCondition, withArguments, true, forbidden))
            return false;
        out.insert(deeper.begin(), deeper.end());
    }
    return true;
}

bool XValidateFormulaBasic(const CFormula6 *formula, const XChFieldDef *own)
{
    std::set<XChFieldDef *> scratch;
    return XGetBasicFieldDefs(scratch, formula, true, true, true, own);
}

bool XValidateFormulaTypes(CFormula6 *formula, bool repair)
{
    if (!formula)
        return false;
    return formula_check::CTypeCheck(*formula, repair).Run();
}

std::int32_t XGetSchemaFormula(const CFormula6 *formula, std::int32_t schema)
{
    namespace fc = formula_check;
    const std::int32_t plain = schema & ~0x10000;
    if (!formula)
        return plain;
    const std::int32_t code = formula->m_function;
    const CFormulaArg *first = formula->m_arguments.empty() ? nullptr : &formula->m_arguments[0];
    if (code == fc::eqs && first &&
        (fc::KindOf(*first) == xvDate || fc::KindOf(*first) == xvDateSpan))
        return 0x806;
    if (code == 0 || code == fc::map)
        return plain;
    if (fc::IsOneOf(code, {ThreeLetterCode("lwr"), ThreeLetterCode("slt"), fc::smd, fc::srt,
                           fc::trm, ThreeLetterCode("upr")}))
        return 0x101;
    if (code == fc::ref) {
        XChFieldDef *field = first ? fc::FieldOf(*first) : nullptr;
        return field ? field->TypeWord() & ~0x10000 : plain;
    }
    const int type = plain & 0xff;
    return type == 3 || type == 4 ? plain : 0x904;
}

bool XCompatibleFormula(const CFormula6 *formula, std::int32_t version)
{
    namespace fc = formula_check;
    if (!formula || version > fileVersion601Beta)
        return true;
    const std::int32_t code = formula->m_function;
    if (fc::IsOneOf(code, {ThreeLetterCode("slt"), fc::smd, fc::srt, fc::map}))
        return false;
    if (version > fileVersion6Beta)
        return true;
    if (fc::IsOneOf(code, {ThreeLetterCode("alc"), fc::day, ThreeLetterCode("len"),
                           ThreeLetterCode("lwr"), ThreeLetterCode("mon"), ThreeLetterCode("ocr"),
                           ThreeLetterCode("slv"), fc::trm, ThreeLetterCode("ulv"),
                           ThreeLetterCode("upr"), ThreeLetterCode("yer")}))
        return false;
    const auto &arguments = formula->m_arguments;
    if (arguments.empty() || arguments.size() > 2 || !fc::FieldOf(arguments[0]) ||
        (arguments.size() == 2 && fc::FieldOf(arguments[1])))
        return false;
    if (version < fileVersion111 && (code == fc::eqs || code == fc::ref))
        return false;
    return true;
}

} // namespace kvx
