// CApplyTemplateFile's looks for a part of a chart: every box some sub-charts show (a
// sub-chart's top and the branch below it, down to the boxes that start sub-charts of their
// own, which both sub-charts show) takes the looks of the template chart's design of its own
// level (the all-levels design where that level keeps none), of the parts the switches
// enable (box designs, branch formats), as an edit of the user's gives a box its own look.
// The chart's level designs, and the boxes no chosen sub-chart shows, keep theirs.

#include "Corvalin/Templates/ApplyTemplateFile.h"

#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XProject.h"

#include <initializer_list>
#include <vector>

namespace kvx {

namespace {

/// What the template chart's design of `level` keeps of `kind` (else its all-levels design),
/// as a new property; null when neither defines a member of it.
XPtr<XProperty> subChartTemplateLook(XChart *templateChart, int level, EXProperty kind)
{
    for (int each : {level, -1}) {
        CDesignList *list = CApplyTemplateFile::WholeBoxListOf(templateChart, each);
        XPtr<CDesignItem> item;
        XPtr<XProperty> look;
        if (!list || !list->FindItem(kind, &item) || !item || item->HeldKind() != kind ||
            !XCreateProp(&look, kind) || !look)
            continue;
        look->SetMembers(0);
        if (item->GetProp(look.Get(), false) && look->GetMembers() != 0)
            return look;
        if (each == -1)
            break;
    }
    return {};
}

/// Whether a look of `kind` is kept whole in one shared format.
bool subChartSharedLook(EXProperty kind)
{
    switch (kind) {
    case xpBoxStyle:
    case xpBoxShadow:
    case xpLineStyle:
    case xpLineShadow:
        return true;
    default:
        return false;
    }
}

/// `look` given to `box` as an edit of the user's, recorded for undo; a shared format's look
/// that defines some members only is completed from what the box shows now.
void subChartGiveLook(CPosition &box, XProperty &look)
{
    const EXProperty kind = look.GetPropId();
    const std::int32_t given = look.GetMembers();
    const std::int32_t all = look.GetAllMembers();
    XPtr<XProperty> whole;
    if (subChartSharedLook(kind) && (given & all) != all && XCreateProp(&whole, kind) && whole) {
        whole->SetMembers(all);
        XPtr<XProperty> present;
        if (XCreateProp(&present, kind) && present) {
            present->SetMembers(all);
            if (box.GetProp(present.Get(), false) && present->GetMembers() != 0)
                whole->CompleteFrom(*present, present->GetMembers());
        }
        whole->CompleteFrom(look, given);
        box.ReadNotified(whole.Get());
        return;
    }
    box.ReadNotified(&look);
}

} // namespace

bool CApplyTemplateFile::ApplyLooksToSubCharts(const std::vector<XChSubChart *> &subCharts)
{
    m_copied = 0;
    const unsigned parts = m_parts & (eBoxDesigns | eBranchFormats);
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!project || !m_template || !m_templateChart || parts == 0)
        return false;
    std::vector<XPtr<CPosition>> boxes;
    for (XChSubChart *subChart : subCharts) {
        auto *own = dynamic_cast<CSubChart *>(subChart);
        if (!own || XGetProject(static_cast<XObj *>(subChart)) != m_project.Get())
            return false;
        // The boxes it shows: the main one's tree under its root, another's top and the
        // branch below it; the walk stops at the boxes that start sub-charts of their own
        // (each shown in both), whose branches those show.
        const auto walk = [&boxes](CPosition *from) {
            std::vector<CPosition *> pending{from};
            while (!pending.empty()) {
                CPosition *position = pending.back();
                pending.pop_back();
                // A co-manager box too: it draws its co-managers' shared lines.
                if (position->IsRecordBox() || position->GetKind() == CPosition::pkCoManager)
                    boxes.emplace_back(position);
                if (position != from && (position->Flags() & CPosition::pfOwnSubChart))
                    continue;
                const auto &children = position->Children();
                for (auto child = children.rbegin(); child != children.rend(); ++child)
                    pending.push_back(child->Get());
            }
        };
        if (CPosition *top = own->Top())
            walk(top);
        else if (CPosition *root = own->GetLayoutRoot())
            walk(root);
    }
    return giveLevelLooks(boxes, parts);
}

bool CApplyTemplateFile::ApplyLooksToBoxes(const std::vector<CPosition *> &positions)
{
    m_copied = 0;
    const unsigned parts = m_parts & (eBoxDesigns | eBranchFormats);
    if (!dynamic_cast<XChProject *>(m_project.Get()) || !m_template || !m_templateChart ||
        parts == 0)
        return false;
    std::vector<XPtr<CPosition>> boxes;
    for (CPosition *position : positions) {
        if (!position ||
            XGetProject(static_cast<XObj *>(static_cast<XChPosition *>(position))) !=
                m_project.Get())
            return false;
        if (position->IsRecordBox() || position->GetKind() == CPosition::pkCoManager)
            boxes.emplace_back(position);
    }
    return giveLevelLooks(boxes, parts);
}

bool CApplyTemplateFile::giveLevelLooks(const std::vector<XPtr<CPosition>> &boxes,
                                        unsigned parts)
{
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    struct SLook
    {
        EXProperty kind;
        unsigned part;
        bool coManagerToo; ///< a co-manager box is drawn as its co-managers' shared branch
    };
    static constexpr SLook looks[] = {
        {xpBoxStyle, eBoxDesigns, false},        {xpBoxShadow, eBoxDesigns, false},
        {xpBranchLayout, eBranchFormats, false}, {xpSpacingStyle, eBranchFormats, false},
        {xpLineStyle, eBranchFormats, true},     {xpLineShadow, eBranchFormats, true},
        {xpLineLabelStyle, eBranchFormats, true},
    };
    // One step: the user takes the looks of every chosen sub-chart back with one undo.
    CDoingScope step(project);
    for (const XPtr<CPosition> &each : boxes) {
        // The box as the sub-chart draws it (a sub-chart's top too, not the partner its
        // branch continues on).
        CPosition *box = each.Get();
        if (box->IsDeleted())
            continue;
        const int level = CBoxDesignDefaults::DesignIdOf(*box);
        const bool coManager = box->GetKind() == CPosition::pkCoManager;
        for (const SLook &look : looks) {
            if ((parts & look.part) == 0 || (coManager && !look.coManagerToo) ||
                (look.kind == xpBranchLayout && box->GetKind() == CPosition::pkCoManaged))
                continue;
            XPtr<XProperty> given = subChartTemplateLook(m_templateChart.Get(), level, look.kind);
            if (!given)
                continue;
            subChartGiveLook(*box, *given);
            ++m_copied;
        }
    }
    return true;
}

} // namespace kvx
