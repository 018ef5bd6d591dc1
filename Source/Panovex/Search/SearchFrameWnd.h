#pragma once
// CSearchFrameWnd: the dockable search palette (palette 108): a toolbar (print, print preview,
// copy, send to the spreadsheet, modify the search settings) above the Search panel. One per
// application: DoShowSearchPalette makes it on the first request and answers the same window
// afterwards (found through the panel registered with the application). A read-only host gets
// no "Modify Search Settings" button; a host that prints nothing or sends nothing to a
// spreadsheet has those buttons taken away. The panel's Sub-charts link docks the Sub-charts
// palette below this one through the palette manager.

#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CSearchPanel;
class XChartApp;

class CSearchFrameWnd : public CPaletteBaseFrame, public CZTPalette
{
public:
    static constexpr unsigned kPaletteId = 108;
    static constexpr unsigned kSubchartsPaletteId = 101;
    static constexpr int kHelpId = 275;
    static constexpr unsigned kToolBarId = 13024;

    explicit CSearchFrameWnd(IPaletteManager *manager, QWidget *parent = nullptr);
    ~CSearchFrameWnd() override;

    /// Makes the panel for `app` and the toolbar; false when the panel could not be made.
    bool CreatePanel(XChartApp *app);
    CSearchPanel *Panel() const { return m_panel; }
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolbar; }
    /// Enables each toolbar button as its command may run.
    void UpdateToolBar();

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    QSize GetMinFloatingSize() const override { return QSize(375, 400); }
    void OnAfterHideShow(bool shown) override;
    void DisableSendToExcel() override;
    void DisablePrint() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void removeButton(std::uint32_t command);
    void layOut();
    void showSubcharts(bool show);

    CSearchPanel *m_panel = nullptr;
    nmZTUI::ToolBar::CZTStaticToolBar *m_toolbar = nullptr;
};

/// The application's search palette: the one made before, else a new one made for `manager`
/// with its panel (shown with `show`). Never null.
CSearchFrameWnd *DoShowSearchPalette(IPaletteManager *manager, XChartApp *app, QWidget *parent,
                                     bool show);

} // namespace kvx
