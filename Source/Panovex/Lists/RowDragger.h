#pragma once
// CRowDragger: the picture of a row that follows the cursor while a list's row is dragged: a
// frameless window that takes no focus and no mouse, shown with its hot spot under the cursor,
// hidden while the list changes and shown again afterwards.

#include <QtCore/QPoint>
#include <QtGui/QPixmap>

#include <memory>

class QLabel;

namespace kvx {

class CRowDragger
{
public:
    CRowDragger();
    ~CRowDragger();
    CRowDragger(const CRowDragger &) = delete;
    CRowDragger &operator=(const CRowDragger &) = delete;

    /// Starts a drag of row `row` with its picture; `hotSpot` is the point of the picture that
    /// stays under the cursor. The picture is not shown yet.
    void Begin(const QPixmap &picture, const QPoint &hotSpot, int row);
    /// Shows the picture with its hot spot at `globalPoint` (screen pixels).
    void Show(const QPoint &globalPoint);
    void Hide();
    /// Ends the drag: the picture is dropped.
    void End();

    bool IsActive() const { return m_picture != nullptr; }
    bool IsShown() const { return m_shown; }
    int Row() const { return m_row; }
    /// The window showing the picture while a drag runs; none otherwise.
    QLabel *Picture() const { return m_picture.get(); }

private:
    std::unique_ptr<QLabel> m_picture;
    QPoint m_hotSpot;
    int m_row = -1;
    bool m_shown = false;
};

} // namespace kvx
