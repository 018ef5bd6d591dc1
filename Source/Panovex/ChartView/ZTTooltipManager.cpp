#include "Panovex/ChartView/ZTTooltipManager.h"

#include "Panovex/ChartView/CommentTooltip.h"
#include "Panovex/ChartView/ProfileTooltip.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QBitmap>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

namespace kvx {
namespace {

CZTTooltipManager::ProfileRendererMaker g_profileRendererMaker = nullptr;

/// The room to the screen's edges `point` leaves in the balloon's direction, less 30 pixels
/// of width.
QSize tooltipRoom(QPoint point, bool rightOfAnchor)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    const int width = rightOfAnchor ? area.right() - point.x() : point.x() - area.left();
    return QSize(width - 30, area.height());
}

} // namespace

void CZTTooltipManager::SetProfileRendererMaker(ProfileRendererMaker maker)
{
    g_profileRendererMaker = maker;
}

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
    m_size = QSize();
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
        renderer->OnHide();
        setMask(QBitmap::fromImage(shape.createAlphaMask()));
    } else {
        clearMask();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    update();
}

void CZTTooltipWnd::SetBalloon(CProfileTooltip *balloon, const QSize &size)
{
    m_pRenderer = balloon;
    m_size = size;
    setText(QString());
    setAutoFillBackground(false);
    setFixedSize(size);
    setMask(balloon->Shape(QRect(QPoint(0, 0), size)));
    update();
}

void CZTTooltipWnd::paintEvent(QPaintEvent *event)
{
    if (!m_pRenderer) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QSize size = m_size;
    if (!size.isValid())
        m_pRenderer->getSizeForRendering(size, nullptr);
    m_pRenderer->renderToolTip(&painter, QRect(QPoint(0, 0), size));
}

CZTTooltipWnd::~CZTTooltipWnd()
{
    if (m_pManager)
        m_pManager->WindowGone();
}

CZTTooltipManager::CZTTooltipManager()
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(kInitialDelayMs);
    QObject::connect(&m_rest, &QTimer::timeout, [this] { ShowWaitingBalloon(); });
}

CZTTooltipManager::~CZTTooltipManager() = default;

void CZTTooltipManager::SetTessarin(CTessarin *chart)
{
    m_pTessarin = chart;
    if (chart)
        m_project = CZTBaseTooltip::ChartProject(chart);
}

XChPosition *CZTTooltipManager::GetXPosition() const
{
    return CZTBaseTooltip::BoxPosition(m_pBox);
}

IXToolTipRender *CZTTooltipManager::Renderer(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_renderers[std::size_t(slot)].get() : nullptr;
}

IXToolTipRender *CZTTooltipManager::CurrentRenderer() const
{
    return Renderer(m_nCurrent);
}

CCommentTooltip *CZTTooltipManager::CommentTooltip() const
{
    return static_cast<CCommentTooltip *>(Renderer(slComment));
}

IXToolTipRender *CZTTooltipManager::currentRenderer(int type)
{
    const int former = m_nCurrent;
    int slot = -1;
    if (type == ttProfile && m_profile)
        slot = m_profile->GetProfileKind() == 1 ? slHtmlProfile : slStandardProfile;
    else if (type == ttComment)
        slot = slComment;
    if (slot >= 0 && !m_renderers[std::size_t(slot)]) {
        if (slot == slComment)
            m_renderers[std::size_t(slot)] = std::make_unique<CCommentTooltip>();
        else if (g_profileRendererMaker)
            m_renderers[std::size_t(slot)].reset(g_profileRendererMaker(slot));
    }
    m_nCurrent = slot;
    if (former != slot && former != -1 && m_renderers[std::size_t(former)])
        m_renderers[std::size_t(former)]->SetTopLeftPoint(QPoint(-1, -1));
    return Renderer(slot);
}

void CZTTooltipManager::ensureWindow()
{
    if (!m_pWindow)
        m_pWindow = new CZTTooltipWnd(this);
}

bool CZTTooltipManager::Init(int type, CZTView *view, CZTBox *box, const QRect &rect, bool last,
                             const QString &text)
{
    if (!m_bEnabled || !m_pTessarin || type != ttComment || text.isEmpty())
        return false;
    HideTooltip();
    ensureWindow();
    m_nType = type;
    m_pView = view;
    m_pBox = box;
    m_rect = rect;
    m_bLast = last;
    m_profile = nullptr;
    m_pWindow->setText(text);
    m_pWindow->setAutoFillBackground(true);
    auto *window = static_cast<CZTTooltipWnd *>(m_pWindow);
    // The balloon draws the comment's rich text in its own formatting; the plain text stays
    // the label's (what a reader of the window finds).
    auto *comment = static_cast<CCommentTooltip *>(currentRenderer(ttComment));
    comment->OnHide();
    comment->PrepareFor(m_pTessarin, box);
    if (comment->InitTooltip(m_pWindow)) {
        comment->SetTooltipWindow(m_pWindow);
        window->SetRenderer(comment);
    } else {
        window->SetRenderer(nullptr);
        m_pWindow->adjustSize();
    }
    return true;
}

bool CZTTooltipManager::Init(int type, CZTView *view, const CBoxHitTestInfo *hit, bool rightSide)
{
    if (!view || !hit || !m_bEnabled || (m_pWindow && m_pWindow->isVisible()))
        return false;
    XPtr<XChProfile> profile;
    if (auto *project = dynamic_cast<XChProject *>(m_project.Get()))
        project->GetProfile(hit->GetHotSpotID(), &profile);
    XIFHolder *holder = m_project ? m_project->GetHolder() : nullptr;
    XChartApp *app = holder ? holder->getApp() : nullptr;
    if (!app || !app->getActiveZTView())
        return false;
    CZTBox *box = hit->m_element ? hit->m_element->GetZTBox() : nullptr;
    if (!box)
        return false;
    m_pBox = box;
    m_profile = profile;
    return initializeTooltip(type, view, rightSide);
}

bool CZTTooltipManager::initializeTooltip(int type, CZTView *view, bool rightSide)
{
    if (!m_bEnabled)
        return false;
    IXToolTipRender *renderer = currentRenderer(type);
    if (!renderer)
        return false;
    HideTooltip();
    m_nType = type;
    m_pView = view;
    ensureWindow();
    auto *base = dynamic_cast<CZTBaseTooltip *>(renderer);
    if (!base)
        return false;
    base->PrepareFor(m_pTessarin, m_pBox);
    base->SetTooltipWindow(m_pWindow);
    if (type == ttProfile) {
        auto *profile = dynamic_cast<CProfileTooltip *>(renderer);
        if (!profile)
            return false;
        profile->SetProfile(m_profile.Get());
        profile->SetPointerSide(rightSide ? CProfileTooltip::psLeft : CProfileTooltip::psRight);
        profile->SetViewWnd(view);
    } else if (!dynamic_cast<CCommentTooltip *>(renderer)) {
        return false;
    }
    return renderer->InitTooltip(m_pWindow);
}

void CZTTooltipManager::SetTopLeftPoint(QPoint point)
{
    if (!m_pWindow)
        return;
    if (m_nType == ttProfile) {
        if (IXToolTipRender *renderer = CurrentRenderer())
            renderer->SetTopLeftPoint(point);
        m_rest.start();
        return;
    }
    m_pWindow->move(point);
    m_pWindow->show();
}

bool CZTTooltipManager::ShowWaitingBalloon()
{
    m_rest.stop();
    auto *balloon = dynamic_cast<CProfileTooltip *>(CurrentRenderer());
    if (!m_pWindow || m_nType != ttProfile || !balloon || !balloon->canDisplayToolTip())
        return false;
    const QPoint anchor = balloon->HasTopLeftPoint() ? balloon->GetTopLeftPoint() : QCursor::pos();
    const bool rightOfAnchor = balloon->GetPointerSide() == CProfileTooltip::psLeft;
    const QSize room = tooltipRoom(anchor, rightOfAnchor);
    QSize size;
    balloon->getSizeForRendering(size, room.width() > 0 && room.height() > 0 ? &room : nullptr);
    if (size.isEmpty())
        return false;
    QRect rect(rightOfAnchor ? anchor : anchor - QPoint(size.width(), 0), size);
    QSize offset;
    balloon->GetOffset(offset, rect);
    rect.translate(offset.width(), offset.height());
    m_rect = rect;
    auto *window = static_cast<CZTTooltipWnd *>(m_pWindow);
    window->SetBalloon(balloon, size);
    window->move(rect.topLeft());
    window->show();
    window->raise();
    return true;
}

void CZTTooltipManager::OnWndMsg(QEvent *event)
{
    if (!event)
        return;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_rest.isActive())
            m_rest.start();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Leave:
        if (m_nType == ttProfile)
            HideTooltip();
        break;
    default:
        break;
    }
}

void CZTTooltipManager::HideTooltip()
{
    m_rest.stop();
    for (const auto &renderer : m_renderers)
        if (renderer && renderer->IsShown())
            renderer->OnHide();
    if (m_pWindow)
        m_pWindow->hide();
}

void CZTTooltipManager::ClearTooltip()
{
    HideTooltip();
    if (m_pWindow) {
        static_cast<CZTTooltipWnd *>(m_pWindow)->SetRenderer(nullptr);
        m_pWindow->clear();
    }
    for (auto &renderer : m_renderers)
        renderer.reset();
    m_profile = nullptr;
    m_project = nullptr;
    m_pTessarin = nullptr;
    m_nCurrent = -1;
    m_pView = nullptr;
    m_pBox = nullptr;
    m_rect = QRect();
    m_nType = -1;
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
