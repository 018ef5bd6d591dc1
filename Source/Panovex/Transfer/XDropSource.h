#pragma once
// CXDropSource: runs one drag of ours over QDrag. It owns the drag picture (drawn by Qt beside
// the cursor, the cursor 10 pixels left of the picture's top left corner: there is no separate
// drag-image helper, Qt shows the QDrag pixmap) and notes whether the user cancelled the drag,
// with Escape or by pressing the other mouse button.

#include "Panovex/Transfer/DragController.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtGui/QPixmap>

class QObject;

namespace kvx {

class COleDataSourceEx;

class CXDropSource : public QObject
{
public:
    /// What a step of the drag does next.
    enum class EContinue { Continue, Drop, Cancel };

    /// Takes the picture (a null picture: the drag shows the cursor only). The start point and
    /// the hot spot do not move the picture: the cursor stays at CursorOffset from it.
    CXDropSource(const QPixmap &image, QPoint start, QPoint hotSpot);
    ~CXDropSource() override;

    /// Where the cursor is relative to the picture's top left corner.
    static QPoint CursorOffset() { return QPoint(-10, 0); }

    /// Whether a picture goes with the drag (none for a null or empty picture).
    bool SetDragImage(COleDataSourceEx &data);
    const QPixmap &Image() const { return m_image; }

    /// One step of a drag begun with `dragButton`: Escape or another button pressed cancels
    /// (noted), the drag button let go drops, else it goes on.
    EContinue QueryContinueDrag(bool escape, Qt::MouseButtons buttons,
                                Qt::MouseButton dragButton);
    bool IsCancelled() const { return m_cancelled; }

    /// Runs the drag of `data` (taken over) from `source` with the effects allowed; answers the
    /// effect of the drop, none when nothing took it or the user cancelled.
    DROPEFFECT DoDragDrop(QObject *source, COleDataSourceEx *data, DROPEFFECT allowed,
                          Qt::MouseButton dragButton = Qt::LeftButton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPixmap m_image;
    bool m_cancelled = false;
    bool m_hasImage = false;
    Qt::MouseButton m_dragButton = Qt::LeftButton;
};

} // namespace kvx
