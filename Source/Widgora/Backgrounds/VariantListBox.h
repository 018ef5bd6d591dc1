#pragma once
// CVariantListBox: the list of a gradient's variants on the gradient page of "Fill Effects":
// cells in two columns, each painting a gradient of the list's colours and style in the
// variant of its index, as the chart paints a box's background. While the list's kind is not
// a gradient the cells stay blank. A click or an arrow key selects a cell and tells the
// selection handler; a variant count below the selection moves the selection into range.

#include "Corvalin/Styles/BoxStyle.h"

#include <QtWidgets/QFrame>

#include <cstdint>
#include <functional>

namespace kvx {

class CVariantListBox final : public QFrame
{
public:
    explicit CVariantListBox(QWidget *parent = nullptr);
    ~CVariantListBox() override;

    /// Starts again: the gradient look with `count` variants in cells of the given size.
    void reset(int count, int cellWidth, int cellHeight);
    /// The kind of fill the cells show (only a gradient paints).
    void setKind(std::int32_t kind);
    std::int32_t kind() const { return m_kind; }
    /// The colours, gradient style and two-colour flag the cells paint.
    void setColours(std::uint32_t colour, std::uint32_t colour2, std::int32_t style,
                    std::int32_t twoColourFlag, bool redraw = true);
    void setVariantCount(int count);
    int variantCount() const { return m_count; }
    /// Cells of half the client's width and height.
    void layOut();
    int selectedIndex() const { return m_selected; }
    /// Selects `index` (-1: none) without telling the handler.
    void setSelectedIndex(int index);
    QRect cellRect(int index) const;
    /// The value cell `index` paints.
    CBackground cellValue(int index) const;
    void setSelectionHandler(std::function<void()> handler) { m_handler = std::move(handler); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(int index);

    std::int32_t m_kind = bkGradient;
    std::uint32_t m_colour = 0xFFFFFF;
    std::uint32_t m_colour2 = 0;
    std::int32_t m_style = 0;
    std::int32_t m_twoColour = 0;
    int m_count = 4;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_selected = -1;
    std::function<void()> m_handler;
};

} // namespace kvx
