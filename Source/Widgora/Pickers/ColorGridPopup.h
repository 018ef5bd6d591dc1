#pragma once
// CColorGridPopup: the colour popup of the colour pickers and the ribbon's colour commands:
// the default entry on top (when offered), a grid of the 40 named colours, the recent custom
// colours under their label, then the custom entry and the fill-effects entry (when offered).
// The current background's colour is framed (a cell, or a recent colour). A click or Enter or
// Space on an item chooses it; Escape, Alt or a click outside closes without a choice; either
// way the popup hides, tells its sink once and deletes itself later. The arrows move the hot
// item (Up and Down by a row in the grids). Items are laid out when it opens.

#include "Widgora/Pickers/ColorSink.h"
#include "Widgora/Popups/PopupBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx::nmZTUI::Popup {

class CColorGridPopup : public CPopupBase
{
public:
    static constexpr int kColumns = 8;
    static constexpr int kCell = 18;
    static constexpr int kSpace = 1;

    enum EItem { itDefault, itColor, itRecent, itCustom, itFillEffects };

    /// A popup telling `sink` (not owned) and offering the entries of `flags`.
    CColorGridPopup(IColorSink *sink, unsigned flags, QWidget *owner = nullptr);
    ~CColorGridPopup() override;

    /// Makes the popup own its sink (a command's sink that lives as long as the popup).
    void TakeSink(std::unique_ptr<IColorSink> sink);
    /// Lays out the items and shows the popup with its top-left corner at `at` (global),
    /// moved into the monitor's work area.
    void Popup(const QPoint &at);

    /// The rectangle (widget coordinates) of the `index`th item of kind `item`; empty when
    /// the popup has no such item.
    QRect ItemRect(EItem item, int index = 0) const;
    /// The framed item (the current colour) or -1.
    int SelectedItem() const { return m_selected; }
    int HotItem() const { return m_hot; }
    /// The colour of the `index`th item of kind `item` (itColor, itRecent); noColor otherwise.
    std::uint32_t ItemColor(EItem item, int index) const;

    void DisposePopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct SItem
    {
        EItem kind;
        int index;
        std::uint32_t color;
        QRect rect;
    };
    void layoutItems();
    int itemAt(const QPoint &point) const;
    void choose(int item);
    void moveHot(int key);

    IColorSink *m_sink = nullptr;
    std::unique_ptr<IColorSink> m_ownedSink;
    unsigned m_flags = 0;
    std::vector<SItem> m_items;
    QRect m_recentLabel;
    int m_hot = -1;
    int m_selected = -1;
    bool m_done = false;
};

} // namespace kvx::nmZTUI::Popup
