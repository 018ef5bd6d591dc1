#pragma once
// CDataHoldersMap: the data holders of the frame's list-and-field controls by command id, and
// the handlers of the ribbon's galleries by command id. The frame derives from it: it makes
// the gallery handlers (AddGalleryHandler), names the default one and tells a gallery
// button's command id. Holders and handlers are shared: a copy of the map shares them.

#include "Panovex/ValueEntry/GalleryBehaviors.h"

#include <map>
#include <memory>

namespace kvx::nmZTUI::ToolBar {

class CToolbarDataHolder;
class IHolderSite;

/// The kinds of data holder.
enum Holder : int {
    HolderFontSize = 0,
    HolderFontFace = 1,
    HolderScale = 2,
    HolderLevel = 3,
    HolderGroups = 4,
};

class CDataHoldersMap : public IGalleryBehaviors
{
public:
    CDataHoldersMap();
    CDataHoldersMap(const CDataHoldersMap &);
    CDataHoldersMap &operator=(const CDataHoldersMap &);
    ~CDataHoldersMap() override;

    /// Makes the holder of `kind` for (`site`, `commandId`) and registers it under the id; an
    /// unknown kind does nothing.
    virtual void AddDataHolder(IHolderSite *site, Holder kind, unsigned commandId);
    virtual void AddGalleryHandler(int kind, unsigned commandId) = 0;

    /// The holder of `commandId`; none when there is none.
    CToolbarDataHolder *GetDataHolder(unsigned commandId) const;

    /// The handler of the button's gallery forwards them; nothing when there is none.
    void OnRibbonGalleryInitContent(Ribbons::CRibbonGalleryWnd &gallery,
                                    Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                    Ribbons::CRibbonButtonGallery *button) override;
    void OnRibbonGalleryItemSelEndOK(Ribbons::CRibbonGalleryWnd &gallery,
                                     Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                     Ribbons::CRibbonButtonGallery *button,
                                     Ribbons::CToolBoxItemData *item) override;

protected:
    /// Enter or replace the entry of `commandId`.
    void Register(unsigned commandId, std::shared_ptr<CToolbarDataHolder> holder);
    void Register(unsigned commandId, std::shared_ptr<IGalleryRibbonHandleBit> handler);
    /// The command id of a gallery button (the ribbon knows its buttons).
    virtual unsigned GalleryCommandId(Ribbons::CRibbonButtonGallery *button) = 0;
    /// The handler registered under the button's command id (0 for no button), else the
    /// default one.
    IGalleryRibbonHandleBit *HandlerFromButton(Ribbons::CRibbonButtonGallery *button);

private:
    std::map<unsigned, std::shared_ptr<CToolbarDataHolder>> m_dataHolders;
    std::map<unsigned, std::shared_ptr<IGalleryRibbonHandleBit>> m_galleryHandlers;
};

} // namespace kvx::nmZTUI::ToolBar
