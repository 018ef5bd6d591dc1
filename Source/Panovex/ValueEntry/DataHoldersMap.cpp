#include "Panovex/ValueEntry/DataHoldersMap.h"

#include "Panovex/ValueEntry/FontFaceNameHolder.h"
#include "Panovex/ValueEntry/FontSizeHolderEx.h"
#include "Panovex/ValueEntry/GroupsHolder.h"
#include "Panovex/ValueEntry/LevelHolder.h"
#include "Panovex/ValueEntry/ScaleHolderEx.h"

namespace kvx::nmZTUI::ToolBar {

CDataHoldersMap::CDataHoldersMap() = default;
CDataHoldersMap::CDataHoldersMap(const CDataHoldersMap &) = default;
CDataHoldersMap &CDataHoldersMap::operator=(const CDataHoldersMap &) = default;
CDataHoldersMap::~CDataHoldersMap() = default;

void CDataHoldersMap::AddDataHolder(IHolderSite *site, Holder kind, unsigned commandId)
{
    std::shared_ptr<CToolbarDataHolder> holder;
    switch (kind) {
    case HolderFontSize:
        holder = std::make_shared<CFontSizeHolderEx>(site, commandId);
        break;
    case HolderFontFace:
        holder = std::make_shared<CFontFaceNameHolder>(site, commandId);
        break;
    case HolderScale:
        holder = std::make_shared<CScaleHolderEx>(site, commandId);
        break;
    case HolderLevel:
        holder = std::make_shared<CLevelHolder>(site, commandId);
        break;
    case HolderGroups:
        holder = std::make_shared<CGroupsHolder>(site, commandId);
        break;
    default:
        return;
    }
    Register(commandId, std::move(holder));
}

CToolbarDataHolder *CDataHoldersMap::GetDataHolder(unsigned commandId) const
{
    const auto found = m_dataHolders.find(commandId);
    return found == m_dataHolders.end() ? nullptr : found->second.get();
}

void CDataHoldersMap::Register(unsigned commandId, std::shared_ptr<CToolbarDataHolder> holder)
{
    m_dataHolders[commandId] = std::move(holder);
}

void CDataHoldersMap::Register(unsigned commandId, std::shared_ptr<IGalleryRibbonHandleBit> handler)
{
    m_galleryHandlers[commandId] = std::move(handler);
}

IGalleryRibbonHandleBit *CDataHoldersMap::HandlerFromButton(Ribbons::CRibbonButtonGallery *button)
{
    const unsigned commandId = button ? GalleryCommandId(button) : 0;
    const auto found = m_galleryHandlers.find(commandId);
    if (found != m_galleryHandlers.end() && found->second)
        return found->second.get();
    return GetDefaultGalleryHandler();
}

void CDataHoldersMap::OnRibbonGalleryInitContent(Ribbons::CRibbonGalleryWnd &gallery,
                                                 Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                                 Ribbons::CRibbonButtonGallery *button)
{
    IGalleryRibbonHandleBit *handler = HandlerFromButton(button);
    // The map itself as the default handler would forward to itself without end.
    if (handler && handler != this)
        handler->OnRibbonGalleryInitContent(gallery, popup, button);
}

void CDataHoldersMap::OnRibbonGalleryItemSelEndOK(Ribbons::CRibbonGalleryWnd &gallery,
                                                  Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                                  Ribbons::CRibbonButtonGallery *button,
                                                  Ribbons::CToolBoxItemData *item)
{
    IGalleryRibbonHandleBit *handler = HandlerFromButton(button);
    // The map itself as the default handler would forward to itself without end.
    if (handler && handler != this)
        handler->OnRibbonGalleryItemSelEndOK(gallery, popup, button, item);
}

} // namespace kvx::nmZTUI::ToolBar
