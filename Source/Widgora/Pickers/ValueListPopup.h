#pragma once
// CValueListPopup: the drop-down list of a style picker's values, one row per value (its
// picture and its name), the current value's row framed and hot. A click or Enter or Space
// on a row chooses it; Escape, Alt or a click outside close without a choice; either way the
// popup hides, reports once (Chosen with the row, or Cancelled) and deletes itself later. Up
// and Down move the hot row (HotChanged hears each move). A list whose rows are not pictures
// of the picture table (shapes, shadow samples) paints them through PictureOf and names them
// through NameOf.

#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Popups/PopupBase.h"

#include <functional>
#include <vector>

namespace kvx::nmZTUI::Popup {

class CValueListPopup : public CPopupBase
{
public:
    static constexpr int kRowHeight = 20;

    /// A list of `rows`, `current` framed (-1: none).
    CValueListPopup(std::vector<SStyleRow> rows, int current, QWidget *owner = nullptr);
    ~CValueListPopup() override;

    std::function<void(int row)> Chosen;
    std::function<void()> Cancelled;
    std::function<void(int row)> HotChanged;
    /// The picture of a row at `size` pixels (default: the picture table's by the row's icon).
    std::function<QPixmap(const SStyleRow &row, int size)> PictureOf;
    /// The name of a row (default: the text of the row's string id).
    std::function<QString(const SStyleRow &row)> NameOf;

    /// The rows' pictures `size` pixels square (16 by default); the rows grow to hold them.
    void SetPictureSize(int size);

    /// Shows the list at `at` (global), `width` wide at least, inside the work area.
    void Popup(const QPoint &at, int width);
    QRect RowRect(int row) const;
    int HotRow() const { return m_hot; }
    int RowCount() const { return int(m_rows.size()); }

    void DisposePopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void finish(int row);
    void setHot(int row);
    QPixmap pictureOf(const SStyleRow &row) const;
    QString nameOf(const SStyleRow &row) const;

    std::vector<SStyleRow> m_rows;
    int m_current = -1;
    int m_hot = -1;
    int m_pictureSize = 16;
    int m_rowHeight = kRowHeight;
    bool m_done = false;
};

} // namespace kvx::nmZTUI::Popup
