#include "ZentrelClient/App/WindowReportChartLines.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/LineLabelEdits.h"
#include "ZentrelClient/View/Handlers/CommentHandlers.h"
#include "ZentrelClient/View/Handlers/HyperlinkHandlers.h"

#include <QtCore/QTextStream>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <cmath>

namespace kvx {
namespace {

struct SWalk
{
    QTextStream *out;
    int document;
    CZTView *view;
    CChartFinder *finder;
};

/// `rect` (chart units) as "x y width height" on the screen.
QString onScreen(CZTView &view, CDRect rect)
{
    view.ABStoDP(rect);
    QWidget *area = view.viewport();
    const QPoint from = area->mapToGlobal(QPoint(int(std::lround(rect.left)), int(std::lround(rect.top))));
    const QPoint to =
        area->mapToGlobal(QPoint(int(std::lround(rect.right)), int(std::lround(rect.bottom))));
    return QStringLiteral("%1 %2 %3 %4").arg(from.x()).arg(from.y()).arg(to.x() - from.x()).arg(
        to.y() - from.y());
}

QString plainText(CDrawing *drawing)
{
    XVariant value;
    return drawing && drawing->GetPlainText(value, nullptr) ? value.GetText().simplified()
                                                            : QString();
}

void reportSegments(CZTGroupBox *node, void *data)
{
    auto &walk = *static_cast<SWalk *>(data);
    for (int i = 0; i < node->SegmentCount(); ++i) {
        CZTConnectorSegment *segment = node->SegmentAt(i);
        XChConnector *connector = segment ? segment->GetConnector() : nullptr;
        XChPosition *owner = nmLineLabels::ConnectorLineObject(connector);
        if (!connector || connector->IsHidden() || !owner)
            continue;
        CDPoint start = segment->GetStart();
        CDPoint end = segment->GetEnd();
        walk.view->ABStoDP(start);
        walk.view->ABStoDP(end);
        const int length = int(std::lround(std::hypot(end.x - start.x, end.y - start.y)));
        const QPoint middle = walk.view->viewport()->mapToGlobal(
            QPoint(int(std::lround((start.x + end.x) / 2)), int(std::lround((start.y + end.y) / 2))));
        const CZTSelection *selection = walk.view->GetSelection();
        *walk.out << "segment " << walk.document << ' ' << owner->GetID() << ' '
                  << connector->GetConnectorId() << ' ' << middle.x() << ' ' << middle.y() << ' '
                  << int(selection && selection->IsSelect(segment)) << ' ' << length << '\n';
        CDrawing *label = nmLineLabels::GetConnectorLineLabel(connector);
        auto *drawn = label && walk.finder
                          ? dynamic_cast<CZTFreeObj *>(walk.finder->Find(label, false))
                          : nullptr;
        if (drawn)
            *walk.out << "linelabel " << walk.document << ' ' << owner->GetID() << ' '
                      << onScreen(*walk.view, drawn->GetDrawRect()) << ' '
                      << int(selection && selection->IsSelect(drawn)) << ' ' << plainText(label)
                      << '\n';
    }
}

} // namespace

void windowReportLines(QTextStream &out, int document, CZTView &view)
{
    IElementHost *chart = CControllerChart::Elements(&view);
    if (!chart)
        return;
    SWalk walk{&out, document, &view, dynamic_cast<CChartFinder *>(&chart->Finder())};
    chart->ForEachBox(&reportSegments, 0, &walk);
    const CZTSelection *selection = view.GetSelection();
    for (CZTFreeObj *object : chart->Items().GetFreeObjList()) {
        CDrawing *drawing = object ? object->GetXDrawing() : nullptr;
        if (!drawing || drawing->Type() == CDrawing::typeLineLabel)
            continue;
        if (auto *balloon = dynamic_cast<CZTComment *>(object)) {
            CDataUnknown *anchor = drawing->Anchor();
            auto *position = anchor ? dynamic_cast<XChPosition *>(anchor) : nullptr;
            out << "balloon " << document << ' ' << (position ? position->GetID() : 0L) << ' '
                << int(nmHandler::CBaseCommentHandler::IsVisibleNow(*balloon)) << ' '
                << onScreen(view, object->GetDrawRect());
            // The balloon's text, as the chart draws it.
            XVariant text;
            if (drawing->GetPlainText(text, nullptr))
                out << ' ' << text.GetText().simplified();
            out << '\n';
            continue;
        }
        out << "floating " << document << ' ' << drawing->Type() << ' '
            << int(object->IsAnchorToPosition()) << ' ' << onScreen(view, object->GetDrawRect())
            << ' ' << int(selection && selection->IsSelect(object)) << ' '
            << int(nmHandler::CRemoveHyperLinkHandler::HoldsLink(drawing)) << '\n';
    }
}

void windowReportMenuPlaces(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (CZTContextMenuPopup *popup : main->findChildren<CZTContextMenuPopup *>()) {
        if (!popup->isVisible())
            continue;
        std::vector<QMenu *> menus{popup};
        for (QMenu *sub : popup->findChildren<QMenu *>())
            if (sub->isVisible())
                menus.push_back(sub);
        for (QMenu *menu : menus)
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                const QRect at = menu->actionGeometry(action);
                const QPoint from = menu->mapToGlobal(at.topLeft());
                out << "menuat " << from.x() << ' ' << from.y() << ' ' << at.width() << ' '
                    << at.height() << ' '
                    << (action->menu() ? 0u : CZTContextMenuPopup::commandOf(action)) << ' '
                    << int(action->isEnabled()) << ' ' << action->text() << '\n';
            }
    }
}

} // namespace kvx
