#include "Panovex/ChartView/ZTTooltipManager.h"

#include "Panovex/ChartView/CommentTooltip.h"

#include <QtGui/QBitmap>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace kvx {

CZTTooltipWnd::CZTTooltipWnd(CZTTooltipManager *manager)
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_pManager(manager)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setMargin(4);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void CZTTooltipWnd::SetRenderer(IXToolTipRender *renderer)
{
    m_pRenderer = renderer;
    if (renderer) {
        QSize size;
        renderer->getSizeForRendering(size, nullptr);
        // The shadow lies two pixels right and below the balloon. The window takes the shape
        // the balloon draws (its pointer and shadow too), with no compositor on the screen.
        setFixedSize(size + QSize(2, 2));
        QImage shape(size + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            QPainter painter(&shape);
            renderer->renderToolTip(&painter, QRect(QPoint(0, 0), size));
        }
        renderer->MarkHidden();
        setMask(QBitmap::fromImage(shape.createAlphaMask()));
    } else {
        clearMask();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    update();
}

void CZTTooltipWnd::paintEvent(QPaintEvent *event)
{
    if (!m_pRenderer) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QSize size;
    m_pRenderer->getSizeForRendering(size, nullptr);
    m_pRenderer->renderToolTip(&painter, QRect(QPoint(0, 0), size));
}

CZTTooltipWnd::~CZTTooltipWnd()
{
    if (m_pManager)
        m_pManager->WindowGone();
}

bool CZTTooltipManager::Init(int type, CZTView *view, CZTBox *box, const QRect &rect, bool last,
                             const QString &text)
{
    if (!m_bEnabled || !m_pTessarin || type != ttComment || text.isEmpty())
        return false;
    if (!m_pWindow)
        m_pWindow = new CZTTooltipWnd(this);
    m_nType = type;
    m_pView = view;
    m_pBox = box;
    m_rect = rect;
    m_bLast = last;
    m_pWindow->setText(text);
    auto *window = static_cast<CZTTooltipWnd *>(m_pWindow);
    // The balloon draws the comment's rich text in its own formatting; the plain text stays
    // the label's (what a reader of the window finds).
    if (!m_pComment)
        m_pComment = std::make_unique<CCommentTooltip>();
    m_pComment->MarkHidden();
    m_pComment->PrepareFor(m_pTessarin, box);
    if (m_pComment->InitTooltip(m_pWindow)) {
        m_pComment->SetTooltipWindow(m_pWindow);
        window->SetRenderer(m_pComment.get());
    } else {
        window->SetRenderer(nullptr);
        m_pWindow->adjustSize();
    }
    return true;
}

CZTTooltipManager::~CZTTooltipManager() = default;

void CZTTooltipManager::SetTopLeftPoint(QPoint point)
{
    if (!m_pWindow)
        return;
    m_pWindow->move(point);
    m_pWindow->show();
}

void CZTTooltipManager::HideTooltip()
{
    if (m_pWindow)
        m_pWindow->hide();
    if (m_pComment)
        m_pComment->MarkHidden();
}

void CZTTooltipManager::ClearTooltip()
{
    HideTooltip();
    if (m_pWindow)
        m_pWindow->clear();
    m_pView = nullptr;
    m_pBox = nullptr;
    m_rect = QRect();
    m_nType = 0;
}

void CZTTooltipManager::DestroyWindow()
{
    delete m_pWindow; // frees the manager
}

void CZTTooltipManager::WindowGone()
{
    m_pWindow = nullptr;
    delete this;
}

} // namespace kvx
