#pragma once

// CBranchStyleCollector: gives a branch style to a chosen set of peer positions. The positions
// are offered one by one; they must share one parent (a group they stand in does not count as
// their parent). When the collector is applied (at the latest when it goes out of scope) the
// style goes either to the parent's side group, to the parent itself when every child of the
// parent was chosen, or to a group that gathers the chosen peers. Every change goes through the
// hierarchy of the parent's chart, and every move is made with the change tracking's nesting
// counter raised. The chosen positions carry the persistent mark while the collector lives and
// are unmarked when it is done.

#include "Corvalin/Model/ProjectResult.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CDataHolder;
class XChHierarchyEdit;
class XChPosition;
class XChTracking;

/// Raises the nesting counter of the change tracking (when there is one) for the scope's
/// duration, so that the tracking takes the structure changes made meanwhile as one.
class CTrackingNesting
{
public:
    explicit CTrackingNesting(XChTracking *tracking);
    ~CTrackingNesting();
    CTrackingNesting(const CTrackingNesting &) = delete;
    CTrackingNesting &operator=(const CTrackingNesting &) = delete;

private:
    XPtr<XChTracking> m_tracking;
};

class CBranchStyleCollector
{
public:
    /// Results of the collection.
    enum EResult : int {
        rOk = 0,
        rLinked = 2,          ///< a chosen position stands for another one: nothing is changed
        rRefused = prRefused, ///< an invalid position, or one of another project or parent
    };
    /// Low five bits of the style that select a special behaviour.
    enum ESpecialStyle : std::int32_t {
        ssReset = 20,     ///< the parent keeps style 0 while its branch takes this style
        ssSideGroup = 21, ///< the chosen peers go to the parent's side group
    };

    /// `owner` is the factory the positions must belong to; `tracking` (may be null) is the
    /// change tracking whose nesting counter every move raises.
    CBranchStyleCollector(CDataHolder *owner, XChTracking *tracking, std::int32_t style);
    /// Applies the collection when that has not happened yet.
    ~CBranchStyleCollector();
    CBranchStyleCollector(const CBranchStyleCollector &) = delete;
    CBranchStyleCollector &operator=(const CBranchStyleCollector &) = delete;

    /// Takes one chosen object; ignored once the result is not rOk.
    void Offer(XObj *object);
    /// Gives the style (only when the result is rOk and a parent was found), then unmarks
    /// every position the collector marked. Runs once.
    void Apply();

    int GetResult() const { return m_result; }
    /// True when applying will change the chart.
    bool WillChange() const;
    /// The number of positions marked as chosen.
    int GetCount() const { return m_count; }

private:
    /// Members of a parent or group that take part in the choice, and whether all are chosen.
    struct Choice
    {
        bool all = true;
        XPtr<XChPosition> first; ///< the first chosen one
        int members = 0;         ///< how many take part
    };

    Choice choiceIn(XChPosition *holder);
    void gather();
    std::vector<XPtr<XChPosition>> groupsOfParent();
    void applySideGroup();
    void applyToParent();
    void applyOwnGroup();
    XPtr<XChPosition> reusableGroup();
    XPtr<XChPosition> placeOfNewGroup();
    void resetGroupStyle(XChPosition *group, const Choice &choice);
    void moveUnder(XChPosition *position, XChPosition *parent);
    void moveBefore(XChPosition *position, XChPosition *before);
    void unmarkAll();

    int m_result = rOk;
    std::int32_t m_style;
    XPtr<XChPosition> m_parent;
    XPtr<XChHierarchyEdit> m_hierarchy;
    int m_count = 0;
    std::vector<XPtr<XChPosition>> m_gathered; ///< the chosen peers, in the parent's order
    std::vector<XPtr<XChPosition>> m_marked;   ///< every position the collector marked
    XPtr<XChPosition> m_sideGroup;
    CDataHolder *m_owner;
    XPtr<XChTracking> m_tracking;
    bool m_applied = false;
};

} // namespace kvx
