// The sub-chart's link to its top position: linking re-keys the sub-chart to the box's id and
// builds the mirror positions below its root; unlinking takes them away. Also the walks over
// the sub-chart's positions, the navigation between sub-charts and the notices passed on to
// the positions.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/FieldOwnerChanges.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/ScenarioNotices.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kvx {

namespace sub_chart_link {

/// Record codes of a link in the undo history: replayed forwards they give the same link or
/// unlink, backwards the other one.
constexpr int linkedState = 0;
constexpr int unlinkedState = 1;
/// Change masks the link reports.
constexpr int positionLinkMask = 0x8000;
constexpr int chartLinkMask = 0x800;
/// The layout style a sub-chart's root takes (assistant style) and its branch styles.
constexpr std::int32_t mirrorRootStyle = 53;
constexpr std::int32_t coManagerBranchStyle = 20;
/// The layout-style code of an entry that a co-manager's head skips as well.
constexpr std::int32_t skippedHeadStyle = 21;
/// Classes whose going or coming the positions hear of.
constexpr int profileClassId = -12;

/// The format records the root takes from the top's parent: (record, format slot).
struct MirrorFormat
{
    int tag;
    CPosition::EFormatSlot slot;
};
constexpr MirrorFormat mirrorFormats[] = {
    {CPositionFields::tagSpacing, CPosition::fsSpacing},
    {CPositionFields::tagStartArrow, CPosition::fsStartArrow},
    {CPositionFields::tagEndArrow, CPosition::fsEndArrow},
    {CPositionFields::tagLine, CPosition::fsLine},
    {CPositionFields::tagLineShadow, CPosition::fsLineShadow},
};

/// `root` and every position below it, each before its children, without recursion.
std::vector<CPosition *> positionsBelow(CPosition *root)
{
    std::vector<CPosition *> visited;
    std::vector<CPosition *> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        CPosition *position = pending.back();
        pending.pop_back();
        visited.push_back(position);
        const auto &children = position->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(child->Get());
    }
    return visited;
}

} // namespace sub_chart_link

CSubChart *CSubChart::Containing(CPosition *box)
{
    CDataUnknown *holder = box ? box->SubChartHolder() : nullptr;
    return holder ? holder->AsSubChart() : nullptr;
}

using namespace sub_chart_link;
namespace support = sub_chart_support;

// ---- the link -----------------------------------------------------------------------------

int CSubChart::applyLink(CDataUnknown *object, bool unlink)
{
    if (!object)
        return 0;
    if (object->GetClassId() != ciPosition) {
        // A criteria, field definition or profile that goes away: the positions drop it.
        const int count = unlink ? 1 : 0;
        passOnToPositions([object, count](CDataUnknown *position) {
            position->ExchAttr(linkTag, object, count);
        });
        return 0;
    }
    CPosition *position = object->AsBox();
    if (!position)
        return 0;
    XPtr<CPosition> keep(position);
    if (unlink) {
        if (m_top.Get() != position)
            return 0;
        unlinkTop(position);
    } else {
        if (m_top.Get() == position)
            return 0;
        // Another sub-chart of the chart already answering to the box's id would be dropped
        // from the chart's lists by the re-key and lost: such a link is refused.
        XPtr<XObj> other;
        const int id = position->GetId();
        // A root box (id -1) starts no sub-chart: the id would make this one a spare.
        if (id == -1 || (id != GetId() && chart() && chart()->FindChild(ciSubChart, id, &other) &&
                         other && other->AsDataUnknown() != this)) {
            ReportStatus(-4);
            return 0;
        }
        if (m_top)
            unlinkTop(m_top.Get());
        linkTop(position);
    }
    model_services::NoteChange(position, positionLinkMask);
    XPtr<XChPosition> linked;
    if (position->GetLinkedPosition(&linked) && linked)
        model_services::NoteChange(linked->AsDataUnknown(), positionLinkMask);
    model_services::NoteChange(chart(), chartLinkMask);
    return 0;
}

void CSubChart::unlinkTop(CPosition *position)
{
    if (!support::IsReplaying(this))
        deleteMirror();
    position->SetFlagBits(CPosition::pfOwnSubChart, false);
    m_top.Release();
    m_link2.Release();
    if (CDataFactory *recorder = model_services::FactoryOf(this);
        recorder && !recorder->IsRecordingOff())
        recorder->RecordChildChange(this, linkTag, position, unlinkedState);
}

void CSubChart::linkTop(CPosition *position)
{
    if (CDataFactory *recorder = model_services::FactoryOf(this);
        recorder && !recorder->IsRecordingOff())
        recorder->RecordChildChange(this, linkTag, position, linkedState);
    m_top = XPtr<CPosition>(position);
    // The break position is also the link back up: the parent sub-chart shows it, and this
    // sub-chart's top box stands for it.
    m_link2 = XPtr<CPosition>(position);
    position->SetFlagBits(CPosition::pfOwnSubChart, true);
    if (GetId() != position->GetId() && !rekeyTo(position->GetId()))
        return;
    if (!support::IsReplaying(this))
        buildMirror();
}

bool CSubChart::rekeyTo(int id)
{
    CDataUnknown *holder = GetHolder();
    if (!holder)
        return false;
    XPtr<CDataUnknown> keep(this);
    // Out of the holder's lists under the old id, in again under the new one; the sub-chart
    // stays attached throughout.
    clearStateBits(dsAttached);
    holder->RemoveChild(this);
    setObjectId(id);
    clearStateBits(dsDeleted);
    setStateBits(dsAttached);
    return holder->AcceptChild(this);
}

void CSubChart::buildMirror()
{
    auto *factory = GetDataFactory();
    CPosition *top = m_top.Get();
    if (!factory || !top || !m_root)
        return;
    CPosition *parent = top->ParentBox();
    XPtr<CPosition> root = m_root;
    for (const MirrorFormat &format : mirrorFormats) {
        CDataUnknown *source = parent ? parent->Format(format.slot) : nullptr;
        if (!source && parent && format.tag == CPositionFields::tagSpacing) {
            CPosition *above = parent->ParentBox();
            source = above ? above->Format(format.slot) : nullptr;
        }
        if (!source)
            continue;
        const std::int32_t id = source->GetId();
        root->SetFieldValue(format.tag, &id, 0);
    }
    const bool coManager = top->GetKind() == CPosition::pkCoManager;
    const std::int32_t branchStyle = coManager ? coManagerBranchStyle : 0;
    root->SetFieldValue(CPositionFields::tagAssistantStyle, &mirrorRootStyle, 0);
    root->SetFieldValue(CPositionFields::tagBranchStyle, &branchStyle, 0);

    auto mirror = [&](int id) {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(root.Get(), ciPosition, id, &made);
        auto *box = made ? made->AsBox() : nullptr;
        if (!box)
            return;
        box->SetFlagBits(CPosition::pfClone, true);
        factory->InsertObject(box);
    };
    if (coManager && parent) {
        // A co-manager's sub-chart shows the whole group of its parent, but not the box the
        // parent keeps in front of the others.
        XPtr<XChPosition> leading;
        parent->GetLeadingChild(&leading);
        const std::vector<XPtr<CPosition>> children = parent->Children();
        for (std::size_t index = 0; index < children.size(); ++index) {
            CPosition *child = children[index].Get();
            if (index == 0 && leading && static_cast<XChPosition *>(child) == leading.Get())
                continue;
            mirror(child->GetId());
        }
    } else {
        mirror(top->GetId());
    }
}

void CSubChart::deleteMirror()
{
    auto *factory = GetDataFactory();
    if (!factory || !m_root)
        return;
    XPtr<CPosition> root = m_root;
    // Last to first: undo attaches them again in the reverse order of their records, which
    // appends them in their former order.
    while (!root->Children().empty()) {
        XPtr<CPosition> last = root->Children().back();
        const std::size_t before = root->Children().size();
        factory->DeleteObject(last.Get());
        if (root->Children().size() == before)
            break; // a box that does not leave would hold the loop forever
    }
}

// ---- navigation ---------------------------------------------------------------------------

bool CSubChart::GetTopPosition(XPtr<XChPosition> *out)
{
    CPosition *top = TopBox();
    if (out)
        *out = XPtr<XChPosition>(static_cast<XChPosition *>(top));
    return top != nullptr;
}

CPosition *CSubChart::TopBox()
{
    CPosition *top = m_top.Get();
    if (!top && m_root) {
        // The chart's own sub-chart hangs from no box: its top is the root of the chart's
        // main tree, which the walks of the hierarchy and the box edits start from.
        CChart *owner = OwnerChart();
        XPtr<XChSubChart> own;
        if (owner && owner->GetChartSubChart(&own) && own.Get() == static_cast<XChSubChart *>(this))
            top = m_root.Get();
    }
    return top;
}

bool CSubChart::GetParentSubChart(XPtr<CSubChart> *parent, XPtr<XChPosition> *link)
{
    if (parent)
        *parent = XPtr<CSubChart>(m_top ? Containing(m_top.Get()) : nullptr);
    if (link)
        *link = XPtr<XChPosition>(m_top ? static_cast<XChPosition *>(m_link2.Get()) : nullptr);
    return m_top && m_link2;
}

bool CSubChart::GetHeadPosition(XPtr<XChPosition> *out)
{
    XPtr<XChPosition> local;
    XPtr<XChPosition> &head = out ? *out : local;
    head.Release();
    CPosition *top = m_top.Get();
    if (!top)
        return false;
    if (top->GetKind() != CPosition::pkCoManager) {
        head = XPtr<XChPosition>(static_cast<XChPosition *>(top));
        return true;
    }
    CPosition *parent = top->ParentBox();
    if (!parent)
        return false;
    const auto &children = parent->Children();
    std::size_t index = 1;
    if (index < children.size() && (children[index]->AssistantStyle() & 0x1F) == skippedHeadStyle)
        ++index;
    if (index >= children.size() || children[index]->GetKind() == CPosition::pkCoManager)
        return false;
    head = XPtr<XChPosition>(static_cast<XChPosition *>(children[index].Get()));
    return true;
}

bool CSubChart::GetParentLink(XPtr<CSubChart> *parent, XPtr<XChPosition> *link)
{
    if (!m_top) {
        if (parent)
            parent->Release();
        if (link)
            link->Release();
        return false;
    }
    if (parent)
        *parent = XPtr<CSubChart>(Containing(m_top.Get()));
    if (m_top->GetKind() == CPosition::pkCoManager) {
        XPtr<XChPosition> head;
        XPtr<XChPosition> local;
        XPtr<XChPosition> &target = link ? *link : local;
        target.Release();
        return GetHeadPosition(&head) && head->GetLinkedPosition(&target) && target;
    }
    if (link)
        *link = XPtr<XChPosition>(static_cast<XChPosition *>(m_link2.Get()));
    return !m_link2.IsNull();
}

bool CSubChart::collectChildSubCharts(bool sequence, XPtr<XIterator> *out)
{
    XPtr<XIterator> local;
    XPtr<XIterator> &result = out ? *out : local;
    result.Release();
    CChart *owner = OwnerChart();
    if (!owner)
        return false;
    const bool listed =
        sequence ? owner->FindSubChart2(GetId(), nullptr) : owner->FindSubChart(GetId(), nullptr);
    if (!listed)
        return false;
    auto *children = new CStdListIterator;
    result.Assign(children);
    if (owner->GetChartFlags() & CChart::cfMultiSubChart) {
        XPtr<XIterator> all;
        if (sequence)
            owner->GetSubCharts2(&all);
        else
            owner->GetSubCharts(&all);
        if (all)
            all->Reset();
        XPtr<XObj> element;
        while (all && all->Next(element)) {
            CSubChart *candidate = Of(element.Get());
            XPtr<CSubChart> parent;
            if (candidate && candidate != this) {
                candidate->GetParentSubChart(&parent, nullptr);
                if (parent.Get() == this)
                    children->append(element.Get());
            }
        }
    }
    children->xiRestart();
    return true;
}

bool CSubChart::GetChildSubCharts(XPtr<XIterator> *out)
{
    return collectChildSubCharts(false, out);
}

bool CSubChart::GetChildSubChartSequence(XPtr<XIterator> *out)
{
    return collectChildSubCharts(true, out);
}

CPosition *CSubChart::GetLayoutRoot()
{
    // The chart's main root is the root of the sub-chart that heads its list, which the
    // sub-chart holds itself.
    return m_root.Get();
}

CPosition *CSubChart::GetSequenceRoot()
{
    return m_root.Get();
}

int CSubChart::GetRootChildCount()
{
    return m_root ? static_cast<int>(m_root->Children().size()) : 0;
}

void CSubChart::ForEachPosition(PositionFn fn, void *data, bool boxesOnly, bool sequence)
{
    if (!fn)
        return;
    struct SHandOn
    {
        PositionFn fn;
        void *data;
    } handOn{fn, data};
    ForEachOwnPosition(
        [](CPosition &position, void *context) {
            const auto &to = *static_cast<SHandOn *>(context);
            to.fn(&position, to.data);
        },
        &handOn, boxesOnly, sequence);
}

void CSubChart::ForEachOwnPosition(OwnPositionFn fn, void *data, bool boxesOnly, bool sequence)
{
    if (!fn)
        return;
    CPosition *start = sequence ? GetSequenceRoot() : GetLayoutRoot();
    XPtr<CPosition> keep(start);
    for (CPosition *position : positionsBelow(start)) {
        const int kind = position->GetKind();
        if (!boxesOnly || (kind >= CPosition::pkCoManaged && kind <= CPosition::pkSubordinate))
            fn(*position, data);
    }
}

int CSubChart::GetMaxLevel()
{
    // One walk down from the layout root with each position's level beside it: a child listed
    // by its parent box is one level below it; only the root (and a position whose parent box
    // is not the one listing it) counts its ancestors. Asked at every layout after an edit,
    // so the walk keeps no table of the positions it met.
    CPosition *start = GetLayoutRoot();
    if (!start)
        return 0;
    XPtr<CPosition> keep(start);
    std::vector<std::pair<CPosition *, int>> pending{{start, start->GetLevel()}};
    int deepest = 0;
    while (!pending.empty()) {
        const auto [position, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        for (const XPtr<CPosition> &child : position->Children()) {
            CPosition *below = child.Get();
            pending.emplace_back(below,
                                 below->ParentBox() == position ? level + 1 : below->GetLevel());
        }
    }
    return deepest;
}

// ---- notices ------------------------------------------------------------------------------

void CSubChart::passOnToPositions(const std::function<void(CDataUnknown *)> &notice)
{
    XPtr<CPosition> keep = m_root;
    std::vector<XPtr<CPosition>> positions;
    for (CPosition *position : positionsBelow(m_root.Get()))
        positions.emplace_back(position);
    for (const XPtr<CPosition> &position : positions)
        notice(position.Get());
}

void CSubChart::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    const int classId = object ? object->GetClassId() : 0;
    if (classId == ciCriteria || classId == ciFieldDef || classId == profileClassId)
        passOnToPositions(
            [subject](CDataUnknown *position) { position->OnObjectDeleted(subject); });
}

// A box answers a field definition's notices through its own value and format of that field
// (see CPosition and CScenarioNotices): a new definition or a change of owner touches the boxes
// only where the values are kept per box, a change of schema only where the value type (its low
// byte) changes. The other notices would visit every position of the sub-chart for nothing:
// they are not passed on.
namespace {

constexpr int boxesOwner = 3; ///< the owner of a field whose values each box keeps

XChFieldDef *fieldDefOf(XObj *object)
{
    return object ? object->AsFieldDef() : nullptr;
}

} // namespace

void CSubChart::OnObjectCreated(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    XChFieldDef *fieldDef =
        object && object->GetClassId() == ciFieldDef ? object->AsFieldDef() : nullptr;
    if (fieldDef && fieldDef->GetKind() == boxesOwner)
        passOnToPositions(
            [subject](CDataUnknown *position) { position->OnObjectCreated(subject); });
}

void CSubChart::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    const XChFieldDef *definition = fieldDefOf(fieldDef);
    if (definition && definition->FieldType() == (newType & 0xff))
        return;
    passOnToPositions(
        [=](CDataUnknown *position) { position->OnFieldTypeChanging(fieldDef, newType); });
}

void CSubChart::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    const XChFieldDef *definition = fieldDefOf(fieldDef);
    if (definition && definition->FieldType() == (oldType & 0xff))
        return;
    passOnToPositions(
        [=](CDataUnknown *position) { position->OnFieldTypeChanged(fieldDef, oldType); });
}

void CSubChart::OnFieldKindChanging(XObj *fieldDef, int newKind)
{
    if (newKind != boxesOwner)
        return;
    CProjectServices *project = ProjectOf(this);
    COwnerChangeBatch *batch = project ? project->OwnerChangeBatch() : nullptr;
    if (batch && batch->Admits(fieldDef)) {
        const XChFieldDef *definition = fieldDefOf(fieldDef);
        batch->Keep(*this, fieldDef, newKind, definition ? definition->GetKind() : 0);
        return;
    }
    passOnToPositions(
        [=](CDataUnknown *position) { position->OnFieldKindChanging(fieldDef, newKind); });
}

void CSubChart::TakeOwnerChanges(const std::vector<COwnerChangeNotice> &notices)
{
    XPtr<CPosition> keep = m_root;
    std::vector<XPtr<CPosition>> positions;
    for (CPosition *position : positionsBelow(m_root.Get()))
        positions.emplace_back(position);
    std::vector<CFieldOwnerChange> changes;
    for (const COwnerChangeNotice &notice : notices) {
        CDataUnknown *def = notice.fieldDef ? notice.fieldDef->AsDataUnknown() : nullptr;
        changes.push_back({notice.fieldDef.Get(), def ? def->GetId() : 0, notice.newOwner,
                           notice.oldOwner, def && def->GetClassId() == ciFieldDef});
    }
    CFieldOwnerChanges walk(std::move(changes));
    for (const XPtr<CPosition> &position : positions)
        CScenarioNotices::FieldOwnersChangingFrom(*position, walk);
}

void CSubChart::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    if (oldKind != boxesOwner)
        return;
    passOnToPositions(
        [=](CDataUnknown *position) { position->OnFieldKindChanged(fieldDef, oldKind); });
}

void CSubChart::OnFieldFlagChanging(XObj *fieldDef)
{
    passOnToPositions([=](CDataUnknown *position) { position->OnFieldFlagChanging(fieldDef); });
}

void CSubChart::OnFieldFlagChanged(XObj *fieldDef)
{
    passOnToPositions([=](CDataUnknown *position) { position->OnFieldFlagChanged(fieldDef); });
}

} // namespace kvx
