// The formats a new box starts with, in every chart: a group box takes its parent's branch,
// line and shadow; any other box the looks its level's box design gives, for the box as a
// whole and for each of its fields.

#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>

namespace kvx {

namespace hierarchy_edit_formats {

/// The design list that holds the looks of the box as a whole.
constexpr int wholeBoxList = CDesignList::defaultListId;

/// A new property of `kind` filled from `from` with the members `parts` (0: every member it
/// defines); null when `from` defines none of them.
XPtr<XProperty> readLook(CDataUnknown *from, EXProperty kind, std::int32_t parts)
{
    XPtr<XProperty> look;
    if (!from || !XCreateProp(&look, kind) || !look)
        return {};
    look->SetMembers(parts);
    if (!from->GetProp(look.Get(), false))
        return {};
    if (parts != 0)
        look->SetMembers(look->GetMembers() & parts);
    return look->GetMembers() != 0 ? look : XPtr<XProperty>();
}

/// Whether a look of `kind` is kept whole in one shared format.
bool isSharedFormatLook(EXProperty kind)
{
    switch (kind) {
    case xpBoxStyle:
    case xpBoxShadow:
    case xpLineStyle:
    case xpLineShadow:
    case xpTextStyle:
    case xpTextShadow:
    case xpImageStyle:
    case xpPictureShadow:
        return true;
    default:
        return false;
    }
}

/// Applies `look` to `to` as an edit of the user would, recorded for undo. A shared format is
/// never made from half a look, and a new box has no format yet to take the rest from: a look
/// that defines some members only is completed from what `to` shows now, and the members `to`
/// does not show either keep the look's defaults.
void giveLook(CDataUnknown *to, XProperty *look)
{
    if (!to || !look || look->GetMembers() == 0)
        return;
    const EXProperty kind = look->GetPropId();
    const std::int32_t given = look->GetMembers();
    const std::int32_t all = look->GetAllMembers();
    XPtr<XProperty> whole;
    if (isSharedFormatLook(kind) && (given & all) != all && XCreateProp(&whole, kind) && whole) {
        whole->SetMembers(all);
        if (XPtr<XProperty> present = readLook(to, kind, all))
            whole->CompleteFrom(*present, present->GetMembers());
        whole->CompleteFrom(*look, given);
        to->ReadNotified(whole.Get());
        return;
    }
    to->ReadNotified(look);
}

/// Copies the members `parts` of `kind` from `from` to `to`.
void copyLook(CDataUnknown *from, CDataUnknown *to, EXProperty kind, std::int32_t parts)
{
    XPtr<XProperty> look = readLook(from, kind, parts);
    giveLook(to, look.Get());
}

/// The box design of `level` of `chart`, made when the chart lacks it; null when it has none.
XPtr<XChBoxDesign> designOf(CDataUnknown *chart, int level)
{
    auto *typed = chart ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart)) : nullptr;
    XPtr<XChBoxDesign> design;
    if (typed)
        typed->GetBoxDesign(level, &design);
    return design;
}

/// The stored look of `kind` in the list `listId` of `design`; null when there is none.
XPtr<CDataUnknown> designItem(XChBoxDesign *design, int listId, EXProperty kind)
{
    XPtr<XObj> list;
    XPtr<XChDesignEntry> entry;
    XPtr<CDataUnknown> item;
    if (design && design->FindList(listId, &list) && list && QueryFrom(list.Get(), &entry) &&
        entry && entry->FindProp(kind, &item))
        return item;
    return {};
}

/// The whole look of `kind` the design keeps for the list `listId`, restricted to `parts`.
XPtr<XProperty> designLook(XChBoxDesign *design, int listId, EXProperty kind,
                           std::int32_t parts = 0)
{
    return readLook(designItem(design, listId, kind).Get(), kind, parts);
}

/// Every field of `box` takes the looks the design keeps for that field.
void giveFieldLooks(CPosition *box, XChBoxDesign *design)
{
    XPtr<XIterator> fields;
    box->GetFields(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each)) {
        CFieldFmt *field = CFieldFmt::Of(each.Get());
        if (!field)
            continue;
        const bool picture = field->IsPictureField();
        for (EXProperty kind :
             {picture ? xpImageStyle : xpTextShadow, picture ? xpPictureShadow : xpTextStyle}) {
            XPtr<XProperty> look = designLook(design, field->GetId(), kind);
            giveLook(field, look.Get());
        }
    }
}

/// The charts an edit reaches: `only` when given, else every chart of the hierarchy.
std::vector<XPtr<CDataUnknown>> chartsOf(const std::vector<XPtr<CDataUnknown>> &all,
                                         CDataUnknown *only)
{
    if (!only)
        return all;
    return {XPtr<CDataUnknown>(only)};
}

} // namespace hierarchy_edit_formats

bool CHierarchyEdit::ApplyParentFormats(CPosition *box, CDataUnknown *chart)
{
    namespace hef = hierarchy_edit_formats;
    CPosition *primary = CChartTree::PrimaryOf(box);
    CPosition *parent = primary ? primary->ParentBox() : nullptr;
    if (!parent)
        return false;
    XPtr<CPosition> kept(box);
    XPtr<XProperty> branch = hef::readLook(
        parent, xpBranchLayout, CBranchLayout::mAssistantStyle | CBranchLayout::mBranchStyle);
    if (auto *layout = ExactCast<CBranchLayout>(branch.Get())) {
        // A group takes its parent's branch style; the assistant group its assistant style.
        // A co-manager arrangement is the parent's own and is not handed down.
        if (PositionStyleCode::IsAssistant(box->BranchStyle()))
            layout->m_branchStyle = layout->m_assistantStyle;
        if (PositionStyleCode::IsCoManager(layout->m_branchStyle))
            layout->m_branchStyle = 0;
        branch->SetMembers(branch->GetMembers() & CBranchLayout::mBranchStyle);
    }
    for (const XPtr<CDataUnknown> &each : hef::chartsOf(charts(), chart)) {
        CPosition *twin = box->FindTwin(each.Get());
        if (!twin)
            continue;
        hef::giveLook(twin, branch.Get());
        hef::copyLook(parent, twin, xpLineStyle, 0x7f);
        hef::copyLook(parent, twin, xpLineShadow, 0x3f);
    }
    return true;
}

bool CHierarchyEdit::ApplyDefaultFormat(CPosition *box, CDataUnknown *chart)
{
    namespace hef = hierarchy_edit_formats;
    CPosition *branchBox = CChartTree::BranchBoxOf(box);
    if (!branchBox)
        return false;
    XPtr<CPosition> kept(box);
    const int kind = branchBox->GetKind();
    const int level = CBoxDesignDefaults::DesignIdOf(*branchBox);
    const std::vector<XPtr<CDataUnknown>> reached = hef::chartsOf(charts(), chart);

    // A co-manager box is drawn as its co-managers' shared branch: its fields keep their looks.
    if (kind != CPosition::pkCoManager) {
        for (const XPtr<CDataUnknown> &each : reached) {
            XPtr<XChBoxDesign> design = hef::designOf(each.Get(), level);
            CPosition *twin = box->FindTwin(each.Get());
            if (design && twin)
                hef::giveFieldLooks(CChartTree::BranchBoxOf(twin), design.Get());
        }
    }

    // A level designed in the co-manager style makes the box a co-manager arrangement; the
    // style then comes from that edit and not from the layout.
    std::int32_t branchParts = CBranchLayout::AllMembers;
    XPtr<XProperty> homeLayout = hef::designLook(hef::designOf(box->ChartObject(), level).Get(),
                                                 hef::wholeBoxList, xpBranchLayout);
    if (auto *layout = ExactCast<CBranchLayout>(homeLayout.Get());
        layout && (homeLayout->GetMembers() & CBranchLayout::mBranchStyle) &&
        PositionStyleCode::IsCoManager(layout->m_branchStyle)) {
        if (kind != CPosition::pkCoManaged)
            SetBranchStyle(branchBox, PositionStyleCode::coManagerStyle, -1);
        branchParts &= ~CBranchLayout::mBranchStyle;
    }

    struct Look
    {
        EXProperty kind;
        std::int32_t parts; ///< 0: every member the design defines
        bool coManagerToo;  ///< whether a co-manager box takes it as well
    };
    static constexpr Look boxLooks[] = {
        {xpL6PosStyle, 0x1, false},  {xpPosLayout, 0x302f0, false}, {xpBoxShadow, 0, false},
        {xpBoxStyle, 0, false},      {xpLineStyle, 0, true},        {xpLineShadow, 0, true},
        {xpLineLabelStyle, 0, true},
    };
    constexpr std::int32_t spacingParts = 0x7fffffff & ~0x10;
    for (const XPtr<CDataUnknown> &each : reached) {
        CPosition *twin = box->FindTwin(each.Get());
        XPtr<XChBoxDesign> design = hef::designOf(each.Get(), level);
        if (!twin || !design)
            continue;
        CPosition *target = CChartTree::BranchBoxOf(twin);
        if (kind != CPosition::pkCoManaged) {
            XPtr<XProperty> layout =
                hef::designLook(design.Get(), hef::wholeBoxList, xpBranchLayout, branchParts);
            hef::giveLook(target, layout.Get());
        }
        XPtr<XProperty> spacing =
            hef::designLook(design.Get(), hef::wholeBoxList, xpSpacingStyle, spacingParts);
        hef::giveLook(target, spacing.Get());
        const bool coManager = twin->GetKind() == CPosition::pkCoManager;
        for (const Look &look : boxLooks) {
            if (coManager && !look.coManagerToo)
                continue;
            XPtr<XProperty> given =
                hef::designLook(design.Get(), hef::wholeBoxList, look.kind, look.parts);
            hef::giveLook(target, given.Get());
        }
    }
    return true;
}

} // namespace kvx
