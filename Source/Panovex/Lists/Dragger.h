#pragma once
// CDragger: the image of an item dragged inside a list or tree control. BeginDrag takes the
// item's picture, its hot spot (the cursor's offset inside the item) and a value the control
// reads back on drop (the dragged item's index). DragEnter shows the picture in the control,
// its hot spot under the cursor, as a frameless child laid over the control that takes no
// input, so the control paints and scrolls as usual; DragLeave takes it away again. Controls
// leave before they change their contents and enter again afterwards, so that the picture
// never smears their painting. EndDrag ends the drag.
// A dragger is a value: a copy shares the picture, and each copy's EndDrag drops only its own
// hold on it.

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <cstdint>
#include <memory>

class QWidget;

namespace kvx {

class CDragger
{
public:
    /// The object name of the picture laid over the control.
    static constexpr const char *kImageName = "dragImage";

    /// Starts a drag of `image` with `hotSpot` (the point of the picture that stays under the
    /// cursor) and `data`; the picture is not shown yet.
    void BeginDrag(const QPixmap &image, const QSize &hotSpot, std::uint32_t data);
    /// Shows the picture in `wnd` at the cursor, once: a shown picture stays as it is.
    void DragEnter(QWidget *wnd);
    /// As DragEnter, with the cursor at `globalPoint` (screen pixels).
    void DragEnter(QWidget *wnd, const QPoint &globalPoint);
    /// Moves a shown picture so that its hot spot is at `globalPoint`.
    void DragMove(const QPoint &globalPoint);
    /// Takes a shown picture away from `wnd`; nothing when it is not shown there.
    void DragLeave(QWidget *wnd);
    /// Ends the drag: the picture goes and this dragger's hold on the image is dropped.
    void EndDrag();

    bool HasImage() const { return m_image != nullptr; }
    bool IsShown() const { return m_shown; }
    std::uint32_t Data() const { return m_data; }
    QSize HotSpot() const { return m_hotSpot; }
    /// The picture laid over the control while shown; none otherwise.
    QLabel *Overlay() const { return m_overlay.data(); }

private:
    std::shared_ptr<const QPixmap> m_image;
    std::uint32_t m_data = 0;
    QSize m_hotSpot;
    QPointer<QLabel> m_overlay;
    bool m_shown = false;
};

} // namespace kvx
