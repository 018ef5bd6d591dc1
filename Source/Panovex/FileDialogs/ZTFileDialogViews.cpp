// The view modes of the file dialog, its view-mode menu, the preview pane and the commands
// the dialog's buttons and menus send it.

#include "Panovex/FileDialogs/ZTFileDialog.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/FileDialogs/FileThumbnailModel.h"
#include "Panovex/Resources/CommandIds.h"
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
    {{nmCommand::kFileViewIcons, nmCommand::kFileViewIcons, {}},
     {nmCommand::kFileViewTiles, nmCommand::kFileViewTiles, {}},
     {nmCommand::kFileViewList, nmCommand::kFileViewList, {}},
     {nmCommand::kFileViewDetails, nmCommand::kFileViewDetails, {}},
     {nmCommand::kFileViewThumbnails, nmCommand::kFileViewThumbnails, {}},
     {},
     {nmCommand::kFileViewPreview, nmCommand::kFileViewPreview, {}}});

std::uint32_t ztFileDialogCommandOfMode(int mode)
{
    switch (mode) {
    case CZTFileDialog::vmIcons:
        return nmCommand::kFileViewIcons;
    case CZTFileDialog::vmSmallIcons:
        return nmCommand::kFileViewSmallIcons;
    case CZTFileDialog::vmDetails:
        return nmCommand::kFileViewDetails;
    case CZTFileDialog::vmThumbnails:
        return nmCommand::kFileViewThumbnails;
    case CZTFileDialog::vmTiles:
        return nmCommand::kFileViewTiles;
    default:
        return nmCommand::kFileViewList;
    }
}

int ztFileDialogModeOfCommand(std::uint32_t command)
{
    switch (command) {
    case nmCommand::kFileViewIcons:
        return CZTFileDialog::vmIcons;
    case nmCommand::kFileViewSmallIcons:
        return CZTFileDialog::vmSmallIcons;
    case nmCommand::kFileViewList:
        return CZTFileDialog::vmList;
    case nmCommand::kFileViewDetails:
        return CZTFileDialog::vmDetails;
    case nmCommand::kFileViewThumbnails:
        return CZTFileDialog::vmThumbnails;
    case nmCommand::kFileViewTiles:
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
        menu->CheckMenuItem(int(nmCommand::kFileViewPreview), m_previewShown, false, true);
    } else {
        menu->ItemRemove(int(nmCommand::kFileViewPreview), true);
        const qsizetype last = menu->actions().size() - 1;
        if (last >= 0 && menu->actions().at(last)->isSeparator())
            menu->ItemRemove(int(last), false);
    }
    if (IsThumbnailModeProhibited())
        menu->ItemRemove(int(nmCommand::kFileViewThumbnails), true);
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
    if (command == nmCommand::kFileViewPreview) {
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
