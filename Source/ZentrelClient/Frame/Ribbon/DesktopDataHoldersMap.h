#pragma once
// CDesktopDataHoldersMap: the main frame's data holders and gallery handlers. A gallery whose
// command has no handler of its own shows the recent documents (the application menu's list);
// the box-template gallery's handler is made on request (kind 1).

#include "Panovex/ValueEntry/DataHoldersMap.h"

#include <memory>

namespace kvx {
class CMainFrameBase;
}

namespace kvx::nmZTUI::ToolBar {

class CGalleryRecentFilesHandleBit;

class CDesktopDataHoldersMap : public CDataHoldersMap
{
public:
    /// The kind of the box-template gallery's handler.
    static constexpr int kBoxTemplatesGallery = 1;

    CDesktopDataHoldersMap();
    ~CDesktopDataHoldersMap() override;

    /// The frame the handlers work for (the map is made before the frame is); the default
    /// handler is made for it.
    void SetFrame(CMainFrameBase *frame);
    CMainFrameBase *Frame() const { return m_pFrame; }

    IGalleryRibbonHandleBit *GetDefaultGalleryHandler() override;
    /// Kind 1 registers a box-template handler under `commandId` (replacing an earlier one);
    /// any other kind does nothing.
    void AddGalleryHandler(int kind, unsigned commandId) override;

protected:
    unsigned GalleryCommandId(Ribbons::CRibbonButtonGallery *button) override;

private:
    CMainFrameBase *m_pFrame = nullptr;
    std::shared_ptr<CGalleryRecentFilesHandleBit> m_pDefaultHandler;
};

} // namespace kvx::nmZTUI::ToolBar
