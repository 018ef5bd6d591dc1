#include "Sharvel/Ribbon/GalleryRecentFilesHandleBit.h"

#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Frame/RecentDocServer.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Sharvel/Ribbon/RibbonGalleryPopupMenuWnd.h"

#include <QtCore/QFileInfo>

namespace kvx::nmZTUI::ToolBar {

namespace {

const zt::platform::StringTableRegistration recentFilesGalleryTexts(
    kSharvelModuleName,
    {{CGalleryRecentFilesHandleBit::kRecentDocumentsString, "Recent Documents"}});

} // namespace

CGalleryRecentFilesHandleBit::~CGalleryRecentFilesHandleBit() = default;

void CGalleryRecentFilesHandleBit::OnRibbonGalleryInitContent(
    Ribbons::CRibbonGalleryWnd &gallery, Ribbons::CRibbonGalleryPopupMenuWnd *popup,
    Ribbons::CRibbonButtonGallery *)
{
    if (!popup || !(popup->TrackFlagsGet() & Ribbons::CRibbonGalleryPopupMenuWnd::kTrackFileMenu))
        return;
    Ribbons::CToolBoxItemData *group =
        gallery.ItemInsert(nullptr, sharvelString(kRecentDocumentsString));
    IRecentDocServer *server = m_pFrame ? m_pFrame->GetRecentDocServer() : nullptr;
    const int count = server ? server->GetRecentDocCount() : 0;
    for (int i = 0; i < count; ++i) {
        const QString path = server->GetRecentDocPath(i);
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName());
        Ribbons::CToolBoxItemData *item = gallery.ItemInsert(group, text);
        item->path = path;
        item->parameter = i;
    }
    gallery.ItemExpand(group);
    gallery.ItemEnsureVisible(group);
    gallery.UpdateToolBoxWnd();
}

void CGalleryRecentFilesHandleBit::OnRibbonGalleryItemSelEndOK(
    Ribbons::CRibbonGalleryWnd &, Ribbons::CRibbonGalleryPopupMenuWnd *,
    Ribbons::CRibbonButtonGallery *, Ribbons::CToolBoxItemData *item)
{
    IRecentDocServer *server = m_pFrame ? m_pFrame->GetRecentDocServer() : nullptr;
    if (item && server)
        server->OpenRecentDoc(int(item->parameter));
}

} // namespace kvx::nmZTUI::ToolBar
