// A design map seen as a position: looks from the default list, nothing about a place in a
// chart.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Smorvale/Model/StdListIterator.h"

#include <algorithm>

namespace kvx {

namespace design_map_position {

/// The kinds a position answers as its looks.
constexpr EXProperty positionLooks[] = {xpBranchLayout, xpSpacingStyle, xpPosLayout,
                                        xpBoxStyle,     xpBoxShadow,    xpL6PosStyle};
/// The members of a position layout kept in its option word.
constexpr std::int32_t optionWordMembers = 0x3E1F8;

void emptied(XProperty *property)
{
    property->SetMembers(0);
    property->SetApplicableMembers(0);
}

} // namespace design_map_position

bool CDesignMap::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    const EXProperty kind = property->GetPropId();
    const auto &looks = design_map_position::positionLooks;
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (std::find(std::begin(looks), std::end(looks), kind) != std::end(looks) &&
        FindList(CDesignList::defaultListId, &list) && list->FindItem(kind, &item))
        return item->GetProp(property, mode);
    design_map_position::emptied(property);
    return false;
}

long CDesignMap::GetID()
{
    return -1;
}

int CDesignMap::GetKind()
{
    return designPositionKind;
}

std::uint32_t CDesignMap::GetFlags(bool)
{
    XPtr<CPosLayoutProp> layout(new CPosLayoutProp());
    layout->SetMembers(design_map_position::optionWordMembers);
    GetProp(layout.Get(), false);
    return layout->m_options;
}

int CDesignMap::GetLevel()
{
    return -1;
}

bool CDesignMap::GetParent(XPtr<XChPosition> *out)
{
    if (out)
        out->Release();
    return false;
}

bool CDesignMap::GetChildren(XPtr<XIterator> *out)
{
    if (!out)
        return false;
    XPtr<CStdListIterator> none(new CStdListIterator());
    none->xiRestart();
    out->Assign(none.Get());
    return true;
}

bool CDesignMap::GetAssistant(XPtr<XChPosition> *out)
{
    return GetParent(out);
}

bool CDesignMap::GetSecondSpecial(XPtr<XChPosition> *out)
{
    return GetParent(out);
}

void CDesignMap::PlaceBefore(XChPosition *, XChPosition *)
{}

bool CDesignMap::IsRemovable()
{
    return false;
}

void CDesignMap::RemoveBranch()
{}

bool CDesignMap::IsAttachable()
{
    return false;
}

int CDesignMap::GetPositionState()
{
    return 0;
}

bool CDesignMap::GetReferenceFlag()
{
    return false;
}

bool CDesignMap::GetSubChart(XPtr<XObj> *out)
{
    if (out)
        out->Release();
    return false;
}

bool CDesignMap::GetHierarchy(XPtr<XObj> *out)
{
    return GetSubChart(out);
}

} // namespace kvx
