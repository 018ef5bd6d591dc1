// The Profile panel's commands: their states, the toolbar and the menu that show them, and
// the command events the toolbar and the menu send, each run through the control in use.

#include "Panovex/Profile/ProfilePanel.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Panels/IProfileEdit.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Profile/CompositeProfileCtl.h"
#include "Panovex/Profile/HtmlProfileCtl.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfileTexts.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XObject.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QToolButton>

#include <span>

namespace kvx {

void CProfilePanel::UpdateToolBar()
{
    for (int i = 0; i < m_toolbar->GetButtonsCount(); ++i)
        if (QToolButton *button = m_toolbar->GetButton(i)) {
            const std::uint32_t command = m_toolbar->GetButtonCommand(i);
            const bool dialogCommand =
                command == kManageProfiles || command == kEditCurrentProfile;
            button->setVisible(
                !((command == kPrintProfile || command == kPrintPreview) && m_bPrintDisabled) &&
                !(command == kSendToSpreadsheet && m_bSendToExcelDisabled) &&
                !(dialogCommand && !offersDialogs()));
            button->setEnabled(CanRunCommand(command));
        }
}

bool CProfilePanel::IsPanelCommand(std::uint32_t command)
{
    for (const std::uint32_t each :
         {kPrintProfile, kPrintPreview, kCopyProfile, kSendToSpreadsheet, kGoToUrl,
          kEditCurrentCell, kEditLink, kPreviousBox, kNextBox, kManageProfiles,
          kEditCurrentProfile})
        if (each == command)
            return true;
    return false;
}

IProfileControl *CProfilePanel::ActiveControl() const
{
    if (isHtml())
        return m_html;
    if (isComposite())
        return m_composite;
    return m_grid;
}

bool CProfilePanel::CanRunCommand(std::uint32_t command) const
{
    if (command == kManageProfiles || command == kEditCurrentProfile)
        return offersDialogs() && m_project && (command == kManageProfiles || m_profile);
    CProfileCtl *grid = ActiveGrid();
    const bool shown = grid->isVisible();
    switch (command) {
    case kEditCurrentCell:
        return ActiveControl()->CanDoCommand(IProfileControl::pcEditCell);
    case kEditLink:
        return ActiveControl()->CanDoCommand(IProfileControl::pcEditLink);
    case kPreviousBox:
    case kNextBox: {
        CZTView *view = activeView();
        return !m_positionIsAuto && view && view->GetActiveBox();
    }
    case kGoToUrl:
        return ActiveControl()->CanDoCommand(IProfileControl::pcGoToLink);
    case kPrintProfile:
    case kPrintPreview:
        return !m_bPrintDisabled && shown && grid->CanDoCommand(CProfileCtl::pcPrint);
    case kCopyProfile:
        return shown && grid->CanDoCommand(CProfileCtl::pcCopy);
    case kSendToSpreadsheet:
        return !m_bSendToExcelDisabled && shown &&
               grid->CanDoCommand(CProfileCtl::pcSendToSpreadsheet);
    default:
        return false;
    }
}

bool CProfilePanel::RunCommand(std::uint32_t command)
{
    if (!CanRunCommand(command))
        return false;
    CProfileCtl *grid = ActiveGrid();
    switch (command) {
    case kEditCurrentCell:
        return ActiveControl()->DoCommand(IProfileControl::pcEditCell);
    case kEditLink:
        return ActiveControl()->DoCommand(IProfileControl::pcEditLink);
    case kPreviousBox:
    case kNextBox:
        return StepBox(command == kNextBox);
    case kGoToUrl:
        return ActiveControl()->DoCommand(IProfileControl::pcGoToLink);
    case kCopyProfile:
        return grid->DoCommand(CProfileCtl::pcCopy);
    case kSendToSpreadsheet:
        return grid->DoCommand(CProfileCtl::pcSendToSpreadsheet);
    case kPrintProfile: {
        QPrinter printer;
        return PrintProfile(true, printer);
    }
    case kPrintPreview:
        return PreviewProfile();
    case kManageProfiles:
        return ManageProfiles();
    case kEditCurrentProfile:
        return EditCurrentProfile();
    default:
        return false;
    }
}

bool CProfilePanel::PrintProfile(bool showDialog, QPrinter &printer)
{
    if (!CanRunCommand(kPrintProfile))
        return false;
    CProfileCtl *grid = ActiveGrid();
    grid->setWindowTitle(m_profile ? PanelObjectName(m_profile.Get()) : GetCaption());
    if (grid->DoPrintDoc(showDialog, printer) == 1)
        return true;
    showMessage(profileString(nmProfileText::kNotPrinted));
    return false;
}

bool CProfilePanel::PreviewProfile()
{
    if (!CanRunCommand(kPrintPreview))
        return false;
    CProfileCtl *grid = ActiveGrid();
    grid->setWindowTitle(m_profile ? PanelObjectName(m_profile.Get()) : GetCaption());
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("ProfilePreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                     [grid](QPrinter *target) { grid->DoPrintDoc(false, *target); });
    zt::platform::prompter().RunModal(&preview);
    return true;
}

CZTContextMenuPopup *CProfilePanel::ShowMenu(const QPoint &globalPoint)
{
    auto *menu = new CZTContextMenuPopup(this);
    menu->setObjectName(QStringLiteral("ProfileMenu"));
    struct SItem
    {
        std::uint32_t command;
        std::uint32_t text;
    };
    const SItem items[] = {
        {kEditCurrentCell, nmProfileText::kMenuEditCell},
        {kEditLink, nmProfileText::kMenuEditLink},
        {kGoToUrl, nmProfileText::kMenuGoToUrl},
        {0, 0},
        {kCopyProfile, nmProfileText::kMenuCopy},
        {kPrintProfile, nmProfileText::kMenuPrint},
        {kPrintPreview, nmProfileText::kMenuPreview},
        {kSendToSpreadsheet, nmProfileText::kMenuSend},
        {0, 1},
        {kManageProfiles, nmProfileText::kMenuManage},
        {kEditCurrentProfile, nmProfileText::kMenuEditProfile},
    };
    // A reading host's menu prints, copies and sends the profile, and edits nothing.
    const SItem readerItems[] = {
        {kPrintProfile, nmProfileText::kMenuPrint},
        {kPrintPreview, nmProfileText::kMenuPreview},
        {kCopyProfile, nmProfileText::kMenuCopy},
        {kSendToSpreadsheet, nmProfileText::kMenuSend},
    };
    const std::span<const SItem> shown =
        IsReaderHost() ? std::span<const SItem>(readerItems) : std::span<const SItem>(items);
    // The profile dialogs' items only where the program has the dialogs.
    const bool dialogs = offersDialogs();
    for (const SItem &item : shown) {
        if (!dialogs && (item.text == 1 || item.command == kManageProfiles ||
                         item.command == kEditCurrentProfile))
            continue;
        if (!item.command) {
            menu->addSeparator();
            continue;
        }
        if (((item.command == kPrintProfile || item.command == kPrintPreview) &&
             m_bPrintDisabled) ||
            (item.command == kSendToSpreadsheet && m_bSendToExcelDisabled))
            continue;
        QAction *action = menu->AppendCommand(this, item.command, profileString(item.text));
        if (action)
            action->setEnabled(CanRunCommand(item.command));
    }
    menu->popup(globalPoint);
    return menu;
}


void CProfilePanel::fitProfileArea()
{
    for (QWidget *each : {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_composite),
                          static_cast<QWidget *>(m_html)})
        each->setMaximumHeight(QWIDGETSIZE_MAX);
    IProfileControl *control = ActiveControl();
    QWidget *window = control && m_profile ? control->GetWnd() : nullptr;
    if (!window || window->isHidden())
        return;
    const int wanted = control->GetPreferredSize().height();
    if (wanted <= 0)
        return;
    auto *frame = qobject_cast<QFrame *>(window);
    window->setMaximumHeight(wanted + (frame ? 2 * frame->frameWidth() : 0));
}

} // namespace kvx
