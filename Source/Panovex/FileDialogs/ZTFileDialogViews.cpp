// The view modes of the file dialog, its view-mode menu, the preview pane and the commands
// the dialog's buttons and menus send it.

#include "Panovex/FileDialogs/ZTFileDialog.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/FileDialogs/FileThumbnailModel.h"
#include "Panovex/Resources/PanovexMenus.h"
#include "Panovex/Resources/PanovexResources.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeView>

namespace kvx {

namespace {

const CPanovexMenuRegistration ztFileDialogViewMenu(
    CZTFileDialog::kViewMenu,
    {{CZTFileDialog::kCmdIcons, CZTFileDialog::kCmdIcons, {}},
     {CZTFileDialog::kCmdTiles, CZTFileDialog::kCmdTiles, {}},
     {CZTFileDialog::kCmdList, CZTFileDialog::kCmdList, {}},
     {CZTFileDialog::kCmdDetails, CZTFileDialog::kCmdDetails, {}},
     {CZTFileDialog::kCmdThumbnails, CZTFileDialog::kCmdThumbnails, {}},
     {},
     {CZTFileDialog::kCmdPreview, CZTFileDialog::kCmdPreview, {}}});

std::uint32_t ztFileDialogCommandOfMode(int mode)
{
    switch (mode) {
    case CZTFileDialog::vmIcons:
        return CZTFileDialog::kCmdIcons;
    case CZTFileDialog::vmSmallIcons:
        return CZTFileDialog::kCmdSmallIcons;
    case CZTFileDialog::vmDetails:
        return CZTFileDialog::kCmdDetails;
    case CZTFileDialog::vmThumbnails:
        return CZTFileDialog::kCmdThumbnails;
    case CZTFileDialog::vmTiles:
        return CZTFileDialog::kCmdTiles;
    default:
        return CZTFileDialog::kCmdList;
    }
}

int ztFileDialogModeOfCommand(std::uint32_t command)
{
    switch (command) {
    case CZTFileDialog::kCmdIcons:
        return CZTFileDialog::vmIcons;
    case CZTFileDialog::kCmdSmallIcons:
        return CZTFileDialog::vmSmallIcons;
    case CZTFileDialog::kCmdList:
        return CZTFileDialog::vmList;
    case CZTFileDialog::kCmdDetails:
        return CZTFileDialog::vmDetails;
    case CZTFileDialog::kCmdThumbnails:
        return CZTFileDialog::vmThumbnails;
    case CZTFileDialog::kCmdTiles:
        return CZTFileDialog::vmTiles;
    default:
        return 0;
    }
}

} // namespace

void CZTFileDialog::SetViewMode(int mode)
{
    if (mode < vmIcons || mode > vmTiles)
        mode = vmList;
    if (mode == vmThumbnails && IsThumbnailModeProhibited())
        mode = vmList;
    m_viewMode = mode;
    applyViewMode();
}

void CZTFileDialog::applyViewMode()
{
    m_thumbnails->SetThumbnails(m_viewMode == vmThumbnails);
    if (m_viewMode == vmDetails) {
        m_stack->setCurrentWidget(m_treeView);
    } else {
        m_stack->setCurrentWidget(m_listView);
        const bool icons = m_viewMode != vmList && m_viewMode != vmSmallIcons;
        m_listView->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
        m_listView->setFlow(m_viewMode == vmList ? QListView::TopToBottom : QListView::LeftToRight);
        m_listView->setWrapping(true);
        m_listView->setResizeMode(QListView::Adjust);
        int side = 16;
        if (m_viewMode == vmIcons)
            side = 32;
        else if (m_viewMode == vmTiles)
            side = 48;
        else if (m_viewMode == vmThumbnails)
            side = CFileThumbnailModel::kThumbnailSide;
        m_listView->setIconSize(QSize(side, side));
        m_listView->setMovement(QListView::Static);
    }
    m_viewButton->setText(panovexString(ztFileDialogCommandOfMode(m_viewMode)).remove(u'&'));
}

void CZTFileDialog::layoutPreview()
{
    if (!m_previewAvailable)
        return;
    m_previewPane->setVisible(m_previewShown);
    if (m_preview && m_preview->GetWnd())
        m_preview->GetWnd()->update();
}

void CZTFileDialog::ShowPreview()
{
    if (!m_previewAvailable)
        return;
    m_previewShown = true;
    if (m_preview) {
        m_preview->LoadFile(m_currentFile);
        m_preview->Enable(true);
    }
    layoutPreview();
}

void CZTFileDialog::HidePreview()
{
    if (!m_previewAvailable)
        return;
    m_previewShown = false;
    if (m_preview)
        m_preview->Enable(false);
    layoutPreview();
}

void CZTFileDialog::TogglePreview()
{
    if (m_previewShown)
        HidePreview();
    else
        ShowPreview();
}

CZTContextMenuPopup *CZTFileDialog::CreateViewModeMenu()
{
    auto *menu = new CZTContextMenuPopup(this);
    menu->LoadMenuW(this, kViewMenu);
    if (m_previewAvailable) {
        menu->CheckMenuItem(int(kCmdPreview), m_previewShown, false, true);
    } else {
        menu->ItemRemove(int(kCmdPreview), true);
        const qsizetype last = menu->actions().size() - 1;
        if (last >= 0 && menu->actions().at(last)->isSeparator())
            menu->ItemRemove(int(last), false);
    }
    if (IsThumbnailModeProhibited())
        menu->ItemRemove(int(kCmdThumbnails), true);
    menu->CheckMenuItem(int(ztFileDialogCommandOfMode(m_viewMode)), true, true, true);
    return menu;
}

void CZTFileDialog::ShowViewModeMenu(const QPoint &globalPoint)
{
    CreateViewModeMenu()->popup(globalPoint);
}

bool CZTFileDialog::handleCommand(std::uint32_t command)
{
    if (command == kSubmitId) {
        Submit();
        return true;
    }
    if (command == kCancelId) {
        reject();
        return true;
    }
    if (command == kCmdPreview) {
        TogglePreview();
        return true;
    }
    if (const int mode = ztFileDialogModeOfCommand(command)) {
        SetViewMode(mode);
        return true;
    }
    return false;
}

} // namespace kvx
