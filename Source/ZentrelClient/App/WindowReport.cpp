#include "ZentrelClient/App/WindowReport.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewMapping.h"
#include "ZentrelClient/App/ApplicationPorts.h"
#include "ZentrelClient/Clipboard/BoxDragSource.h"
#include "ZentrelClient/App/WindowReportScreen.h"
#include "ZentrelClient/App/WindowReportComments.h"
#include "ZentrelClient/App/WindowReportPictures.h"
#include "ZentrelClient/App/WindowReportLegendRows.h"
#include "ZentrelClient/App/WindowReportReports.h"
#include "ZentrelClient/App/WindowReportChartLines.h"
#include "ZentrelClient/App/WindowReportTree.h"
#include "ZentrelClient/App/WindowReportDocks.h"
#include "ZentrelClient/App/WindowReportStaging.h"
#include "ZentrelClient/App/WindowReportTemplates.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/PropInfo/XPATextRows.h"
#include "Widgora/PropInfo/XPCText.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/WindowReportDirectory.h"
#include "ZentrelClient/App/WindowReportLinks.h"
#include "ZentrelClient/App/WindowReportFieldValues.h"
#include "ZentrelClient/App/WindowReportSearch.h"
#include "ZentrelClient/App/WindowReportSheets.h"
#include "ZentrelClient/App/WindowReportProfile.h"
#include "ZentrelClient/App/WindowReportSubCharts.h"
#include "ZentrelClient/App/WindowReportViews.h"
#include "ZentrelClient/App/WindowReportWelcome.h"
#include "ZentrelClient/App/WindowReportFileDialog.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include <QtWidgets/QMdiArea>
#include "ZentrelClient/Frame/Ribbon/RibbonReport.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"

#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtGui/QAction>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// Where the view shows its chart: the client area, the size of what it shows, the scroll
/// position, whether it is the widget its window gives the keys to (its window's focus widget:
/// a window nobody activates, as on the offscreen platform, holds it without handing it to the
/// application), and the rectangle of the box the view brings into sight first (the root's
/// branch's first box) in the client's pixels.
void windowReportSight(QTextStream &out, int document, CZTView *view, CZTGroupBox *root)
{
    const zt::platform::Rect client = view->GetClientRect();
    const zt::platform::Point scroll = view->GetDeviceScrollPosition();
    const zt::platform::Size content = view->GetTotalDeviceSize();
    out << "view " << document << " client=" << client.width() << 'x' << client.height()
        << " content=" << content.cx << 'x' << content.cy << " scroll=" << scroll.x << ','
        << scroll.y << " focus=" << int(view->window()->focusWidget() == view) << '\n';
    CZTBoxList boxes;
    root->GetBranchBoxes(&boxes, 0);
    if (boxes.IsEmpty())
        return;
    const CDRect logical = boxes.GetHead()->GetRect(true);
    zt::platform::Rect shown{int(logical.left + 0.5), int(logical.top + 0.5),
                             int(logical.right + 0.5), int(logical.bottom + 0.5)};
    view->LPtoDP(shown);
    out << "topbox " << document << ' ' << shown.left << ',' << shown.top << ',' << shown.right
        << ',' << shown.bottom << '\n';
}

/// A point of `box`'s fold button, in the view's pixels, where the chart's hit test answers
/// the button; false where the box shows none.
bool windowReportFoldPoint(CZTView &view, CTessarin &chart, CZTBox &box, QPoint &point)
{
    CViewInfo info(view);
    if (!box.SymbolGeometry().IsSymbolRectVisible(&info, CZTBox::stCollapse))
        return false;
    CDRect button = box.SymbolGeometry().GetSymbolRect(&info, CZTBox::stCollapse);
    view.ABStoDP(button);
    const int left = CZTViewMapping::Whole(button.left);
    const int top = CZTViewMapping::Whole(button.top);
    const int right = CZTViewMapping::Whole(button.right);
    const int bottom = CZTViewMapping::Whole(button.bottom);
    // From the middle outwards, the first pixel the button answers.
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    for (int reach = 0; reach <= std::max(right - left, bottom - top); ++reach)
        for (int y = midY - reach; y <= midY + reach; ++y)
            for (int x = midX - reach; x <= midX + reach; ++x) {
                if (std::max(std::abs(x - midX), std::abs(y - midY)) != reach)
                    continue;
                CDPoint at(x, y);
                view.DPtoABS(at);
                CHitTestInfo hit;
                chart.HitTest(at, hit, &info, nullptr);
                const CElHitTestInfo *record = hit.GetElHitTestInfo();
                if (hit.GetHitElement() == &box && record &&
                    (record->GetType() == htCollapse || record->GetType() == htExpand)) {
                    point = QPoint(x, y);
                    return true;
                }
            }
    return false;
}

/// The chart area and every box it draws, in screen pixels, as a window test photographs them.
void windowReportPlaces(QTextStream &out, int document, CZTView &view, CTessarin &chart)
{
    QWidget *area = view.viewport();
    if (!area)
        return;
    const QPoint origin = area->mapToGlobal(QPoint(0, 0));
    out << "area " << document << ' ' << origin.x() << ' ' << origin.y() << ' ' << area->width()
        << ' ' << area->height() << '\n';
    // While boxes are dragged over the view: the box a drop would go to, "drophighlight
    // <document> <x> <y> <width> <height>", and the pointer's picture for that place,
    // "dropcursor <document> <cursor id>".
    if (const CDRect highlight = chart.ViewLink().GetHighlightRect(); !highlight.IsEmpty()) {
        CDRect shown = highlight;
        view.ABStoDP(shown);
        const QPoint topLeft = area->mapToGlobal(
            QPoint(CZTViewMapping::Whole(shown.left), CZTViewMapping::Whole(shown.top)));
        const QPoint bottomRight = area->mapToGlobal(
            QPoint(CZTViewMapping::Whole(shown.right), CZTViewMapping::Whole(shown.bottom)));
        out << "drophighlight " << document << ' ' << topLeft.x() << ' ' << topLeft.y() << ' '
            << bottomRight.x() - topLeft.x() << ' ' << bottomRight.y() - topLeft.y() << '\n';
        if (const CBoxDragSource *drag = CBoxDragSource::Current())
            out << "dropcursor " << document << ' ' << drag->Shown() << '\n';
    }
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    const CZTSelection *selection = view.GetSelection();
    QString selected;
    for (CZTBox *box : boxes) {
        CDRect rect = box->GetDrawRect();
        view.ABStoDP(rect);
        const QPoint topLeft = area->mapToGlobal(
            QPoint(CZTViewMapping::Whole(rect.left), CZTViewMapping::Whole(rect.top)));
        const QPoint bottomRight = area->mapToGlobal(
            QPoint(CZTViewMapping::Whole(rect.right), CZTViewMapping::Whole(rect.bottom)));
        XVariant name;
        XChPosition *position = box->GetXPosition();
        if (auto *object = dynamic_cast<XObject *>(position))
            object->GetDisplayName(name);
        out << "box " << document << ' ' << (position ? position->GetID() : 0L) << ' '
            << topLeft.x() << ' ' << topLeft.y() << ' '
            << bottomRight.x() - topLeft.x() << ' ' << bottomRight.y() - topLeft.y() << ' '
            << name.GetText() << '\n';
        if (position && selection && selection->IsSelect(box))
            selected += QLatin1Char(' ') + QString::number(position->GetID());
        // The branch's fold button, where the box shows one: "foldbutton <document> <id> <x>
        // <y> <folded>", a point of it where a click folds or unfolds the branch.
        if (QPoint fold; position && windowReportFoldPoint(view, chart, *box, fold)) {
            const QPoint at = area->mapToGlobal(fold);
            out << "foldbutton " << document << ' ' << position->GetID() << ' ' << at.x() << ' '
                << at.y() << ' ' << int(box->IsCollapsed()) << '\n';
        }
        if (position && box->HasComment()) {
            CViewInfo info(view);
            CDRect mark = box->Rects().GetCommentRect(&info);
            view.ABStoDP(mark);
            windowReportCommentMark(out, document, position->GetID(), *area, mark.left, mark.top,
                                    mark.right, mark.bottom);
        }
        if (position) {
            windowReportProfileHotSpots(out, document, position->GetID(), *box, view);
            windowReportLinkFields(out, document, position->GetID(), *box, view);
            windowReportPictureField(out, document, position->GetID(), *box, view);
            windowReportFieldValues(out, document, position);
        }
    }
    // The page's title and header and footer parts: "pagepart <document> <type> <x> <y> <width>
    // <height>" (type 0 the title, 1 to 6 the header's and the footer's left, centre, right).
    for (int type = 0; type <= 6; ++type) {
        CZTTitle *part = chart.Items().GetTitle(type);
        if (!part)
            continue;
        CDRect rect = part->GetRect();
        view.ABStoDP(rect);
        const QPoint topLeft = area->mapToGlobal(
            QPoint(CZTViewMapping::Whole(rect.left), CZTViewMapping::Whole(rect.top)));
        const QPoint bottomRight = area->mapToGlobal(
            QPoint(CZTViewMapping::Whole(rect.right), CZTViewMapping::Whole(rect.bottom)));
        out << "pagepart " << document << ' ' << type << ' ' << topLeft.x() << ' ' << topLeft.y()
            << ' ' << bottomRight.x() - topLeft.x() << ' ' << bottomRight.y() - topLeft.y()
            << '\n';
    }
    // The chart's area and its page: "pageedges <document> <chart left top right bottom>
    // <page left top right bottom>", screen pixels; the page margins lie between the two.
    {
        CDRect inner = chart.FreeObjectHost().Geometry().GetChartRect(false);
        CDRect outer = chart.Geometry().GetBackgroundRect(false);
        view.ABStoDP(inner);
        view.ABStoDP(outer);
        out << "pageedges " << document;
        for (const CDRect *rect : {&inner, &outer}) {
            const QPoint from = area->mapToGlobal(
                QPoint(CZTViewMapping::Whole(rect->left), CZTViewMapping::Whole(rect->top)));
            const QPoint to = area->mapToGlobal(
                QPoint(CZTViewMapping::Whole(rect->right), CZTViewMapping::Whole(rect->bottom)));
            out << ' ' << from.x() << ' ' << from.y() << ' ' << to.x() << ' ' << to.y();
        }
        out << '\n';
    }
    out << "selected " << document << selected << '\n';
    // The field the select-fields tool made active: its box and its definition's name.
    if (CZTElement *active = selection ? selection->GetActiveElement() : nullptr;
        active && active->GetType() == zteField) {
        auto *field = static_cast<CZTField *>(active);
        CZTBox *owner = field->GetZTBox();
        XChPosition *position = owner ? owner->GetXPosition() : nullptr;
        out << "activefield " << document << ' ' << (position ? position->GetID() : 0L) << ' '
            << field->GetFieldName() << '\n';
    }
    windowReportLines(out, document, view);
}

/// The chart's groups (name:display mode bits), in the project's order, the one the active
/// view's chart shows marked with a star.
void windowReportGroups(QTextStream &out, int document, XProject *project, CZTView *view)
{
    auto *chProject = dynamic_cast<XChProject *>(project);
    if (!chProject)
        return;
    XPtr<XObj> shown;
    if (XChart *chart = view ? view->GetXChart() : nullptr)
        chart->GetOwnGroupExpr(&shown);
    QStringList groups;
    XPtr<XIterator> all;
    chProject->GetExpGroups(&all);
    for (const XPtr<XObj> &object : IteratedObjects(all.Get()))
        if (XPtr<XChExpGroup> group{object.Get()}) {
            const XPtr<XGroup> copy = XGroup::Load(group.Get());
            groups << (object.Get() == shown.Get() ? QStringLiteral("*") : QString()) +
                          copy->Name() + u':' + QString::number(copy->m_groupValue & 0x7);
        }
    out << "groups " << document << ' ' << groups.join(QLatin1Char('|')) << '\n';
}

void windowReportView(QTextStream &out, int document, CZTView *view, CZentrelApp &app)
{
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    CZTGroupBox *root = chart ? chart->GetRootGroupBox() : nullptr;
    if (!root)
        return;
    windowReportSight(out, document, view, root);
    CWindowReportScreen::DescribeView(out, document, *view,
                                      [&app] { CWindowReport::WriteIfAsked(app); });
    if (auto *main = dynamic_cast<CZentrelView *>(view))
        out << "tool " << document << ' ' << main->GetCurrentTool()
            << " zoom=" << QString::number(main->GetZoomLevel(), 'f', 4) << '\n';
    int levels = 0;
    out << "boxes " << document << ' ' << root->CountChildsBox(levels, false, 0) << '\n';
    CZTGroupBoxList &children = root->GetChildList();
    if (children.IsEmpty())
        return;
    CZTGroupBox *first = children.GetHead();
    auto *object =
        first && first->GetXPosition() ? dynamic_cast<XObject *>(first->GetXPosition()) : nullptr;
    if (object) {
        XVariant name;
        object->GetDisplayName(name);
        out << "firstbox " << document << ' ' << name.GetText() << '\n';
    }
    // A brief report (a benchmark's) leaves out what it says of each box and line.
    if (!qEnvironmentVariableIsSet(CWindowReport::kBriefVariable))
        windowReportPlaces(out, document, *view, *chart);
    windowReportLegendRows(out, document, *view, *chart);
}

/// The report's lines of every chart window of a document, for the window tests that
/// drag between two windows of one chart: "chartwindow <document> <window> <x> <y> <width>
/// <height> <maximized 0|1> <active 0|1>" (the window's frame on the screen, windows in the
/// order they were opened), "windowarea <document> <window> <x> <y> <width> <height>" (its
/// view's drawing area) and "windowbox <document> <window> <id> <x> <y> <width> <height>" for
/// each box its view draws, in screen pixels; first "chartwindows <document> <x> <y> <width>
/// <height>", the part of the main window the chart windows are shown in.
void windowReportChartWindows(QTextStream &out, int document,
                              const std::vector<CChildFrame *> &frames)
{
    if (const QMdiArea *area = frames.empty() || !frames.front() ? nullptr
                                                                  : frames.front()->mdiArea();
        area && area->viewport()) {
        const QWidget *shownIn = area->viewport();
        const QPoint corner = shownIn->mapToGlobal(QPoint(0, 0));
        out << "chartwindows " << document << ' ' << corner.x() << ' ' << corner.y() << ' '
            << shownIn->width() << ' ' << shownIn->height() << '\n';
    }
    for (std::size_t at = 0; at < frames.size(); ++at) {
        CChildFrame *frame = frames[at];
        if (!frame || !frame->isVisible())
            continue;
        const QPoint corner = frame->mapToGlobal(QPoint(0, 0));
        const QMdiArea *area = frame->mdiArea();
        out << "chartwindow " << document << ' ' << at << ' ' << corner.x() << ' ' << corner.y()
            << ' ' << frame->width() << ' ' << frame->height() << ' ' << int(frame->isMaximized())
            << ' ' << int(area && area->activeSubWindow() == frame) << '\n';
        CZTView *view = frame->GetActiveView();
        CTessarin *chart = view ? view->GetTessarin() : nullptr;
        QWidget *drawing = view ? view->viewport() : nullptr;
        if (!chart || !drawing)
            continue;
        const QPoint origin = drawing->mapToGlobal(QPoint(0, 0));
        out << "windowarea " << document << ' ' << at << ' ' << origin.x() << ' ' << origin.y()
            << ' ' << drawing->width() << ' ' << drawing->height() << '\n';
        CZTBoxList boxes;
        chart->GetBoxList(&boxes, 0);
        for (CZTBox *box : boxes) {
            XChPosition *position = box ? box->GetXPosition() : nullptr;
            if (!position)
                continue;
            CDRect rect = box->GetDrawRect();
            view->ABStoDP(rect);
            const QPoint topLeft = drawing->mapToGlobal(
                QPoint(CZTViewMapping::Whole(rect.left), CZTViewMapping::Whole(rect.top)));
            const QPoint bottomRight = drawing->mapToGlobal(
                QPoint(CZTViewMapping::Whole(rect.right), CZTViewMapping::Whole(rect.bottom)));
            out << "windowbox " << document << ' ' << at << ' ' << position->GetID() << ' '
                << topLeft.x() << ' ' << topLeft.y() << ' ' << bottomRight.x() - topLeft.x()
                << ' ' << bottomRight.y() - topLeft.y() << '\n';
        }
    }
}

/// Where each tab of the chart window's tab row stands on the screen.
void windowReportTabPlaces(QTextStream &out, int document, CZTChildTabWnd &tabs)
{
    const nmZTUI::View::CScrollTab *row = tabs.GetTabRow();
    const QTabBar *bar = row ? row->GetTabBar() : nullptr;
    if (!bar || !bar->isVisible())
        return;
    for (int page = 0; page < bar->count(); ++page) {
        const QRect local = bar->tabRect(page);
        const QPoint at = bar->mapToGlobal(local.topLeft());
        out << "tabrect " << document << ' ' << page << ' ' << at.x() << ' ' << at.y() << ' '
            << local.width() << ' ' << local.height() << '\n';
    }
}

/// The report written again whenever it reads otherwise, checked four times a second while the
/// main window lives (edits, saves and scrolls change it without a change of the documents).
void followWindowReport(CZentrelApp &app)
{
    QMainWindow *window = app.GetMainWnd();
    if (!window || window->findChild<QTimer *>(QStringLiteral("windowReportFollower")))
        return;
    auto *follower = new QTimer(window);
    follower->setObjectName(QStringLiteral("windowReportFollower"));
    follower->setInterval(250);
    QObject::connect(follower, &QTimer::timeout, window, [&app] { CWindowReport::WriteIfAsked(app); });
    follower->start();
}

QString &lastWrittenReport()
{
    static QString last;
    return last;
}

} // namespace

namespace {

/// The context menus the main window shows now, each with its items.
void windowReportMenus(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (CZTContextMenuPopup *menu : main->findChildren<CZTContextMenuPopup *>()) {
        if (!menu->isVisible())
            continue;
        out << "menu " << menu->title() << '\n';
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                out << "item separator\n";
            else
                out << "item " << CZTContextMenuPopup::commandOf(action) << ' '
                    << int(action->isEnabled()) << ' ' << action->text() << '\n';
        }
    }
}

} // namespace

QString CWindowReport::Describe(CZentrelApp &app)
{
    QString text;
    QTextStream out(&text);
    const std::vector<CZentrelDoc *> documents =
        app.GetDocTemplate() ? app.GetDocTemplate()->GetDocuments() : std::vector<CZentrelDoc *>();
    out << "documents " << documents.size() << '\n';
    for (std::size_t d = 0; d < documents.size(); ++d) {
        CZentrelDoc *document = documents[d];
        out << "document " << d << " title=" << document->GetTitle()
            << " path=" << document->GetPathName() << " modified=" << int(document->IsModified())
            << '\n';
        const std::vector<CChildFrame *> frames = document->CollectChildFrames();
        if (frames.empty())
            continue;
        CZTChildTabWnd *tabs = frames.front()->TabWnd();
        for (int page = 0; page < tabs->GetPageCount(); ++page) {
            out << "tab " << d << ' ' << page << ' ';
            if (tabs->IsInsertPage(page))
                out << "[insert] " << tabs->PageToolTip(page);
            else
                out << tabs->PageText(page);
            out << '\n';
        }
        windowReportTabPlaces(out, int(d), *tabs);
        CDocumentViewOptions &options = document->Commands().ViewOptions();
        using EOption = CDocumentViewOptions::EOption;
        out << "options " << d << " grid=" << int(options.IsShown(EOption::Grid))
            << " ruler=" << int(options.IsShown(EOption::Ruler))
            << " hiddenboxes=" << int(options.IsShown(EOption::HiddenBoxes)) << '\n';
        windowReportView(out, int(d), frames.front()->GetActiveView(), app);
        if (frames.size() > 1)
            windowReportChartWindows(out, int(d), frames);
        CWindowReportScreen::DescribeUndo(out, int(d), document->GetModel());
        // The chart's constants (name:type), in the project's order.
        if (auto *project = dynamic_cast<XChProject *>(document->GetModel().GetProject())) {
            QStringList names;
            XPtr<XIterator> constants;
            project->GetConstants(&constants);
            for (const XPtr<XObj> &object : IteratedObjects(constants.Get()))
                if (auto *constant = dynamic_cast<XChConstant *>(object.Get())) {
                    CConstantStyle style(CConstantStyle::maskName | CConstantStyle::maskKind);
                    constant->GetConstantStyle(style);
                    names << style.m_name.GetText() + u':' + QString::number(style.m_kindWord);
                }
            out << "constants " << d << ' ' << names.join(QLatin1Char('|')) << '\n';
        }
        windowReportGroups(out, int(d), document->GetModel().GetProject(),
                           frames.front()->GetActiveView());
    }
    windowReportMenus(out, app.GetMainWnd());
    windowReportMenuPlaces(out, app.GetMainWnd());
    for (const CApplicationPorts::SPort &port : CApplicationPorts::Describe(app))
        out << "port " << port.name << ' ' << (port.filled ? "filled" : "empty") << '\n';
    if (const CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo())
        out << "catalogue" << (catalogue->activeCategoryNames().isEmpty() ? "" : " ")
            << catalogue->activeCategoryNames().join(QLatin1Char(' ')) << '\n';
    // The catalogue's text rows as the ribbon's size field and Bold edit them.
    if (const CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo())
        if (CXPCText *text = catalogue->getTextRows()) {
            const auto *size = dynamic_cast<const CXPAFontSize *>(text->row(CXPCText::rSize));
            const auto *bold = dynamic_cast<const CXPABool *>(text->row(CXPCText::rBold));
            if (size && bold)
                out << "textrows size=" << size->value() << " sizestate=" << size->getState()
                    << " bold=" << bold->value() << " boldstate=" << bold->getState() << '\n';
        }
    if (const auto *bar = app.GetMainWnd() ? app.GetMainWnd()->findChild<QStatusBar *>() : nullptr) {
        for (const QLabel *pane : bar->findChildren<QLabel *>())
            out << "status " << pane->objectName() << ' ' << pane->text() << '\n';
        // The prompt of the command under the pointer, while one shows.
        out << "statusmessage " << bar->currentMessage() << '\n';
    }
    CRibbonReport::Describe(out, dynamic_cast<CMainFrameBase *>(app.GetMainWnd()));
    const auto *main = dynamic_cast<const CMainFrameBase *>(app.GetMainWnd());
    out << "options theme=" << (main ? int(main->Theme()) : -1)
        << " recent=" << app.RecentFiles().GetRecentDocCount()
        << " recentcount=" << app.GetRecentListCount() << '\n';
    if (QMainWindow *window = app.GetMainWnd()) {
        CWindowReportScreen::DescribeMainWindow(out, *window);
        CWindowReportScreen::DescribeButtons(out, *window);
    }
    CWindowReportScreen::DescribeDialogs(out);
    windowReportFileDialog(out);
    windowReportSheets(out);
    windowReportWelcome(out, app.GetMainWnd());
    out << "maindisabled " << app.MainWindowDisablePeriods() << '\n';
    windowReportComments(out, app.GetMainWnd());
    for (CZentrelDoc *document : documents)
        for (CChildFrame *frame : document->CollectChildFrames())
            windowReportCommentTip(out, frame->GetActiveView());
    for (CZentrelDoc *document : documents)
        for (CChildFrame *frame : document->CollectChildFrames())
            windowReportProfileTip(out, frame->GetActiveView());
    windowReportTree(out, app.GetMainWnd());
    windowReportViews(out, app.GetMainWnd());
    windowReportStaging(out, app.GetMainWnd());
    windowReportTemplates(out, app.GetMainWnd());
    windowReportProfile(out, app.GetMainWnd());
    windowReportDirectory(out, app.GetMainWnd());
    windowReportSubCharts(out, app.GetMainWnd());
    windowReportSearch(out, app.GetMainWnd());
    windowReportReports(out, app.GetMainWnd());
    windowReportDocks(out, app.GetMainWnd());
    if (QMainWindow *window = app.GetMainWnd())
        out << "window " << window->winId() << '\n';
    out.flush();
    return text;
}

bool CWindowReport::WriteIfAsked(CZentrelApp &app)
{
    const QString path = qEnvironmentVariable(kVariable);
    if (path.isEmpty())
        return true;
    followWindowReport(app);
    const QString text = Describe(app);
    if (text == lastWrittenReport())
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    if (!file.commit())
        return false;
    lastWrittenReport() = text;
    return true;
}

} // namespace kvx
