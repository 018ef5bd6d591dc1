#include "Corvalin/Position/Position.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/PositionCloneAttach.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Position/PositionTreeLinks.h"
#include "Corvalin/Position/ScenarioNotices.h"
#include "Corvalin/Position/TrackBoxRemoval.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <iterator>

namespace kvx {

namespace position_tree {
/// Change masks of the box's tree.
constexpr int childrenChanged = 0x80000;
constexpr int coManagedChildrenChanged = 0x100000;
constexpr int hierarchyBoxesChanged = 0x20000;
/// Class ids of the box's parts.
constexpr int ciFieldValue = -46;
constexpr int ciConnector = -38;
constexpr int ciFieldFormat = -37;

bool isPartClass(int classId)
{
    return classId == ciFieldValue || classId == ciConnector || classId == ciFieldFormat;
}

CPosition *asPosition(CDataUnknown *object)
{
    return object && object->GetClassId() == ciPosition ? static_cast<CPosition *>(object)
                                                        : nullptr;
}
} // namespace position_tree

/// Boxes are placed on the engine heap in a group of their own: a walk of a chart's boxes
/// meets them one after the other, whatever else shares their size.
class CPositionCreator final : public CDataHolder::Creator
{
public:
    CPositionCreator()
        : Creator(ciPosition, sizeof(CPosition), "CPosition")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new (EngineHeapGroup{engineHeapBoxes}) CPosition(holder, id), out);
    }
};

namespace {
const CPositionCreator g_positionCreator;
}

CPosition::CPosition(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{
    // A box under a box stands in its parent's chart: taken from the parent, a box is made in
    // the same time at any depth.
    if (CPosition *parent = position_tree::asPosition(holder); parent && parent->m_chart) {
        m_chart = parent->m_chart;
    }
    for (CDataUnknown *up = m_chart ? nullptr : holder; up; up = up->GetHolder()) {
        if (up->GetClassId() == ciChart) {
            m_chart = up;
            break;
        }
    }
    // The flag word counts this position while it holds the peer-group bit.
    XChPosition::CountPeerGroupCandidates(-1);
}

XChart *CPosition::ChartView() const
{
    // The engine's own chart is its interface without a run-time cast.
    return box_chart_view::ViewOf(m_chart);
}

CPosition::~CPosition()
{
    // Handed back for the interface's own count, which drops it once more.
    XChPosition::CountPeerGroupCandidates(1);
}

const CPosition::OwnLook &CPosition::noOwnLook()
{
    static const OwnLook defaults;
    return defaults;
}

CPosition::OwnLook &CPosition::ownLookToChange()
{
    Rare &block = rare();
    if (!block.ownLook)
        block.ownLook = std::make_unique<OwnLook>();
    return *block.ownLook;
}

CPosition::Rare &CPosition::rare()
{
    if (!m_rare)
        m_rare = std::make_unique<Rare>();
    return *m_rare;
}

void CPosition::setPartner(CPosition *partner)
{
    if (partner || m_rare)
        rare().partner = partner;
}

void CPosition::setAssistantGroup(CPosition *group)
{
    if (group || m_rare)
        rare().assistantGroup = group;
}

void CPosition::setCoManagerBox(CPosition *box)
{
    if (box || m_rare)
        rare().coManagerBox = box;
}

CPositionRuleCache &CPosition::ruleCacheToChange()
{
    Rare &block = rare();
    if (!block.ruleCache)
        block.ruleCache = std::make_unique<CPositionRuleCache>();
    return *block.ruleCache;
}

CDataFactory *CPosition::factory() const
{
    return model_services::FactoryOf(const_cast<CPosition *>(this));
}

bool CPosition::IsReplaying() const
{
    return model_services::IsReplayingHistory(const_cast<CPosition *>(this));
}

void CPosition::report(CDataUnknown *object, int mask) const
{
    if (CDataFactory *own = factory(); own && object && mask)
        own->RecordObjectChange(object, mask);
}

void CPosition::reportWithPartner(int mask)
{
    report(this, mask);
    report(Partner(), mask);
}

void CPosition::SetFlagBits(std::uint32_t bits, bool on)
{
    const std::uint32_t before = m_flags;
    m_flags = on ? (m_flags | bits) : (m_flags & ~bits);
    // Rules may select the boxes of a grouped view by these bits.
    constexpr std::uint32_t groupedViewBits = 0x70;
    if ((before ^ m_flags) & groupedViewBits)
        ResetRuleCache();
}

// ---- Tree ----------------------------------------------------------------------------------

CPosition *CPosition::ParentBox() const
{
    return position_tree::asPosition(GetHolder());
}

CPosition *CPosition::ParentBoxSkippingGroup() const
{
    CPosition *parent = ParentBox();
    if (parent && parent->m_kind == pkGroupBox)
        return parent->ParentBox();
    return parent;
}

CDataUnknown *CPosition::HierarchyOf() const
{
    return m_chart ? m_chart->GetHolder() : nullptr;
}

CHierarchy *CPosition::OwnHierarchy() const
{
    // Every new box asks this.
    CDataUnknown *hierarchy = HierarchyOf();
    return hierarchy ? hierarchy->AsHierarchy() : nullptr;
}

bool CPosition::hasListedCoManager() const
{
    const std::size_t at = AssistantGroup() ? 1 : 0;
    return CoManagerBox() && m_children.size() > at && m_children[at].Get() == CoManagerBox();
}

std::size_t CPosition::ordinaryStart() const
{
    return (AssistantGroup() ? 1 : 0) + (hasListedCoManager() ? 1 : 0);
}

bool CPosition::ruleEpochStale() const
{
    // Only the engine's own chart resets its boxes' caches by counting; any other chart
    // resets them box by box.
    std::uint32_t epoch = 0;
    return box_chart_view::RuleEpochOf(m_chart, &epoch) && epoch != m_ruleEpoch;
}

void CPosition::syncRuleEpoch()
{
    std::uint32_t epoch = 0;
    if (!box_chart_view::RuleEpochOf(m_chart, &epoch) || epoch == m_ruleEpoch)
        return;
    ResetRuleCache();
    m_ruleEpoch = epoch;
}

void CPosition::resetChartRuleCaches()
{
    if (XChart *chart = ChartView())
        box_chart_view::ResetRuleCaches(*chart);
    ResetRuleCache();
}

int CPosition::RuleLayoutState() const
{
    return ruleEpochStale() ? -1 : m_ruleLayoutState;
}

void CPosition::reportTreeChange()
{
    const bool coManaged =
        (PositionStyleCode::IsCoManager(m_branchStyle) && (m_flags & pfHasGroups) == 0) ||
        m_kind == pkCoManager;
    const int mask =
        coManaged ? position_tree::coManagedChildrenChanged : position_tree::childrenChanged;
    // A step that attaches many boxes attaches them under the same few parents: the box, its
    // partner and the hierarchy are reported once a step, not at every child.
    CDataFactory *own = factory();
    if (!own)
        return;
    own->RecordObjectChangeOnce(this, mask);
    if (Partner())
        own->RecordObjectChangeOnce(Partner(), mask);
    if (CDataUnknown *hierarchy = HierarchyOf())
        own->RecordObjectChangeOnce(hierarchy, position_tree::hierarchyBoxesChanged);
}

bool CPosition::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    const int classId = child->GetClassId();
    if (position_tree::isPartClass(classId)) {
        if (classId != position_tree::ciConnector && !IsRecordBox())
            return false;
        m_parts.Put(child);
        if (classId == position_tree::ciConnector)
            CPositionConnectors::Joined(*this, child->GetId());
        if (classId == position_tree::ciFieldValue) {
            // The object stands for the field now; once nobody else holds it, it goes back
            // into the table at the end of the step.
            m_values.Remove(child->GetId());
            noteValuesForFold();
        }
        return true;
    }
    if (CPosition *box = position_tree::asPosition(child))
        return acceptBox(box);
    return false;
}

void CPosition::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    const int classId = child->GetClassId();
    if (position_tree::isPartClass(classId)) {
        m_parts.Remove(child);
    } else if (CPosition *box = position_tree::asPosition(child)) {
        removeBox(box);
    }
}

// ---- Life ----------------------------------------------------------------------------------

void CPosition::bindRecord()
{
    if (GetId() == -1) {
        m_kind = pkSubChartTop;
        return;
    }
    CHierarchy *hierarchy = OwnHierarchy();
    CRecord *record = hierarchy ? hierarchy->RecordAt(GetId()) : nullptr;
    if (!record) {
        m_kind = pkGroupBox;
        return;
    }
    m_record = XPtr<CRecord>(record); // known to be one: no checked cast
    m_personHint = record->Person();
    if (m_flags & pfClone) {
        // The partner is the record's other box of this chart that is not paired yet.
        for (const CRecord::ShownBox &listed : record->Positions()) {
            CPosition *other = listed.own;
            if (other && other != this && other->m_chart == m_chart && !other->Partner()) {
                setPartner(other);
                break;
            }
        }
        if (Partner()) {
            Partner()->setPartner(this);
            m_flags = (m_flags & 0xff7fff07u) | (Partner()->m_flags & clonePairedMask);
        } else if (!IsReplaying()) {
            // A clone bit without a partner would leave a half link that every clone rule
            // follows into nothing: the box is an ordinary box of its record. Undo and redo
            // may bring the clone back before its partner: it then waits for the partner,
            // which pairs with it when it comes (PairWithWaitingClone).
            m_flags &= ~static_cast<std::uint32_t>(pfClone);
        }
    } else if (CPosition *clone = CPositionTreeLinks::UnpairedCloneOf(*this)) {
        // The primary box of a clone comes back (undo of its deletion).
        CPositionTreeLinks::Pair(*this, *clone);
    }
    record->AddOwnPosition(this, this);
    m_kind = record->HasOwnKindFlag() ? pkCoManager : pkSubordinate;
}

void CPosition::unbindRecord()
{
    if (Partner()) {
        CPositionTreeLinks::PartnerLeaving(*Partner());
        Partner()->setPartner(nullptr);
        setPartner(nullptr);
    }
    m_personHint = nullptr;
    if (m_record) {
        XPtr<CRecord> record = std::move(m_record);
        record->RemovePosition(this);
    }
    ResetRuleCache();
}

void CPosition::leaveRecordQuietly()
{
    if (Partner()) {
        if (Partner()->Partner() == this)
            Partner()->setPartner(nullptr);
        setPartner(nullptr);
    }
    m_personHint = nullptr;
    if (m_record) {
        XPtr<CRecord> record = std::move(m_record);
        record->ForgetPosition(this);
    }
}

void CPosition::takeRowUnderMultiRowParent()
{
    CPosition *parent = ParentBox();
    if (m_kind != pkSubordinate || !parent || !PositionStyleCode::IsMultiRow(parent->m_branchStyle))
        return;
    const auto &siblings = parent->m_children;
    const std::size_t start = parent->ordinaryStart();
    if (siblings.size() <= start || siblings.back()->m_kind != pkSubordinate) {
        m_rowOrLevel = 0;
        return;
    }
    // The run of subordinates of the last row at the end of the list: a full one starts the
    // next row.
    const int lastRow = siblings.back()->m_rowOrLevel;
    int run = 0;
    for (std::size_t i = siblings.size(); i > start; --i) {
        const CPosition &sibling = *siblings[i - 1];
        if (sibling.m_kind != pkSubordinate || sibling.m_rowOrLevel != lastRow)
            break;
        ++run;
    }
    const int size = PositionStyleCode::RowSize(parent->m_branchStyle);
    m_rowOrLevel = run >= size ? lastRow + 1 : lastRow;
}

std::unique_ptr<IExternAction> CPosition::GetExternActionPtr(EExtAction action)
{
    if (action != eaDelete || IsReplaying())
        return {};
    return std::make_unique<CTrackBoxRemoval>(*this);
}

bool CPosition::Attach()
{
    CDataUseGuard pin(this);
    // Everything done around attaching a box is one tracked step of adding a box.
    CTrackStepGuard tracked(this, track_kind::tkBoxAdded);
    bindRecord();
    PairWithWaitingClone();
    if (!IsReplaying())
        takeRowUnderMultiRowParent();
    SetFlags(dsFlagsMask, false);
    const bool attached = CDataHolded::Attach();
    if (attached) {
        CScenarioNotices::BoxAttached(*this);
        CPositionConnectors::ReturnReplayed(*this);
        CPositionConnectors::MakeFor(*this);
        CPositionCloneAttach::TakePartnersLook(*this);
    } else {
        // The holder refused the box: it is none of the record's, and it may be freed at once.
        leaveRecordQuietly();
    }
    pin.UnpinNoted();
    return attached;
}

void CPosition::deleteOwnSubChart(CDataFactory &own)
{
    // The branch's own sub-chart goes with the box, recorded, whichever way the box goes (a
    // box deleted with its parent's branch too), so that undo links the two again.
    while (m_flags & pfOwnSubChart) {
        XPtr<XObj> subChart;
        CDataUnknown *object = nullptr;
        if (m_chart && m_chart->FindChild(ciSubChart, GetId(), &subChart) && subChart)
            object = subChart->AsDataUnknown();
        if (!object || object->IsDeleted())
            return;
        own.DeleteObject(object);
        if (!object->IsDeleted())
            return; // a sub-chart that would not go: never loop on it
    }
}

void CPosition::deleteBranchBelow(CDataFactory &own)
{
    // Deepest first, so that each box detaches with no children left and no deletion nests in
    // another: a branch of any depth goes without recursion. Each box's children go last to
    // first: undo attaches them again in the reverse order of their records, which appends
    // them in their former order.
    std::vector<CPosition *> path{this};
    while (!path.empty()) {
        CPosition *box = path.back();
        if (!box->m_children.empty()) {
            path.push_back(box->m_children.back().Get());
            continue;
        }
        path.pop_back();
        if (box == this)
            break;
        CPosition *parent = path.back();
        XPtr<CPosition> child(box);
        if (CProjectServices *project = ProjectOf(box))
            project->Notices().NoteForUpkeep(box, true); // each descendant in turn
        own.DeleteObject(box);
        if (!parent->m_children.empty() && parent->m_children.back().Get() == box)
            parent->removeBox(box);
    }
}

void CPosition::Detach()
{
    CDataUseGuard pin;
    pin.Pin(this, true);
    if (!IsReplaying()) {
        if (CDataFactory *own = factory()) {
            deleteOwnSubChart(*own);
            // Undo brings parts and children back by their own records; otherwise they go
            // with the box, parts first, then the children first to last. Implied connectors
            // go as an undo takes them, or (changes tracked) become objects first, so that
            // each goes by a record of its own.
            if (!CPositionConnectors::LeaveDeleted(*this))
                CPositionConnectors::MaterialiseAll(*this);
            for (int classId : {position_tree::ciConnector, position_tree::ciFieldFormat,
                                position_tree::ciFieldValue}) {
                while (CDataUnknown *first = m_parts.First(classId)) {
                    XPtr<CDataUnknown> part(first);
                    own->DeleteObject(part.Get());
                    m_parts.Remove(part.Get()); // a part that did not take itself out
                }
            }
            deleteBranchBelow(*own);
            if (XPtr<CPosition> coManager = XPtr<CPosition>(CoManagerBox())) {
                if (CProjectServices *project = ProjectOf(coManager.Get()))
                    project->Notices().NoteForUpkeep(coManager.Get(), true);
                own->DeleteObject(coManager.Get());
                setCoManagerBox(nullptr);
            }
            DeleteBoundDrawings(this); // the labels and comments bound to the box
        }
    } else {
        CPositionConnectors::LeaveReplayed(*this);
    }
    unbindRecord();
    CDataHolded::Detach();
    pin.Unpin();
}

void CPosition::Finalize()
{
    // A box freed with its tree, without being detached, leaves the lists that do not count it.
    leaveRecordQuietly();
    if (m_rare)
        m_rare->keptConnectors.clear();
    CDataHolded::Finalize();
}

// ---- Persistent base -----------------------------------------------------------------------

int CPosition::GetClassId()
{
    return ciPosition;
}

void CPosition::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    if (classId == ciPosition) {
        if (AssistantGroup())
            list->append(static_cast<XChPosition *>(AssistantGroup()));
        if (CoManagerBox())
            list->append(static_cast<XChPosition *>(CoManagerBox()));
        for (const XPtr<CPosition> &child : m_children) {
            if (child.Get() != AssistantGroup() && child.Get() != CoManagerBox())
                list->append(static_cast<XChPosition *>(child.Get()));
        }
    } else if (position_tree::isPartClass(classId)) {
        // Whoever asks for the values or the connectors as objects gets objects.
        if (classId == position_tree::ciFieldValue)
            materialiseAllValues();
        else if (classId == position_tree::ciConnector)
            CPositionConnectors::MaterialiseAll(*this);
        m_parts.ForEach(classId, [&list](CDataUnknown *part) {
            list->append(static_cast<XDataUnknown *>(part));
        });
    } else {
        out->Release();
        return;
    }
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
}

bool CPosition::FindChild(int classId, int id, XPtr<XObj> *out)
{
    CDataUnknown *found = nullptr;
    if (classId == ciPosition) {
        if (CoManagerBox() && CoManagerBox()->GetId() == id)
            found = CoManagerBox();
        for (std::size_t i = 0; !found && i < m_children.size(); ++i) {
            if (m_children[i]->GetId() == id)
                found = m_children[i].Get();
        }
    } else if (position_tree::isPartClass(classId)) {
        found = m_parts.Find(classId, id);
        if (!found && classId == position_tree::ciFieldValue)
            found = materialiseValue(id);
        else if (!found && classId == position_tree::ciConnector)
            found = CPositionConnectors::Materialise(*this, id);
    }
    if (out)
        *out = XPtr<XObj>(found ? static_cast<XDataUnknown *>(found) : nullptr);
    return found != nullptr;
}

bool CPosition::HasName()
{
    return m_record && m_record->HasName();
}

void CPosition::GetDisplayName(XVariant &out)
{
    if (m_record)
        m_record->GetDisplayName(out);
    else
        out.SetText(u"");
}

} // namespace kvx
