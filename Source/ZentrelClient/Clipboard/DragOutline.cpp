#include "ZentrelClient/Clipboard/DragOutline.h"

#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "ZentrelClient/Clipboard/SelTrace.h"

#include <QtCore/QMimeData>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace kvx {

/// The window laid over the view's drawing area that draws the outline.
class CDragOutline::COverlay final : public QWidget
{
public:
    COverlay(CDragOutline &owner, QWidget *area)
        : QWidget(area)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(area->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_owner.m_trace)
            return;
        QPainter painter(this);
        m_owner.m_trace->Draw(&painter, &m_owner.m_view);
    }

private:
    CDragOutline &m_owner;
};

CDragOutline::CDragOutline(CZentrelViewBase &view)
    : m_view(view)
{}

CDragOutline::~CDragOutline()
{
    delete m_overlay.data();
}

bool CDragOutline::Load(const QMimeData *data)
{
    Remove();
    if (!data || CZentrelDocBase::m_cfSel.isEmpty() || !data->hasFormat(CZentrelDocBase::m_cfSel))
        return false;
    m_trace = CSelTrace::FromBytes(data->data(CZentrelDocBase::m_cfSel));
    return m_trace != nullptr;
}

void CDragOutline::Follow(const QPoint &point, bool offered)
{
    QWidget *area = m_view.viewport();
    if (!m_trace || !area)
        return;
    if (!offered) {
        if (m_overlay)
            m_overlay->hide();
        return;
    }
    // Only where the outline stood and where it stands now is drawn again.
    const QRect before = ShownBounds();
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    m_trace->UpdateOffset(at, &m_view, false);
    if (!m_overlay)
        m_overlay = new COverlay(*this, area);
    if (m_overlay->geometry() != area->rect())
        m_overlay->setGeometry(area->rect());
    m_overlay->raise();
    m_overlay->show();
    constexpr int margin = 3; // the outline's own width and its rounding
    m_overlay->update(before.united(ShownBounds()).adjusted(-margin, -margin, margin, margin));
}

void CDragOutline::Remove()
{
    if (m_overlay)
        m_overlay->hide();
    m_trace.reset();
}

bool CDragOutline::IsShown() const
{
    return m_trace && m_overlay && m_overlay->isVisible();
}

QRect CDragOutline::ShownBounds() const
{
    if (!IsShown() || m_trace->Traces().empty())
        return {};
    CDRect rect = m_trace->Bounds();
    rect.left += m_trace->Offset().x;
    rect.right += m_trace->Offset().x;
    rect.top += m_trace->Offset().y;
    rect.bottom += m_trace->Offset().y;
    m_view.ABStoDP(rect);
    const auto l = int(std::lround(std::min(rect.left, rect.right)));
    const auto t = int(std::lround(std::min(rect.top, rect.bottom)));
    const auto r = int(std::lround(std::max(rect.left, rect.right)));
    const auto b = int(std::lround(std::max(rect.top, rect.bottom)));
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

} // namespace kvx
