#include "Panovex/Preview/MFC6PreviewView.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Preview/PrintPreviewFrame.h"
#include "Panovex/Preview/PrintPreviewState.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexMenus.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

/// The texts of the page item of the two context menus and of the bar's page button.
constexpr std::uint32_t previewTextTwoPages = CMFC6PreviewView::kMenuOnePage;
constexpr std::uint32_t previewTextOnePage = CMFC6PreviewView::kMenuTwoPages;

const zt::platform::StringTableRegistration previewViewTexts(
    "Panovex", {{previewTextTwoPages, "&Two page"},
                {previewTextOnePage, "&One page"}});

const CPanovexMenuRegistration previewMenuOnePage(
    CMFC6PreviewView::kMenuOnePage,
    {{nmCommand::kPreviewPrint, nmCommand::kPreviewPrint, {}},
     {nmCommand::kFilePageSetup, nmCommand::kFilePageSetup, {}},
     {},
     {nmCommand::kPreviewNextPage, nmCommand::kPreviewNextPage, {}},
     {nmCommand::kPreviewPrevPage, nmCommand::kPreviewPrevPage, {}},
     {nmCommand::kPreviewNumPage, previewTextTwoPages, {}},
     {},
     {nmCommand::kPreviewZoomIn, nmCommand::kPreviewZoomIn, {}},
     {nmCommand::kPreviewZoomOut, nmCommand::kPreviewZoomOut, {}},
     {},
     {nmCommand::kPreviewClose, nmCommand::kPreviewClose, {}}});

const CPanovexMenuRegistration previewMenuTwoPages(
    CMFC6PreviewView::kMenuTwoPages,
    {{nmCommand::kPreviewPrint, nmCommand::kPreviewPrint, {}},
     {nmCommand::kFilePageSetup, nmCommand::kFilePageSetup, {}},
     {},
     {nmCommand::kPreviewNextPage, nmCommand::kPreviewNextPage, {}},
     {nmCommand::kPreviewPrevPage, nmCommand::kPreviewPrevPage, {}},
     {nmCommand::kPreviewNumPage, previewTextOnePage, {}},
     {},
     {nmCommand::kPreviewZoomIn, nmCommand::kPreviewZoomIn, {}},
     {nmCommand::kPreviewZoomOut, nmCommand::kPreviewZoomOut, {}},
     {},
     {nmCommand::kPreviewClose, nmCommand::kPreviewClose, {}}});

/// The space around and between the pages, in pixels.
constexpr int previewMargin = 8;
/// A page picture never passes this many pixels on its longer side.
constexpr double previewLargestPicture = 4000.0;
/// The least resolution a page is drawn at before it is made smaller for the screen.
constexpr int previewSharpDotsPerInch = 200;
/// The pictures kept: the pages shown and the ones just shown before.
constexpr std::size_t previewKeptPictures = 4;
/// A book longer than this has no scroll bar over its pages.
constexpr unsigned previewScrollablePages = 0x7FFF;

int previewDefaultPages = 1;

} // namespace

CMFC6PreviewView::CMFC6PreviewView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setProperty("ztControlId", kPaneId);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The preview bar's commands reach the preview through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) { return OnCommand(command); });
}

CMFC6PreviewView::~CMFC6PreviewView() = default;

int CMFC6PreviewView::DefaultPreviewPages()
{
    return previewDefaultPages;
}

void CMFC6PreviewView::SetDefaultPreviewPages(int pages)
{
    previewDefaultPages = std::clamp(pages, 1, kMaxPages);
}

void CMFC6PreviewView::SetPreviewState(std::unique_ptr<CPrintPreviewState> state)
{
    m_pState = std::move(state);
}

bool CMFC6PreviewView::SetPrintView(IPreviewPrintView *printView)
{
    m_pPrintView = printView;
    m_printViewObject = dynamic_cast<QObject *>(printView);
    m_bPrintViewTracked = !m_printViewObject.isNull();
    if (!printView)
        return false;
    return PreparePages(false);
}

bool CMFC6PreviewView::PreparePages(bool keepPage)
{
    const unsigned remembered = m_nCurrentPage;
    m_shown.clear();
    m_drawnPages.clear();
    m_pPrinter.reset();
    if (!m_pPrintView || printViewGone())
        return false;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The preview's printer is never printed on: a file format keeps it off every queue.
    printer->setOutputFormat(QPrinter::PdfFormat);
    CPreviewInfo info;
    info.m_nNumPreviewPages = unsigned(DefaultPreviewPages());
    if (!m_pPrintView->OnPreparePreview(*printer, info) || info.m_nMaxPage < info.m_nMinPage)
        return false;
    m_pPrinter = std::move(printer);
    m_info = info;
    int pages = int(std::min<unsigned>(info.m_nNumPreviewPages, unsigned(kMaxPages)));
    if (pages == 0)
        pages = 1;
    m_nPages = m_nZoomOutPages = pages;
    m_bPageScrollBar = m_info.m_nMaxPage <= previewScrollablePages &&
                       m_info.m_nMaxPage - m_info.m_nMinPage <= previewScrollablePages;
    unsigned current = keepPage ? std::min(remembered, m_info.m_nMaxPage) : info.m_nCurPage;
    current = std::clamp(current, m_info.m_nMinPage, m_info.m_nMaxPage);
    if (m_nPages == 2 && m_info.m_nMaxPage == 1) {
        m_nPages = m_nZoomOutPages = 1;
        SetDefaultPreviewPages(1);
    }
    // Two pages shown end on the last page at the latest.
    if (m_nPages == 2 && current == m_info.m_nMaxPage && current > m_info.m_nMinPage)
        --current;
    m_nCurrentPage = current;
    SetCurrentPage(current, true);
    return true;
}

void CMFC6PreviewView::SetCurrentPage(unsigned page, bool resetZoom)
{
    if (!m_pPrinter)
        return;
    m_nCurrentPage = std::clamp(page, m_info.m_nMinPage, m_info.m_nMaxPage);
    if (resetZoom) {
        m_nZoomState = zoomOut;
        m_nPages = m_nZoomOutPages;
    }
    showPages();
}

void CMFC6PreviewView::showPages()
{
    updateScrollBars();
    viewport()->update();
    const unsigned last = std::min(m_info.m_nMaxPage, m_nCurrentPage + unsigned(m_nPages) - 1);
    OnDisplayPageNumber(m_nCurrentPage, last - m_nCurrentPage + 1);
    if (m_stateListener)
        m_stateListener();
}

void CMFC6PreviewView::updateScrollBars()
{
    m_bScrolling = true;
    if (m_nZoomState == zoomOut) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (m_bPageScrollBar && m_info.m_nMaxPage > m_info.m_nMinPage) {
            verticalScrollBar()->setRange(int(m_info.m_nMinPage), int(m_info.m_nMaxPage));
            verticalScrollBar()->setPageStep(1);
            verticalScrollBar()->setSingleStep(1);
            verticalScrollBar()->setValue(int(m_nCurrentPage));
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else {
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    } else {
        const QImage &image = pageImage(m_nCurrentPage, zoomedDotsPerInch(m_nCurrentPage));
        const QSize room = viewport()->size();
        const int across = std::max(0, image.width() + 2 * previewMargin - room.width());
        const int down = std::max(0, image.height() + 2 * previewMargin - room.height());
        horizontalScrollBar()->setRange(0, across);
        horizontalScrollBar()->setPageStep(std::max(1, room.width()));
        verticalScrollBar()->setRange(0, down);
        verticalScrollBar()->setPageStep(std::max(1, room.height()));
        verticalScrollBar()->setSingleStep(16);
        setHorizontalScrollBarPolicy(across > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(down > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    m_bScrolling = false;
}

void CMFC6PreviewView::scrollContentsBy(int, int)
{
    if (m_bScrolling)
        return;
    if (m_nZoomState == zoomOut) {
        const int page = verticalScrollBar()->value();
        if (page > 0 && unsigned(page) != m_nCurrentPage)
            SetCurrentPage(unsigned(page), false);
        return;
    }
    viewport()->update();
}

void CMFC6PreviewView::paperOf(unsigned page, QRectF &paper, QRectF &printable)
{
    m_pPrintView->OnPreviewPage(*m_pPrinter, page);
    const QPageLayout layout = m_pPrinter->pageLayout();
    paper = layout.fullRect(QPageLayout::Inch);
    printable = layout.paintRect(QPageLayout::Inch);
    if (!(paper.width() > 0.0) || !(paper.height() > 0.0)) {
        paper = QRectF(0.0, 0.0, 8.5, 11.0);
        printable = paper;
    }
}

int CMFC6PreviewView::fittedDotsPerInch(unsigned page)
{
    QRectF paper, printable;
    paperOf(page, paper, printable);
    const QSize room = viewport()->size();
    const int pages = std::max(1, m_nPages);
    const double across = double(room.width() - previewMargin * (pages + 1)) / pages;
    const double down = double(room.height() - 2 * previewMargin);
    const double fitted = std::min(across / paper.width(), down / paper.height());
    const double largest = previewLargestPicture / std::max(paper.width(), paper.height());
    return std::max(1, int(std::floor(std::min(fitted, largest))));
}

int CMFC6PreviewView::zoomedDotsPerInch(unsigned page)
{
    const int fitted = fittedDotsPerInch(page);
    const int real = std::max(logicalDpiX(), fitted + 2);
    return m_nZoomState == zoomIn ? real : (fitted + real) / 2;
}

const QImage &CMFC6PreviewView::pageImage(unsigned page, int dotsPerInch)
{
    for (const SShownPage &shown : m_shown)
        if (shown.page == page && shown.dotsPerInch == dotsPerInch)
            return shown.image;
    QRectF paper, printable;
    paperOf(page, paper, printable);
    SShownPage shown;
    shown.page = page;
    shown.dotsPerInch = dotsPerInch;
    // Drawn at a resolution where the chart's thinnest lines and smallest texts still show,
    // then made smaller for the screen.
    const double longest = std::max(paper.width(), paper.height());
    const int drawnPerInch = std::max(
        dotsPerInch, std::min(previewSharpDotsPerInch, int(previewLargestPicture / longest)));
    QImage sheet(std::max(1, int(std::ceil(paper.width() * drawnPerInch))),
                 std::max(1, int(std::ceil(paper.height() * drawnPerInch))),
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QImage area(std::max(1, int(std::lround(printable.width() * drawnPerInch))),
                std::max(1, int(std::lround(printable.height() * drawnPerInch))),
                QImage::Format_ARGB32_Premultiplied);
    area.fill(Qt::transparent);
    const int perMeter = int(std::lround(drawnPerInch / 0.0254));
    area.setDotsPerMeterX(perMeter);
    area.setDotsPerMeterY(perMeter);
    {
        QPainter painter(&area);
        m_pPrintView->DrawPreviewPage(painter, page);
    }
    {
        QPainter painter(&sheet);
        painter.drawImage(QPointF((printable.left() - paper.left()) * drawnPerInch,
                                  (printable.top() - paper.top()) * drawnPerInch),
                          area);
    }
    const QSize size(std::max(1, int(std::ceil(paper.width() * dotsPerInch))),
                     std::max(1, int(std::ceil(paper.height() * dotsPerInch))));
    shown.image = drawnPerInch == dotsPerInch
                      ? std::move(sheet)
                      : sheet.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_drawnPages.push_back(page);
    if (m_shown.size() >= previewKeptPictures)
        m_shown.erase(m_shown.begin());
    m_shown.push_back(std::move(shown));
    return m_shown.back().image;
}

void CMFC6PreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (!m_pPrinter || !m_pPrintView || printViewGone() || m_bClosing)
        return;
    auto drawPage = [&painter](const QImage &image, QPoint at) {
        painter.fillRect(QRect(at + QPoint(3, 3), image.size()), QColor(64, 64, 64));
        painter.drawImage(at, image);
        painter.setPen(Qt::black);
        painter.drawRect(QRect(at - QPoint(1, 1), image.size() + QSize(1, 1)));
    };
    const QSize room = viewport()->size();
    if (m_nZoomState == zoomOut) {
        const int slot = (room.width() - previewMargin * (m_nPages + 1)) / std::max(1, m_nPages);
        for (int i = 0; i < m_nPages; ++i) {
            const unsigned page = m_nCurrentPage + unsigned(i);
            if (page > m_info.m_nMaxPage)
                break;
            const QImage &image = pageImage(page, fittedDotsPerInch(page));
            const int left = previewMargin + i * (slot + previewMargin);
            drawPage(image, QPoint(left + std::max(0, (slot - image.width()) / 2),
                                   std::max(previewMargin, (room.height() - image.height()) / 2)));
        }
        return;
    }
    const QImage &image = pageImage(m_nCurrentPage, zoomedDotsPerInch(m_nCurrentPage));
    const int x = image.width() + 2 * previewMargin <= room.width()
                      ? (room.width() - image.width()) / 2
                      : previewMargin - horizontalScrollBar()->value();
    const int y = image.height() + 2 * previewMargin <= room.height()
                      ? (room.height() - image.height()) / 2
                      : previewMargin - verticalScrollBar()->value();
    drawPage(image, QPoint(x, y));
}

void CMFC6PreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_pPrinter && !m_bClosing)
        updateScrollBars();
}

bool CMFC6PreviewView::IsCommandEnabled(std::uint32_t command) const
{
    const bool open = m_pPrinter && !m_bClosing;
    switch (command) {
    case nmCommand::kPreviewClose:
        return true;
    case nmCommand::kPreviewPrint:
        return open;
    case nmCommand::kFilePageSetup:
        return open && m_bPageSetupAvailable;
    case nmCommand::kPreviewNextPage:
        return open && m_nCurrentPage + unsigned(m_nPages) - 1 < m_info.m_nMaxPage;
    case nmCommand::kPreviewPrevPage:
        return open && m_nCurrentPage > m_info.m_nMinPage;
    case nmCommand::kPreviewNumPage:
        return open && m_nZoomState == zoomOut &&
               (m_info.m_nMaxPage > m_info.m_nMinPage || m_nPages > 1);
    case nmCommand::kPreviewZoomIn:
        return open && m_nZoomState < zoomIn;
    case nmCommand::kPreviewZoomOut:
        return open && m_nZoomState > zoomOut;
    default:
        return false;
    }
}

void CMFC6PreviewView::changeZoom(int zoom)
{
    m_nZoomState = std::clamp(zoom, int(zoomOut), int(zoomIn));
    m_nPages = m_nZoomState == zoomOut ? m_nZoomOutPages : 1;
    m_bScrolling = true;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    m_bScrolling = false;
    showPages();
}

bool CMFC6PreviewView::OnCommand(std::uint32_t command)
{
    if (command != nmCommand::kPreviewClose && !IsCommandEnabled(command))
        return command == nmCommand::kPreviewPrint || command == nmCommand::kPreviewNextPage || command == nmCommand::kPreviewPrevPage ||
               command == nmCommand::kPreviewNumPage || command == nmCommand::kPreviewZoomIn || command == nmCommand::kPreviewZoomOut;
    switch (command) {
    case nmCommand::kPreviewClose:
        OnPreviewClose();
        return true;
    case nmCommand::kPreviewPrint:
        OnPreviewPrint();
        return true;
    case nmCommand::kPreviewNextPage:
        SetCurrentPage(m_nCurrentPage + 1, false);
        return true;
    case nmCommand::kPreviewPrevPage:
        SetCurrentPage(m_nCurrentPage - 1, false);
        return true;
    case nmCommand::kPreviewNumPage: {
        m_nPages = m_nZoomOutPages = 3 - m_nPages;
        SetDefaultPreviewPages(m_nPages);
        unsigned page = m_nCurrentPage;
        if (m_nPages == 2 && page == m_info.m_nMaxPage && page > m_info.m_nMinPage)
            --page;
        SetCurrentPage(page, false);
        return true;
    }
    case nmCommand::kPreviewZoomIn:
        changeZoom(m_nZoomState + 1);
        return true;
    case nmCommand::kPreviewZoomOut:
        changeZoom(m_nZoomState - 1);
        return true;
    default:
        return false;
    }
}


void CMFC6PreviewView::OnPreviewClose()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    m_pPrinter.reset();
    m_shown.clear();
    if (m_pPrintView && !printViewGone()) {
        m_pPrintView->OnEndPrintPreview(this);
        return;
    }
    // The view has gone: the main window leaves preview mode and the preview goes.
    if (auto *frame = dynamic_cast<IPrintPreviewFrame *>(m_pMainWindow.data()))
        frame->SetPrintPreviewMode(false, nullptr);
    if (m_pState && m_pState->titleFrame)
        m_pState->titleFrame->setWindowTitle(m_pState->savedTitle);
    QWidget *place = m_pState && m_pState->place ? m_pState->place.data() : this;
    place->hide();
    place->deleteLater();
}

void CMFC6PreviewView::OnPreviewPrint()
{
    const QPointer<QWidget> main = m_pMainWindow;
    OnPreviewClose();
    if (!main)
        return;
    if (auto *frame = dynamic_cast<IPrintPreviewFrame *>(main.data()))
        frame->UpdatePreviewCommandStates();
    // Printing starts from the normal view, once the preview has gone.
    postCommand(main, nmCommand::kFilePrint);
}

CMFC6PreviewView *CMFC6PreviewView::PreviewOf(QWidget *frame)
{
    if (!frame)
        return nullptr;
    for (CMFC6PreviewView *preview : frame->findChildren<CMFC6PreviewView *>())
        if (preview->property("ztControlId").toUInt() == kPaneId && !preview->m_bClosing)
            return preview;
    return nullptr;
}

bool CMFC6PreviewView::PreviewCloseProc(QWidget *frame)
{
    if (CMFC6PreviewView *preview = PreviewOf(frame))
        preview->OnPreviewClose();
    return false;
}

void CMFC6PreviewView::SendMessageString(const QString &text)
{
    if (auto *frame = dynamic_cast<IPrintPreviewFrame *>(m_pMainWindow.data()))
        frame->SetPreviewMessage(text);
}

void CMFC6PreviewView::OnDisplayPageNumber(unsigned page, unsigned pagesDisplayed)
{
    SendMessageString(pagesDisplayed > 1
                          ? QStringLiteral("Pages %1-%2").arg(page).arg(page + pagesDisplayed - 1)
                          : QStringLiteral("Page %1").arg(page));
}

QMenu *CMFC6PreviewView::MakeContextMenu()
{
    const int shown = m_nZoomState != zoomOut ? m_nZoomOutPages : m_nPages;
    auto *menu = new CZTContextMenuPopup(this);
    menu->LoadMenuW(this, shown == 1 ? kMenuOnePage : kMenuTwoPages);
    if (!m_bPageSetupAvailable)
        menu->ItemRemove(int(nmCommand::kFilePageSetup), true);
    for (std::uint32_t command : {nmCommand::kPreviewPrint, nmCommand::kFilePageSetup, nmCommand::kPreviewNextPage, nmCommand::kPreviewPrevPage,
                                  nmCommand::kPreviewNumPage, nmCommand::kPreviewZoomIn, nmCommand::kPreviewZoomOut, nmCommand::kPreviewClose})
        menu->EnableMenuItem(int(command), IsCommandEnabled(command), true);
    return menu;
}

void CMFC6PreviewView::contextMenuEvent(QContextMenuEvent *event)
{
    MakeContextMenu()->popup(event->globalPos());
    event->accept();
}

void CMFC6PreviewView::mousePressEvent(QMouseEvent *event)
{
    // The middle button starts no scrolling here: only the window's default handling.
    QWidget::mousePressEvent(event);
}

} // namespace kvx
