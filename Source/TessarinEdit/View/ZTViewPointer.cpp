// What the chart view shows under the mouse: the cursor over links, symbols, drill and
// dotted-report areas, the tooltip of what the mouse rests on, and the opening of links.
// Qt shows a tooltip's text as it is written, so ampersands in a link need no doubling.

#include "TessarinEdit/View/ZTView.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ImageHelper/ResLoader.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Services/ExShellExecute.h"
#include "Tessarin/Services/FieldLink.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTViewClicks.h"
#include "TessarinEdit/View/ZTViewLinks.h"

#include <QtGui/QCursor>
#include <QtGui/QHelpEvent>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include <map>

namespace kvx {

namespace {
constexpr int ztPointerLinkCursor = 3276;
constexpr int ztPointerExpandCursor = 3277;
constexpr int ztPointerCollapseCursor = 3278;
constexpr int ztPointerDrillDownCursor = 3036;
constexpr int ztPointerDrillUpCursor = 3058;
constexpr int ztPointerDotReportCursor = 3305;
/// "Click to follow link".
constexpr std::uint32_t ztPointerFollowLinkText = IDS_TS_CLICK_TO_FOLLOW_LINK;

/// One of the library's cursors, loaded once; the arrow when the picture is missing.
const QCursor &ztPointerCursor(int id)
{
    static std::map<int, QCursor> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end()) {
        QCursor cursor(Qt::ArrowCursor);
        zt::CXResLoader loader;
        if (loader.loadBuf(id, "CURSOR", QStringLiteral("TessarinEdit"))) {
            const QImage picture = QImage::fromData(*loader.getHBufer());
            if (!picture.isNull())
                cursor = QCursor(QPixmap::fromImage(picture), picture.width() / 2,
                                 picture.height() / 2);
        }
        found = loaded.emplace(id, cursor).first;
    }
    return found->second;
}

/// The link text of the field a box hit names; empty when it shows none.
QString ztPointerFieldLink(const CBoxHitTestInfo *record)
{
    auto *field = record ? dynamic_cast<CZTField *>(record->m_element) : nullptr;
    QString link;
    if (field && GetFieldLink(field->GetXField(), link))
        return link;
    return {};
}

/// The text of a drawing style's value (a link's title or address); empty for another kind.
QString ztPointerStyleText(const XVariant &value)
{
    return value.GetKind() == xvText ? value.GetText() : QString();
}

struct SZTPointerHit
{
    CHitTestInfo info;
    CZTElement *element = nullptr;
    CElHitTestInfo *record = nullptr;
};

/// The chart under a client point, as a click tests it.
bool ztPointerHitTest(CZTView &view, zt::platform::Point point, SZTPointerHit &hit)
{
    CTessarin *chart = view.GetTessarin();
    if (!chart)
        return false;
    CDPoint at(point.x, point.y);
    view.DPtoABS(at);
    CViewInfo info(view);
    chart->HitTest(at, hit.info, &info, nullptr);
    hit.element = hit.info.GetHitElement();
    hit.record = hit.info.GetElHitTestInfo();
    return hit.element != nullptr;
}
} // namespace

CZTViewLinks &CZTView::Links()
{
    return *m_links;
}

bool CZTViewLinks::GetElementLink(CZTElement *element, QString &address, QString *title)
{
    address.clear();
    if (title)
        title->clear();
    const int type = element ? element->GetType() : 0;
    auto *object = type == zteFreeObject || type == zteLineLabel
                       ? dynamic_cast<CZTFreeObj *>(element)
                       : nullptr;
    CDrawing *drawing = object && object->IsHyperLink() ? object->GetXDrawing() : nullptr;
    if (!drawing)
        return false;
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mValue1 | CDrawingStyle::mValue2);
    if (!drawing->GetProp(&style, false))
        return false;
    if (style.m_members & CDrawingStyle::mValue2)
        address = ztPointerStyleText(style.m_value2);
    if (title && (style.m_members & CDrawingStyle::mValue1))
        *title = ztPointerStyleText(style.m_value1);
    return !address.isEmpty();
}

int CZTNavigateView::CursorIdAt(zt::platform::Point point, bool control)
{
    SZTPointerHit hit;
    if (!ztPointerHitTest(View(), point, hit))
        return 0;
    const int type = hit.element->GetType();
    if (type == zteBox && hit.record) {
        switch (int(hit.record->GetType())) {
        case htLink:
            return ztPointerFieldLink(dynamic_cast<CBoxHitTestInfo *>(hit.record)).isEmpty()
                       ? 0
                       : ztPointerLinkCursor;
        case htExpand:
            return ztPointerExpandCursor;
        case htCollapse:
            return ztPointerCollapseCursor;
        case htDownDrill:
            return ztPointerDrillDownCursor;
        case htUpDrill:
            return ztPointerDrillUpCursor;
        case htDotReport:
            return ztPointerDotReportCursor;
        case htCommentMark:
            return ztPointerLinkCursor;
        default:
            return 0;
        }
    }
    QString address;
    if (control && CZTViewLinks::GetElementLink(hit.element, address, nullptr))
        return ztPointerLinkCursor;
    return 0;
}

bool CZTNavigateView::OnSetCursor(zt::platform::Point point, bool control)
{
    const int id = CursorIdAt(point, control);
    if (id == 0) {
        viewport()->unsetCursor();
        return false;
    }
    viewport()->setCursor(ztPointerCursor(id));
    return true;
}

void CZTNavigateView::mouseMoveEvent(QMouseEvent *event)
{
    ZTSECPanView::mouseMoveEvent(event);
    if (!IsPanning() && View().Clicks().Mode() != CZTView::vmZoomRectDragging) {
        const QPoint at = event->position().toPoint();
        OnSetCursor({at.x(), at.y()}, event->modifiers().testFlag(Qt::ControlModifier));
    }
}

bool CZTNavigateView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QString text;
        const int id = OnToolHitTest({help->pos().x(), help->pos().y()}, text);
        if (id == -1 || id == 1 || id == 2 || text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return ZTSECPanView::viewportEvent(event);
}

int CZTNavigateView::OnToolHitTest(zt::platform::Point point, QString &text)
{
    if (point == m_toolTipPoint) {
        text = m_toolTipText;
        return m_toolTipResult;
    }
    m_toolTipPoint = point;
    int result = -1;
    text.clear();
    SZTPointerHit hit;
    if (ztPointerHitTest(View(), point, hit)) {
        result = int(reinterpret_cast<quintptr>(hit.element) & 0x3FFFFFFF) + 5;
        auto *box = hit.element->GetType() == zteBox ? dynamic_cast<CZTBox *>(hit.element)
                                                     : nullptr;
        auto *record = dynamic_cast<CBoxHitTestInfo *>(hit.record);
        const QString follow = QStringLiteral(" (CTRL + ") +
                               tessarinString(ztPointerFollowLinkText) + QStringLiteral(")");
        if (box && record) {
            const int kind = record->GetType();
            if (record->m_hotSpotId != -1 && ActivateProfileTooltip(record)) {
                result = 1;
            } else if (kind == htCommentMark) {
                ActivateCommentTooltip(box);
                result = 2;
            } else if (record->IsLink()) {
                const QString link = ztPointerFieldLink(record);
                if (!link.isEmpty()) {
                    const CZTSelection *selection = View().GetSelection();
                    text = selection && selection->IsSelect(box) ? link + follow : link;
                    result = int(reinterpret_cast<quintptr>(record->m_element) & 0x3FFFFFFF) + 5;
                }
            } else if (kind == htDownDrill) {
                if (XChSubChart *child = box->GetChildSubChart()) {
                    child->GetSubChartName(&text);
                    result = 3;
                }
            } else if (kind == htUpDrill) {
                XPtr<XObj> held;
                if (box->GetRecord() && box->GetRecord()->GetSubChart(&held) && held) {
                    result = 4;
                    // The name of the sub-chart a drill up goes to: the one above the
                    // sub-chart shown.
                    XPtr<CSubChart> parent;
                    XPtr<XChPosition> link;
                    CTessarin *chart = View().GetTessarin();
                    if (auto *own = dynamic_cast<CSubChart *>(chart->GetXSubChart())) {
                        own->GetParentSubChart(&parent, &link);
                        if (parent && parent.Get() != own)
                            parent->GetSubChartName(&text);
                    }
                }
            }
            if (result != 1 && result != 2 && text.isEmpty())
                text = box->GetToolTip();
        } else if (!box) {
            // A free object or a line label with a link: its title (else its address).
            QString address, title;
            if (CZTViewLinks::GetElementLink(hit.element, address, &title))
                text = (title.isEmpty() ? address : title) + follow;
        }
    }
    if (result != 1 && result != 2) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.remove(QLatin1Char('\r'));
        if (text.isEmpty())
            result = -1;
    }
    m_toolTipResult = result;
    m_toolTipText = text;
    return result;
}

bool CZTViewLinks::OpenLink(const QString &link, ILinkOpenerHelper *helper)
{
    XProject *project = m_view.getXProject();
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    XBacking *backing = host ? host->getBacking() : nullptr;
    const bool background = backing && backing->GetHostKind() == 2;
    if (ExShellExecute(link, 1, background ? 1 : 0, QString(), 0, helper, m_linkLauncher) !=
        0)
        return true;
    zt::platform::prompter().Message(&m_view, tessarinString(IDS_TS_UNABLE_TO_OPEN_LINK),
                                     QApplication::applicationDisplayName(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONERROR);
    return false;
}

void CZTViewLinks::SetLinkLauncher(ILinkLauncher *launcher)
{
    m_linkLauncher = launcher;
}

} // namespace kvx
