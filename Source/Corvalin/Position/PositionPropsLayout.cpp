// The box's properties that come from its own fields: branch layout, spacing, position
// layout, group layout and the version-6 position style.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionGroupOrder.h"
#include "Corvalin/Position/PositionOpsSupport.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropStyleCast.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace position_props_layout {

constexpr std::int32_t styleByGroups = CPositionProps::styleByGroups;
constexpr std::int32_t spacingFormatMembers = 0xf;
constexpr std::int32_t recordBoxPosCapability = 0x3e7f8;

/// Which flag bits each member of the position layout stands for.
struct PosLayoutBits
{
    std::int32_t member;
    std::uint32_t bits;
};
constexpr PosLayoutBits posLayoutBits[] = {
    {CPosLayout::mMarks, poMarks},         {CPosLayout::mOption13, poOption13},
    {CPosLayout::mHidden, poHidden},       {CPosLayout::mPictureHidden, poPictureHidden},
    {CPosLayout::mAutoWidth, poAutoWidth}, {CPosLayout::mAutoHeight, poAutoHeight},
    {CPosLayout::mCollapsed, poCollapsed}, {CPosLayout::mOption21, poOption21},
    {CPosLayout::mFreeForm, poFreeForm},   {CPosLayout::mMultiRecord, poMultiRecord},
    {CPosLayout::mFixedSize, poFixedSize}, {CPosLayout::mOption25, poOption25},
};
/// The members a record box takes straight into its flag word.
constexpr PosLayoutBits plainFlagMembers[] = {
    {CPosLayout::mHidden, poHidden},         {CPosLayout::mPictureHidden, poPictureHidden},
    {CPosLayout::mOption13, poOption13},     {CPosLayout::mFixedSize, poFixedSize},
    {CPosLayout::mAutoWidth, poAutoWidth},   {CPosLayout::mOption25, poOption25},
    {CPosLayout::mAutoHeight, poAutoHeight}, {CPosLayout::mOption21, poOption21},
};

/// The side bits of a group box by side number (1 to 4); none for any other number.
std::uint32_t groupSideBits(std::int32_t side)
{
    constexpr std::uint32_t demote = CPosition::pfDemoteGroup;
    switch (side) {
    case 1:
        return PositionGroupOrder::firstSide;
    case 2:
        return PositionGroupOrder::secondSide;
    case 3:
        return PositionGroupOrder::firstSide | demote;
    case 4:
        return PositionGroupOrder::secondSide | demote;
    default:
        return 0;
    }
}

} // namespace position_props_layout

CPosition *CPositionProps::branchTarget() const
{
    CPosition *parent = m_box.ParentBox();
    if (m_box.m_kind == CPosition::pkCoManaged && parent && parent->CoManagerBox())
        return parent->CoManagerBox();
    return &m_box;
}

CPosition *CPositionProps::spacingTarget() const
{
    CPosition *parent = m_box.ParentBox();
    if (m_box.m_kind == CPosition::pkGroupBox && parent)
        return parent;
    return branchTarget();
}

bool CPositionProps::getBranchLayout(XProperty &property, std::int32_t requested)
{
    auto *style = PropStyleCast<CBranchLayoutProp>(&property);
    if (!style)
        return false;
    const std::int32_t asked =
        requested == 0 ? CBranchLayout::AllMembers : requested & CBranchLayout::AllMembers;
    const CPosition &target = *branchTarget();
    std::int32_t answered = asked & ~CBranchLayout::mAssistantStyle;
    if ((asked & CBranchLayout::mAssistantStyle) && m_box.m_kind != CPosition::pkGroupBox) {
        style->m_assistantStyle = target.m_assistantStyle;
        answered |= CBranchLayout::mAssistantStyle;
    }
    if (asked & CBranchLayout::mBranchStyle) {
        const bool grouped = (target.m_flags & (CPosition::pfHasGroups | CPosition::pfMultiRecord));
        style->m_branchStyle =
            grouped ? position_props_layout::styleByGroups : target.m_branchStyle;
    }
    if (asked & CBranchLayout::mDisplacement) {
        style->m_displacement.x = target.BranchOffset()[0];
        style->m_displacement.y = target.BranchOffset()[1];
    }
    property.SetMembers(answered);
    property.SetApplicableMembers(CBranchLayout::AllMembers);
    return true;
}

bool CPositionProps::getSpacing(XProperty &property, std::int32_t requested, bool rules)
{
    auto *style = PropStyleCast<CSpacingStyleProp>(&property);
    if (!style)
        return false;
    const std::int32_t asked =
        requested == 0 ? CSpacingStyle::AllMembers : requested & CSpacingStyle::AllMembers;
    property.SetMembers(0);
    CPosition &source = *spacingTarget();
    std::int32_t members = FillFromFormat(source.Format(CPosition::fsSpacing), property,
                                          asked & position_props_layout::spacingFormatMembers);
    if (asked & CSpacingStyle::mGroupDistance) {
        if (XPtr<XProperty> design =
                DesignDefault(-1, xpSpacingStyle, CSpacingStyle::mGroupDistance)) {
            style->m_groupDistance = dynamic_cast<CSpacingStyle &>(*design).m_groupDistance;
            members |= CSpacingStyle::mGroupDistance;
        }
    }
    if (rules) {
        // A box whose subordinates stand in groups, or in one multi-record box, has no gap
        // below; an assistant has none above.
        if ((asked & CSpacingStyle::mBottom) &&
            (m_box.m_flags & (CPosition::pfHasGroups | CPosition::pfMultiRecord))) {
            style->m_bottom = 0.0;
            members |= CSpacingStyle::mBottom;
        }
        if ((asked & CSpacingStyle::mTop) && PositionStyleCode::IsAssistant(m_box.m_branchStyle)) {
            style->m_top = 0.0;
            members |= CSpacingStyle::mTop;
        }
    }
    property.SetMembers(members);
    property.SetApplicableMembers(CSpacingStyle::AllMembers);
    return true;
}

std::uint32_t CPositionProps::PosLayoutOptions(std::uint32_t flags, std::int32_t members)
{
    std::uint32_t options = 0;
    for (const position_props_layout::PosLayoutBits &entry : position_props_layout::posLayoutBits) {
        if (members & entry.member)
            options |= flags & entry.bits;
    }
    return options;
}

bool CPositionProps::getPosLayout(XProperty &property, std::int32_t requested, bool rules)
{
    namespace ppl = position_props_layout;
    auto *style = PropStyleCast<CPosLayoutProp>(&property);
    if (!style)
        return false;
    const std::int32_t asked =
        (requested == 0 ? CPosLayout::AllMembers : requested & CPosLayout::AllMembers) &
        ~CPosLayout::mNoValue;
    const bool record = m_box.IsRecordBox();
    std::uint32_t flags = m_box.m_flags;
    std::array<double, 2> minSize = record ? m_box.MinSize() : std::array<double, 2>{};
    double maxWidth = record ? m_box.MaxWidth() : 0.0;
    if (rules && record) {
        ensureRuleCache();
        const CPositionRuleCache &own = *m_box.ruleCache();
        flags = (flags & ~ruleFlagMask) | (own.ruleFlags & ruleFlagMask);
        minSize = own.ruleMinSize;
        maxWidth = own.ruleMaxWidth;
    }
    style->m_options = PosLayoutOptions(flags, asked);
    if (asked & CPosLayout::mPosKind)
        style->m_posKind = m_box.m_kind;
    if (asked & CPosLayout::mMultiRecord)
        style->m_multiRecord = m_box.m_mrbGroup;
    if (asked & CPosLayout::mBoxSize) {
        style->m_boxSize = CDSize{minSize[0], minSize[1]};
        style->m_maxWidth = maxWidth;
    }
    if (asked & CPosLayout::mOffset)
        style->m_offset = CDPoint{m_box.OffsetA()[0], m_box.OffsetA()[1]};
    if (asked & CPosLayout::mFurther)
        style->m_further = m_box.m_rowOrLevel;
    property.SetMembers(asked);
    std::int32_t capability = record ? ppl::recordBoxPosCapability : CPosLayout::mOffset;
    if (record && (m_box.m_flags & CPosition::pfClone))
        capability &= ~CPosLayout::mMultiRecord;
    property.SetApplicableMembers(capability);
    return true;
}

bool CPositionProps::getL6PosStyle(XProperty &property, std::int32_t requested, bool rules)
{
    auto *style = PropStyleCast<CL6PosStyleProp>(&property);
    if (!style)
        return false;
    const std::int32_t asked =
        requested == 0 ? CL6PosStyle::AllMembers : requested & CL6PosStyle::AllMembers;
    const bool record = m_box.IsRecordBox();
    std::int32_t members = 0;
    if (asked & CL6PosStyle::mBoxLayout) {
        XPtr<kvxl6::ILSBoxLayout> layout;
        if (rules && record) {
            ensureRuleCache();
            layout = m_box.ruleCache()->ruleLayout;
        } else {
            layout = LayoutOf(m_box.Format(CPosition::fsLayout));
        }
        if (layout) {
            style->m_boxLayout = layout;
            members |= CL6PosStyle::mBoxLayout;
        }
    }
    if (asked & CL6PosStyle::mSecondBoxLayout) {
        XPtr<kvxl6::ILSBoxLayout> inner = LayoutOf(m_box.Format(CPosition::fsInnerLayout));
        if (!inner) {
            // Without an inner layout of its own, the box lays its records out like its level's
            // design says, or else like itself.
            inner = LayoutOf(m_box.Format(CPosition::fsLayout));
            if (XPtr<XProperty> design =
                    DesignDefault(m_box.GetLevel(), xpL6PosStyle, CL6PosStyle::mSecondBoxLayout)) {
                if (auto &layout = dynamic_cast<CL6PosStyle &>(*design).m_secondBoxLayout)
                    inner = layout;
            }
        }
        if (inner) {
            style->m_secondBoxLayout = inner;
            members |= CL6PosStyle::mSecondBoxLayout;
        }
    }
    property.SetMembers(members);
    std::int32_t capability = 0;
    if (record)
        capability = (m_box.m_flags & CPosition::pfMultiRecord) ? CL6PosStyle::mSecondBoxLayout
                                                                : CL6PosStyle::mBoxLayout;
    property.SetApplicableMembers(capability);
    return true;
}

void CPositionProps::setBranchLayout(XProperty &property)
{
    auto *style = ExactCast<CBranchLayout>(&property);
    if (!style)
        return;
    std::int32_t members = property.GetMembers();
    const bool group = m_box.m_kind == CPosition::pkGroupBox;
    if ((members & CBranchLayout::mAssistantStyle) &&
        (style->m_assistantStyle == position_props_layout::styleByGroups || group))
        members &= ~CBranchLayout::mAssistantStyle;
    if ((members & CBranchLayout::mBranchStyle) &&
        (style->m_branchStyle == position_props_layout::styleByGroups ||
         (m_box.m_kind == CPosition::pkSubChartTop && !isMainRoot())))
        members &= ~CBranchLayout::mBranchStyle;
    CPosition &target = *branchTarget();
    if (target.m_flags & CPosition::pfOwnSubChart)
        return; // its branch is laid out in its own sub-chart
    if (members & CBranchLayout::mAssistantStyle)
        CPositionFields::WriteInt(target, CPositionFields::tagAssistantStyle,
                                  style->m_assistantStyle);
    if (members & CBranchLayout::mBranchStyle) {
        const std::int32_t value = style->m_branchStyle;
        CPosition *parent = target.ParentBox();
        // The hierarchy keeps its charts alike: a style that starts or ends a co-manager
        // arrangement rebuilds it in every chart, a group's style is every chart's.
        XChHierarchyEdit *hierarchy = position_ops::HierarchyEditOf(target);
        const auto restyle = [hierarchy, value](CPosition &box) {
            if (hierarchy)
                hierarchy->SetBranchStyle(&box, value, -1);
            else
                CPositionFields::WriteInt(box, CPositionFields::tagBranchStyle, value);
        };
        if (PositionStyleCode::IsAssistant(value)) {
            // Only a group may hold assistants, and only one of them per manager.
            if (target.m_kind == CPosition::pkGroupBox && parent &&
                (!parent->AssistantGroup() || parent->AssistantGroup() == &target))
                restyle(target);
        } else if (target.m_flags & CPosition::pfHasGroups) {
            // A box whose subordinates stand in groups is restyled by spreading them out with
            // the new style; a box that shows several records keeps them in one group, so it
            // lets its group go for the change and takes it again afterwards.
            if (hierarchy) {
                const bool several = (target.m_flags & CPosition::pfMultiRecord) != 0;
                const std::int32_t number = target.m_mrbGroup;
                if (several)
                    hierarchy->SetMultiRecordBox(&target, false, number);
                hierarchy->SetDemoteGroup(&target, false, value, -1, false);
                if (several)
                    hierarchy->SetMultiRecordBox(&target, true, number);
            }
        } else {
            // An assistant group that takes another style gathers its manager's subordinates
            // first, so that it becomes one group among others.
            if (hierarchy && parent && parent->AssistantGroup() == &target)
                hierarchy->SetDemoteGroup(parent, true, position_props_layout::styleByGroups, -1,
                                          false);
            restyle(target);
        }
    }
    if (members & CBranchLayout::mDisplacement) {
        const double offset[2] = {style->m_displacement.x, style->m_displacement.y};
        target.ExchAttr(CPositionFields::tagBranchOffset, offset, 2);
    }
}

bool CPositionProps::isMainRoot() const
{
    XPtr<XChart> chart;
    XPtr<XChSubChart> subChart;
    XPtr<XChPosition> top;
    return m_box.GetChart(&chart) && chart && chart->GetChartSubChart(&subChart) && subChart &&
           subChart->GetTopPosition(&top) && top.Get() == static_cast<XChPosition *>(&m_box);
}

void CPositionProps::setSpacing(XProperty &property)
{
    const std::int32_t given = property.GetMembers();
    if (given & CSpacingStyle::mGroupDistance) {
        // The distance between groups is one for the whole chart.
        if (XPtr<CDataUnknown> item =
                DesignDefaultItem(ChartBoxDesign(-1).Get(), xpSpacingStyle, true)) {
            property.SetMembers(CSpacingStyle::mGroupDistance);
            item->SetProp(&property);
            property.SetMembers(given);
        }
    }
    const std::int32_t own = given & position_props_layout::spacingFormatMembers;
    if (own == 0 || m_box.m_kind == CPosition::pkGroupBox)
        return;
    CPosition &target = *spacingTarget();
    property.SetMembers(own);
    target.ApplyFormatProp(&property, target.Format(CPosition::fsSpacing),
                           CPositionFields::tagSpacing, fciSpacingFmt,
                           position_props_layout::spacingFormatMembers);
    property.SetMembers(given);
}

void CPositionProps::setPosLayout(XProperty &property)
{
    auto *style = ExactCast<CPosLayout>(&property);
    if (!style)
        return;
    const std::int32_t members = property.GetMembers();
    const std::uint32_t options = style->m_options;
    const auto takeBit = [options](std::uint32_t word, std::uint32_t bit) {
        return (word & ~bit) | (options & bit);
    };
    if (m_box.IsRecordBox()) {
        std::uint32_t flags = m_box.m_flags;
        for (const auto &entry : position_props_layout::plainFlagMembers) {
            if (members & entry.member)
                flags = takeBit(flags, entry.bits);
        }
        bool collapse = (members & CPosLayout::mCollapsed) != 0;
        bool collapsed = (options & poCollapsed) != 0;
        bool clearOffset = false;
        if ((members & CPosLayout::mFreeForm) && ((flags ^ options) & poFreeForm)) {
            // A box that changes between free and tree placement starts collapsed, at the
            // place the tree gives it.
            flags ^= poFreeForm;
            collapse = collapsed = true;
            clearOffset = true;
        }
        CPosition *parent = m_box.ParentBox();
        const bool coManaged = m_box.m_kind == CPosition::pkCoManaged;
        if (collapse && !coManaged)
            flags = collapsed ? (flags | poCollapsed) : (flags & ~poCollapsed);
        CPositionFields::WriteInt(m_box, CPositionFields::tagFlags,
                                  static_cast<std::int32_t>(flags));
        if (collapse && coManaged && parent && parent->CoManagerBox()) {
            XPtr<CPosLayoutProp> forCoManager(new CPosLayoutProp());
            forCoManager->SetMembers(CPosLayout::mCollapsed);
            forCoManager->m_options = collapsed ? std::uint32_t{poCollapsed} : 0u;
            parent->CoManagerBox()->SetProp(forCoManager.Get());
        }
        if (clearOffset) {
            const double zero[2] = {0.0, 0.0};
            m_box.ExchAttr(CPositionFields::tagOffsetA, zero, 2);
        }
        setMultiRecord(members, *style);
        if (members & CPosLayout::mBoxSize) {
            const double size[2] = {style->m_boxSize.cx, style->m_boxSize.cy};
            m_box.ExchAttr(CPositionFields::tagMinSize, size, 2);
            m_box.ExchAttr(CPositionFields::tagMaxWidth, &style->m_maxWidth, 0);
        }
    } else if (m_box.m_kind == CPosition::pkCoManager && (members & CPosLayout::mCollapsed)) {
        CPositionFields::WriteInt(m_box, CPositionFields::tagFlags,
                                  static_cast<std::int32_t>(takeBit(m_box.m_flags, poCollapsed)));
    }
    if (members & CPosLayout::mOffset) {
        const double offset[2] = {style->m_offset.x, style->m_offset.y};
        m_box.ExchAttr(CPositionFields::tagOffsetA, offset, 2);
    }
    if (members & CPosLayout::mFurther)
        CPositionFields::WriteInt(m_box, CPositionFields::tagRow, style->m_further);
}

void CPositionProps::setMultiRecord(std::int32_t members, const CPosLayout &style)
{
    if (!(members & CPosLayout::mMultiRecord) || (m_box.m_flags & CPosition::pfClone))
        return;
    const bool on = style.HasOption(poMultiRecord);
    if (on == ((m_box.m_flags & CPosition::pfMultiRecord) != 0))
        return;
    const std::int32_t group = on ? style.m_multiRecord : -1;
    // A number that contradicts the switch would leave a group without its boxes.
    if (on ? group < 0 : group != -1)
        return;
    if (on)
        giveRecordsPlace();
    // Through the hierarchy every chart gathers the box's subordinates into its group.
    if (XChHierarchyEdit *hierarchy = position_ops::HierarchyEditOf(m_box);
        hierarchy && hierarchy->SetMultiRecordBox(&m_box, on, group))
        return;
    const auto bit = static_cast<std::uint32_t>(CPosition::pfMultiRecord);
    const std::uint32_t flags = on ? (m_box.m_flags | bit) : (m_box.m_flags & ~bit);
    CPositionFields::WriteInt(m_box, CPositionFields::tagFlags, static_cast<std::int32_t>(flags));
    if (on)
        CPositionFields::WriteInt(m_box, CPositionFields::tagMultiRecordGroup, group);
}

void CPositionProps::giveRecordsPlace()
{
    // A multi-record box shows its records in the sub-box of its records' layout. Without a
    // layout of that kind (its own inner one, else its level's design's) the records would
    // have no place: they take a copy of the box's own layout that holds its fields in a
    // sub-box, stored as the box's inner layout in the same step.
    XPtr<kvxl6::ILSBoxLayout> inner = LayoutOf(m_box.Format(CPosition::fsInnerLayout));
    if (!inner)
        if (XPtr<XProperty> design =
                DesignDefault(m_box.GetLevel(), xpL6PosStyle, CL6PosStyle::mSecondBoxLayout))
            inner = dynamic_cast<CL6PosStyle &>(*design).m_secondBoxLayout;
    if (inner && inner->GetL6Type() == kvxl6::l6WithSubBox)
        return;
    XPtr<kvxl6::ILSBoxLayout> own = inner ? inner : LayoutOf(m_box.Format(CPosition::fsLayout));
    kvxl6::ILSBoxLayout *copy = nullptr;
    if (!own || !own->MakeSubBoxCopy(&copy, true) || !copy)
        return;
    XPtr<kvxl6::ILSBoxLayout> made(copy);
    copy->Release(); // the copy's own reference, now held by `made`
    const std::int32_t id = m_box.CachedIdOf(made.Get(), ciBoxLayout6);
    if (id != -1)
        CPositionFields::WriteInt(m_box, CPositionFields::tagInnerLayout, id);
}

void CPositionProps::setGroupLayout(XProperty &property)
{
    auto *style = ExactCast<CGroupLayout>(&property);
    if (!style || m_box.m_kind != CPosition::pkGroupBox)
        return;
    const std::int32_t members = property.GetMembers();
    if (members & CGroupLayout::mGroupAction) {
        const std::uint32_t flags = (m_box.m_flags & ~CPosition::groupFlagMask) |
                                    position_props_layout::groupSideBits(style->m_groupAction);
        CPositionFields::WriteInt(m_box, CPositionFields::tagFlags,
                                  static_cast<std::int32_t>(flags));
    }
    if (members & CGroupLayout::mDemoteLevels)
        CPositionFields::WriteInt(m_box, CPositionFields::tagDemoteLevel, style->m_demoteLevels);
}

void CPositionProps::setL6PosStyle(XProperty &property)
{
    auto *style = ExactCast<CL6PosStyle>(&property);
    if (!style || !m_box.IsRecordBox())
        return;
    const std::int32_t members = property.GetMembers();
    const auto store = [this](kvxl6::ILSBoxLayout *layout, int tag) {
        if (!layout)
            return;
        const std::int32_t id = m_box.CachedIdOf(layout, ciBoxLayout6);
        if (id != -1) // storing -1 would drop the box's layout
            CPositionFields::WriteInt(m_box, tag, id);
    };
    if (members & CL6PosStyle::mBoxLayout)
        store(style->m_boxLayout.Get(), CPositionFields::tagLayout);
    if (members & CL6PosStyle::mSecondBoxLayout)
        store(style->m_secondBoxLayout.Get(), CPositionFields::tagInnerLayout);
}

} // namespace kvx
