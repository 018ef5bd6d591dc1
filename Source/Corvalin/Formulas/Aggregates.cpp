#include "Corvalin/Formulas/Aggregates.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/Formulas/AggregatesPerBox.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kvxutils {

namespace aggregates {

using kvx::CPosition;
using kvx::ThreeLetterCode;

/// Boxes that take part in counts: co-managers, assistants and ordinary boxes.
bool Takes(const CPosition &box)
{
    return box.IsRecordBox();
}

/// What the boxes taken in so far give: their count, and over the boxes with a value their
/// number, total, least and greatest value and how many are not zero.
struct CTally
{
    int count = 0;
    int valued = 0;
    int nonZero = 0;
    double total = 0.0;
    double least = 0.0;
    double greatest = 0.0;

    void Take(double value)
    {
        least = valued ? std::min(least, value) : value;
        greatest = valued ? std::max(greatest, value) : value;
        ++valued;
        total += value;
        // Values this close to zero count as zero.
        if (std::fabs(value) >= 1.1920928955078125e-07)
            ++nonZero;
    }
    CTally &operator+=(const CTally &other)
    {
        if (other.valued) {
            least = valued ? std::min(least, other.least) : other.least;
            greatest = valued ? std::max(greatest, other.greatest) : other.greatest;
        }
        count += other.count;
        valued += other.valued;
        nonZero += other.nonZero;
        total += other.total;
        return *this;
    }
    friend CTally operator+(CTally a, const CTally &b) { return a += b; }
};

/// The functions computed here.
enum class EAggregate { None, Count, Total, Average, Maximum, Minimum, NonZeroCount };

EAggregate AggregateOf(std::int32_t function)
{
    const struct
    {
        char code[4];
        EAggregate aggregate;
    } known[] = {{"cnt", EAggregate::Count},   {"sum", EAggregate::Total},
                 {"avg", EAggregate::Average}, {"max", EAggregate::Maximum},
                 {"min", EAggregate::Minimum}, {"cmp", EAggregate::NonZeroCount}};
    for (const auto &each : known) {
        if (function == ThreeLetterCode(each.code))
            return each.aggregate;
    }
    return EAggregate::None;
}

/// One formula field's calculation over one chart: what a box contributes, and storing the
/// result into a box.
class CFormulaRun
{
public:
    CFormulaRun(kvx::CProjectServices &project, kvx::CFieldDef &field, const kvx::CFormula6 &formula)
        : m_project(project)
        , m_field(field)
        , m_formula(formula)
        , m_aggregate(AggregateOf(formula.m_function))
        , m_context(new CPosCountContext(&project.Project(), false))
    {}

    bool IsCount() const { return m_aggregate == EAggregate::Count; }

    /// What `box` adds to a count or total: nothing when it does not take part or does not
    /// meet the formula's condition.
    CTally Own(CPosition &box)
    {
        CTally own;
        if (!Takes(box) || !accepts(box) || !meetsCondition(box))
            return own;
        own.count = 1;
        double value = 0;
        if (!IsCount() && valueOf(box, value))
            own.Take(value);
        return own;
    }

    /// Writes the result for `tally` into `box` (boxes that take part only), unrecorded.
    void Store(CPosition &box, const CTally &tally)
    {
        if (!Takes(box))
            return;
        double result = 0;
        kvx::XVariant value;
        const bool counting = IsCount() || m_aggregate == EAggregate::NonZeroCount;
        if (!resultOf(tally, result))
            value.Clear();
        else if (m_field.FieldType() == 3 && !counting)
            value.SetMoney(std::llround(result * 10000.0));
        else
            value.SetDouble(result, kvx::xvAmount);
        StoreFormulaValue(m_project, box, m_field, value);
    }

private:
    /// The function's result over `tally`; false when it has none (no box gave a value).
    bool resultOf(const CTally &tally, double &out) const
    {
        switch (m_aggregate) {
        case EAggregate::Count:
            out = tally.count;
            return true;
        case EAggregate::NonZeroCount:
            out = tally.nonZero;
            return true;
        case EAggregate::Total:
            out = tally.total;
            break;
        case EAggregate::Average:
            out = tally.valued ? tally.total / tally.valued : 0.0;
            break;
        case EAggregate::Maximum:
            out = tally.greatest;
            break;
        case EAggregate::Minimum:
            out = tally.least;
            break;
        case EAggregate::None:
            return false;
        }
        return tally.valued > 0;
    }

    /// The formula's options: boxes left out of the view, and assistants or the others.
    bool accepts(CPosition &box) const
    {
        std::uint32_t excluded = m_formula.m_option3 ? 0x200 : 0x230;
        if (IsCount())
            excluded |= 0x2000;
        if (box.Flags() & excluded)
            return false;
        const bool assistant = box.GetKind() == CPosition::pkAssistantBox;
        switch (m_formula.m_option2) {
        case 1:
            return !assistant;
        case 2:
            return assistant;
        default:
            return true;
        }
    }

    bool meetsCondition(CPosition &box)
    {
        if (!m_formula.m_hasExpression || !m_formula.m_expression)
            return true;
        CExpression *condition = m_formula.m_expression.Get();
        return condition->IsEmpty() || condition->Count(m_context->SetPosition(&box, nullptr));
    }

    /// The number of one operand for `box`; false when it has none.
    bool operandOf(CPosition &box, const kvx::XVariant &given, double &out)
    {
        kvx::XVariant value = given;
        if (given.GetKind() == kvx::xvObject && given.GetObject()) {
            kvx::XObj *held = given.GetObject();
            value.Clear();
            if (held->AsFieldDef())
                m_context->SetPosition(&box, nullptr)->GetFieldValue(held, value, false);
            else if (kvx::CDataUnknown *constant = held->AsDataUnknown())
                constant->GetValue(value);
        }
        switch (value.GetKind()) {
        case kvx::xvMoney:
            out = static_cast<double>(value.GetMoney()) / 10000.0;
            return true;
        case kvx::xvAmount:
        case kvx::xvDate:
            out = value.GetDouble();
            return true;
        case kvx::xvInt:
            out = value.GetInt();
            return true;
        default:
            return false;
        }
    }

    /// The formula's arguments for `box`, joined by their operators; false without a value.
    bool valueOf(CPosition &box, double &out)
    {
        bool any = false;
        for (const kvx::CFormulaArg &argument : m_formula.m_arguments) {
            double operand = 0;
            if (!operandOf(box, argument.value, operand))
                continue; // an empty operand leaves the running value as it is
            if (!any) {
                out = operand;
                any = true;
                continue;
            }
            switch (argument.key) {
            case 1:
                out += operand;
                break;
            case 2:
                out -= operand;
                break;
            case 3:
                out *= operand;
                break;
            case 4:
                if (operand == 0)
                    return false;
                out /= operand;
                break;
            default:
                out = operand;
                break;
            }
        }
        return any && std::isfinite(out);
    }

    kvx::CProjectServices &m_project;
    kvx::CFieldDef &m_field;
    const kvx::CFormula6 &m_formula;
    const EAggregate m_aggregate;
    kvx::XPtr<CPosCountContext> m_context;
};

/// The children of a box as plain pointers, read from the box's own list without a copy.
class CChildRange
{
public:
    using List = std::vector<kvx::XPtr<CPosition>>;
    struct Iterator
    {
        List::const_iterator at;
        CPosition *operator*() const { return at->Get(); }
        Iterator &operator++()
        {
            ++at;
            return *this;
        }
        bool operator!=(const Iterator &other) const { return at != other.at; }
    };
    explicit CChildRange(const List &list)
        : m_list(list)
    {}
    Iterator begin() const { return {m_list.begin()}; }
    Iterator end() const { return {m_list.end()}; }

private:
    const List &m_list;
};

CChildRange ChildrenOf(CPosition &box)
{
    return CChildRange(box.Children());
}

/// The direct subordinates of `box`: its children that take part, those of its assistant
/// group among them.
std::vector<CPosition *> DirectOf(CPosition &box)
{
    std::vector<CPosition *> direct;
    for (CPosition *child : ChildrenOf(box)) {
        if (Takes(*child))
            direct.push_back(child);
        else if (child->GetKind() == CPosition::pkGroupBox)
            for (CPosition *member : ChildrenOf(*child))
                if (Takes(*member))
                    direct.push_back(member);
    }
    return direct;
}

/// The range walks. Every box below the top is visited; the top itself never.
class CRangeWalk
{
public:
    CRangeWalk(CFormulaRun &run, CPosition &top)
        : m_run(run)
        , m_top(top)
    {}

    void Run(std::int32_t range)
    {
        const bool inclusive = range == code("slf") || range == code("all") ||
                               range == code("ami") || range == code("brn") ||
                               range == code("lvl") || range == code("sui");
        if (range == code("slf")) {
            forEach(m_top, [this](CPosition &box) { m_run.Store(box, m_run.Own(box)); });
        } else if (range == code("mgr")) {
            manager(m_top, CTally());
        } else if (range == code("all") || range == code("top")) {
            CTally whole = inclusive ? below(m_top) : sum(DirectOf(m_top));
            forEach(m_top, [this, &whole](CPosition &box) { m_run.Store(box, whole); });
        } else if (range == code("ame") || range == code("ami")) {
            managers(m_top, CTally(), inclusive);
        } else if (range == code("bre") || range == code("brn")) {
            branch(m_top, inclusive);
        } else if (range == code("sub") || range == code("sui")) {
            forEach(m_top, [this, inclusive](CPosition &box) {
                CTally tally = sum(DirectOf(box));
                if (inclusive)
                    tally += m_run.Own(box);
                m_run.Store(box, tally);
            });
        } else if (range == code("lvl")) {
            level();
        } else if (range == code("sib")) {
            coWorkers(m_top);
        } else {
            forEach(m_top, [this](CPosition &box) { m_run.Store(box, CTally()); });
        }
    }

private:
    static std::int32_t code(const char (&letters)[4]) { return ThreeLetterCode(letters); }

    template <class Fn> void forEach(CPosition &box, Fn fn)
    {
        for (CPosition *child : ChildrenOf(box)) {
            fn(*child);
            forEach(*child, fn);
        }
    }

    CTally sum(const std::vector<CPosition *> &boxes)
    {
        CTally tally;
        for (CPosition *box : boxes)
            tally += m_run.Own(*box);
        return tally;
    }

    /// Everything below `box`.
    CTally below(CPosition &box)
    {
        CTally tally;
        for (CPosition *child : ChildrenOf(box))
            tally += m_run.Own(*child) + below(*child);
        return tally;
    }

    /// Each box gets its manager's own value; the boxes below it get the box's.
    void manager(CPosition &box, const CTally &managerValue)
    {
        for (CPosition *child : ChildrenOf(box)) {
            m_run.Store(*child, managerValue);
            manager(*child, Takes(*child) ? m_run.Own(*child) : managerValue);
        }
    }

    void managers(CPosition &box, const CTally &chain, bool inclusive)
    {
        for (CPosition *child : ChildrenOf(box)) {
            const CTally withChild = chain + m_run.Own(*child);
            m_run.Store(*child, inclusive ? withChild : chain);
            managers(*child, withChild, inclusive);
        }
    }

    /// Stores the branch value of every box below `box`; answers the total below it.
    CTally branch(CPosition &box, bool inclusive)
    {
        CTally all;
        for (CPosition *child : ChildrenOf(box)) {
            const CTally under = branch(*child, inclusive);
            const CTally own = m_run.Own(*child);
            m_run.Store(*child, inclusive ? under + own : under);
            all += under + own;
        }
        return all;
    }

    /// The depth of a box counts the boxes and shared-subordinate groups above it.
    void depths(CPosition &box, int depth, std::vector<std::pair<CPosition *, int>> &out)
    {
        for (CPosition *child : ChildrenOf(box)) {
            const int kind = child->GetKind();
            out.emplace_back(child, depth);
            const bool counts = kind >= CPosition::pkCoManager && kind <= CPosition::pkSubordinate;
            depths(*child, counts ? depth + 1 : depth, out);
        }
    }

    void level()
    {
        std::vector<std::pair<CPosition *, int>> boxes;
        depths(m_top, 0, boxes);
        std::map<int, CTally> perLevel;
        for (const auto &[box, depth] : boxes)
            perLevel[depth] += m_run.Own(*box);
        for (const auto &[box, depth] : boxes)
            m_run.Store(*box, perLevel[depth]);
    }

    void coWorkers(CPosition &parent)
    {
        const CTally siblings = sum(DirectOf(parent));
        for (CPosition *child : ChildrenOf(parent)) {
            if (child->GetKind() == CPosition::pkGroupBox) {
                for (CPosition *member : ChildrenOf(*child)) {
                    m_run.Store(*member, siblings);
                    coWorkers(*member);
                }
                continue;
            }
            m_run.Store(*child, siblings);
            coWorkers(*child);
        }
    }

    CFormulaRun &m_run;
    CPosition &m_top;
};

} // namespace aggregates

CAggregatesResult RecalcChartAggregates(kvx::CChart &chart)
{
    namespace agg = aggregates;
    CAggregatesResult result;
    kvx::CProjectServices *project = kvx::ProjectOf(chart.AsDataUnknown());
    auto *top = dynamic_cast<kvx::CPosition *>(chart.MainRoot());
    if (!project || !top)
        return result;
    kvx::XPtr<kvx::XIterator> fields;
    project->Project().GetFieldDefs(&fields);
    if (!fields)
        return result;
    fields->xiRestart();
    std::vector<kvx::XPtr<kvx::XObj>> ordered;
    for (kvx::XPtr<kvx::XObj> next; fields->Next(next);)
        ordered.push_back(next);
    for (const kvx::XPtr<kvx::XObj> &each : ordered) {
        auto *field = dynamic_cast<kvx::CFieldDef *>(each.Get());
        if (!field || !field->IsFormulaField())
            continue;
        kvx::XPropAuto<kvx::CFormula6Prop> formula;
        if (!field->GetFormula(formula))
            continue;
        // A formula that reads its own field or whose parts do not fit counts as none.
        if (!XValidateFormulaBasic(&formula, field) || !XValidateFormulaTypes(&formula, false)) {
            formula.m_function = 0;
            formula.m_scope = 0;
            formula.m_arguments.clear();
        }
        if (IsPerBoxFunction(formula.m_function)) {
            RunPerBoxFormula(*project, *field, formula, *top);
            ++result.calculated;
            continue;
        }
        if (formula.m_function != 0 &&
            agg::AggregateOf(formula.m_function) == agg::EAggregate::None) {
            ++result.skipped;
            continue;
        }
        agg::CFormulaRun run(*project, *field, formula);
        agg::CRangeWalk(run, *top).Run(formula.m_function == 0 ? 0 : formula.m_scope);
        ++result.calculated;
    }
    return result;
}

} // namespace kvxutils
