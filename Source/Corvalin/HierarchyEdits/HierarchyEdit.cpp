#include "Corvalin/HierarchyEdits/HierarchyEdit.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit_p.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Position/PositionTreeLinks.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <algorithm>

namespace kvx {

CHierarchyEdit::CHierarchyEdit(CHierarchy &hierarchy)
    : m_hierarchy(hierarchy)
{}

CDataFactory *CHierarchyEdit::factory() const
{
    return model_services::FactoryOf(&m_hierarchy);
}

std::vector<XPtr<CDataUnknown>> CHierarchyEdit::charts() const
{
    // The hierarchy keeps its charts by id: every edit of a build asks, so no iterator.
    return m_hierarchy.ChartsInIdOrder();
}

int CHierarchyEdit::newRecordId() const
{
    CDataFactory *own = factory();
    return own ? own->NextId(ciRecord) : -1;
}

int CHierarchyEdit::newGroupId() const
{
    CDataFactory *own = factory();
    return own ? own->NextId(ciPosition) : -1;
}

void CHierarchyEdit::handOut(XPtr<CPosition> *out, CPosition *made)
{
    if (out)
        *out = XPtr<CPosition>(made);
}

CPosition *CHierarchyEdit::OwnerOf(CPosition *box)
{
    return box ? box->ParentBoxSkippingGroup() : nullptr;
}

bool CHierarchyEdit::NewRecordIfNeeded(XPtr<CRecord> *out, int &id, bool coManager)
{
    if (!out)
        return false;
    if (id != -1)
        return !out->IsNull();
    id = newRecordId();
    *out = makeRecord(id, coManager);
    return !out->IsNull();
}

XPtr<CRecord> CHierarchyEdit::makeRecord(int id, bool coManager)
{
    CDataFactory *own = factory();
    XPtr<CDataUnknown> made;
    if (!own || id < 0 || !CDataHolder::CreateByClass(&m_hierarchy, ciRecord, id, &made))
        return {};
    auto *record = made ? made->AsRecord() : nullptr;
    if (!record)
        return {};
    record->SetOwnKindFlag(coManager);
    if (!own->InsertObject(record))
        return {};
    return XPtr<CRecord>(record);
}

// ---- adding ------------------------------------------------------------------------------

int CHierarchyEdit::AddCoWorker(XPtr<CPosition> *out, CPosition *box, bool before, int id)
{
    if (!box)
        return -1;
    CTrackOperationGuard tracked(box, track_kind::tkBoxAdded);
    XPtr<CRecord> record;
    NewRecordIfNeeded(&record, id, false);
    for (const XPtr<CDataUnknown> &chart : charts()) {
        XPtr<CPosition> made =
            CChartTree(chart.Get()).CreateBox(box->FindTwin(chart.Get()), before, id);
        if (chart.Get() == box->ChartObject())
            handOut(out, made.Get());
    }
    return id;
}

void CHierarchyEdit::ensureCoManagerBox(CPosition *target)
{
    if (!target || hierarchy_edit::hasDemoteGroup(target) ||
        !PositionStyleCode::IsCoManager(target->BranchStyle()) || target->CoManagerBox())
        return;
    XPtr<CRecord> record;
    int id = -1;
    if (!NewRecordIfNeeded(&record, id, true))
        return;
    for (const XPtr<CDataUnknown> &chart : charts())
        CChartTree(chart.Get()).CreateBoxIn(target->FindTwin(chart.Get()), id);
}

int CHierarchyEdit::AddSubordinate(XPtr<CPosition> *out, CPosition *box, int id)
{
    if (!box)
        return -1;
    CTrackOperationGuard tracked(box, track_kind::tkBoxAdded);
    box = hierarchy_edit::coManagerSideOf(box);
    CPosition *target = CChartTree::PrimaryOf(box);
    if (hierarchy_edit::hasDemoteGroup(box) || (box->Flags() & CPosition::pfMultiRecord)) {
        if (!hierarchy_edit::hasDemoteGroup(box)) {
            CTrackSuspendGuard untracked(box);
            AddDemoteGroup(nullptr, CChartTree::BranchBoxOf(box), -1);
        }
        if (!target->Children().empty())
            target = target->Children().back().Get();
    }
    ensureCoManagerBox(target);
    XPtr<CRecord> record;
    NewRecordIfNeeded(&record, id, false);
    // A subordinate asked for under an id no record holds yet gets its record under that id:
    // a box without a record would read as a group box.
    XPtr<XChRecord> existing;
    if (id != -1 && !(m_hierarchy.GetRecord(id, &existing) && existing))
        record = makeRecord(id, false);
    XPtr<CPosition> keptTarget(target);
    for (const XPtr<CDataUnknown> &chart : charts()) {
        XPtr<CPosition> made =
            CChartTree(chart.Get()).CreateBoxIn(target->FindTwin(chart.Get()), id);
        if (chart.Get() == box->ChartObject())
            handOut(out, made.Get());
    }
    return id;
}

int CHierarchyEdit::AddAssistant(XPtr<CPosition> *out, CPosition *box, int id)
{
    if (!box)
        return -1;
    CTrackOperationGuard tracked(box, track_kind::tkBoxAdded);
    box = hierarchy_edit::coManagerSideOf(box);
    CPosition *branch = CChartTree::BranchBoxOf(box);
    if (!branch->AssistantGroup()) {
        CTrackSuspendGuard untracked(box); // the group is arrangement; the assistant is tracked
        AddAssistantGroup(nullptr, branch, -1);
    }
    XPtr<CRecord> record;
    NewRecordIfNeeded(&record, id, false);
    for (const XPtr<CDataUnknown> &chart : charts()) {
        CPosition *twin = CChartTree::BranchBoxOf(box->FindTwin(chart.Get()));
        if (!twin || !twin->AssistantGroup())
            continue;
        XPtr<CPosition> made = CChartTree(chart.Get()).CreateBoxIn(twin->AssistantGroup(), id);
        if (chart.Get() == box->ChartObject())
            handOut(out, made.Get());
    }
    return id;
}

int CHierarchyEdit::AddManager(XPtr<CPosition> *out, CPosition *box, int id)
{
    if (!box)
        return -1;
    CTrackOperationGuard tracked(box, track_kind::tkBoxAdded);
    XPtr<CRecord> record;
    NewRecordIfNeeded(&record, id, false);
    if (box->GetKind() == CPosition::pkCoManaged && box->ParentBox()) {
        // A new manager above a co-manager: the pair's parent keeps the new box only, and the
        // co-managers move under it, where they stay co-managers.
        CPosition *parent = box->ParentBox();
        XPtr<CPosition> keptParent(parent);
        SetBranchStyle(parent, 0, -1);
        XPtr<CPosition> home;
        // While tracking, the addition and each move are changes of their own.
        const bool tracked = isTracking(parent);
        if (tracked) {
            home = addManagerTracked(parent, id);
        } else {
            for (const XPtr<CDataUnknown> &chart : charts()) {
                CPosition *twin = parent->FindTwin(chart.Get());
                CChartTree tree(chart.Get());
                XPtr<CPosition> made = tree.CreateBoxIn(twin, id);
                if (!made)
                    continue;
                for (CPosition *other : CChartTree::RealSubordinatesOf(twin)) {
                    if (other != made.Get())
                        tree.MoveBox(other, made.Get(), false);
                }
                if (chart.Get() == box->ChartObject())
                    home = made;
            }
        }
        handOut(out, home.Get());
        if (home) {
            SetBranchStyle(home.Get(), PositionStyleCode::coManagerStyle, -1);
            SetBranchStyle(parent, PositionStyleCode::coManagerStyle, -1);
        }
        return id;
    }
    for (const XPtr<CDataUnknown> &chart : charts()) {
        XPtr<CPosition> made =
            CChartTree(chart.Get()).CreateBoxForRecord(box->FindTwin(chart.Get()), id);
        if (chart.Get() == box->ChartObject())
            handOut(out, made.Get());
    }
    return id;
}

int CHierarchyEdit::AddAssistantGroup(XPtr<CPosition> *out, CPosition *box, int id)
{
    if (!box)
        return -1;
    if (id == -1)
        id = newGroupId();
    for (const XPtr<CDataUnknown> &chart : charts()) {
        CPosition *twin = box->FindTwin(chart.Get());
        XPtr<CPosition> made = CChartTree(chart.Get()).CreateBoxIn(twin, id);
        if (!made)
            continue;
        // A group whose branch style is an assistant style is the assistant group.
        const std::int32_t style = twin->AssistantStyle();
        made->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
        made->SetFieldValue(CPositionFields::tagAssistantStyle, &style, 0);
        if (chart.Get() == box->ChartObject())
            handOut(out, made.Get());
    }
    return id;
}

int CHierarchyEdit::AddDemoteGroup(XPtr<CPosition> *out, CPosition *box, int id)
{
    if (!box)
        return -1;
    if (id == -1)
        id = newGroupId();
    if (CDataFactory *own = factory())
        own->NoteId(ciPosition, id);
    if (!hierarchy_edit::hasDemoteGroup(box) && !CChartTree::RealSubordinatesOf(box).empty())
        SetDemoteGroup(box, true, keepStyle, -1, true);
    return MakeDemoteGroupBox(out, box, id);
}

int CHierarchyEdit::MakeDemoteGroupBox(XPtr<CPosition> *out, CPosition *box, int id)
{
    if (!box)
        return -1;
    if (id == -1)
        id = newGroupId();
    for (const XPtr<CDataUnknown> &chart : charts()) {
        XPtr<CPosition> made =
            CChartTree(chart.Get())
                .CreateBoxIn(box->FindTwin(chart.Get()), id, CPosition::pfDemoteGroup);
        CChartTree::CopyLineAndShadow(box, made.Get());
        if (chart.Get() == box->ChartObject())
            handOut(out, made.Get());
    }
    return id;
}

// ---- groups ------------------------------------------------------------------------------

CPosition *CHierarchyEdit::groupOwnerOf(CPosition *box) const
{
    CPosition *primary = CChartTree::PrimaryOf(box);
    CPosition *parent = primary ? primary->ParentBox() : nullptr;
    if (!hierarchy_edit::isGroupBox(parent))
        return nullptr;
    CPosition *owner = parent->ParentBox();
    return hierarchy_edit::hasDemoteGroup(owner) ? owner : nullptr;
}

void CHierarchyEdit::collapseGroupOf(CPosition *owner)
{
    if (groupGoesWithout(owner, nullptr))
        SetDemoteGroup(owner, false, keepStyle, -1, false);
}

bool CHierarchyEdit::groupGoesWithout(CPosition *owner, CPosition *box)
{
    if (!owner || owner->IsDeleted() || !hierarchy_edit::hasDemoteGroup(owner))
        return false;
    // The group goes when it is the owner's only subordinate and serves one box at most,
    // unless that box is a group itself or the owner shows several records.
    const std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(owner);
    CPosition *group = real.size() == 1 ? real.front() : nullptr;
    if (!hierarchy_edit::isGroupBox(group) || (owner->Flags() & CPosition::pfMultiRecord))
        return false;
    std::vector<CPosition *> members = CChartTree::RealSubordinatesOf(group);
    if (box)
        std::erase(members, CChartTree::PrimaryOf(box));
    return members.size() <= 1 &&
           (members.empty() || !hierarchy_edit::isDemoteGroupBox(members.back()));
}

CPosition *CHierarchyEdit::SharedOwnerOf(CPosition *box)
{
    CPosition *owner = OwnerOf(CChartTree::PrimaryOf(box));
    return owner && !owner->IsDeleted() && owner->GetKind() == CPosition::pkCoManager ? owner
                                                                                     : nullptr;
}

bool CHierarchyEdit::sharedWhileTracking(CPosition *box)
{
    return isTracking(box) && SharedOwnerOf(box);
}

CPosition *CHierarchyEdit::SharedGroupOwnerOf(CPosition *box)
{
    CPosition *primary = CChartTree::PrimaryOf(box);
    CPosition *parent = primary ? primary->ParentBox() : nullptr;
    CPosition *owner = hierarchy_edit::isGroupBox(parent) ? parent->ParentBox() : nullptr;
    return owner && owner->GetKind() == CPosition::pkCoManager &&
                   groupGoesWithout(owner, primary)
               ? owner
               : nullptr;
}

void CHierarchyEdit::leaveGoingGroup(CPosition *box, CPosition *owner)
{
    CPosition *primary = CChartTree::PrimaryOf(box);
    if (!primary || !owner || !isTracking(box) || primary->ParentBox() == owner ||
        !groupGoesWithout(owner, primary))
        return;
    TakeOutOfGroup(primary, owner);
}

void CHierarchyEdit::TakeOutOfGroup(CPosition *box, CPosition *owner)
{
    CPosition *primary = CChartTree::PrimaryOf(box);
    CPosition *group = primary && owner ? primary->ParentBox() : nullptr;
    if (!group || group == owner)
        return;
    XPtr<CPosition> keptGroup(group);
    CTrackSuspendGuard untracked(box);
    for (const XPtr<CDataUnknown> &chart : charts()) {
        CPosition *twin = primary->FindTwin(chart.Get());
        CPosition *ownerTwin = owner->FindTwin(chart.Get());
        if (twin && ownerTwin)
            CChartTree(chart.Get()).MoveBox(twin, ownerTwin, false);
    }
    PlaceBox(primary, CPositionFields::tagPlaceBefore, group);
}

void CHierarchyEdit::SetDemoteGroup(CPosition *box, bool make, std::int32_t style, int id,
                                    bool copyFormats)
{
    box = CChartTree::PrimaryOf(box);
    if (!box)
        return;
    XPtr<CPosition> kept(box);
    if (make) {
        if (hierarchy_edit::hasDemoteGroup(box) || CChartTree::RealSubordinatesOf(box).empty()) {
            if (box->CoManagerBox())
                SetBranchStyle(box, 0, -1);
            return;
        }
        if (id == -1)
            id = newGroupId();
        for (const XPtr<CDataUnknown> &chart : charts())
            CChartTree(chart.Get())
                .SetDemoteGroupBox(box->FindTwin(chart.Get()), id, true, copyFormats);
        if (style != keepStyle && !box->Children().empty())
            SetBranchStyle(box->Children().back().Get(), style, -1);
        return;
    }
    if (!hierarchy_edit::hasDemoteGroup(box))
        return;
    const std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(box);
    if (real.size() > 1) {
        if (style == keepStyle)
            style = real.front()->BranchStyle();
        for (CPosition *subordinate : real) {
            if (subordinate->CoManagerBox())
                SetBranchStyle(subordinate, 0, -1);
        }
    }
    for (const XPtr<CDataUnknown> &chart : charts())
        CChartTree(chart.Get()).SetDemoteGroupBox(box->FindTwin(chart.Get()), id, false, false);
    if (style != keepStyle)
        SetBranchStyle(box, style, -1);
}

void CHierarchyEdit::SetBoxField84(CPosition *box, std::int32_t value)
{
    if (box)
        box->SetFieldValue(CPositionFields::tagAssistantStyle, &value, 0);
}

bool CHierarchyEdit::IsPairMember(CPosition *box)
{
    CPosition *pair = box && box->GetKind() == CPosition::pkCoManaged ? box->ParentBox() : nullptr;
    return pair && pair->CoManagerBox() && PositionStyleCode::IsCoManager(pair->BranchStyle()) &&
           CChartTree::RealSubordinatesOf(pair).size() <= 2;
}

void CHierarchyEdit::EndPairLeftBy(CPosition *box)
{
    if (!IsPairMember(box))
        return;
    CPosition *pair = box->ParentBox();
    int staying = -1;
    for (CPosition *other : CChartTree::RealSubordinatesOf(pair)) {
        if (other != box)
            staying = other->GetId();
    }
    SetBranchStyle(pair, 0, staying);
}

void CHierarchyEdit::SetBranchStyle(CPosition *box, std::int32_t style, int id)
{
    if (!box || style == keepStyle)
        return;
    XPtr<CPosition> kept(box);
    const auto everyTwin = [this, box](std::int32_t value) {
        for (const XPtr<CDataUnknown> &chart : charts()) {
            if (CPosition *twin = box->FindTwin(chart.Get()))
                twin->SetFieldValue(CPositionFields::tagBranchStyle, &value, 0);
        }
    };
    const std::int32_t present = box->BranchStyle();
    const bool wasCoManaged = PositionStyleCode::IsCoManager(present);
    const bool nowCoManaged = PositionStyleCode::IsCoManager(style);
    if (hierarchy_edit::isGroupBox(box)) {
        everyTwin(style);
        return;
    }
    if (PositionStyleCode::IsAssistant(present) != PositionStyleCode::IsAssistant(style)) {
        if (wasCoManaged || nowCoManaged)
            SetBranchStyle(box, 0, -1);
        if (nowCoManaged)
            SetBranchStyle(box, style, id);
        else
            everyTwin(style);
        return;
    }
    if (wasCoManaged == nowCoManaged) {
        // Within one arrangement the style is the chart's own choice.
        box->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
        return;
    }
    CPosition *primary = CChartTree::PrimaryOf(box);
    if (nowCoManaged) {
        // Each co-manager's own subordinates stay together in a group of their own below the
        // shared co-manager box.
        for (CPosition *subordinate : CChartTree::RealSubordinatesOf(primary))
            SetDemoteGroup(subordinate, true, keepStyle, -1, true);
        if (id == -1)
            id = newRecordId();
        if (!makeRecord(id, true))
            return;
        for (const XPtr<CDataUnknown> &chart : charts())
            CChartTree(chart.Get()).SetCoManagerArrangement(box->FindTwin(chart.Get()), id, style);
        CTrackSuspendGuard untracked(box);
        collapseGroupOf(primary->CoManagerBox());
        return;
    }
    if (!primary->CoManagerBox()) {
        everyTwin(style);
        return;
    }
    const std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(primary);
    int chosen = real.empty() ? -1 : real.front()->GetId();
    for (CPosition *subordinate : real) {
        if (subordinate->GetId() == id)
            chosen = id;
    }
    for (const XPtr<CDataUnknown> &chart : charts())
        CChartTree(chart.Get()).SetCoManagerArrangement(box->FindTwin(chart.Get()), chosen, style);
}

// ---- multi-record boxes and auxiliary lines ----------------------------------------------

void CHierarchyEdit::SetMultiRecordBox(CPosition *box, bool on, std::int32_t group)
{
    box = CChartTree::PrimaryOf(box);
    if (!box)
        return;
    XPtr<CPosition> kept(box);
    if (on) {
        for (const XPtr<CDataUnknown> &chart : charts()) {
            CPosition *twin = box->FindTwin(chart.Get());
            if (twin && (twin->Flags() & CPosition::pfOwnSubChart))
                CChartTree(chart.Get()).DeleteBoxSubChart(twin);
        }
        if (!hierarchy_edit::hasDemoteGroup(box) && !CChartTree::RealSubordinatesOf(box).empty())
            SetDemoteGroup(box, true, keepStyle, -1, true);
    }
    for (const XPtr<CDataUnknown> &chart : charts()) {
        CPosition *twin = box->FindTwin(chart.Get());
        if (!twin)
            continue;
        std::uint32_t flags = twin->Flags() & CPosition::recordBoxFlagMask;
        flags = on ? (flags | CPosition::pfMultiRecord) : (flags & ~CPosition::pfMultiRecord);
        const auto word = static_cast<std::int32_t>(flags);
        twin->SetFieldValue(CPositionFields::tagFlags, &word, 0);
        if (on)
            twin->SetFieldValue(CPositionFields::tagMultiRecordGroup, &group, 0);
    }
    if (!on)
        collapseGroupOf(box);
}

int CHierarchyEdit::CreateAuxLine(int id)
{
    CDataFactory *own = factory();
    if (!own)
        return -1;
    if (id == -1)
        id = own->NextId(ciAuxFmt);
    // Each part is made when its class is registered: a line without its format still draws.
    const auto make = [own, id](CDataUnknown *holder, int classId) {
        XPtr<CDataUnknown> made;
        if (CDataHolder::FindCreator(classId) &&
            CDataHolder::CreateByClass(holder, classId, id, &made) && made)
            own->InsertObject(made.Get());
    };
    // The format's id is the line's: the counter passes it even while no format is made.
    own->NoteId(ciAuxFmt, id);
    make(&m_hierarchy, ciAuxFmt);
    for (const XPtr<CDataUnknown> &chart : charts())
        make(chart.Get(), ciAuxLine);
    return id;
}

} // namespace kvx
