#pragma once

// CAttachPlan: the working record of an attach command with several target positions. It
// collects the valid targets of one sub-chart, finds the positions that no other target covers
// (the tops), decides whether a single position, a whole group or each top on its own is to be
// attached, and attaches them.

#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kvx {

class XChHierarchyEdit;
class XChPosition;

class CAttachPlan
{
public:
    /// What Classify decides.
    enum ECase : int {
        acNothing = 0,
        acSingle = 1, ///< one top: attach it
        acGroup = 2,  ///< the targets make up their parent's group: attach the group
        acEach = 3,   ///< attach the positions of the order that no other one carries
    };

    /// A plan over the sub-chart of the first target; `referenceFlag` is the reference's
    /// yes/no setting.
    CAttachPlan(XObj *subChart, bool referenceFlag);
    ~CAttachPlan();
    CAttachPlan(const CAttachPlan &) = delete;
    CAttachPlan &operator=(const CAttachPlan &) = delete;

    /// Adds a target. One that cannot be attached, is linked or lies in another sub-chart sets
    /// the error -4, after which nothing more is added.
    void Add(XChPosition *target);
    ECase Classify();
    /// Attaches what the case says to `reference` in `mode`.
    void Apply(ECase which, XChHierarchyEdit *hierarchy, XChPosition *reference, int mode);

    int GetError() const { return m_error; }
    /// The valid targets in the order they were met (without the removed ones).
    std::vector<XChPosition *> Order() const;
    /// The tops, in the order they became tops.
    std::vector<XChPosition *> Tops() const;

private:
    // A map that remembers the order of its keys: "the first top" is the oldest one.
    class COrderedMap
    {
    public:
        bool Contains(XChPosition *key) const { return m_values.count(key) != 0; }
        std::int32_t &operator[](XChPosition *key);
        bool Erase(XChPosition *key) { return m_values.erase(key) != 0; }
        void Clear();
        std::size_t Size() const { return m_values.size(); }
        bool Empty() const { return m_values.empty(); }
        XChPosition *First() const;
        std::vector<XChPosition *> Keys() const;

    private:
        std::unordered_map<XChPosition *, std::int32_t> m_values;
        std::vector<XChPosition *> m_keys; ///< every key ever added, in order
    };

    bool isValid(XChPosition *position) const;
    void addPosition(XChPosition *position, bool appendToOrder);
    void walkBelow(XChPosition *position);
    std::int32_t valueOf(XChPosition *position);
    std::int32_t valueOfChildren(XChPosition *position);
    void removeCarried(XChPosition *position);

    XPtr<XObj> m_subChart;
    int m_error = 0;
    COrderedMap m_seen; ///< 1: a target (or the added parent), 0: found below one
    COrderedMap m_tops;
    std::vector<XPtr<XChPosition>> m_order;
    std::vector<bool> m_removed;            ///< per entry of m_order
    bool m_referenceFlag;
};

} // namespace kvx
