#pragma once
// CMFC6PreviewView: the print preview's window. It shows one or two pages of its view's book
// side by side (zoomed out, fitted to the window) or one page magnified in two steps (the
// second at the page's real size), moves to the next and previous page, and closes. Only the
// pages shown are drawn, each once for its size, through the view's own print loop onto an
// image at a resolution of the preview's scale; a book of any length opens at once. Zoomed
// out, the vertical scroll bar runs over the pages (none for a book past 32,767 pages);
// zoomed in, the scroll bars move the page.
//
// It takes the preview commands by id (command events or OnCommand), offers them in its
// context menu, and leaves the middle button to the window's default handling. Print closes
// the preview and then posts the print command to the main window, so that printing starts
// from the normal view.

#include "Panovex/Preview/PreviewPrintView.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QPrinter;

namespace kvx {

struct CPrintPreviewState;

class CMFC6PreviewView : public QAbstractScrollArea
{
public:
    /// The context menus with one page shown (offering two) and with two.
    static constexpr std::uint32_t kMenuOnePage = 12204;
    static constexpr std::uint32_t kMenuTwoPages = 12205;
    /// The control id of the preview's window among the main window's panes.
    static constexpr unsigned kPaneId = 0xE900;
    /// The zoom states: fitted, the middle step, the page's real size.
    enum EZoom : int { zoomOut = 0, zoomMiddle = 1, zoomIn = 2 };
    /// The most pages shown side by side.
    static constexpr int kMaxPages = 2;

    explicit CMFC6PreviewView(QWidget *parent = nullptr);
    ~CMFC6PreviewView() override;
    CMFC6PreviewView(const CMFC6PreviewView &) = delete;
    CMFC6PreviewView &operator=(const CMFC6PreviewView &) = delete;

    /// Makes the view `printView`'s preview: its book is laid out and the first page shown.
    /// False when the view refuses (it has nothing to preview).
    virtual bool SetPrintView(IPreviewPrintView *printView);
    IPreviewPrintView *GetPrintView() const { return m_pPrintView; }
    /// The preview's state, owned by the preview from its start.
    void SetPreviewState(std::unique_ptr<CPrintPreviewState> state);
    CPrintPreviewState *GetPreviewState() const { return m_pState.get(); }
    /// The main window the preview covers.
    void SetMainWindow(QWidget *main) { m_pMainWindow = main; }
    QWidget *MainWindow() const { return m_pMainWindow; }

    /// Carries out a preview command; false for a command it does not take.
    virtual bool OnCommand(std::uint32_t command);
    /// Whether a command can run now (the bar's and the menu's states).
    bool IsCommandEnabled(std::uint32_t command) const;
    /// Closes the preview: the view gives back what it took and this window goes.
    void OnPreviewClose();
    /// The print command: closes the preview, brings the main window's command states up to
    /// date, then posts the print command to the main window.
    void OnPreviewPrint();
    /// The close procedure of a preview (the grids' previews install it too): closes the
    /// preview that the main window `frame` shows and answers false (the window stays).
    static bool PreviewCloseProc(QWidget *frame);
    /// The preview `frame` shows; none when no preview is open in it.
    static CMFC6PreviewView *PreviewOf(QWidget *frame);

    bool IsPageSetupAvailable() const { return m_bPageSetupAvailable; }
    unsigned GetCurrentPage() const { return m_nCurrentPage; }
    int GetPagesShown() const { return m_nPages; }
    int GetZoomOutPages() const { return m_nZoomOutPages; }
    int GetZoomState() const { return m_nZoomState; }
    unsigned GetFirstPage() const { return m_info.m_nMinPage; }
    unsigned GetLastPage() const { return m_info.m_nMaxPage; }
    /// Whether the vertical scroll bar runs over the pages.
    bool HasPageScrollBar() const { return m_bPageScrollBar; }
    /// Shows `page` (clamped to the book) first; with `resetZoom` fitted again.
    void SetCurrentPage(unsigned page, bool resetZoom);
    /// Called whenever the page shown, the pages side by side or the zoom change.
    void SetStateListener(std::function<void()> listener) { m_stateListener = std::move(listener); }
    /// The pages of the book drawn since the preview was laid out, in order.
    const std::vector<unsigned> &DrawnPages() const { return m_drawnPages; }

    /// The number of pages a new preview shows side by side (the application's default).
    static int DefaultPreviewPages();
    static void SetDefaultPreviewPages(int pages);
    /// The context menu of the preview, at `global`: the caller shows it (popup) and it
    /// deletes itself when it closes.
    QMenu *MakeContextMenu();

protected:
    /// Reports the page shown (`pagesDisplayed` from it) in the status bar.
    virtual void OnDisplayPageNumber(unsigned page, unsigned pagesDisplayed);
    /// Lays the book out again for a new printer: the page shown stays where it still exists
    /// when `keepPage`. False when the view refuses.
    bool PreparePages(bool keepPage);
    /// The page text to the main window's status bar.
    void SendMessageString(const QString &text);
    QPrinter *PreviewPrinter() const { return m_pPrinter.get(); }

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

    bool m_bPageSetupAvailable = false;

private:
    /// One page shown: its number, the size it is drawn at and its picture.
    struct SShownPage
    {
        unsigned page = 0;
        int dotsPerInch = 0;
        QImage image;
    };
    /// The paper of `page` in inches, and the printable area on it.
    void paperOf(unsigned page, QRectF &paper, QRectF &printable);
    const QImage &pageImage(unsigned page, int dotsPerInch);
    int fittedDotsPerInch(unsigned page);
    int zoomedDotsPerInch(unsigned page);
    /// Whether the view previewed has gone (a window destroyed while the preview was open).
    bool printViewGone() const { return m_bPrintViewTracked && m_printViewObject.isNull(); }
    void updateScrollBars();
    void changeZoom(int zoom);
    void showPages();

    IPreviewPrintView *m_pPrintView = nullptr;
    QPointer<QObject> m_printViewObject;
    bool m_bPrintViewTracked = false;
    std::unique_ptr<CPrintPreviewState> m_pState;
    std::unique_ptr<QPrinter> m_pPrinter;
    QPointer<QWidget> m_pMainWindow;
    CPreviewInfo m_info;
    int m_nPages = 1;
    int m_nZoomOutPages = 1;
    int m_nZoomState = zoomOut;
    unsigned m_nCurrentPage = 1;
    bool m_bPageScrollBar = false;
    bool m_bScrolling = false;
    bool m_bClosing = false;
    std::vector<SShownPage> m_shown;
    std::vector<unsigned> m_drawnPages;
    std::function<void()> m_stateListener;
};

} // namespace kvx
