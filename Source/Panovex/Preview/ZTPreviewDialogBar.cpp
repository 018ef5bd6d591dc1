#include "Panovex/Preview/ZTPreviewDialogBar.h"

#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Preview/MFC6PreviewView.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexResources.h"

#include <QtGui/QAction>

#include <array>

namespace kvx {

namespace {

/// The buttons of the bar's template, in order.
constexpr std::array<std::uint32_t, 8> previewBarButtons = {
    nmCommand::kPreviewPrint,    nmCommand::kFilePageSetup,
    nmCommand::kPreviewNextPage, nmCommand::kPreviewPrevPage,
    nmCommand::kPreviewNumPage,  nmCommand::kPreviewZoomIn,
    nmCommand::kPreviewZoomOut,  nmCommand::kPreviewClose};

} // namespace

CZTPreviewDialogBar::CZTPreviewDialogBar(QWidget *parent)
    : QToolBar(parent)
{
    setProperty("ztControlId", kBarId);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

bool CZTPreviewDialogBar::Create(std::uint32_t barTemplate, CMFC6PreviewView *preview)
{
    if (barTemplate != kBarTemplate || !preview)
        return false;
    m_preview = preview;
    clear();
    for (std::uint32_t command : previewBarButtons) {
        QAction *action = addAction(panovexString(command == nmCommand::kPreviewNumPage
                                                      ? CMFC6PreviewView::kMenuOnePage
                                                      : command));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] {
            // The command may close the preview, and the bar with it.
            const QPointer<CZTPreviewDialogBar> self(this);
            sendCommand(m_preview, command);
            if (self)
                UpdateCommandStates();
        });
    }
    preview->SetStateListener([self = QPointer<CZTPreviewDialogBar>(this)] {
        if (self)
            self->UpdateCommandStates();
    });
    UpdateCommandStates();
    return true;
}

QAction *CZTPreviewDialogBar::ActionOf(std::uint32_t command) const
{
    for (QAction *action : actions())
        if (action->data().toUInt() == command)
            return action;
    return nullptr;
}

void CZTPreviewDialogBar::UpdateCommandStates()
{
    if (!m_preview)
        return;
    for (QAction *action : actions()) {
        const std::uint32_t command = action->data().toUInt();
        action->setEnabled(m_preview->IsCommandEnabled(command));
        if (command == nmCommand::kFilePageSetup)
            action->setVisible(m_preview->IsPageSetupAvailable());
        if (command == nmCommand::kPreviewNumPage) {
            const int shown = m_preview->GetZoomState() != CMFC6PreviewView::zoomOut
                                  ? m_preview->GetZoomOutPages()
                                  : m_preview->GetPagesShown();
            action->setText(panovexString(shown == 1 ? CMFC6PreviewView::kMenuOnePage
                                                     : CMFC6PreviewView::kMenuTwoPages));
        }
    }
}

} // namespace kvx
