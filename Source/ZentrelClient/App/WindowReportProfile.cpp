#include "ZentrelClient/App/WindowReportProfile.h"

#include "Panovex/ChartView/ProfileTooltip.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Profile/CompositeProfileCtl.h"
#include "Panovex/Profile/IProfileControl.h"
#include "Panovex/Profile/ProfileTabCtl.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Profile/StandardProfileControl.h"
#include "Panovex/Tabs/ZTTabWhidbeyWnd.h"
#include "Panovex/Profile/HtmlProfileCtl.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"

#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Smorvale/Model/XChPosition.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QTextStream>
#include <QtGui/QTextDocument>
#include <QtWidgets/QWidget>

#include <array>
#include <cstddef>

namespace kvx {

void windowReportProfile(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (QWidget *widget : main->findChildren<QWidget *>(QStringLiteral("ProfilePanel"))) {
        auto *panel = dynamic_cast<CProfilePanel *>(widget);
        if (!panel)
            continue;
        CProfileCtl *grid = panel->Grid();
        const bool shown = panel->isVisible();
        out << "profilepanel " << int(shown) << " rows=" << (grid ? grid->GetRowCount() : 0)
            << " message=" << panel->Message() << '\n';
        if (CHtmlProfileCtl *html = panel->Html(); html && shown) {
            out << "profilehtml " << int(html->isVisible()) << ' '
                << html->document()->toPlainText().simplified() << '\n';
        }
        if (!shown)
            continue;
        if (CPanelLink *link = panel->CreateLink(); link && link->isVisible()) {
            const QPoint at = link->mapToGlobal(link->rect().center());
            out << "profilelink " << at.x() << ' ' << at.y() << '\n';
        }
        if (CZTComboBox *combo = panel->Combo(); combo && combo->isVisible()) {
            const QPoint at = combo->mapToGlobal(combo->rect().center());
            out << "profilecombo " << at.x() << ' ' << at.y() << ' ' << combo->count() << ' '
                << combo->currentText() << '\n';
        }
        // The box shown, by its position's id as the box lines give it, and the control in use.
        XChPosition *position = panel->GetPosition();
        out << "profileshown " << (position ? position->GetID() : 0L) << ' '
            << (panel->GetProfile() ? panel->ActiveControl()->GetControlType() : -1) << '\n';
        if (CCompositeProfileCtl *composite = panel->Composite();
            composite && composite->isVisible()) {
            int cells = 0;
            for (CProfileCtl *cell : composite->Cells())
                cells += cell->isVisible() && cell->GetRowCount() > 0 ? 1 : 0;
            CProfileTabCtl *tabs = composite->TabRow();
            out << "profilecomposite " << cells << ' '
                << (tabs && tabs->isVisible() ? tabs->TabRow()->count() : 0) << '\n';
            // Each cell: where its grid is, its title band on the screen (0 0 0 0: none), the
            // names' weight and underline, and its title.
            int index = 0;
            for (CStandardProfileControl *cell : composite->Cells()) {
                const QPoint at = cell->mapToGlobal(cell->rect().center());
                const QRect band = cell->TitleBand();
                const QPoint from = composite->viewport()->mapToGlobal(band.topLeft());
                const CTextStyle *look = cell->GetTitleTextStyle();
                out << "profilecell " << index++ << ' ' << at.x() << ' ' << at.y() << ' '
                    << (band.isEmpty() ? 0 : from.x()) << ' ' << (band.isEmpty() ? 0 : from.y())
                    << ' ' << band.width() << ' ' << band.height() << ' '
                    << (look ? int(look->m_font.lfWeight) : 0) << ' '
                    << (look ? int(look->m_font.lfUnderline) : 0) << ' ' << cell->Title()
                    << '\n';
            }
        }
        if (!grid || !grid->isVisible())
            continue;
        for (long row = 0; row < grid->GetRowCount(); ++row) {
            const QRect cell = grid->visualRect(grid->model()->index(int(row), 1));
            if (cell.isEmpty() || !grid->viewport()->rect().contains(cell.center()))
                continue;
            QString caption;
            QString value;
            grid->GetInnerText(0, row, caption);
            grid->GetInnerText(1, row, value);
            const QPoint at = grid->viewport()->mapToGlobal(cell.center());
            out << "profilerow " << row << ' ' << at.x() << ' ' << at.y() << ' ' << caption << '|'
                << value << '\n';
        }
    }
}

void windowReportProfileHotSpots(QTextStream &out, int document, long id, CZTBox &box,
                                 CZTView &view)
{
    // For each order from 0 to 255 the label GetLabel(order) answers: the first of that order.
    std::array<CZTLabel *, 256> byOrder{};
    for (CZTLabel *label : CZTBoxFields(box).GetLabels()) {
        const short order = label->GetOrder();
        if (order >= 0 && order < short(byOrder.size()) && !byOrder[std::size_t(order)])
            byOrder[std::size_t(order)] = label;
    }
    QWidget *area = view.viewport();
    for (CZTLabel *label : byOrder) {
        CDRect rect;
        if (!label || label->GetHotSpotID() == -1 || !label->GetEditRect(rect))
            continue;
        view.ABStoDP(rect);
        const QPoint from = area->mapToGlobal(QPoint(int(rect.left + 0.5), int(rect.top + 0.5)));
        const QPoint to =
            area->mapToGlobal(QPoint(int(rect.right + 0.5), int(rect.bottom + 0.5)));
        out << "profilehotspot " << document << ' ' << id << ' ' << from.x() << ' ' << from.y()
            << ' ' << to.x() - from.x() << ' ' << to.y() - from.y() << ' '
            << int(label->IsHighlight()) << '\n';
    }
}

void windowReportProfileTip(QTextStream &out, CZTView *view)
{
    auto *shown = dynamic_cast<CZTExtView *>(view);
    CZTTooltipManager *manager = shown ? shown->GetTooltipManager() : nullptr;
    if (!manager || !manager->HasWindow() || !manager->Window()->isVisible() ||
        manager->GetType() != CZTTooltipManager::ttProfile)
        return;
    auto *balloon = dynamic_cast<CProfileTooltip *>(manager->CurrentRenderer());
    const QRect at = manager->Window()->geometry();
    out << "profiletip " << at.x() << ' ' << at.y() << ' ' << at.width() << ' ' << at.height()
        << ' ' << (balloon ? balloon->GetPointerSide() : -1) << '\n';
}

} // namespace kvx
