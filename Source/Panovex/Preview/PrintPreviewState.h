#pragma once
// CPrintPreviewState: what one print preview keeps from its start to its end: the procedure a
// close of the main window runs meanwhile, the window that was active before, where the preview
// is open, and the frame whose title it marks.

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

namespace kvx {

struct CPrintPreviewState
{
    /// Run instead of closing the main window while the preview is open; the window closes
    /// only when it answers true. The preview's own procedure closes the preview.
    std::function<bool(QWidget *frame)> lpfnCloseProc;
    /// The window that had the focus before the preview.
    QPointer<QWidget> viewActiveOld;
    /// Where the preview is open in the main window (its bar and its view inside).
    QPointer<QWidget> place;
    /// The frame whose title shows the preview mark, and its title before.
    QPointer<QWidget> titleFrame;
    QString savedTitle;
};

} // namespace kvx
