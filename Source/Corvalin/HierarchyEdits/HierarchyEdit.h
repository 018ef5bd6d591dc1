#pragma once

// CHierarchyEdit: the structural edits of a hierarchy's organisation. Every chart of a
// hierarchy draws the same organisation, so a box is never added, moved or removed in one chart
// alone: each edit is repeated in every chart (in ascending chart id order) on the box of the
// same record there, its twin, through the chart's tree services. Records and group boxes take
// their ids from the factory's shared counter; an id given explicitly is used as it is (undo
// steps and the change tracking replay edits with the ids they had).
//
// A move whose new parent lies inside the moved branch is refused before any chart changes.

#include "Corvalin/Position/MoveResult.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CDataFactory;
class CDataUnknown;
class CHierarchy;
class CPosition;
class CRecord;

class CHierarchyEdit
{
public:
    using EMove = EMoveResult;
    /// Where MoveBoxInCharts and MoveChildren put the box.
    enum EMode : int {
        mdAfter = 0,
        mdBefore = 1,
        mdUnder = 2,
    };
    /// A branch style value that leaves the style alone.
    static constexpr std::int32_t keepStyle = 256;

    explicit CHierarchyEdit(CHierarchy &hierarchy);

    /// Makes the record of a new box when `out` is given and `id` is -1 (`id` then takes the
    /// new id); answers whether `out` holds a record.
    bool NewRecordIfNeeded(XPtr<CRecord> *out, int &id, bool coManager);

    // Adding; each answers the record id (the group id for groups) and puts the new box of the
    // home chart into `out` when given. An id of -1 asks for a new record.
    int AddCoWorker(XPtr<CPosition> *out, CPosition *box, bool before, int id);
    int AddSubordinate(XPtr<CPosition> *out, CPosition *box, int id);
    int AddAssistant(XPtr<CPosition> *out, CPosition *box, int id);
    int AddManager(XPtr<CPosition> *out, CPosition *box, int id);
    int AddAssistantGroup(XPtr<CPosition> *out, CPosition *box, int id);
    int AddDemoteGroup(XPtr<CPosition> *out, CPosition *box, int id);
    /// A demote group box last under `box` in every chart, without gathering anything into it.
    int MakeDemoteGroupBox(XPtr<CPosition> *out, CPosition *box, int id);

    // Moving and removing.
    void DeleteBoxInCharts(CPosition *box);
    EMove MoveBoxUnder(CPosition *box, CPosition *newParent, bool collapseOldGroup);
    /// Places the box's twins after (-36) or before (-20) the twins of `other` (null: at the
    /// front, or at the end).
    void PlaceBox(CPosition *box, int field, CPosition *other);
    EMove MoveBoxInCharts(CPosition *box, CPosition *target, int mode);
    /// Moves the real subordinates of `box` beside (modes 0 and 1) or under (mode 2) `target`,
    /// keeping their order.
    EMove MoveChildren(CPosition *box, CPosition *target, int mode);

    /// Switches `box` to show several records (`on`) in group `group`, or back, in every chart.
    void SetMultiRecordBox(CPosition *box, bool on, std::int32_t group);
    /// Makes the auxiliary-line format with `id` (-1: a new id) and its line in every chart;
    /// answers the id.
    int CreateAuxLine(int id);

    // Formats of new boxes, in `chart` only when given, else in every chart.
    /// A group box takes its parent's branch style (the assistant group its assistant style),
    /// line and line shadow.
    bool ApplyParentFormats(CPosition *box, CDataUnknown *chart);
    /// A box takes the looks of its level's box design: for each field, and for the box as a
    /// whole (a co-manager box keeps its own box look and the looks of its fields).
    bool ApplyDefaultFormat(CPosition *box, CDataUnknown *chart);

    // Styles and groups.
    void SetBoxField84(CPosition *box, std::int32_t value);
    void SetBranchStyle(CPosition *box, std::int32_t style, int id);
    void SetDemoteGroup(CPosition *box, bool make, std::int32_t style, int id, bool copyFormats);

    /// The owner box: the parent, or the parent's parent when the parent is a group box.
    static CPosition *OwnerOf(CPosition *box);
    /// Whether `box` is a co-manager of a pair (or of a group of one), whose arrangement ends
    /// when the box leaves it.
    static bool IsPairMember(CPosition *box);
    /// Ends the arrangement of the pair `box` is a co-manager of (IsPairMember): the other
    /// co-manager takes the co-manager box's place and the shared subordinates.
    void EndPairLeftBy(CPosition *box);
    /// The co-manager box whose demote group holds `box` (a shared subordinate) and goes once
    /// the box has left it; null otherwise.
    static CPosition *SharedGroupOwnerOf(CPosition *box);
    /// Moves `box` out of its demote group under `owner`, before the group, in every chart,
    /// unrecorded by the tracking.
    void TakeOutOfGroup(CPosition *box, CPosition *owner);
    /// Dissolves the demote group of `owner` when it serves at most one box.
    void CollapseGroupOf(CPosition *owner) { collapseGroupOf(owner); }
    /// The co-manager box whose shared subordinate `box` is (its owner); null otherwise.
    static CPosition *SharedOwnerOf(CPosition *box);
    /// Gives the co-manager box `coManager` its demote groups back once a shared subordinate
    /// it lost has come back, unrecorded by the tracking: subordinates that stand loose beside
    /// a group go into one new group (the group that went when the box left), and two or more
    /// loose ones without any group are gathered in one.
    void SettleSharedGroups(CPosition *coManager);
    /// The arrangement of the subordinates `handed` that a co-manager handed to its co-manager
    /// box `coManager`, unrecorded by the tracking, as the co-manager arrangement groups them:
    /// the box's other loose subordinates in one group, the handed ones that stand loose in a
    /// group of their own (with the branch style and lines of `from`, the co-manager); then a
    /// single group that serves one box at most goes.
    void GroupHandedOver(CPosition *coManager, const std::vector<XPtr<CPosition>> &handed,
                         CPosition *from);
    /// Deletes the emptied demote groups of `owner` in every chart and dissolves a group left
    /// serving one box at most, unrecorded by the tracking.
    void DropEmptiedGroups(CPosition *owner);

private:
    /// True while the change tracking of `member`'s project records.
    static bool isTracking(CDataUnknown *member);
    /// AddManager above a co-manager while tracking: `id`'s box is added under `parent` and
    /// the other subordinates move under it one by one, each a tracked move. Answers the box.
    CPosition *addManagerTracked(CPosition *parent, int id);
    /// Unrecorded: the owner of `box` gains a demote group, and `box` moves into it.
    void park(CPosition *box);
    /// MoveBoxInCharts of an assistant into `group` while tracking: the assistant is parked
    /// unrecorded as an ordinary subordinate of its owner, and only its move is tracked.
    EMove moveAssistantTracked(CPosition *box, CPosition *group);
    /// MoveChildren under active change tracking: the record boxes below `box` move one by one
    /// under `target`, each a tracked move; each group of `box` arrives as a group of its own.
    void moveChildrenTracked(CPosition *box, CPosition *target);
    CDataFactory *factory() const;
    std::vector<XPtr<CDataUnknown>> charts() const;
    /// A new id shared by records and boxes.
    int newRecordId() const;
    /// Makes and inserts the record with `id`; null when it cannot be made.
    XPtr<CRecord> makeRecord(int id, bool coManager);
    /// A new id of a group box.
    int newGroupId() const;
    /// Gives a box in the co-manager style its co-manager box (one record, a box per chart).
    void ensureCoManagerBox(CPosition *target);
    /// The owner whose demote group may need dissolving after `box` leaves it; null when none.
    CPosition *groupOwnerOf(CPosition *box) const;
    /// Dissolves the demote group of `owner` when it serves at most one box.
    void collapseGroupOf(CPosition *owner);
    /// Whether collapseGroupOf(`owner`) takes the group of `box` apart once `box` has left it.
    static bool groupGoesWithout(CPosition *owner, CPosition *box);
    /// While the tracking records a removal or move of `box` out of a demote group of `owner`
    /// that goes once the box has left: the box first moves out of the group under `owner`,
    /// unrecorded, so that the tracked change names a holder that stays and its undo, redo and
    /// reject find it.
    void leaveGoingGroup(CPosition *box, CPosition *owner);
    /// Whether `box` is a shared subordinate of co-managers (SharedOwnerOf) while the tracking
    /// records.
    static bool sharedWhileTracking(CPosition *box);
    /// MoveBoxInCharts of a box with subordinates under a box in the co-manager arrangement
    /// while tracking: one tracked step in which the co-manager box takes the box's
    /// subordinates (as the arrangement shares them) and then the box joins the co-managers;
    /// the grouping is arranged unrecorded.
    EMove joinCoManagersTracked(CPosition *box, CPosition *newParent);
    /// Gathers `boxes`, children of `owner`, in a new demote group last under `owner` in every
    /// chart, with the branch style and lines of `formatsFrom`.
    void gatherInGroup(CPosition *owner, const std::vector<CPosition *> &boxes,
                       CPosition *formatsFrom);
    /// The home chart's box from the per-chart results.
    static void handOut(XPtr<CPosition> *out, CPosition *made);

    CHierarchy &m_hierarchy;
};

} // namespace kvx
