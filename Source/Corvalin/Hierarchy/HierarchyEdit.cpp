#include "Corvalin/Hierarchy/HierarchyEdit.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Position/PositionTreeLinks.h"

#include <algorithm>

namespace kvx {

namespace hierarchy_edit {
bool isGroupBox(CPosition *box)
{
    return box && box->GetKind() == CPosition::pkGroupBox;
}

bool isDemoteGroupBox(CPosition *box)
{
    return isGroupBox(box) && (box->Flags() & CPosition::pfDemoteGroup);
}

bool hasDemoteGroup(const CPosition *box)
{
    return box && (box->Flags() & CPosition::pfHasGroups);
}

/// The co-manager box that co-managed `box` hangs below; `box` itself otherwise.
CPosition *coManagerSideOf(CPosition *box)
{
    if (box && box->GetKind() == CPosition::pkCoManaged && box->ParentBox() &&
        box->ParentBox()->CoManagerBox())
        return box->ParentBox()->CoManagerBox();
    return box;
}

CHierarchyEdit::EMove fromTree(CChartTree::EMove result)
{
    switch (result) {
    case CChartTree::EMove::Moved:
        return CHierarchyEdit::EMove::Moved;
    case CChartTree::EMove::Unchanged:
        return CHierarchyEdit::EMove::Unchanged;
    case CChartTree::EMove::WouldCycle:
        return CHierarchyEdit::EMove::WouldCycle;
    case CChartTree::EMove::Refused:
        break;
    }
    return CHierarchyEdit::EMove::Refused;
}
} // namespace hierarchy_edit

CHierarchyEdit::CHierarchyEdit(CHierarchy &hierarchy)
    : m_hierarchy(hierarchy)
{}

CDataFactory *CHierarchyEdit::factory() const
{
    return model_services::FactoryOf(&m_hierarchy);
}

std::vector<XPtr<CDataUnknown>> CHierarchyEdit::charts() const
{
    std::vector<XPtr<CDataUnknown>> list;
    XPtr<XIterator> charts;
    m_hierarchy.GetCharts(&charts);
    XPtr<XObj> element;
    while (charts && charts->Next(element)) {
        if (CDataUnknown *chart = element ? element->AsDataUnknown() : nullptr)
            list.emplace_back(chart);
    }
    std::sort(list.begin(), list.end(),
              [](const auto &a, const auto &b) { return a->GetId() < b->GetId(); });
    return list;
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
    auto *record = dynamic_cast<CRecord *>(made.Get());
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
    box = hierarchy_edit::coManagerSideOf(box);
    CPosition *target = CChartTree::PrimaryOf(box);
    if (hierarchy_edit::hasDemoteGroup(box) || (box->Flags() & CPosition::pfMultiRecord)) {
        if (!hierarchy_edit::hasDemoteGroup(box))
            AddDemoteGroup(nullptr, CChartTree::BranchBoxOf(box), -1);
        if (!target->Children().empty())
            target = target->Children().back().Get();
    }
    ensureCoManagerBox(target);
    XPtr<CRecord> record;
    NewRecordIfNeeded(&record, id, false);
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
    box = hierarchy_edit::coManagerSideOf(box);
    CPosition *branch = CChartTree::BranchBoxOf(box);
    if (!branch->AssistantGroup())
        AddAssistantGroup(nullptr, branch, -1);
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
    XPtr<CRecord> record;
    NewRecordIfNeeded(&record, id, false);
    if (box->GetKind() == CPosition::pkCoManaged && box->ParentBox()) {
        // A new manager above a co-manager: the pair's parent keeps the new box only, and the
        // co-managers move under it, where they stay co-managers.
        CPosition *parent = box->ParentBox();
        SetBranchStyle(parent, 0, -1);
        XPtr<CPosition> home;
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
    for (const XPtr<CDataUnknown> &chart : charts()) {
        XPtr<CPosition> made =
            CChartTree(chart.Get())
                .CreateBoxIn(box->FindTwin(chart.Get()), id, CPosition::pfDemoteGroup);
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
    if (!owner || owner->IsDeleted() || !hierarchy_edit::hasDemoteGroup(owner))
        return;
    // The group goes when it is the owner's only subordinate and serves one box at most,
    // unless that box is a group itself or the owner shows several records.
    const std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(owner);
    CPosition *group = real.size() == 1 ? real.front() : nullptr;
    if (!hierarchy_edit::isGroupBox(group) || (owner->Flags() & CPosition::pfMultiRecord))
        return;
    const std::vector<CPosition *> members = CChartTree::RealSubordinatesOf(group);
    if (members.size() > 1 ||
        (!members.empty() && hierarchy_edit::isDemoteGroupBox(members.back())))
        return;
    SetDemoteGroup(owner, false, keepStyle, -1, false);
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

// ---- moving and removing -----------------------------------------------------------------

void CHierarchyEdit::DeleteBoxInCharts(CPosition *box)
{
    if (!box)
        return;
    XPtr<CPosition> owner(groupOwnerOf(box));
    std::vector<std::pair<XPtr<CDataUnknown>, XPtr<CPosition>>> twins;
    for (const XPtr<CDataUnknown> &chart : charts()) {
        if (CPosition *twin = box->FindTwin(chart.Get()))
            twins.emplace_back(chart, XPtr<CPosition>(twin));
    }
    for (const auto &[chart, twin] : twins)
        CChartTree(chart.Get()).DeleteBox(twin.Get());
    collapseGroupOf(owner.Get());
}

CHierarchyEdit::EMove CHierarchyEdit::MoveBoxUnder(CPosition *box, CPosition *newParent,
                                                   bool collapseOldGroup)
{
    if (!box || !newParent)
        return EMove::Refused;
    // Checked once for all charts: a refusal half-way would leave the charts disagreeing.
    if (CPositionTreeLinks::IsSelfOrAncestorOf(*box, newParent) ||
        CPositionTreeLinks::IsSelfOrAncestorOf(*CChartTree::BranchBoxOf(box), newParent))
        return EMove::WouldCycle;
    XPtr<CPosition> kept(box);
    XPtr<CPosition> owner(groupOwnerOf(box));
    if ((newParent->Flags() & CPosition::pfMultiRecord) && newParent->IsRecordBox()) {
        AddDemoteGroup(nullptr, CChartTree::BranchBoxOf(newParent), -1);
        if (!newParent->Children().empty())
            newParent = newParent->Children().back().Get();
    }
    ensureCoManagerBox(newParent);
    std::vector<std::pair<XPtr<CDataUnknown>, XPtr<CPosition>>> twins;
    for (const XPtr<CDataUnknown> &chart : charts()) {
        if (CPosition *twin = box->FindTwin(chart.Get()))
            twins.emplace_back(chart, XPtr<CPosition>(twin));
    }
    EMove result = EMove::Unchanged;
    for (const auto &[chart, twin] : twins) {
        CPosition *parentTwin = newParent->FindTwin(chart.Get());
        const EMove moved =
            hierarchy_edit::fromTree(CChartTree(chart.Get()).MoveBox(twin.Get(), parentTwin, true));
        if (moved == EMove::Moved || result == EMove::Unchanged)
            result = moved;
    }
    if (collapseOldGroup)
        collapseGroupOf(owner.Get());
    return result;
}

void CHierarchyEdit::PlaceBox(CPosition *box, int field, CPosition *other)
{
    if (!box)
        return;
    for (const XPtr<CDataUnknown> &chart : charts()) {
        CPosition *twin = box->FindTwin(chart.Get());
        CDataUnknown *holder = twin ? twin->GetHolder() : nullptr;
        if (!holder)
            continue;
        CDataUnknown *pair[2] = {twin, other ? other->FindTwin(chart.Get()) : nullptr};
        holder->SetFieldValue(field, pair, ciPosition);
    }
}

CHierarchyEdit::EMove CHierarchyEdit::MoveBoxInCharts(CPosition *box, CPosition *target, int mode)
{
    if (!box || !target)
        return EMove::Refused;
    if (!OwnerOf(box) || box == target)
        return EMove::Unchanged;
    XPtr<CPosition> kept(box);
    const int field =
        mode == mdBefore ? CPositionFields::tagPlaceBefore : CPositionFields::tagPlaceAfter;
    CPosition *under = target;
    if (target->GetKind() == CPosition::pkCoManaged) {
        CPosition *coManager = hierarchy_edit::coManagerSideOf(target);
        if (box->GetKind() == CPosition::pkCoManaged && box->ParentBox() == target->ParentBox()) {
            if (mode != mdUnder) {
                CDataUnknown *pair[2] = {box, target};
                box->ParentBox()->SetFieldValue(field, pair, ciPosition);
                return EMove::Moved;
            }
            CPosition *into = hierarchy_edit::hasDemoteGroup(coManager)
                                  ? coManager->Children().back().Get()
                                  : coManager;
            return MoveBoxUnder(box, into, true);
        }
        under = coManager;
    }
    // A co-manager leaving a pair ends the arrangement, and the pair's parent is the unit that
    // may not end up inside its own branch.
    CPosition *pairParent = nullptr;
    if (box->GetKind() == CPosition::pkCoManaged && box->ParentBox() &&
        CChartTree::RealSubordinatesOf(box->ParentBox()).size() <= 2)
        pairParent = box->ParentBox();
    CPosition *unit = pairParent ? pairParent : box;
    CPosition *newParent = mode == mdUnder ? under : target->ParentBox();
    if (!newParent)
        return EMove::Refused;
    if (CPositionTreeLinks::IsSelfOrAncestorOf(*unit, newParent) ||
        CPositionTreeLinks::IsSelfOrAncestorOf(*box, newParent))
        return EMove::WouldCycle;
    if (pairParent) {
        // The co-manager that stays takes the shared subordinates.
        int staying = -1;
        for (CPosition *other : CChartTree::RealSubordinatesOf(pairParent)) {
            if (other != box)
                staying = other->GetId();
        }
        SetBranchStyle(pairParent, 0, staying);
    }
    if (mode == mdUnder) {
        if (box->GetKind() == CPosition::pkAssistantBox) {
            CPosition *owner = CChartTree::BranchBoxOf(newParent);
            if (!owner->AssistantGroup())
                AddAssistantGroup(nullptr, owner, -1);
            newParent = owner->AssistantGroup();
        } else if (hierarchy_edit::hasDemoteGroup(newParent) && !newParent->Children().empty()) {
            newParent = newParent->Children().back().Get();
        }
        return MoveBoxUnder(box, newParent, true);
    }
    const EMove moved = MoveBoxUnder(box, newParent, true);
    if (moved == EMove::WouldCycle || moved == EMove::Refused)
        return moved;
    if (target->GetKind() == CPosition::pkCoManaged) {
        CDataUnknown *pair[2] = {box, target};
        if (CDataUnknown *holder = box->GetHolder())
            holder->SetFieldValue(field, pair, ciPosition);
    } else {
        PlaceBox(box, field, target);
    }
    return EMove::Moved;
}

CHierarchyEdit::EMove CHierarchyEdit::MoveChildren(CPosition *box, CPosition *target, int mode)
{
    if (!box || !target)
        return EMove::Refused;
    target = hierarchy_edit::coManagerSideOf(target);
    if (CPositionTreeLinks::IsSelfOrAncestorOf(*box, target) && (mode == mdUnder || box != target))
        return EMove::WouldCycle;
    XPtr<CPosition> kept(box);
    XPtr<CPosition> keptTarget(target);
    if (mode != mdUnder) {
        const auto flatten = [this, box] {
            if (hierarchy_edit::hasDemoteGroup(box))
                SetDemoteGroup(box, false, 0, -1, false);
            if (PositionStyleCode::IsCoManager(box->BranchStyle()))
                SetBranchStyle(box, 0, -1);
        };
        flatten();
        // Assistants join the ordinary subordinates at the front, in their order.
        while (CPosition *group = box->AssistantGroup()) {
            if (group->Children().empty())
                break;
            XPtr<CPosition> last = group->Children().back();
            MoveBoxUnder(last.Get(), box, true);
            PlaceBox(last.Get(), CPositionFields::tagPlaceAfter, nullptr);
        }
        for (std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(box); !real.empty();
             real = CChartTree::RealSubordinatesOf(box)) {
            CPosition *next = mode == mdBefore ? real.front() : real.back();
            if (MoveBoxInCharts(next, target, mode) != EMove::Moved)
                return EMove::Refused;
            flatten();
        }
        return EMove::Moved;
    }
    if (CPosition *assistants = box->AssistantGroup()) {
        if (CPosition *theirs = target->AssistantGroup()) {
            const std::vector<XPtr<CPosition>> members = assistants->Children();
            for (const XPtr<CPosition> &member : members)
                MoveBoxUnder(member.Get(), theirs, true);
        } else {
            MoveBoxUnder(assistants, target, false);
        }
    }
    const std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(box);
    for (CPosition *subordinate : real)
        MoveBoxUnder(subordinate, target, true);
    return EMove::Moved;
}

} // namespace kvx
