// CChartShadowReach: the box shadows' reach, the shadowed boxes kept for the styles epoch.

#include "Tessarin/Chart/ChartShadowReach.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/ChartUnits.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace kvx {

namespace {

/// The shadow of `node`'s position as the layout asks it (conditional formats applied);
/// false when it casts none.
bool readShadow(CZTGroupBox &node, CShadowStyle &out)
{
    XChPosition *position = node.GetXPosition();
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    if (!object)
        return false;
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    if (!object->GetProp(&shadow, true) || shadow.m_style == ssNone)
        return false;
    out = shadow;
    return true;
}

struct SShadowWalk
{
    CChartShadowReach::SList *shadowed;
    bool skipFreeForm;
    std::uint32_t epoch;
};

/// Lists `node` when it has a shadow (`data`: the walk).
void noteShadowed(CZTGroupBox *node, void *data)
{
    auto *state = static_cast<SShadowWalk *>(data);
    if (state->skipFreeForm && node->IsFreeFormOrChild())
        return;
    // The run's first walk read the shadow's question with the node's styles.
    if (node->KeptWithoutShadow(state->epoch) || CChartShadowReach::CastsNoShadowByKind(*node))
        return;
    CShadowStyle shadow(CShadowStyle::AllMembers);
    if (readShadow(*node, shadow))
        state->shadowed->Add(node, shadow);
}

} // namespace

void CChartShadowReach::SList::Add(CZTGroupBox *node, const CShadowStyle &shadow)
{
    if (shadows.empty() || !shadows.back().EqualMembers(shadow))
        shadows.push_back(shadow);
    boxes.push_back({node, std::uint32_t(shadows.size() - 1)});
}

void CChartShadowReach::StartFirstWalk()
{
    m_notedEpoch = 0;
    m_noted.Clear();
    m_formatCount = 0;
}

void CChartShadowReach::NoteInFirstWalk(CZTGroupBox &node, bool ruleless)
{
    // Without rules a record box's shadow is what its shadow format fills in (as the
    // position's question fills it, CPositionProps): boxes of one format share the answer.
    const CPosition *box = ruleless ? ExactCast<CPosition>(node.GetXPosition()) : nullptr;
    const void *format = box ? box->Format(CPosition::fsShadow) : nullptr;
    if (box) {
        const std::size_t held = std::min(m_formatCount, formatsHeld);
        for (std::size_t at = 0; at < held; ++at) {
            if (m_formats[at].format != format)
                continue;
            const std::uint32_t shadow = m_formats[at].shadow;
#ifndef NDEBUG
            CShadowStyle asked(CShadowStyle::AllMembers);
            const bool casts = readShadow(node, asked);
            assert(casts == (shadow != castsNone));
            assert(!casts || asked.EqualMembers(m_noted.shadows[shadow]));
#endif
            if (shadow != castsNone)
                m_noted.boxes.push_back({&node, shadow});
            return;
        }
    }
    CShadowStyle shadow(CShadowStyle::AllMembers);
    const bool casts = readShadow(node, shadow);
    if (casts)
        m_noted.Add(&node, shadow);
    if (box) {
        m_formats[m_formatCount % formatsHeld] = {
            format, casts ? std::uint32_t(m_noted.shadows.size() - 1) : castsNone};
        ++m_formatCount;
    }
}

bool CChartShadowReach::CastsNoShadowByKind(const CZTGroupBox &node)
{
    // As CPositionProps answers the shadow's question, with or without the rules: a position
    // that is no record box answers none, or a co-manager's none.
    const CPosition *box = ExactCast<CPosition>(node.GetXPosition());
    return box && !box->IsRecordBox();
}

std::uint32_t CChartShadowReach::holdList(CTessarin &chart, bool skipFreeForm)
{
    // The list holds while the run's styles epoch is the one it was read in: the model, the
    // tree and the branches a walk enters are as they were then (a walk in a run takes each
    // node's collapsed flag as kept for the epoch).
    const std::uint32_t epoch = chart.Outline().StylesEpoch();
    // An epoch opened by a step that only gave boxes other sizes keeps the nodes' styles of
    // the one before it, the tree and the branches entered (CChartOutline::
    // OpenRunKeepingLayout): no shadow is a box's size, so the list read then holds.
    const SZTEpochShared &shared = chart.Outline().EpochShared();
    if (epoch != 0 && m_epoch != 0 && epoch != m_epoch && skipFreeForm == m_skipFreeForm &&
        shared.keptInto == epoch && shared.keptFrom == m_epoch) {
        m_epoch = epoch;
        ++m_keptOverSizes;
    }
    if (epoch == 0 || epoch != m_epoch || skipFreeForm != m_skipFreeForm) {
        m_shadowed.Clear();
        m_epoch = 0;
        ++m_walks;
        if (epoch != 0 && epoch == m_notedEpoch) {
            // The epoch's first walk listed them: taken once, free-form branches left out
            // when asked.
            std::swap(m_shadowed, m_noted);
            m_notedEpoch = 0;
            if (skipFreeForm)
                std::erase_if(m_shadowed.boxes,
                              [](const SShadowed &box) { return box.node->IsFreeFormOrChild(); });
        } else {
            ++m_treeWalks;
            SShadowWalk walk{&m_shadowed, skipFreeForm, epoch};
            chart.ForEachBox(noteShadowed, wfHidden, &walk);
        }
        m_epoch = epoch;
        m_skipFreeForm = skipFreeForm;
    }
    return epoch;
}

CDRect CChartShadowReach::Rect(CTessarin &chart, bool skipFreeForm, const CDPoint *treeMove)
{
    const std::uint32_t epoch = holdList(chart, skipFreeForm);
    // Each shadowed box from where it stands now, joined in the walk's order.
    CDRect out;
    bool any = false;
    for (const SShadowed &box : m_shadowed.boxes) {
        double width = 0.0;
        double height = 0.0;
        static_cast<nsLayout::IContour *>(box.node)->AdjustedSize(width, height);
        CDPoint at = box.node->GetPosition();
        if (treeMove)
            at += *treeMove;
        CDRect rect(at, CDSize(width, height));
        if (!CChartUnits::GetShadowRect(rect, m_shadowed.shadows[box.shadow]))
            continue;
        if (!any) {
            out = rect;
            any = true;
        } else {
            out.UnionRect(rect);
        }
    }
    if (epoch == 0)
        m_shadowed.Clear();
    return out;
}

bool CChartShadowReach::ReachesNothing(CTessarin &chart, bool skipFreeForm)
{
    const std::uint32_t epoch = holdList(chart, skipFreeForm);
    // Rect's union joined as Rect joins it: its left and top only fall and its right and
    // bottom only grow, so once one of them lies as far from 0 as the tolerance the union
    // is not null whatever follows (debug builds join every shadow and check it).
    CDRect out;
    bool any = false;
    bool decided = false;
    for (const SShadowed &box : m_shadowed.boxes) {
        double width = 0.0;
        double height = 0.0;
        static_cast<nsLayout::IContour *>(box.node)->AdjustedSize(width, height);
        CDRect rect(box.node->GetPosition(), CDSize(width, height));
        if (!CChartUnits::GetShadowRect(rect, m_shadowed.shadows[box.shadow]))
            continue;
        if (!any) {
            out = rect;
            any = true;
        } else {
            out.UnionRect(rect);
        }
        if (out.left <= -geometryTolerance || out.top <= -geometryTolerance ||
            out.right >= geometryTolerance || out.bottom >= geometryTolerance) {
            decided = true;
#ifdef NDEBUG
            break;
#endif
        }
    }
    assert(!decided || !out.IsNull());
    const bool nothing = !decided && out.IsNull();
    if (epoch == 0)
        m_shadowed.Clear();
    return nothing;
}

} // namespace kvx
