#include "Corvalin/Position/PositionFields.h"

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionRows.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Position/PositionTreeLinks.h"
#include "Smorvale/Model/XBoxLayouts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvx {

namespace position_fields {
/// Change masks a box reports.
/// The chart's field that links one box behind another in a dotted-line ring.
constexpr int chartRingLinkTag = 150;
constexpr int maskOrder = 16;
constexpr int maskChartOrder = 1024;
constexpr int maskLine = 0x800;
constexpr int maskFormat = 0x1000;
constexpr int maskContent = 0x2000;
constexpr int maskCollapse = 0x4000;
constexpr int maskMultiRecord = 0x8000;
constexpr int maskLayoutChart = 0x10000;
constexpr int maskPlace = 0x20000;
constexpr int maskRelayout = 0x40000;
constexpr int maskChartWide = 0x200000;
constexpr int maskGroups = 0x400000;
/// The box's own format changed: the box alone is made and laid out again, the tree stands.
constexpr int maskOwnFormat = 0x800000;

/// The engine's tolerance for stored reals.
bool sameReal(double a, double b)
{
    return std::abs(a - b) <= 1e-9;
}

struct ReferenceSlot
{
    int tag;
    CPosition::EFormatSlot slot;
    int classId;
    bool recordBoxesOnly;
};
constexpr ReferenceSlot referenceSlots[] = {
    {CPositionFields::tagShadow, CPosition::fsShadow, -22, true},
    {CPositionFields::tagBack, CPosition::fsBack, -24, true},
    {CPositionFields::tagBox, CPosition::fsBox, -23, true},
    {CPositionFields::tagSpacing, CPosition::fsSpacing, -20, true},
    {CPositionFields::tagLineShadow, CPosition::fsLineShadow, -22, false},
    {CPositionFields::tagLine, CPosition::fsLine, -25, false},
    {CPositionFields::tagStartArrow, CPosition::fsStartArrow, -26, false},
    {CPositionFields::tagEndArrow, CPosition::fsEndArrow, -26, false},
    {CPositionFields::tagLayout, CPosition::fsLayout, 4010, true},
    {CPositionFields::tagInnerLayout, CPosition::fsInnerLayout, 4010, true},
};

const ReferenceSlot *referenceSlotOf(int tag)
{
    for (const ReferenceSlot &slot : referenceSlots) {
        if (slot.tag == tag)
            return &slot;
    }
    return nullptr;
}
} // namespace position_fields

CPositionFields::CPositionFields(CPosition &box)
    : m_box(box)
    , m_factory(box.factory())
{}

bool CPositionFields::replaying() const
{
    // Asked only by the records that act on other boxes: most records never need it.
    if (m_replaying == EReplaying::Unknown)
        m_replaying = m_box.IsReplaying() ? EReplaying::Yes : EReplaying::No;
    return m_replaying == EReplaying::Yes;
}

void CPositionFields::report(CDataUnknown *object, int mask) const
{
    m_box.report(object, mask);
}

void CPositionFields::record(int tag, const void *oldData, const void *newData, int count) const
{
    if (m_factory)
        m_factory->RecordChange(&m_box, tag, oldData, newData, count, count);
}

void CPositionFields::WriteInt(CPosition &box, int tag, std::int32_t value)
{
    box.ExchAttr(tag, &value, 0);
}

template <class Fn> void CPositionFields::forParentsOrdinaryChildren(Fn fn)
{
    CPosition *parent = m_box.ParentBox();
    if (!parent)
        return;
    std::vector<XPtr<CPosition>> children(parent->m_children.begin() +
                                              static_cast<std::ptrdiff_t>(parent->ordinaryStart()),
                                          parent->m_children.end());
    for (const XPtr<CPosition> &child : children)
        fn(*child);
}

bool CPositionFields::Apply(int tag, const void *data, int count)
{
    namespace pf = position_fields;
    if (tag == tagHolder) {
        auto *parent = static_cast<CDataUnknown *>(const_cast<void *>(data));
        CPositionTreeLinks::ChangeParent(m_box, parent);
        return true;
    }
    if (tag == tagPlaceAfter || tag == tagPlaceBefore) {
        move(tag, data, count);
        return true;
    }
    if (tag == tagChangeMark) {
        record(tag, nullptr, nullptr, 0);
        report(&m_box, pf::maskContent);
        return true;
    }
    if (tag == tagLink) {
        // A box named here is the one to follow in a dotted-line ring; other objects concern
        // layouts, which are kept by their own services.
        linkBehind(static_cast<CDataUnknown *>(const_cast<void *>(data)));
        return true;
    }
    // The stored records are the box's record table's (PositionWrite.cpp).
    return false;
}

void CPositionFields::changePair(int tag, const double *value)
{
    namespace pf = position_fields;
    if ((tag == tagMinSize && !m_box.IsRecordBox()) || !std::isfinite(value[0]) ||
        !std::isfinite(value[1]))
        return; // a size or an offset that is no number would spoil every layout of the box
    const std::array<double, 2> &current = tag == tagMinSize   ? m_box.MinSize()
                                           : tag == tagOffsetA ? m_box.OffsetA()
                                                               : m_box.BranchOffset();
    if (pf::sameReal(current[0], value[0]) && pf::sameReal(current[1], value[1]))
        return;
    CPosition::OwnLook &own = m_box.ownLookToChange();
    std::array<double, 2> *member = tag == tagMinSize   ? &own.minSize
                                    : tag == tagOffsetA ? &own.offsetA
                                                        : &own.branchOffset;
    const std::uint64_t before = m_factory ? m_factory->ChangeSerial() : 0;
    record(tag, member->data(), value, 2);
    (*member)[0] = value[0];
    (*member)[1] = value[1];
    if (tag == tagMinSize) {
        report(&m_box, pf::maskContent);
        m_box.ResetRuleCache();
        if (m_factory)
            m_factory->NoteBoxSizeChangesSince(before);
        return;
    }
    report(&m_box, pf::maskPlace);
    if (tag == tagBranchOffset && m_box.m_kind == CPosition::pkCoManager && !replaying()) {
        forParentsOrdinaryChildren(
            [value](CPosition &child) { child.ExchAttr(tagBranchOffset, value, 2); });
    }
}

void CPositionFields::changeMaxWidth(double value)
{
    if (!m_box.IsRecordBox() || !std::isfinite(value) ||
        position_fields::sameReal(m_box.MaxWidth(), value))
        return;
    double &member = m_box.ownLookToChange().maxWidth;
    const std::uint64_t before = m_factory ? m_factory->ChangeSerial() : 0;
    record(tagMaxWidth, &member, &value, 0);
    member = value;
    report(&m_box, position_fields::maskContent);
    m_box.ResetRuleCache();
    if (m_factory)
        m_factory->NoteBoxSizeChangesSince(before);
}

void CPositionFields::changeInt(int tag, std::int32_t value)
{
    namespace pf = position_fields;
    const bool groupLevel =
        m_box.m_kind == CPosition::pkGroupBox && (m_box.m_flags & CPosition::pfDemoteGroup) != 0;
    std::int32_t *member = tag == tagMultiRecordGroup ? &m_box.m_mrbGroup : &m_box.m_rowOrLevel;
    if (tag == tagDemoteLevel ? !groupLevel : !m_box.IsRecordBox())
        return;
    if (*member == value)
        return;
    record(tag, member, &value, 0);
    *member = value;
    CPosition *parent = m_box.ParentBox();
    if (tag == tagRow) {
        report(parent, pf::maskChartWide);
        report(&m_box, pf::maskRelayout);
    } else if (tag == tagDemoteLevel) {
        report(&m_box, pf::maskRelayout);
    } else {
        if (CDataHolder *holder = m_box.GetFactory(); holder && value >= 0)
            holder->NoteBoxNumber(0, value);
        report(parent, pf::maskMultiRecord);
    }
}

void CPositionFields::readOldLayout(const void *data)
{
    // An older file names a version-5 layout: the box gets a new version-6 root converted from
    // it. Only while a file is read; id 0 names the project's default and changes nothing.
    std::int32_t id = 0;
    if (data)
        std::memcpy(&id, data, sizeof id);
    CDataHolder *holder = m_box.GetFactory();
    if (id == 0 || !m_box.IsRecordBox() || !holder || !holder->IsReadingRecords())
        return;
    XPtr<kvxl6::ILSBoxLayout> layout = box_layout_versions::Version6LayoutFrom(*holder, id);
    if (CDataUnknown *root = layout ? layout->AsDataUnknown() : nullptr)
        changeReference(tagLayout, root->GetId());
}

void CPositionFields::changeReference(int tag, std::int32_t id)
{
    namespace pf = position_fields;
    const pf::ReferenceSlot &slot = *pf::referenceSlotOf(tag);
    if (slot.recordBoxesOnly && !m_box.IsRecordBox())
        return;
    XPtr<CDataUnknown> found;
    CDataHolder *holder = m_box.GetFactory();
    CDataUnknown *project = holder ? holder->GetRoot() : nullptr;
    XPtr<XObj> object;
    if (id != -1 && project && project->FindChild(slot.classId, id, &object) && object) {
        CDataUnknown *data = object->AsDataUnknown();
        if (data && data->GetClassId() == slot.classId)
            found = XPtr<CDataUnknown>(data);
    }
    if (m_box.Format(slot.slot) == found.Get())
        return;
    XPtr<CDataUnknown> &member = m_box.ownLookToChange().formats[slot.slot];
    const std::uint64_t before = m_factory ? m_factory->ChangeSerial() : 0;
    if (m_factory)
        m_factory->RecordChangeShort(&m_box, tag, member.Get(), found.Get());
    member = found;
    // A box's box or background format taken back or given again by undo and redo changes
    // its looks alone (a user's edit counts the whole property, CPositionProps::Set).
    const auto looksAlone = [&] {
        if (m_factory && replaying())
            m_factory->NoteBoxLookChangesSince(before);
    };
    switch (tag) {
    case tagStartArrow:
    case tagEndArrow:
    case tagLine:
    case tagLineShadow:
        report(&m_box, pf::maskLine);
        if (CPosition *partner = m_box.Partner()) {
            if (partner->Format(slot.slot) != found.Get())
                partner->ExchAttr(tag, &id, 0);
        }
        break;
    case tagShadow:
    case tagBack:
        report(&m_box, pf::maskFormat);
        m_box.ResetRuleCache();
        if (tag == tagBack)
            looksAlone();
        break;
    case tagBox:
        // A new box format (its size, border, fill) changes this box alone: the box is made
        // and laid out again over the tree as it stands, its neighbours moved by the layout.
        report(&m_box, pf::maskOwnFormat);
        m_box.ResetRuleCache();
        looksAlone();
        break;
    case tagSpacing:
        report(&m_box, pf::maskPlace);
        if (!replaying() && m_box.m_kind == CPosition::pkCoManager) {
            forParentsOrdinaryChildren([&](CPosition &child) {
                if (child.Format(slot.slot) != found.Get())
                    child.ExchAttr(tag, &id, 0);
            });
        }
        if (CPosition *partner = m_box.Partner();
            partner && partner->Format(slot.slot) != found.Get())
            partner->ExchAttr(tag, &id, 0);
        break;
    default: // the layouts
        report(m_box.m_chart, pf::maskLayoutChart | pf::maskChartWide);
        report(&m_box, pf::maskContent);
        m_box.ResetRuleCache();
        break;
    }
}

void CPositionFields::changeAssistantStyle(std::int32_t value)
{
    if (!PositionStyleCode::IsAssistant(value))
        value = PositionStyleCode::defaultAssistantStyle;
    if (m_box.m_kind == CPosition::pkGroupBox || m_box.m_assistantStyle == value)
        return;
    record(tagAssistantStyle, &m_box.m_assistantStyle, &value, 0);
    m_box.m_assistantStyle = value;
    if (CPosition *partner = m_box.Partner())
        partner->ExchAttr(tagAssistantStyle, &value, 0);
    if (!replaying()) {
        if (CPosition *group = m_box.AssistantGroup())
            WriteInt(*group, tagBranchStyle, value);
        if (m_box.m_kind == CPosition::pkCoManager) {
            forParentsOrdinaryChildren(
                [value](CPosition &child) { WriteInt(child, tagAssistantStyle, value); });
        }
    }
    report(&m_box, position_fields::maskPlace);
    report(m_box.Partner(), position_fields::maskPlace);
}

void CPositionFields::changeBranchStyle(std::int32_t value)
{
    namespace pf = position_fields;
    const bool group = m_box.m_kind == CPosition::pkGroupBox;
    if (!group && PositionStyleCode::IsAssistant(value))
        value = 0;
    const std::int32_t old = m_box.m_branchStyle;
    if (value == old)
        return;
    const double offset[2] = {0, m_box.BranchOffset()[1]};
    changePair(tagBranchOffset, offset);
    if (group) {
        changeGroupStyle(value, old);
    } else {
        record(tagBranchStyle, &old, &value, 0);
        m_box.m_branchStyle = value;
        if (CPosition *partner = m_box.Partner())
            partner->ExchAttr(tagBranchStyle, &value, 0);
        if (m_box.m_kind == CPosition::pkCoManager && !replaying()) {
            const std::int32_t forChildren = PositionStyleCode::IsCoManager(value) ? 0 : value;
            forParentsOrdinaryChildren(
                [forChildren](CPosition &child) { WriteInt(child, tagBranchStyle, forChildren); });
        }
    }
    if (!replaying())
        CPositionRows::FollowStyle(m_box, value, old);
    const int mask = PositionStyleCode::RelaysWide(old) || PositionStyleCode::RelaysWide(value)
                         ? pf::maskRelayout
                         : pf::maskPlace;
    report(&m_box, mask);
    report(m_box.Partner(), mask);
}

void CPositionFields::changeGroupStyle(std::int32_t value, std::int32_t old)
{
    const bool nowAssistant = PositionStyleCode::IsAssistant(value);
    const bool wasAssistant = PositionStyleCode::IsAssistant(old);
    CPosition *parent = m_box.ParentBox();
    if (nowAssistant && !wasAssistant && !replaying()) {
        WriteInt(m_box, tagFlags,
                 static_cast<std::int32_t>(m_box.m_flags & ~CPosition::groupFlagMask));
    }
    if (nowAssistant != wasAssistant && parent) {
        // The group leaves its parent and joins it again, which makes it the assistant group
        // or an ordinary group.
        CDataUseGuard pin(&m_box);
        m_box.clearStateBits(dsAttached);
        parent->RemoveChild(&m_box);
        m_box.m_assistantStyle = value;
        record(tagBranchStyle, &old, &value, 0);
        m_box.m_branchStyle = value;
        m_box.setStateBits(dsAttached);
        parent->AcceptChild(&m_box);
    } else {
        record(tagBranchStyle, &old, &value, 0);
        m_box.m_branchStyle = value;
    }
    if (nowAssistant && parent && !replaying())
        WriteInt(*parent, tagAssistantStyle, value);
}

void CPositionFields::changeFlags(std::uint32_t value, bool lowOnly)
{
    namespace pf = position_fields;
    if (lowOnly)
        value = (m_box.m_flags & 0xff000000u) | (value & 0x00ffffffu);
    const std::uint32_t stored = m_box.m_flags;
    switch (m_box.m_kind) {
    case CPosition::pkCoManaged:
    case CPosition::pkAssistantBox:
    case CPosition::pkSubordinate:
        changeRecordBoxFlags(value);
        return;
    case CPosition::pkCoManager: {
        const std::uint32_t next =
            (stored & ~CPosition::coManagerFlagMask) | (value & CPosition::coManagerFlagMask);
        if (next == stored)
            return;
        record(tagFlags, &stored, &next, 0);
        m_box.m_flags = next;
        report(&m_box, pf::maskCollapse);
        forParentsOrdinaryChildren([next](CPosition &child) {
            WriteInt(child, tagFlags,
                     static_cast<std::int32_t>((child.m_flags & ~CPosition::pfCollapsed) |
                                               (next & CPosition::pfCollapsed)));
        });
        return;
    }
    case CPosition::pkGroupBox: {
        const std::uint32_t next =
            (stored & ~CPosition::groupFlagMask) | (value & CPosition::groupFlagMask);
        if (next == stored)
            return;
        if (((next ^ stored) & CPosition::pfDemoteGroup) && (stored & CPosition::pfDemoteGroup) &&
            !replaying())
            changeInt(tagDemoteLevel, -1);
        record(tagFlags, &stored, &next, 0);
        m_box.m_flags = next;
        report(m_box.ParentBox(), pf::maskGroups);
        report(&m_box, pf::maskRelayout);
        return;
    }
    default:
        return; // sub-chart tops and unattached boxes keep their word
    }
}

void CPositionFields::resetFreeFormPlacement()
{
    XPtr<XObj> connector;
    if (m_box.FindChild(-38, 1, &connector) && connector) {
        const std::int32_t zero = 0;
        if (CDataUnknown *data = connector->AsDataUnknown())
            data->ExchAttr(connectorPlacementTag, &zero, 0);
    }
}

void CPositionFields::changeRecordBoxFlags(std::uint32_t value)
{
    namespace pf = position_fields;
    const std::uint32_t stored = m_box.m_flags;
    const std::uint32_t next =
        (stored & ~CPosition::recordBoxFlagMask) | (value & CPosition::recordBoxFlagMask);
    const std::uint32_t changed = next ^ stored;
    if (!changed)
        return;
    const std::uint64_t before = m_factory ? m_factory->ChangeSerial() : 0;
    record(tagFlags, &stored, &next, 0);
    CPosition *partner = m_box.Partner();
    CPosition *parent = m_box.ParentBox();
    const auto partnerFollows = [partner](std::uint32_t bit, std::uint32_t now) {
        if (partner && (partner->m_flags & bit) != (now & bit))
            WriteInt(*partner, tagFlags,
                     static_cast<std::int32_t>((partner->m_flags & ~bit) | (now & bit)));
    };
    if (changed & CPosition::pfHidden) {
        report(m_box.m_chart, pf::maskChartWide);
        report(&m_box, pf::maskPlace);
    }
    // The box's own sizing (automatic width or height, a fixed size) changes this box alone.
    if (changed & 0x3001800u)
        report(&m_box, pf::maskOwnFormat);
    if (changed & CPosition::pfWithoutType5)
        report(&m_box, pf::maskContent);
    if (changed & CPosition::pfMirroredOption)
        report(m_box.m_chart, pf::maskChartWide);
    if (changed & CPosition::pfFreeForm) {
        if (stored & CPosition::pfFreeForm)
            resetFreeFormPlacement();
        if (!(next & CPosition::pfCollapsed))
            report(&m_box, pf::maskCollapse);
        report(&m_box, pf::maskContent);
    }
    if (changed & CPosition::pfMultiRecord) {
        report(parent, pf::maskMultiRecord);
        if (partner)
            report(partner->ParentBox(), pf::maskMultiRecord);
    }
    if (changed & (CPosition::pfHidden | 0x3001800u | CPosition::pfWithoutType5))
        m_box.ResetRuleCache();
    if (changed & CPosition::pfCollapsed)
        report(&m_box, pf::maskCollapse);
    m_box.m_flags = next;
    if (changed & CPosition::pfCollapsed)
        partnerFollows(CPosition::pfCollapsed, next);
    if (changed & CPosition::pfMirroredOption)
        partnerFollows(CPosition::pfMirroredOption, next);
    if (changed & CPosition::pfMultiRecord)
        partnerFollows(CPosition::pfMultiRecord, next);
    if ((changed & CPosition::pfFreeForm) && (next & CPosition::pfFreeForm))
        resetFreeFormPlacement();
    if (changed & CPosition::pfMultiRecord) {
        if (!(next & CPosition::pfMultiRecord)) {
            changeInt(tagMultiRecordGroup, -1);
        } else if (!replaying()) {
            changeInt(tagMultiRecordGroup, m_box.m_mrbGroup == -1 ? 0 : m_box.m_mrbGroup);
        }
    }
    // A box's own sizing options alone (its fixed size, automatic width and height) change its
    // size alone: counted apart (with their record and report) for the readers that keep what
    // no size decides.
    constexpr std::uint32_t sizingOptions = 0x1001800u;
    if (m_factory && (changed & ~sizingOptions) == 0)
        m_factory->NoteBoxSizingChangesSince(before);
}

void CPositionFields::move(int tag, const void *data, int count)
{
    namespace pf = position_fields;
    if (count != ciPosition || !data)
        return;
    CDataUnknown *pair[2] = {nullptr, nullptr};
    std::memcpy(pair, data, sizeof pair);
    CPosition *child = pair[0] ? pair[0]->AsBox() : nullptr;
    CPosition *anchor = pair[1] ? pair[1]->AsBox() : nullptr;
    auto &list = m_box.m_children;
    if (!child || child == m_box.AssistantGroup() || child == m_box.CoManagerBox() ||
        child == anchor)
        return;
    const bool coManagerListed = m_box.hasListedCoManager();
    const auto start = static_cast<std::ptrdiff_t>(m_box.ordinaryStart());
    auto begin = list.begin() + start;
    auto at = std::find_if(begin, list.end(), [child](auto &box) { return box.Get() == child; });
    if (at == list.end())
        return;
    auto anchorAt = anchor ? std::find_if(begin, list.end(),
                                          [anchor](auto &box) { return box.Get() == anchor; })
                           : list.end();
    if (anchor && anchorAt == list.end())
        return; // the anchor is no ordinary child of this box
    CPosition *previous = at == begin ? nullptr : (at - 1)->Get();
    CPosition *next = at + 1 == list.end() ? nullptr : (at + 1)->Get();
    if (tag == tagPlaceBefore && next == anchor)
        return;
    if (tag == tagPlaceAfter && previous == anchor)
        return;
    XPtr<CPosition> kept = *at;
    list.erase(at);
    begin = list.begin() + start;
    auto target = anchor ? std::find_if(begin, list.end(),
                                        [anchor](auto &box) { return box.Get() == anchor; })
                         : list.end();
    if (tag == tagPlaceBefore)
        list.insert(target, kept);
    else
        list.insert(anchor ? target + 1 : begin, kept);
    // Undo puts a box back after the old side's box whichever way it moved, so the old side is
    // always the box it followed.
    if (m_factory)
        m_factory->RecordRefSwapped(child, tag, anchor, previous);
    if (!replaying()) {
        if (PositionStyleCode::IsMultiRow(m_box.m_branchStyle)) {
            report(&m_box, pf::maskChartWide);
            WriteInt(*child, tagRow, anchor ? anchor->m_rowOrLevel : -1);
        }
        CPosition *partner = child->Partner();
        CPosition *partnerParent = partner ? partner->ParentBox() : nullptr;
        if (m_box.CoManagerBox() && partnerParent && partnerParent != &m_box) {
            CDataUnknown *partnerPair[2] = {partner, anchor ? anchor->Partner() : nullptr};
            partnerParent->ExchAttr(tag, partnerPair, ciPosition);
            report(partner, pf::maskOrder);
        }
    }
    report(child, pf::maskOrder);
    report(m_box.m_chart, pf::maskChartOrder);
    if (coManagerListed)
        report(m_box.m_chart, pf::maskChartWide);
}

void CPositionFields::linkBehind(CDataUnknown *other)
{
    auto *box = other ? other->AsBox() : nullptr;
    CDataUnknown *chart = m_box.ChartObject();
    if (!box || !chart || !m_box.IsRecordBox() || !box->IsRecordBox() || !box->FindTwin(chart))
        return;
    // The chart's ring field names the boxes by their records, the same in every chart.
    const std::int32_t pair[2] = {box->GetId(), m_box.GetId()};
    chart->SetFieldValue(position_fields::chartRingLinkTag, pair, 0);
}

} // namespace kvx
