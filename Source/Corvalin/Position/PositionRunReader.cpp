// CPositionRunReader: a box's run styles in one question (see the header). Each value is made
// as the property question that answers it makes it: the same members asked of the same
// formats, the same defaults for members no format fills.

#include "Corvalin/Position/PositionRunReader.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChClamping.h"

namespace kvx {

namespace position_run_reader {

/// The members of the position layout the flag question with conditional formats asks, and
/// the flag bits the rules decide (CPosition::GetRunLayoutWords).
constexpr std::uint32_t ruledFlagBits = 0x3001e00u;
constexpr std::int32_t ruledLayoutMembers = 0x300f0;
/// The spacing members a spacing format fills.
constexpr std::int32_t spacingFormatMembers = 0xf;
/// The box style members the frame question asks.
constexpr std::int32_t frameMembers =
    CBoxStyle::mShape | CBoxStyle::mBorderStyle | CBoxStyle::mOuterFigure;

/// The branch style `target` (the box whose branch settings a box shows) answers.
std::int32_t branchStyleOfTarget(const CPosition &target)
{
    const bool grouped =
        (target.Flags() & (CPosition::pfHasGroups | CPosition::pfMultiRecord)) != 0;
    return grouped ? CPositionProps::styleByGroups : target.BranchStyle();
}

/// The box whose branch settings `box` (of kind `kind`) shows, as CPositionProps::BranchTarget
/// answers it: only a co-managed box shows another's, so no other kind looks up its parent.
CPosition &branchTargetOf(CPosition &box, int kind)
{
    return kind == CPosition::pkCoManaged ? *CPositionProps(box).BranchTarget() : box;
}

/// The box whose spacing `box` shows, as CPositionProps::SpacingTarget answers it: a group's
/// parent, a co-managed box's branch target, any other box itself.
CPosition &spacingTargetOf(CPosition &box, int kind)
{
    return kind == CPosition::pkGroupBox || kind == CPosition::pkCoManaged
               ? *CPositionProps(box).SpacingTarget()
               : box;
}

} // namespace position_run_reader

bool CPositionRunReader::lookAtChart(CDataUnknown *chart)
{
    if (m_looked && chart == m_chart)
        return m_answers;
    m_looked = true;
    m_chart = chart;
    m_answers = false;
    box_chart_view::SRulesLook look;
    if (!box_chart_view::RulesOf(chart, &look))
        return false;
    m_ruleEpoch = look.ruleEpoch;
    if ((look.chartFlags & CPositionProps::chartRulesOffFlag) != 0) {
        // The rules switched off: a question asks nothing of the rule cache.
        m_answers = true;
        m_refreshes = false;
    } else if (!look.ruleSet || look.ruleSet->HoldsNoRules()) {
        // No rules: a question fills the box's rule cache once after each reset.
        m_answers = true;
        m_refreshes = true;
    }
    return m_answers;
}

void CPositionRunReader::ReadBranch(CPosition &box, SPositionRunBranch &out)
{
    // As CPositionProps::getBranchLayout with every member asked: a group's assistant style is
    // the property's own.
    static const std::int32_t freshAssistantStyle = XPropAuto<CBranchLayoutProp>().m_assistantStyle;
    const int kind = box.GetKind();
    const CPosition &target = position_run_reader::branchTargetOf(box, kind);
    out.assistantStyle = kind != CPosition::pkGroupBox ? target.AssistantStyle() : freshAssistantStyle;
    out.branchStyle = position_run_reader::branchStyleOfTarget(target);
    out.displacement[0] = target.BranchOffset()[0];
    out.displacement[1] = target.BranchOffset()[1];
}

std::int32_t CPositionRunReader::BranchStyleOf(CPosition &box)
{
    return position_run_reader::branchStyleOfTarget(
        position_run_reader::branchTargetOf(box, box.GetKind()));
}

void CPositionRunReader::spacingOf(CDataUnknown *format, double values[4])
{
    namespace prr = position_run_reader;
    if (!m_spacing.held || m_spacing.format != format) {
        XPropAuto<CSpacingStyleProp> spacing(0);
        CPositionProps::FillFromFormat(format, spacing, prr::spacingFormatMembers);
        m_spacing.format = format;
        m_spacing.held = true;
        m_spacing.values[0] = spacing.m_top;
        m_spacing.values[1] = spacing.m_bottom;
        m_spacing.values[2] = spacing.m_horizontal;
        m_spacing.values[3] = spacing.m_vertical;
    }
    for (int at = 0; at < 4; ++at)
        values[at] = m_spacing.values[at];
}

void CPositionRunReader::frameOf(CDataUnknown *format, SPositionRunStyles &out)
{
    if (!m_frame.held || m_frame.format != format) {
        XPropAuto<CBoxStyleProp> style(0);
        CPositionProps::FillFromFormat(format, style, position_run_reader::frameMembers);
        m_frame.format = format;
        m_frame.held = true;
        m_frame.ints[0] = style.m_shape;
        m_frame.ints[1] = style.m_borderStyle;
        m_frame.ints[2] = style.m_outerFigure;
    }
    out.shape = m_frame.ints[0];
    out.borderStyle = m_frame.ints[1];
    out.outerFigure = static_cast<std::uint8_t>(m_frame.ints[2]);
}

bool CPositionRunReader::noShadowOf(CDataUnknown *format)
{
    if (!m_shadow.held || m_shadow.format != format) {
        XPropAuto<CBoxShadowProp> shadow(0);
        CPositionProps::FillFromFormat(format, shadow, CShadowStyle::AllMembers);
        m_shadow.format = format;
        m_shadow.held = true;
        m_shadow.ints[0] = shadow.m_style == ssNone ? 1 : 0;
    }
    return m_shadow.ints[0] != 0;
}

bool CPositionRunReader::ReadMeasuring(const CPosition &box, double (&least)[2], double &widest)
{
    if (!box.IsRecordBox() ||
        (box.Flags() & (CPosition::pfOwnSubChart | CPosition::pfMultiRecord)) != 0 ||
        box.Format(CPosition::fsLayout))
        return false;
    least[0] = box.MinSize()[0];
    least[1] = box.MinSize()[1];
    widest = box.MaxWidth();
    return true;
}

bool CPositionRunReader::Answers(CPosition &box)
{
    // A group box's questions never ask the rules: its layout is its flag word's, it has no
    // box style or shadow of its own. A record box's ask them unless the chart has none.
    return box.GetKind() == CPosition::pkGroupBox ||
           (box.IsRecordBox() && (box.Flags() & CPositionProps::intermediateFlag) == 0 &&
            lookAtChart(box.ChartObject()));
}

const SPositionRunStyles *CPositionRunReader::Read(CPosition &box, bool groupDistance)
{
    namespace prr = position_run_reader;
    const int kind = box.GetKind();
    const bool group = kind == CPosition::pkGroupBox;
    if (!Answers(box))
        return nullptr;
    // Each member is written below: the answer is made in place, not emptied first.
    SPositionRunStyles &out = m_read;
    CPositionProps props(box);
    // The rules preamble of the first question with rules (the flags' and offset's).
    if (!group && m_refreshes)
        props.RefreshWithoutRules(m_ruleEpoch);
    out.kind = kind;
    // The flags and offset: CPosition::GetRunLayoutWords, the layout question without rules.
    out.plainFlags = box.GetFlags(false);
    const std::uint32_t options =
        CPositionProps::PosLayoutOptions(box.Flags(), prr::ruledLayoutMembers);
    out.condFlags = (out.plainFlags & ~prr::ruledFlagBits) | (options & prr::ruledFlagBits);
    out.offset[0] = box.OffsetA()[0];
    out.offset[1] = box.OffsetA()[1];
    ReadBranch(box, out.branch);
    // The spacing, asked with conditional formats (which give its own two gaps).
    spacingOf(prr::spacingTargetOf(box, kind).Format(CPosition::fsSpacing), out.spacing);
    out.spacing[4] = 0.0;
    if (groupDistance) {
        if (XPtr<XProperty> design =
                props.DesignDefault(-1, xpSpacingStyle, CSpacingStyle::mGroupDistance))
            out.spacing[4] = dynamic_cast<CSpacingStyle &>(*design).m_groupDistance;
    }
    if (box.Flags() & (CPosition::pfHasGroups | CPosition::pfMultiRecord))
        out.spacing[1] = 0.0;
    if (PositionStyleCode::IsAssistant(box.BranchStyle()))
        out.spacing[0] = 0.0;
    if (group) {
        // The box style and shadow questions answer none: the properties stay as made.
        static const SPositionRunStyles fresh = [] {
            const XPropAuto<CBoxStyleProp> style(0);
            SPositionRunStyles made;
            made.shape = style.m_shape;
            made.borderStyle = style.m_borderStyle;
            made.outerFigure = style.m_outerFigure;
            return made;
        }();
        out.shape = fresh.shape;
        out.borderStyle = fresh.borderStyle;
        out.outerFigure = fresh.outerFigure;
        out.noShadow = true;
    } else {
        // The record box's looks without rules.
        frameOf(box.Format(CPosition::fsBox), out);
        out.noShadow = noShadowOf(box.Format(CPosition::fsShadow));
    }
    ++m_answered;
    return &out;
}

} // namespace kvx
