// The box's properties: which kinds it carries, the entry points, and the looks that come
// from shared formats (box style, box shadow, line, line shadow).

#include "Corvalin/Position/PositionProps.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/RuleCacheEpoch.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropStyleCast.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

#include <iterator>

namespace kvx {

namespace position_props {

constexpr int recordBoxKinds[] = {xpBranchLayout, xpSpacingStyle, xpLineStyle,
                                  xpLineShadow,   xpPosLayout,    xpL6PosStyle,
                                  xpBoxStyle,     xpBoxShadow,    xpLineLabelStyle};
constexpr int groupBoxKinds[] = {xpBranchLayout, xpSpacingStyle, xpLineStyle, xpLineShadow};
/// The argument that stands for any box.
constexpr int anyBoxKind = 10;

/// The capability a box offers for its line: every member but the direction and the
/// connector code.
constexpr std::int32_t lineCapability = 0x3d;
constexpr std::int32_t lineFormatMembers = 0xf;
/// The value of a simple background that fills aligned to the box.
constexpr std::int32_t alignedFill = 128;
/// The border pattern a co-manager box is drawn with.
constexpr std::int32_t coManagerBorderPattern = 0x12000;
constexpr std::uint32_t coManagerHighlight = 0xffffff;

/// Hands `source`'s members `requested` (0: the whole record) to `property`.
void takeFrom(XProperty &property, const XProperty &source, std::int32_t requested)
{
    const std::int32_t applicable = property.GetApplicableMembers();
    if (requested == 0) {
        property.CopyFrom(source);
    } else {
        property.SetMembers(0);
        property.CompleteFrom(source, requested & source.GetMembers());
    }
    property.SetApplicableMembers(applicable);
}

} // namespace position_props

int XGetPositionPropIds(const int **ids, int kind)
{
    namespace pp = position_props;
    const auto answer = [ids](const auto &list) {
        if (ids)
            *ids = list;
        return static_cast<int>(std::size(list));
    };
    if ((kind >= CPosition::pkCoManager && kind <= CPosition::pkSubChartTop) ||
        kind == pp::anyBoxKind)
        return answer(pp::recordBoxKinds);
    if (kind == CPosition::pkGroupBox)
        return answer(pp::groupBoxKinds);
    if (ids)
        *ids = nullptr;
    return 0;
}

int CPosition::GetPropIds(const int **ids)
{
    return XGetPositionPropIds(ids, m_kind);
}

bool CPosition::GetProp(XProperty *property, bool rules)
{
    return CPositionProps(*this).Get(property, rules);
}

void CPosition::SetProp(XProperty *property)
{
    CPositionProps(*this).Set(property);
}

std::int32_t CPositionProps::FillFromFormat(CDataUnknown *format, XProperty &property,
                                            std::int32_t bits)
{
    if (!format || bits == 0)
        return 0;
    const std::int32_t before = property.GetMembers();
    const std::int32_t applicable = property.GetApplicableMembers();
    property.SetMembers(bits);
    XVariant offered;
    offered.SetObject(&property);
    const std::int32_t filled = format->GetValue(offered) ? (property.GetMembers() & bits) : 0;
    property.SetMembers(before | filled);
    property.SetApplicableMembers(applicable);
    return filled;
}

XPtr<XProperty> CPositionProps::DesignDefault(int level, EXProperty kind, std::int32_t member) const
{
    XPtr<CDataUnknown> item = DesignDefaultItem(ChartBoxDesign(level).Get(), kind, false);
    XPtr<XProperty> read;
    if (!item || !XCreateProp(&read, kind) || !read)
        return {};
    read->SetMembers(member);
    if (!item->GetProp(read.Get(), false) || (read->GetMembers() & member) == 0)
        return {};
    return read;
}

CPositionProps::CPositionProps(CPosition &box)
    : m_box(box)
{}

CPositionRuleCache &CPositionProps::cache()
{
    m_box.syncRuleEpoch();
    // Every filling after a reset starts while the box's layout state is unknown (a refresh
    // asks the cache before it sets the state).
    if (m_box.m_ruleLayoutState == -1)
        rule_cache_epoch::Advance();
    return m_box.ruleCacheToChange();
}

bool CPositionProps::Get(XProperty *property, bool rules)
{
    if (!property)
        return false;
    const int kind = property->GetPropId();
    const std::int32_t requested = property->GetMembers();
    // Only a question that asks for the rules needs to know whether the chart turned them off
    // and which rules it holds. The engine's own chart answers both, with the count by which
    // it resets its boxes' rule caches, in one look, its rule set held by the chart for the
    // question (a chart of another class is asked through its model interface and its
    // children).
    XChClamping *ruleSet = nullptr;
    XPtr<XChClamping> otherChartRules;
    if (rules && kind != xpSpacingStyle)
        rules = openRules(rules, ruleSet, otherChartRules);
    switch (kind) {
    case xpBoxStyle:
        return getBoxStyle(*property, requested, rules ? ruleSet : nullptr);
    case xpBoxShadow:
        return getShadow(*property, requested, rules ? ruleSet : nullptr);
    case xpLineStyle:
        return getLine(*property, requested, rules);
    case xpLineShadow:
        return getLineShadow(*property, requested);
    case xpBranchLayout:
        return getBranchLayout(*property, requested);
    case xpSpacingStyle:
        return getSpacing(*property, requested, rules);
    case xpPosLayout:
        return getPosLayout(*property, requested, rules);
    case xpL6PosStyle:
        return getL6PosStyle(*property, requested, rules);
    default:
        return false;
    }
}

bool CPositionProps::openRules(bool rules, XChClamping *&ruleSet, XPtr<XChClamping> &held)
{
    box_chart_view::SRulesLook look;
    const bool engineChart = (m_box.m_flags & intermediateFlag) == 0 &&
                             box_chart_view::RulesOf(m_box.ChartObject(), &look);
    if ((m_box.m_flags & intermediateFlag) != 0 ||
        (engineChart ? (look.chartFlags & chartRulesOffFlag) != 0 : ChartRulesOff()))
        rules = false;
    if (rules && m_box.IsRecordBox()) {
        if (engineChart) {
            ruleSet = look.ruleSet;
        } else {
            held = ChartRules();
            ruleSet = held.Get();
        }
        if (!ruleSet || ruleSet->HoldsNoRules()) {
            // Without rules the answers are the box's own; the cache still learns so,
            // once after each reset (a box without a layout of its own keeps a null
            // layout there).
            // (The engine's chart gave its rule-cache count with the look.)
            if (!engineChart) {
                m_box.syncRuleEpoch();
                if (!m_box.ruleCache() || m_box.m_ruleLayoutState == -1)
                    learnWithoutRules();
            } else {
                RefreshWithoutRules(look.ruleEpoch);
            }
            rules = false;
            ruleSet = nullptr;
        }
    }
    return rules;
}

void CPositionProps::ReadMeasuring(bool rules, SMeasuringRead &read)
{
    // getPosLayout's box size and getL6PosStyle's box layout, after Get's look at the rules.
    XChClamping *ruleSet = nullptr;
    XPtr<XChClamping> held;
    if (rules)
        rules = openRules(rules, ruleSet, held);
    if (rules && m_box.IsRecordBox()) {
        ensureRuleCache();
        const CPositionRuleCache &own = *m_box.ruleCache();
        read.minSize = own.ruleMinSize;
        read.maxWidth = own.ruleMaxWidth;
        read.boxLayout = own.ruleLayout;
        return;
    }
    if (m_box.IsRecordBox()) {
        read.minSize = m_box.MinSize();
        read.maxWidth = m_box.MaxWidth();
    } else {
        read.minSize = {};
        read.maxWidth = 0;
    }
    read.boxLayout = LayoutOf(m_box.Format(CPosition::fsLayout));
}

void CPositionProps::RefreshWithoutRules(std::uint32_t ruleEpoch)
{
    if (ruleEpoch != m_box.m_ruleEpoch) {
        m_box.ResetRuleCache();
        m_box.m_ruleEpoch = ruleEpoch;
    }
    if (!m_box.ruleCache() || m_box.m_ruleLayoutState == -1)
        learnWithoutRules();
}

void CPositionProps::learnWithoutRules()
{
    if (m_box.ruleCache()) {
        RefreshRuleCache(nullptr);
        return;
    }
    // As a filling after a reset counts (CPositionProps::cache).
    if (m_box.m_ruleLayoutState == -1)
        rule_cache_epoch::Advance();
    m_box.m_ruleLayoutState = 0;
}

namespace {
/// Asks for the lines of `size` bytes from `from`.
void prefetchBytes(const void *from, std::size_t size)
{
    const char *bytes = static_cast<const char *>(from);
    for (std::size_t at = 0; at < size; at += 64)
        __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + size - 1);
}
} // namespace

void CPositionProps::PrefetchBoxLines(const XChPosition *position)
{
    if (position)
        prefetchBytes(position, sizeof(CPosition));
}

void CPositionProps::PrefetchRareBlock(const CPosition &box, bool styles)
{
    if (styles && !box.m_children.empty())
        __builtin_prefetch(box.m_children.data());
    if (const CPosition::Rare *rare = box.m_rare.get()) {
        __builtin_prefetch(rare);
        __builtin_prefetch(reinterpret_cast<const char *>(rare) + sizeof(CPosition::Rare) - 1);
    }
}

void CPositionProps::PrefetchLookBlocks(const CPosition &box, bool styles)
{
    if (styles)
        for (const XPtr<CPosition> &child : box.m_children)
            prefetchBytes(child.Get(), sizeof(CPosition));
    const CPosition::Rare *rare = box.m_rare.get();
    if (!rare)
        return;
    if (const CPosition::OwnLook *look = rare->ownLook.get())
        prefetchBytes(look, sizeof(CPosition::OwnLook));
    if (!styles)
        return;
    if (const CPositionRuleCache *cache = rare->ruleCache.get())
        __builtin_prefetch(cache);
}

void CPositionProps::fillRecordLook(XProperty &property, std::int32_t requested, XChClamping *rules,
                                    XPtr<XProperty> CPositionRuleCache::*kept,
                                    const LookFill &fill)
{
    const std::int32_t all = property.GetAllMembers();
    if (rules) {
        // Only a look with the rules applied is kept: a question without them leaves the
        // cache as it is.
        XPtr<XProperty> &ruleResult = cache().*kept;
        if (!ruleResult) {
            XPtr<XProperty> made;
            if (!XCreateProp(&made, property.GetPropId()) || !made)
                return;
            made->SetMembers(0);
            made->SetApplicableMembers(all);
            fill(*made, all);
            kvxconds::DoConditions(made.Get(), &m_box, rules, -1);
            ruleResult = made;
        }
        position_props::takeFrom(property, *ruleResult, requested);
    } else {
        property.SetMembers(0);
        fill(property, requested == 0 ? all : requested & all);
    }
    property.SetApplicableMembers(all);
}

bool CPositionProps::getBoxStyle(XProperty &property, std::int32_t requested, XChClamping *rules)
{
    namespace pp = position_props;
    auto *style = PropStyleCast<CBoxStyleProp>(&property);
    if (!style)
        return false;
    CDataUnknown *back = m_box.Format(CPosition::fsBack);
    CDataUnknown *frame = m_box.Format(CPosition::fsBox);
    const std::int32_t asked =
        requested == 0 ? CBoxStyle::AllMembers : requested & CBoxStyle::AllMembers;
    if (m_box.IsRecordBox()) {
        fillRecordLook(
            property, requested, rules, &CPositionRuleCache::boxStyle,
            [back, frame](XProperty &look, std::int32_t members) {
                CPositionProps::FillFromFormat(back, look, members & CBoxStyle::mBackground);
                CPositionProps::FillFromFormat(frame, look, members & ~CBoxStyle::mBackground);
            });
    } else if (m_box.m_kind == CPosition::pkCoManager) {
        // A co-manager box is drawn as a plain frame in the manager's border colour.
        property.SetMembers(0);
        CPositionProps::FillFromFormat(frame, property,
                                       asked & (CBoxStyle::mOuterFigure | CBoxStyle::mBorderColor));
        if (asked & CBoxStyle::mShape)
            style->m_shape = bsRectangle;
        if (asked & CBoxStyle::mBorderStyle)
            style->m_borderStyle = brNone;
        if (asked & CBoxStyle::mBorderPattern)
            style->m_borderPattern = pp::coManagerBorderPattern;
        if (asked & CBoxStyle::mBackground)
            style->m_background = CBackground();
        property.SetMembers(asked & (CBoxStyle::mShape | CBoxStyle::mBorderStyle |
                                     CBoxStyle::mBorderPattern | CBoxStyle::mBackground |
                                     property.GetMembers()));
        property.SetApplicableMembers(0);
    } else {
        return false;
    }
    if (style->m_members & CBoxStyle::mBackground) {
        CBackground &background = style->m_background;
        if (background.m_type == bkTransparent || background.m_type == bkSimple)
            background.m_flags = pp::alignedFill;
        if (!background.m_picture) {
            if (CProjectServices *project = ProjectOf(&m_box))
                project->Pictures().GetPicture0(&background.m_picture);
        }
    }
    return true;
}

bool CPositionProps::getShadow(XProperty &property, std::int32_t requested, XChClamping *rules)
{
    namespace pp = position_props;
    auto *style = PropStyleCast<CBoxShadowProp>(&property);
    if (!style)
        return false;
    CDataUnknown *format = m_box.Format(CPosition::fsShadow);
    const std::int32_t asked =
        requested == 0 ? CShadowStyle::AllMembers : requested & CShadowStyle::AllMembers;
    if (m_box.IsRecordBox()) {
        fillRecordLook(property, requested, rules, &CPositionRuleCache::shadow,
                       [format](XProperty &look, std::int32_t members) {
                           CPositionProps::FillFromFormat(format, look, members);
                       });
        return true;
    }
    if (m_box.m_kind != CPosition::pkCoManager)
        return false;
    // A co-manager box casts no shadow.
    if (asked & CShadowStyle::mStyle)
        style->m_style = ssNone;
    if (asked & CShadowStyle::mOffsetX)
        style->m_offsetX = 0.0;
    if (asked & CShadowStyle::mOffsetY)
        style->m_offsetY = 0.0;
    if (asked & CShadowStyle::mDirection)
        style->m_direction = sdAsStored;
    if (asked & CShadowStyle::mColor)
        style->m_color = 0;
    if (asked & CShadowStyle::mHighlight)
        style->m_highlight = pp::coManagerHighlight;
    property.SetMembers(asked);
    property.SetApplicableMembers(0);
    return true;
}

bool CPositionProps::getLine(XProperty &property, std::int32_t requested, bool rules)
{
    namespace pp = position_props;
    auto *style = PropStyleCast<CLineStyleProp>(&property);
    if (!style)
        return false;
    std::int32_t asked = (requested == 0 ? CLineStyle::AllMembers : requested) &
                         CLineStyle::AllMembers & ~CLineStyle::mConnectorCode;
    property.SetMembers(0);
    if (asked & CLineStyle::mDirection) {
        // The direction belongs to drawn lines; a box's line has none.
        style->m_direction = 0;
        property.SetMembers(CLineStyle::mDirection);
    }
    std::int32_t fromFormat = asked & pp::lineFormatMembers & ~CLineStyle::mDirection;
    CPosition *parent = m_box.ParentBox();
    if (m_box.m_kind == CPosition::pkGroupBox && parent && (fromFormat & CLineStyle::mWidth)) {
        // A group's line is as wide as its manager's.
        CLineStyleProp *own = nullptr;
        XPtr<XProperty> parentLine(own = new CLineStyleProp());
        parentLine->SetMembers(CLineStyle::mWidth);
        if (parent->GetProp(parentLine.Get(), rules) &&
            (parentLine->GetMembers() & CLineStyle::mWidth)) {
            style->m_width = own->m_width;
            property.SetMembers(property.GetMembers() | CLineStyle::mWidth);
        }
        fromFormat &= ~CLineStyle::mWidth;
    }
    CPositionProps::FillFromFormat(m_box.Format(CPosition::fsLine), property, fromFormat);
    CPositionProps::FillFromFormat(m_box.Format(CPosition::fsStartArrow), property,
                                   asked & CLineStyle::mStartArrow);
    CPositionProps::FillFromFormat(m_box.Format(CPosition::fsEndArrow), property,
                                   asked & CLineStyle::mEndArrow);
    property.SetApplicableMembers(pp::lineCapability);
    return true;
}

bool CPositionProps::getLineShadow(XProperty &property, std::int32_t requested)
{
    if (!PropStyleCast<CLineShadowProp>(&property))
        return false;
    const std::int32_t asked =
        requested == 0 ? CShadowStyle::AllMembers : requested & CShadowStyle::AllMembers;
    property.SetMembers(0);
    CPositionProps::FillFromFormat(m_box.Format(CPosition::fsLineShadow), property, asked);
    property.SetApplicableMembers(CShadowStyle::AllMembers);
    return true;
}

void CPositionProps::Set(XProperty *property)
{
    if (!property)
        return;
    switch (property->GetPropId()) {
    case xpBoxStyle:
        if (m_box.IsRecordBox()) {
            // The box's own looks alone change (with the shared formats made for them).
            CDataFactory *factory = m_box.factory();
            const std::uint64_t before = factory ? factory->ChangeSerial() : 0;
            m_box.ApplyFormatProp(property, m_box.Format(CPosition::fsBack),
                                  CPositionFields::tagBack, fciBckFmt, CBoxStyle::mBackground);
            m_box.ApplyFormatProp(property, m_box.Format(CPosition::fsBox), CPositionFields::tagBox,
                                  fciBoxFmt, CBoxStyle::AllMembers & ~CBoxStyle::mBackground);
            // A border colour alone moves nothing: the box is only painted otherwise.
            const bool colourAlone = property->GetMembers() == CBoxStyle::mBorderColor;
            if (factory && colourAlone)
                factory->NoteBoxPaintChangesSince(before);
            else if (factory)
                factory->NoteBoxLookChangesSince(before);
        }
        return;
    case xpBoxShadow:
        if (m_box.IsRecordBox())
            m_box.ApplyFormatProp(property, m_box.Format(CPosition::fsShadow),
                                  CPositionFields::tagShadow, fciShadow, CShadowStyle::AllMembers);
        return;
    case xpLineStyle:
        setLine(*property);
        return;
    case xpLineShadow:
        m_box.ApplyFormatProp(property, m_box.Format(CPosition::fsLineShadow),
                              CPositionFields::tagLineShadow, fciShadow, CShadowStyle::AllMembers);
        return;
    case xpBranchLayout:
        setBranchLayout(*property);
        return;
    case xpSpacingStyle:
        setSpacing(*property);
        return;
    case xpPosLayout:
        setPosLayout(*property);
        return;
    case xpGroupLayout:
        setGroupLayout(*property);
        return;
    case xpL6PosStyle:
        setL6PosStyle(*property);
        return;
    case xpLineLabelStyle:
        handToConnectors(*property);
        return;
    default:
        return; // a kind the box does not carry
    }
}

void CPositionProps::setLine(XProperty &property)
{
    const std::int32_t given = property.GetMembers();
    std::int32_t taken = given & ~CLineStyle::mDirection;
    if (m_box.m_kind == CPosition::pkGroupBox && (taken & CLineStyle::mWidth))
        taken &= ~CLineStyle::mWidth; // a group's width is its manager's
    // A box's line has no direction of its own: it keeps the one of its format, or none. A
    // group's first line format takes its manager's width.
    auto *style = ExactCast<CLineStyle>(&property);
    const std::int32_t direction = style ? style->m_direction : 0;
    const double width = style ? style->m_width : 0.0;
    CDataUnknown *lineFormat = m_box.Format(CPosition::fsLine);
    if (style && !lineFormat && (taken & position_props::lineFormatMembers)) {
        style->m_direction = 0;
        taken |= CLineStyle::mDirection;
        if (m_box.m_kind == CPosition::pkGroupBox) {
            XPtr<CLineStyleProp> parentLine(new CLineStyleProp());
            parentLine->SetMembers(CLineStyle::mWidth);
            CPosition *parent = m_box.ParentBox();
            if (parent && parent->GetProp(parentLine.Get(), false) &&
                (parentLine->GetMembers() & CLineStyle::mWidth)) {
                style->m_width = parentLine->m_width;
                taken |= CLineStyle::mWidth;
            } else {
                // A manager without a line of its own has no width to give: the group keeps
                // the width it was given, or its first line would be refused as half a look.
                taken |= given & CLineStyle::mWidth;
            }
        }
    }
    // The formats read the property's members: each is shown only what it takes, so that an
    // arrow format is made from its own arrow.
    const auto apply = [&](CDataUnknown *current, int tag, int classId, std::int32_t members) {
        if (!(taken & members))
            return;
        property.SetMembers(taken & members);
        m_box.ApplyFormatProp(&property, current, tag, classId,
                              static_cast<std::uint32_t>(members));
    };
    apply(m_box.Format(CPosition::fsStartArrow), CPositionFields::tagStartArrow, fciArrowFmt,
          CLineStyle::mStartArrow);
    apply(m_box.Format(CPosition::fsEndArrow), CPositionFields::tagEndArrow, fciArrowFmt,
          CLineStyle::mEndArrow);
    apply(lineFormat, CPositionFields::tagLine, fciLineFmt, position_props::lineFormatMembers);
    property.SetMembers(given);
    if (style) {
        style->m_direction = direction;
        style->m_width = width;
    }
    // The connectors take only what is theirs, the pattern and the line kind: the rest of the
    // line is this box's, and a connector would hand it on to the box above.
    if (const std::int32_t own = given & (CLineStyle::mPattern | CLineStyle::mConnectorCode)) {
        property.SetMembers(own);
        handToConnectors(property);
        property.SetMembers(given);
    }
}

void CPositionProps::handToConnectors(XProperty &property)
{
    XPtr<XIterator> connectors;
    m_box.GetChildren(ciConnector, &connectors);
    XPtr<XObj> each;
    while (connectors && connectors->Next(each)) {
        if (CDataUnknown *connector = each ? each->AsDataUnknown() : nullptr)
            connector->SetProp(&property);
    }
}

} // namespace kvx
