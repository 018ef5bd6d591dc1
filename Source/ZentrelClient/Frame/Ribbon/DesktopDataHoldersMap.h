#pragma once
// CDesktopDataHoldersMap: the main frame's data holders and gallery handlers. A gallery whose
// command has no handler of its own shows the recent documents (the application menu's list).
// Kind 1 is the box-template gallery (CGalleryBoxTemplatesHandleBit, over the frame's host);
// the frame registers it under command 935.

#include "Panovex/ValueEntry/DataHoldersMap.h"

#include <memory>

namespace kvx {
class CMainFrameBase;
class IMainFrameHost;
} // namespace kvx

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
    /// What the box-template galleries made after it ask (none: empty galleries).
    void SetHost(IMainFrameHost *host) { m_pHost = host; }

    IGalleryRibbonHandleBit *GetDefaultGalleryHandler() override;
    /// Kind 1 registers a new box-template gallery handler under `commandId` (replacing the
    /// one there); any other kind does nothing.
    void AddGalleryHandler(int kind, unsigned commandId) override;

protected:
    unsigned GalleryCommandId(Ribbons::CRibbonButtonGallery *button) override;

private:
    CMainFrameBase *m_pFrame = nullptr;
    IMainFrameHost *m_pHost = nullptr;
    std::shared_ptr<CGalleryRecentFilesHandleBit> m_pDefaultHandler;
};

} // namespace kvx::nmZTUI::ToolBar
