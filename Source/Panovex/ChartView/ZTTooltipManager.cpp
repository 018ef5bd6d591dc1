#include "Panovex/ChartView/ZTTooltipManager.h"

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
    m_pWindow->adjustSize();
    return true;
}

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
