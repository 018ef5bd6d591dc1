#include "Panovex/Search/SearchFrameWnd.h"

#include "Panovex/Panels/PaletteManager.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"
#include "Panovex/Search/SearchTexts.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtWidgets/QToolButton>

namespace kvx {
namespace {

namespace st = nmSearchText;

} // namespace

CSearchFrameWnd::CSearchFrameWnd(IPaletteManager *manager, QWidget *parent)
    : CPaletteBaseFrame(parent)
    , CZTPalette(manager)
{
    setObjectName(QStringLiteral("SearchPalette"));
}

CSearchFrameWnd::~CSearchFrameWnd()
{
    DetachFromManager();
}

QString CSearchFrameWnd::GetCaption() const
{
    return searchString(st::kCaption);
}

bool CSearchFrameWnd::CreatePanel(XChartApp *app)
{
    if (m_panel)
        return true;
    m_panel = new CSearchPanel(app, this);
    m_panel->SetSubchartsShower([this](bool show) { showSubcharts(show); });
    if (!m_toolbar) {
        m_toolbar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
        m_toolbar->setObjectName(QStringLiteral("SearchToolBar"));
        m_toolbar->SetOwner(m_panel);
        const std::pair<std::uint32_t, std::uint32_t> buttons[] = {
            {CSearchGrid::kPrint, st::kMenuPrint},
            {CSearchGrid::kPrintPreview, st::kMenuPrintPreview},
            {CSearchGrid::kCopy, st::kMenuCopy},
            {CSearchGrid::kSendToSpreadsheet, st::kMenuSendToSpreadsheet},
            {CSearchGrid::kModify, st::kMenuModify},
        };
        for (const auto &[command, text] : buttons)
            m_toolbar->AddButton(command, QIcon(), searchString(text).remove(QLatin1Char('&')));
        if (m_panel->isReadOnlyApp())
            removeButton(CSearchGrid::kModify);
    }
    m_panel->SetStateListener([this] { UpdateToolBar(); });
    layOut();
    m_panel->show();
    UpdateToolBar();
    return true;
}

void CSearchFrameWnd::removeButton(std::uint32_t command)
{
    if (m_toolbar)
        m_toolbar->RemoveCommandButton(command);
}

void CSearchFrameWnd::UpdateToolBar()
{
    if (!m_toolbar || !m_panel)
        return;
    m_toolbar->EnableButtons(
        [this](std::uint32_t command) { return m_panel->CanRunCommand(command); });
}

void CSearchFrameWnd::OnAfterHideShow(bool shown)
{
    // A hidden palette hears no change of the active view: shown, it takes up the one there is.
    if (shown && m_panel)
        m_panel->FollowActiveView();
}

void CSearchFrameWnd::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    removeButton(CSearchGrid::kSendToSpreadsheet);
    if (m_panel)
        m_panel->SetSendToSpreadsheetDisabled(true);
}

void CSearchFrameWnd::DisablePrint()
{
    m_bPrintDisabled = true;
    removeButton(CSearchGrid::kPrint);
    removeButton(CSearchGrid::kPrintPreview);
    if (m_panel)
        m_panel->SetPrintDisabled(true);
}

void CSearchFrameWnd::showSubcharts(bool show)
{
    auto *manager = dynamic_cast<nmZTUI::CPaletteManager *>(Manager());
    if (!manager)
        return;
    if (!show) {
        manager->ClosePalette(kSubchartsPaletteId);
        return;
    }
    manager->ShowPalette(kSubchartsPaletteId, false);
    manager->MakeSubchartAndSearchPanelsVisible(true);
}

void CSearchFrameWnd::layOut()
{
    int top = 0;
    if (m_toolbar) {
        const int height = m_toolbar->sizeHint().height();
        m_toolbar->setGeometry(0, 0, width(), height);
        top = height;
    }
    if (m_panel)
        m_panel->setGeometry(0, top, width(), std::max(0, height() - top));
}

void CSearchFrameWnd::resizeEvent(QResizeEvent *event)
{
    CPaletteBaseFrame::resizeEvent(event);
    layOut();
}

CSearchFrameWnd *DoShowSearchPalette(IPaletteManager *manager, XChartApp *app, QWidget *parent,
                                     bool show)
{
    if (app && app->isSearchPanelRegister()) {
        auto *panel = dynamic_cast<CSearchPanel *>(app->getSearchPanel());
        if (auto *frame = panel ? dynamic_cast<CSearchFrameWnd *>(panel->parentWidget()) : nullptr)
            return frame;
    }
    auto *frame = new CSearchFrameWnd(manager, parent);
    frame->setGeometry(0, 0, 350, 600);
    frame->CreatePanel(app);
    if (show) {
        if (frame->Panel())
            frame->Panel()->show();
        frame->show();
    }
    return frame;
}

} // namespace kvx
