#pragma once
// CZTPreviewDialogBar: the bar of buttons above the print preview: Print, Setup, Next Page,
// Prev Page, the one page / two pages button, Zoom In, Zoom Out and Close. Each button hands
// its command to the preview; the buttons follow the preview's state (enabled, the page
// button's text, Setup only where the view has a page setup).

#include <QtCore/QPointer>
#include <QtWidgets/QToolBar>

#include <cstdint>

namespace kvx {

class CMFC6PreviewView;

class CZTPreviewDialogBar : public QToolBar
{
public:
    /// The bar's template: its buttons' commands, in order.
    static constexpr std::uint32_t kBarTemplate = 12636;
    /// The bar's control id, and the style of a bar along the top.
    static constexpr unsigned kBarId = 0xE802;
    static constexpr unsigned kTopBarStyle = 0x2800;

    explicit CZTPreviewDialogBar(QWidget *parent = nullptr);

    /// Makes the buttons of `barTemplate` for `preview`; false for another template.
    bool Create(std::uint32_t barTemplate, CMFC6PreviewView *preview);
    /// The button of `command`; none when the bar has no such button.
    QAction *ActionOf(std::uint32_t command) const;
    /// Brings the buttons up to date with the preview.
    void UpdateCommandStates();

private:
    QPointer<CMFC6PreviewView> m_preview;
};

} // namespace kvx
