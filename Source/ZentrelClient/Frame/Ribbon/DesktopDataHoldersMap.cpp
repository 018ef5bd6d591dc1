#include "ZentrelClient/Frame/Ribbon/DesktopDataHoldersMap.h"

#include "Sharvel/Ribbon/GalleryRecentFilesHandleBit.h"
#include "Sharvel/Ribbon/RibbonButtonGallery.h"
#include "ZentrelClient/Frame/Ribbon/GalleryBoxTemplatesHandleBit.h"

namespace kvx::nmZTUI::ToolBar {

CDesktopDataHoldersMap::CDesktopDataHoldersMap()
    : m_pDefaultHandler(std::make_shared<CGalleryRecentFilesHandleBit>(nullptr))
{}

CDesktopDataHoldersMap::~CDesktopDataHoldersMap() = default;

void CDesktopDataHoldersMap::SetFrame(CMainFrameBase *frame)
{
    m_pFrame = frame;
    m_pDefaultHandler = std::make_shared<CGalleryRecentFilesHandleBit>(frame);
}

IGalleryRibbonHandleBit *CDesktopDataHoldersMap::GetDefaultGalleryHandler()
{
    return m_pDefaultHandler.get();
}

void CDesktopDataHoldersMap::AddGalleryHandler(int kind, unsigned commandId)
{
    if (kind == kBoxTemplatesGallery)
        Register(commandId, std::make_shared<CGalleryBoxTemplatesHandleBit>(m_pHost));
}

unsigned CDesktopDataHoldersMap::GalleryCommandId(Ribbons::CRibbonButtonGallery *button)
{
    return button ? button->GetCmdID() : 0;
}

} // namespace kvx::nmZTUI::ToolBar
