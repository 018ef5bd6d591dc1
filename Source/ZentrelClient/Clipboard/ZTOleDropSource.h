#pragma once
// CZTOleDropSource: the source side of one drag out of a chart view, over the toolkit's drag
// (QDrag): it carries the dragged data, offers the actions allowed and chooses the pointer's
// picture for each action the target offers. This one keeps the toolkit's own pictures; a
// derived source names the application's cursor pictures (by their resource numbers) through
// CursorFor. It lives on its maker's stack for the one drag.
//
// WindowAtPoint answers the window under a screen point, so that the maker learns where a
// drag ended.

#include <QtCore/QPoint>
#include <QtCore/Qt>
#include <QtGui/QCursor>

#include <memory>

class QDrag;
class QMimeData;
class QObject;
class QWidget;

namespace kvx {

class CZTOleDropSource
{
public:
    CZTOleDropSource() = default;
    virtual ~CZTOleDropSource();
    CZTOleDropSource(const CZTOleDropSource &) = delete;
    CZTOleDropSource &operator=(const CZTOleDropSource &) = delete;

    /// The application's cursor picture for `action`; 0 keeps the toolkit's own.
    virtual unsigned CursorFor(Qt::DropAction action) const
    {
        (void)action;
        return 0;
    }
    /// The application's cursor `id` (a picture of the program's resources); the arrow when
    /// there is none.
    static QCursor AppCursor(unsigned id);
    /// Runs the drag of `data` from `source` with the actions `allowed`; the action the target
    /// took (Qt::IgnoreAction when none, or without data or source).
    Qt::DropAction Run(QWidget *source, std::unique_ptr<QMimeData> data,
                       Qt::DropActions allowed, Qt::DropAction preferred);

    /// The window under the screen point; none.
    static QWidget *WindowAtPoint(QPoint screen);

protected:
    /// The toolkit's drag, made and about to run (a source whose pictures change while the
    /// drag runs keeps it for the drag's length).
    virtual void Started(QDrag &drag) { (void)drag; }
};

} // namespace kvx
