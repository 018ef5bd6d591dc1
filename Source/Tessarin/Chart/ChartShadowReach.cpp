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

namespace kvx {

namespace {

struct SShadowWalk
{
    std::vector<CChartShadowReach::SShadowed> *shadowed;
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
    XChPosition *position = node->GetXPosition();
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    if (!object)
        return;
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    if (!object->GetProp(&shadow, true) || shadow.m_style == ssNone)
        return;
    state->shadowed->push_back({node, shadow});
}

} // namespace

bool CChartShadowReach::CastsNoShadowByKind(const CZTGroupBox &node)
{
    // As CPositionProps answers the shadow's question, with or without the rules: a position
    // that is no record box answers none, or a co-manager's none.
    const CPosition *box = ExactCast<CPosition>(node.GetXPosition());
    return box && !box->IsRecordBox();
}

CDRect CChartShadowReach::Rect(CTessarin &chart, bool skipFreeForm, const CDPoint *treeMove)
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
        m_shadowed.clear();
        m_epoch = 0;
        ++m_walks;
        SShadowWalk walk{&m_shadowed, skipFreeForm, epoch};
        // The nodes the epoch's first walk could not answer for are asked alone; the walk
        // over the tree, whose order joins the shadows, runs where two or more have one.
        if (epoch != 0 && epoch == m_notedEpoch)
            for (CZTGroupBox *node : m_noted)
                noteShadowed(node, &walk);
        if (epoch == 0 || epoch != m_notedEpoch || m_shadowed.size() > 1) {
            m_shadowed.clear();
            ++m_treeWalks;
            chart.ForEachBox(noteShadowed, wfHidden, &walk);
        }
        m_epoch = epoch;
        m_skipFreeForm = skipFreeForm;
    }
    // Each shadowed box from where it stands now, joined in the walk's order.
    CDRect out;
    bool any = false;
    for (const SShadowed &box : m_shadowed) {
        double width = 0.0;
        double height = 0.0;
        static_cast<nsLayout::IContour *>(box.node)->AdjustedSize(width, height);
        CDPoint at = box.node->GetPosition();
        if (treeMove)
            at += *treeMove;
        CDRect rect(at, CDSize(width, height));
        if (!CChartUnits::GetShadowRect(rect, box.shadow))
            continue;
        if (!any) {
            out = rect;
            any = true;
        } else {
            out.UnionRect(rect);
        }
    }
    if (epoch == 0)
        m_shadowed.clear();
    return out;
}

} // namespace kvx
