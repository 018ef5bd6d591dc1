#include "ZentrelClient/Frame/Ribbon/GalleryBoxTemplatesHandleBit.h"

#include "Sharvel/Ribbon/RibbonGalleryWnd.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/Frame/MainFrameHost.h"
#include "ZentrelClient/Frame/Ribbon/LoadedTemplateBit.h"
#include "ZentrelClient/Frame/Ribbon/LoadedTemplateList.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/RibbonStrings.h"
#include "ZentrelClient/View/TemplateApplyMode.h"

#include <QtCore/QFileInfo>

namespace kvx::nmZTUI::ToolBar {

using nmUtils::Load::CLoadedTemplateBit;
using nmUtils::Load::CLoadedTemplateList;

CGalleryBoxTemplatesHandleBit::~CGalleryBoxTemplatesHandleBit() = default;

void CGalleryBoxTemplatesHandleBit::OnRibbonGalleryInitContent(
    Ribbons::CRibbonGalleryWnd &gallery, Ribbons::CRibbonGalleryPopupMenuWnd *,
    Ribbons::CRibbonButtonGallery *)
{
    gallery.ItemRemoveAll();
    QString folder;
    CLoadedTemplateList *list = nullptr;
    if (m_pHost && m_pHost->GetUserTemplatesPath(kBoxTemplatesKind, folder, false))
        list = CLoadedTemplateList::BoxTemplates(folder);
    if (list)
        list->Refresh(m_pHost->PanelServices());
    Ribbons::CToolBoxItemData *section =
        gallery.ItemInsert(nullptr, clientString(nmRibbonText::kGalleryBoxTemplates));
    Ribbons::CToolBoxItemData *remembered = nullptr;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const std::shared_ptr<CLoadedTemplateBit> entry = list->GetAt(i);
        Ribbons::CToolBoxItemData *item =
            gallery.ItemInsert(section, QFileInfo(entry->Path()).completeBaseName());
        item->picture = entry->Thumbnail();
        item->path = entry->Path();
        item->parameter = i;
        if (i == m_nPickedLast)
            remembered = item;
    }
    gallery.ItemExpand(section);
    gallery.ItemEnsureVisible(remembered ? remembered : section);
    gallery.UpdateToolBoxWnd();
}

void CGalleryBoxTemplatesHandleBit::OnRibbonGalleryItemSelEndOK(
    Ribbons::CRibbonGalleryWnd &, Ribbons::CRibbonGalleryPopupMenuWnd *,
    Ribbons::CRibbonButtonGallery *, Ribbons::CToolBoxItemData *item)
{
    CLoadedTemplateList *list = CLoadedTemplateList::Current();
    if (!list || !item || item->parameter < 0 || item->parameter >= list->GetCount())
        return;
    const int index = int(item->parameter);
    const std::shared_ptr<CLoadedTemplateBit> entry = list->GetAt(index);
    if (!entry || entry->Path().isEmpty())
        return;
    if (m_pHost)
        m_pHost->ApplyTemplateFileToActiveView(entry->Path(), nmTemplateApply::kSelectedBoxes);
    m_nPickedLast = index;
}

} // namespace kvx::nmZTUI::ToolBar
