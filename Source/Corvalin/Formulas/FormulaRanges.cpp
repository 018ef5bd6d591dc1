#include "Corvalin/Formulas/FormulaRanges.h"

#include "Corvalin/Formulas/FormulaFun.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XVariant.h"

#include <map>
#include <memory>
#include <vector>

namespace kvxutils::formula {

namespace formula_ranges {

using kvx::CPosition;
using kvx::ThreeLetterCode;

bool IsBox(const CPosition &box)
{
    return box.IsRecordBox();
}

/// Kinds 1 to 4: the positions a level counts.
bool CountsLevel(CPosition &box)
{
    return box.GetKind() >= CPosition::pkCoManager && box.GetKind() <= CPosition::pkSubordinate;
}

/// The co-managers of a shared-subordinates group: its parent's children after the assistant
/// group and the group itself.
template <class Fn> void ForEachCoManager(CPosition &group, Fn fn)
{
    CPosition *parent = group.ParentBox();
    if (!parent)
        return;
    const auto &children = parent->Children();
    std::size_t at = 0;
    if (at < children.size() && children[at].Get() == parent->AssistantGroup())
        ++at;
    if (at < children.size() && children[at].Get() == parent->CoManagerBox())
        ++at;
    for (; at < children.size(); ++at) {
        if (IsBox(*children[at]))
            fn(*children[at]);
    }
}

/// The walker of no range, and the base of the others. The node walk and the pre-pass walk
/// are the recursive walks of a tree, kept on explicit stacks: the hooks run where the
/// recursive form would enter and leave a node and each child.
class CRng
{
public:
    explicit CRng(CFun &function)
        : f(function)
    {}
    virtual ~CRng() = default;
    CRng(const CRng &) = delete;
    CRng &operator=(const CRng &) = delete;

    void Apply(CPosition &top, bool inclusive, bool prePass)
    {
        m_inclusive = inclusive;
        Begin();
        if (prePass)
            PreVisitChildren(top);
        VisitChildren(top);
    }

protected:
    virtual void Visit(CPosition &box)
    {
        if (IsBox(box)) {
            f.Restart();
            f.Store(box);
        }
    }
    virtual void PreVisit(CPosition &) {}
    virtual void Begin() { f.Restart(); }

    // Hooks of the node walk. `saved` is one int the walker keeps per node.
    /// Before a node's own visit and children.
    virtual void EnterNode(CPosition &, int &) {}
    /// After them.
    virtual void LeaveNode(CPosition &, int) {}
    /// Before the children of a box are walked.
    virtual void BeforeChildren(CPosition &) {}
    /// Around each child's node walk.
    virtual void BeforeChild(CPosition &) {}
    virtual void AfterChild(CPosition &) {}

    // Hooks of the pre-pass walk.
    /// Pre-visits a node; false when its children are not pre-visited.
    virtual bool PreEnterNode(CPosition &box, int &)
    {
        PreVisit(box);
        return true;
    }
    virtual void PreLeaveNode(CPosition &, int) {}
    /// Takes a child's branch without walking it; false when the child is walked.
    virtual bool TakeWithoutWalk(CPosition &) { return false; }

    /// The node walk of `parent`'s children.
    void VisitChildren(CPosition &parent)
    {
        struct Frame
        {
            CPosition *box;
            std::size_t next;
            int saved;
        };
        std::vector<Frame> stack;
        BeforeChildren(parent);
        stack.push_back({&parent, 0, 0});
        while (true) {
            Frame &frame = stack.back();
            const auto &children = frame.box->Children();
            if (frame.next < children.size()) {
                CPosition *child = children[frame.next++].Get();
                if (TakeWithoutWalk(*child))
                    continue;
                BeforeChild(*child);
                int saved = 0;
                EnterNode(*child, saved);
                if (!m_postOrder)
                    Visit(*child);
                BeforeChildren(*child);
                stack.push_back({child, 0, saved});
                continue;
            }
            const Frame done = frame;
            stack.pop_back();
            if (stack.empty())
                return;
            if (m_postOrder)
                Visit(*done.box);
            LeaveNode(*done.box, done.saved);
            AfterChild(*done.box);
        }
    }

    /// The pre-pass walk of `parent`'s children.
    void PreVisitChildren(CPosition &parent)
    {
        struct Frame
        {
            CPosition *box;
            std::size_t next;
            int saved;
        };
        std::vector<Frame> stack{{&parent, 0, 0}};
        while (true) {
            Frame &frame = stack.back();
            const auto &children = frame.box->Children();
            if (frame.next < children.size()) {
                CPosition *child = children[frame.next++].Get();
                int saved = 0;
                if (PreEnterNode(*child, saved))
                    stack.push_back({child, 0, saved});
                else
                    PreLeaveNode(*child, saved);
                continue;
            }
            const Frame done = frame;
            stack.pop_back();
            if (stack.empty())
                return;
            PreLeaveNode(*done.box, done.saved);
        }
    }

    CFun &f;
    bool m_postOrder = false;
    bool m_inclusive = false;
};

/// Self (inclusive) and Current Mgr.
class CCur : public CRng
{
public:
    using CRng::CRng;

protected:
    void EnterNode(CPosition &, int &) override
    {
        if (!m_inclusive)
            f.PushValue();
    }
    void LeaveNode(CPosition &, int) override
    {
        if (!m_inclusive)
            f.PopValue(true);
    }
    void Visit(CPosition &box) override
    {
        if (m_inclusive) {
            if (IsBox(box)) {
                f.Reset(&box);
                f.Store(box);
            }
            return;
        }
        if (IsBox(box)) {
            // The box shows its manager's value; its children see its own.
            f.Store(box);
            f.Reset(&box);
        } else if (box.GetKind() == CPosition::pkCoManager) {
            // The shared subordinates' manager is every co-manager at once.
            f.Restart();
            ForEachCoManager(box, [this](CPosition &coManager) { f.Accumulate(coManager); });
        }
    }
};

/// Top of Chart and Entire Chart: every box gets the value of the pre-pass.
class CTop : public CRng
{
public:
    using CRng::CRng;

protected:
    void PreVisit(CPosition &box) override
    {
        if (IsBox(box)) {
            f.Accumulate(box);
            ++m_level;
        } else if (box.GetKind() == CPosition::pkCoManager) {
            ++m_level;
        }
    }
    bool PreEnterNode(CPosition &box, int &saved) override
    {
        saved = m_level;
        if (!m_inclusive && m_level != 0)
            return false;
        PreVisit(box);
        return true;
    }
    void PreLeaveNode(CPosition &, int saved) override { m_level = saved; }
    void Visit(CPosition &box) override
    {
        if (IsBox(box))
            f.Store(box);
    }
    /// Accumulates the children of `box` (looking through assistant groups) onto the current
    /// value, their children left out.
    void AccumulateChildren(CPosition &box)
    {
        const bool inclusive = m_inclusive;
        m_inclusive = false;
        const int level = m_level;
        m_level = 0;
        PreVisitChildren(box);
        m_level = level;
        m_inclusive = inclusive;
    }

    int m_level = 0;
};

/// Level (inclusive) and Co-workers.
class CLev : public CTop
{
public:
    using CTop::CTop;

protected:
    void PreVisit(CPosition &box) override
    {
        if (!m_inclusive) {
            CTop::PreVisit(box);
            return;
        }
        if (IsBox(box))
            f.AccumulateAtLevel(box, static_cast<std::size_t>(m_level));
        if (CountsLevel(box))
            ++m_level;
    }
    void EnterNode(CPosition &, int &saved) override
    {
        f.PushValue();
        saved = m_level;
    }
    void LeaveNode(CPosition &, int saved) override
    {
        m_level = saved;
        f.PopValue(true);
    }
    void Visit(CPosition &box) override
    {
        if (!CountsLevel(box))
            return;
        if (m_inclusive) {
            f.LoadLevel(static_cast<std::size_t>(m_level));
            ++m_level;
            if (IsBox(box))
                f.Store(box);
            return;
        }
        if (IsBox(box))
            f.Store(box);
        // The box's children are co-workers of each other.
        f.Restart();
        AccumulateChildren(box);
    }
};

/// Dir Subordinates and Dir Sub and Mgr.
class CSub : public CTop
{
public:
    using CTop::CTop;

protected:
    void BeforeChildren(CPosition &) override { f.Restart(); }
    void Visit(CPosition &box) override
    {
        if (!CountsLevel(box))
            return;
        if (box.GetKind() == CPosition::pkCoManaged) {
            // A co-manager's subordinates are the shared ones.
            CPosition *parent = box.ParentBox();
            const auto found = parent ? m_groups.find(parent->CoManagerBox()) : m_groups.end();
            f.Restart();
            if (found != m_groups.end())
                f.Combine(found->second);
        } else {
            f.Restart();
            AccumulateChildren(box);
        }
        if (box.GetKind() == CPosition::pkCoManager) {
            m_groups[&box] = f.Current();
            return;
        }
        if (m_inclusive)
            f.Accumulate(box);
        f.Store(box);
    }

private:
    std::map<CPosition *, kvx::XVariant> m_groups;
};

/// All Mgrs Exclusive and Inclusive.
class CMgr : public CRng
{
public:
    using CRng::CRng;

protected:
    void EnterNode(CPosition &, int &) override { f.PushValue(); }
    void LeaveNode(CPosition &, int) override { f.PopValue(true); }
    void Visit(CPosition &box) override
    {
        if (IsBox(box)) {
            if (m_inclusive) {
                f.Accumulate(box);
                f.Store(box);
            } else {
                f.Store(box);
                f.Accumulate(box);
            }
        } else if (box.GetKind() == CPosition::pkCoManager) {
            ForEachCoManager(box, [this](CPosition &coManager) { f.Accumulate(coManager); });
        }
    }
};

/// Branch Excl. Mgr and Branch and Mgr: children first, each branch's value merged upwards.
class CBrn : public CRng
{
public:
    explicit CBrn(CFun &function)
        : CRng(function)
    {
        m_postOrder = true;
    }

protected:
    void BeforeChild(CPosition &) override
    {
        f.PushValue();
        f.Restart();
    }
    void AfterChild(CPosition &) override { f.PopValue(false); }
    void Visit(CPosition &box) override
    {
        const int kind = box.GetKind();
        if (kind == CPosition::pkCoManager) {
            m_group = f.Current();
        } else if (kind == CPosition::pkCoManaged) {
            // The shared branch counts once, through the group: a co-manager passes up only
            // its own value.
            f.Restart();
            f.Combine(m_group);
            if (m_inclusive)
                f.Accumulate(box);
            f.Store(box);
            f.Reset(&box);
        } else if (IsBox(box)) {
            if (m_inclusive) {
                f.Accumulate(box);
                f.Store(box);
            } else {
                f.Store(box);
                f.Accumulate(box);
            }
        }
    }

private:
    kvx::XVariant m_group;
};

/// The branch walk that takes the branch of a plain box from the value it holds.
class CBrnHeld final : public CBrn
{
public:
    CBrnHeld(CFun &function, const HeldBranchValue &held)
        : CBrn(function)
        , m_held(held)
    {}

protected:
    bool TakeWithoutWalk(CPosition &child) override
    {
        const int kind = child.GetKind();
        if (!IsBox(child) || kind == CPosition::pkCoManager || kind == CPosition::pkCoManaged)
            return false;
        const kvx::XVariant *value = m_held(child);
        if (!value)
            return false;
        // As the walk of the child's branch would have ended: the branch's value merged into
        // what its earlier siblings gave.
        BeforeChild(child);
        f.Combine(*value);
        AfterChild(child);
        return true;
    }

private:
    const HeldBranchValue &m_held;
};

struct CRangeChoice
{
    char code[4];
    int walker; ///< 0 none, 1 CCur, 2 CTop, 3 CMgr, 4 CBrn, 5 CLev, 6 CSub
    bool inclusive;
    bool prePass;
};

constexpr CRangeChoice rangeChoices[] = {
    {"slf", 1, true, false},  {"mgr", 1, false, false}, {"top", 2, false, true},
    {"all", 2, true, true},   {"ame", 3, false, false}, {"ami", 3, true, false},
    {"bre", 4, false, false}, {"brn", 4, true, false},  {"sib", 5, false, true},
    {"lvl", 5, true, true},   {"sub", 6, false, false}, {"sui", 6, true, false},
};

} // namespace formula_ranges

void ApplyRange(CFun &function, kvx::CPosition &top)
{
    namespace fr = formula_ranges;
    fr::CRangeChoice choice{"", 0, false, false};
    for (const fr::CRangeChoice &each : fr::rangeChoices) {
        if (function.RangeCode() == kvx::ThreeLetterCode(each.code))
            choice = each;
    }
    std::unique_ptr<fr::CRng> walker;
    switch (choice.walker) {
    case 1:
        walker = std::make_unique<fr::CCur>(function);
        break;
    case 2:
        walker = std::make_unique<fr::CTop>(function);
        break;
    case 3:
        walker = std::make_unique<fr::CMgr>(function);
        break;
    case 4:
        walker = std::make_unique<fr::CBrn>(function);
        break;
    case 5:
        walker = std::make_unique<fr::CLev>(function);
        break;
    case 6:
        walker = std::make_unique<fr::CSub>(function);
        break;
    default:
        walker = std::make_unique<fr::CRng>(function);
        break;
    }
    walker->Apply(top, choice.inclusive, choice.prePass);
}

void ApplyBoxByBoxTogether(const std::vector<CFun *> &functions, kvx::CPosition &top)
{
    namespace fr = formula_ranges;
    // Each function's part of the walk of CCur: its own value ("slf") or its manager's.
    std::vector<std::pair<CFun *, bool>> walked;
    for (CFun *function : functions) {
        walked.emplace_back(function, function->RangeCode() == kvx::ThreeLetterCode("slf"));
        function->BeginBoxes(top);
    }
    auto visit = [](CFun &f, bool own, kvx::CPosition &box) {
        if (own) {
            if (fr::IsBox(box)) {
                f.Reset(&box);
                f.Store(box);
            }
        } else if (fr::IsBox(box)) {
            f.Store(box);
            f.Reset(&box);
        } else if (box.GetKind() == kvx::CPosition::pkCoManager) {
            f.Restart();
            fr::ForEachCoManager(box, [&f](kvx::CPosition &coManager) { f.Accumulate(coManager); });
        }
    };
    // Every position below the top, each before its children; a manager's value is saved
    // around its branch.
    std::vector<std::pair<kvx::CPosition *, std::size_t>> stack{{&top, 0}};
    while (true) {
        auto &[box, next] = stack.back();
        const auto &children = box->Children();
        if (next < children.size()) {
            kvx::CPosition *child = children[next++].Get();
            for (const auto &[f, own] : walked) {
                if (!own)
                    f->PushValue();
                visit(*f, own, *child);
            }
            stack.emplace_back(child, 0);
            continue;
        }
        stack.pop_back();
        if (stack.empty())
            break;
        for (const auto &[f, own] : walked) {
            if (!own)
                f->PopValue(true);
        }
    }
    for (CFun *function : functions)
        function->EndBoxes();
}

void ApplyBranchRangeHeld(CFun &function, kvx::CPosition &top, const HeldBranchValue &held)
{
    formula_ranges::CBrnHeld walker(function, held);
    walker.Apply(top, true, false);
}

} // namespace kvxutils::formula
