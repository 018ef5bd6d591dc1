// The positions with an additional drill, read from the project, and the box lists by
// visibility.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

namespace kvx {

namespace {
constexpr int additionalDrillParameter = 1277;
constexpr int additionalDrillIndex = -1;
constexpr std::size_t additionalDrillEntry = 4;
} // namespace

void CTessarin::InitAdditionalDrillMap()
{
    // Emptied first: every Init reads the list anew instead of adding its ids again.
    m_additionalDrills.clear();
    XProject *project = m_subChart ? XGetProject(m_subChart) : nullptr;
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    XVariant value;
    if (!services ||
        !services->Parameters().GetParamValue(additionalDrillParameter, additionalDrillIndex,
                                              value) ||
        value.GetKind() != xvBytes)
        return;
    const unsigned char *bytes = value.GetBytes();
    const std::size_t count = value.GetBytesLength() / additionalDrillEntry;
    for (std::size_t entry = 0; entry < count; ++entry) {
        std::uint32_t id = 0;
        for (std::size_t byte = 0; byte < additionalDrillEntry; ++byte)
            id |= std::uint32_t(bytes[entry * additionalDrillEntry + byte]) << (8 * byte);
        m_additionalDrills.insert(static_cast<std::int32_t>(id));
    }
}

bool CTessarin::GetVisiblePositions(CZTBoxList &list)
{
    GetBoxList(&list, 0);
    return !list.IsEmpty();
}

bool CTessarin::GetHiddenBoxes(CZTBoxList &list)
{
    list.SetOwner(false);
    ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox(); box && box->IsHidden())
                static_cast<CZTBoxList *>(data)->AddTail(box);
        },
        wfHidden, &list);
    return !list.IsEmpty();
}

bool CTessarin::IsHiddenBoxes()
{
    CZTBoxList hidden(false);
    return GetHiddenBoxes(hidden);
}

} // namespace kvx
