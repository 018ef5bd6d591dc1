// The box's answers to the record walks (Hierarchy/RecordBoxBranch.h).

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Hierarchy/RecordBoxBranch.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionOpsSupport.h"
#include "Smorvale/Model/XChRecordBox.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace kvx {

namespace position_record_box_branch {
/// The own-sub-chart bit of the flag word a box of another class answers.
constexpr std::uint32_t ownSubChartFlag = 0x1;
static_assert(CPosition::pfOwnSubChart == ownSubChartFlag);

/// Whether the plain view of the box's chart is known without switching to it (the engine's
/// own chart, or none), as the box's own plain-view answers decide.
bool plainViewKnown(const CPosition &box)
{
    XChart *chart = position_ops::ChartOf(box);
    return !chart || box_chart_view::IsEngineChart(*chart);
}

/// Whether the box's branch is shown on a sub-chart of its own: then nothing stands below it.
bool shownOnOwnSubChart(const CPosition &box)
{
    return position_ops::IsMultiSubChart(box) && (box.Flags() & CPosition::pfOwnSubChart);
}

/// The subordinates the plain view lists for a box, by index as SubordinateBox hands them
/// out: the children of the box it stands for after the assistant group.
class CPlainSubordinates
{
public:
    explicit CPlainSubordinates(CPosition &box)
    {
        if (shownOnOwnSubChart(box))
            return;
        CPosition *source = box.FindTwin(nullptr);
        m_children = &source->Children();
        m_group = source->AssistantGroup();
        m_count = m_children->size() - (m_group ? 1 : 0);
    }

    /// What GetSubordinateCountAll answers.
    std::size_t Count() const { return m_count; }
    /// The first `limit` of them (fewer when the list ends first), in order.
    template <class Visit> void ForEach(std::size_t limit, Visit &&visit) const
    {
        if (!m_children)
            return;
        std::size_t index = 0;
        for (const XPtr<CPosition> &child : *m_children) {
            if (index >= limit)
                return;
            if (child.Get() == m_group)
                continue;
            if (!visit(child.Get()))
                return;
            ++index;
        }
    }

private:
    const std::vector<XPtr<CPosition>> *m_children = nullptr;
    CPosition *m_group = nullptr;
    std::size_t m_count = 0;
};

/// Appends the record `box` shows, and asks the processor for what the walk reads of the
/// record and of the box when it gets there: the record's first box, the box's own parts and
/// its list of children.
void appendRecordOf(CPosition *box, std::vector<XObj *> &list)
{
    CRecord *record = box ? box->Record() : nullptr;
    if (!record)
        return;
    list.push_back(static_cast<XChRecord *>(record)); // held by the hierarchy
#if defined(__GNUC__)
    __builtin_prefetch(record->FirstBoxSlot());
    __builtin_prefetch(box);
    __builtin_prefetch(&box->Children());
    if (!box->Children().empty())
        __builtin_prefetch(box->Children().data());
#endif
}

constexpr int coManagerKind = CPosition::pkCoManager;
constexpr int coManagedKind = CPosition::pkCoManaged;
constexpr int groupKind = CPosition::pkGroupBox;

/// The members of a group box below a box, as the walks list them through the interface.
void appendGroup(CPosition &group, std::vector<XObj *> &list, bool lastFirst)
{
    const CPlainSubordinates members(group);
    if (lastFirst) {
        std::vector<CPosition *> listed;
        members.ForEach(members.Count(), [&](CPosition *member) {
            listed.push_back(member);
            return true;
        });
        for (auto at = listed.rbegin(); at != listed.rend(); ++at)
            appendRecordOf(*at, list);
        return;
    }
    // A group headed by a co-manager box stands for that box alone; the members end at the
    // first box that is not attached (of no kind).
    bool first = true;
    members.ForEach(static_cast<std::size_t>(-1), [&](CPosition *member) {
        const int kind = member->GetKind();
        if (kind == -1)
            return false;
        appendRecordOf(member, list);
        if (first && kind == coManagerKind)
            return false;
        first = false;
        return true;
    });
}

} // namespace position_record_box_branch

bool record_box_branch::ContinuesOnOwnSubChart(XChRecordBox &box)
{
    if (typeid(box) == typeid(CPosition))
        return (static_cast<CPosition &>(box).Flags() & CPosition::pfOwnSubChart) != 0;
    return (box.GetFlags(false) & position_record_box_branch::ownSubChartFlag) != 0;
}

bool record_box_branch::AppendRecordsBelowOwnBox(XChRecordBox &box, std::vector<XObj *> &list,
                                                 bool groupsLastFirst)
{
    namespace rb = position_record_box_branch;
    if (typeid(box) != typeid(CPosition))
        return false;
    auto &own = static_cast<CPosition &>(box);
    if (!rb::plainViewKnown(own))
        return false;
    if (rb::shownOnOwnSubChart(own))
        return true;
    CPosition *source = own.FindTwin(nullptr);
    CPosition *assistantGroup = source->AssistantGroup();
    // The groups below must answer their plain view without switching to it as well.
    if (assistantGroup && !rb::plainViewKnown(*assistantGroup))
        return false;
    const rb::CPlainSubordinates subordinates(own);
    bool groupsKnown = true;
    subordinates.ForEach(subordinates.Count(), [&](CPosition *child) {
        if (child->GetKind() == rb::groupKind && !rb::plainViewKnown(*child))
            groupsKnown = false;
        return groupsKnown;
    });
    if (!groupsKnown)
        return false;
    if (assistantGroup) {
        const rb::CPlainSubordinates assistants(*assistantGroup);
        assistants.ForEach(assistantGroup->Children().size(), [&](CPosition *assistant) {
            rb::appendRecordOf(assistant, list);
            return true;
        });
    }
    subordinates.ForEach(subordinates.Count(), [&](CPosition *child) {
        const int kind = child->GetKind();
        if (kind == rb::groupKind)
            rb::appendGroup(*child, list, groupsLastFirst);
        else if (kind != rb::coManagedKind || groupsLastFirst)
            rb::appendRecordOf(child, list);
        return true;
    });
    return true;
}

} // namespace kvx
