#pragma once
// CDesktopDataHoldersMap: the main frame's data holders and gallery handlers. A gallery whose
// command has no handler of its own shows the recent documents (the application menu's list).
// The box-template gallery's handler (kind 1) is not built: the program keeps no box-template
// folder and applies no template yet, so no kind registers a handler.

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
    /// Registers nothing yet (kind 1, the box templates, is not built).
    void AddGalleryHandler(int kind, unsigned commandId) override;

protected:
    unsigned GalleryCommandId(Ribbons::CRibbonButtonGallery *button) override;

private:
    CMainFrameBase *m_pFrame = nullptr;
    std::shared_ptr<CGalleryRecentFilesHandleBit> m_pDefaultHandler;
};

} // namespace kvx::nmZTUI::ToolBar
