// The main chart view's editing tools: the events handed to the tool, the tool switch, the
// tool's queued context menu, the tool commands' choice and the tool's status text.

#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/SelChanger.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Texts/EditingStrings.h"
#include "ZentrelClient/View/ZTEditSelection.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>

namespace kvx {
namespace {

/// The main frame of the running application; none (a test without one).
CMainFrameBase *zentrelViewMainFrame()
{
    auto *app = dynamic_cast<CZentrelBaseApp *>(CChartAppImpl::CurrentApp());
    return app ? dynamic_cast<CMainFrameBase *>(app->GetMainWnd()) : nullptr;
}

/// Whether `view` is the application's active chart view.
bool zentrelViewIsActive(const CZentrelView *view)
{
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    return app && app->getActiveZTView() == view;
}

QString zentrelViewFormat(std::uint32_t id, double a, double b, double c, double d)
{
    char text[160];
    const QByteArray form = editingString(id).toUtf8();
    std::snprintf(text, sizeof text, form.constData(), a, b, c, d);
    return QString::fromUtf8(text);
}

} // namespace

bool CZentrelView::OfferToTool(QEvent *event)
{
    // A view whose chart is gone hands nothing on.
    return !m_bDestroyed && GetTessarin() && m_viewport.OnWndMsg(event);
}

bool CZentrelView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (OfferToTool(event))
            return true;
        break;
    default:
        break;
    }
    return CZentrelViewBase::viewportEvent(event);
}

void CZentrelView::keyPressEvent(QKeyEvent *event)
{
    if (OfferToTool(event)) {
        event->accept();
        return;
    }
    CZentrelViewBase::keyPressEvent(event);
}

void CZentrelView::focusInEvent(QFocusEvent *event)
{
    CZentrelViewBase::focusInEvent(event);
    const int tool = GetCurrentTool();
    if (m_bDestroyed || (tool != CT_TEXT_EDIT && tool != CT_COMMENT))
        return;
    if (CZTController *controller = m_viewport.GetController())
        controller->FocusEditor();
}

void CZentrelView::keyReleaseEvent(QKeyEvent *event)
{
    if (OfferToTool(event)) {
        event->accept();
        return;
    }
    CZentrelViewBase::keyReleaseEvent(event);
}

nmZTUI::Commands::ICommandTarget *CZentrelView::GetCommandController()
{
    if (m_bDestroyed || !GetTessarin())
        return nullptr;
    return m_viewport.GetController();
}

IXPropAgent *CZentrelView::getPropAgent()
{
    return m_viewport.GetController();
}

void CZentrelView::ChooseTool(int type)
{
    if (type != GetCurrentTool()) {
        PostToolSwitch(type, 0);
        return;
    }
    if (m_viewport.ShowsCreateCount()) {
        m_viewport.IncrementRepeatCount();
        RefreshToolStatusText();
    }
}

bool CZentrelView::PostToolSwitch(int type, int argument)
{
    if (m_bDestroyed)
        return false;
    const bool queued = m_pendingSwitch >= 0;
    m_pendingSwitch = type;
    m_pendingArgument = argument;
    if (queued)
        return true; // the call already queued carries the newest request
    return QMetaObject::invokeMethod(
        this,
        [this] {
            const int type = std::exchange(m_pendingSwitch, -1);
            if (type >= 0)
                OnToolSwitch(type, m_pendingArgument);
        },
        Qt::QueuedConnection);
}

bool CZentrelView::PostControllerContextMenu()
{
    if (m_bDestroyed)
        return false;
    if (std::exchange(m_menuPending, true))
        return true; // the call already queued shows it
    return QMetaObject::invokeMethod(
        this,
        [this] {
            m_menuPending = false;
            OnControllerContextMenu();
        },
        Qt::QueuedConnection);
}

void CZentrelView::OnControllerContextMenu()
{
    if (m_bDestroyed)
        return;
    if (CZTController *tool = m_viewport.GetController())
        tool->ShowContextMenu();
}

void CZentrelView::OnToolSwitch(int type, int argument)
{
    if (m_bDestroyed)
        return;
    m_viewport.SetTool(type, argument != 0, argument != 0);
    RefreshToolStatusText();
}

QString CZentrelView::GetToolStatusText()
{
    if (GetCurrentTool() == CT_SELECT)
        return GetCountBoxIndStr();
    if (m_viewport.ShowsCreateCount()) {
        QString text = editingString(nmEditingText::kCreateCount);
        return text.replace(QStringLiteral("%d"), QString::number(m_viewport.GetRepeatCount()));
    }
    return {};
}

void CZentrelView::notifySelChanged()
{
    CZentrelViewBase::notifySelChanged();
    RefreshToolStatusText();
}

void CZentrelView::RefreshToolStatusText()
{
    if (!zentrelViewIsActive(this))
        return;
    SetStatusPaneText(kToolStatusPane, GetToolStatusText(), true);
}

bool CZentrelView::SetStatusPaneText(unsigned pane, const QString &text, bool repaint)
{
    if (CMainFrameBase *frame = zentrelViewMainFrame())
        frame->SetStatusBarText(pane, &text, repaint);
    return false;
}

QString CZentrelView::FormatCoordinates(double left, double top, double right, double bottom,
                                        bool line)
{
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::max(right, 0.0);
    bottom = std::max(bottom, 0.0);
    if (line)
        return zentrelViewFormat(nmEditingText::kTrackLine, left, top, right, bottom);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return zentrelViewFormat(nmEditingText::kTrackRect, left, top, right - left, bottom - top);
}

void CZentrelView::ShowTrackingStatus(const zt::platform::Rect *rect, bool line)
{
    CZTController *controller = m_viewport.GetController();
    if (!rect || !controller || !controller->ShowsTrackerSize())
        return;
    CDRect chart(*rect);
    DPtoABS(chart);
    SetStatusPaneText(kToolStatusPane,
                      FormatCoordinates(chart.left, chart.top, chart.right, chart.bottom, line),
                      true);
}

CZTSelection *CZentrelView::CreateSelection()
{
    return new CZTEditSelection();
}

void CZentrelView::ShowSelectionMarks(bool show, bool notify)
{
    CZTSelection *selection = GetSelection();
    if (!selection || selection->IsShowSelection() == show)
        return;
    CZTSelChanger changes(this, !notify);
    selection->ShowSelection(show);
    if (!selection->IsEmpty())
        viewport()->update();
}

} // namespace kvx
