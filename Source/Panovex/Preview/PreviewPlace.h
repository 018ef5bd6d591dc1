#pragma once
// CPreviewPlace: where the print preview opens in the main window: a child of the window over
// its central area (the whole window when it is no main window with a central widget), the
// preview's bar at its top and the preview below. It follows the central area when the window
// is resized. The central widget stays where it is, covered, and keeps its size meanwhile.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace kvx {

class CMFC6PreviewView;
class CZTPreviewDialogBar;

class CPreviewPlace : public QWidget
{
public:
    /// A place over `main`'s central area for `bar` and `preview` (both become its children).
    CPreviewPlace(QWidget *main, CZTPreviewDialogBar *bar, CMFC6PreviewView *preview);
    ~CPreviewPlace() override;

    /// Covers the central area.
    void Cover();
    /// The central widget this place covers; none over a whole window.
    QWidget *CoveredCentral() const { return m_covered; }
    CMFC6PreviewView *Preview() const { return m_preview; }
    CZTPreviewDialogBar *Bar() const { return m_bar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_main;
    QPointer<QWidget> m_covered;
    QPointer<CMFC6PreviewView> m_preview;
    QPointer<CZTPreviewDialogBar> m_bar;
};

} // namespace kvx
