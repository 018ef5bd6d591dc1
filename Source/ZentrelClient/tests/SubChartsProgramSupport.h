#pragma once
// What the Sub-charts palette's tests in the program's own main window share: the program's
// window over a chart whose top box has three branches broken off onto the named sub-charts
// "Unit 1" to "Unit 3" by the chart's own command, the palette docked from the View tab, and
// the nodes found and clicked as a user finds and clicks them.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"

#include <QtCore/QProcess>
#include <QtWidgets/QTreeWidget>

#include <vector>

namespace kvx::test::subcharts_program {

inline QString runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class CSubChartsProgramFixture : public CProgramFrameFixture
{
protected:
    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    /// Three boxes right below the top box break off onto sub-charts "Unit 1" to "Unit 3".
    std::vector<XChSubChart *> BreakThreeSubCharts(CZTView *view)
    {
        std::vector<XChSubChart *> made;
        XPtr<XChSubChart> top;
        if (!view || !view->GetXChart() || !view->GetXChart()->GetChartSubChart(&top))
            return made;
        std::vector<CPosition *> boxes;
        CSubChart::Of(static_cast<XObj *>(top.Get()))
            ->ForEachOwnPosition(
                [](CPosition &box, void *data) {
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
                },
                &boxes, true, false);
        for (CPosition *box : boxes) {
            if (made.size() == 3)
                break;
            if (box->ParentBoxSkippingGroup() != boxes.front())
                continue;
            const QString name = QStringLiteral("Unit %1").arg(made.size() + 1);
            if (XPtr<XChSubChart> sub = document->GetModel().InsertSubChartBreak(box, 0, &name, true))
                made.push_back(sub.Get());
        }
        return made;
    }
    CChartsViewCtrl *Palette()
    {
        if (!Main()->SendCommand(nmCommand::kPanelSubCharts))
            return nullptr;
        QCoreApplication::processEvents();
        CZTPalette *palette = Main()->GetPanel(CChartsViewCtrl::kPaletteId);
        auto *panel = palette ? dynamic_cast<CChartsViewCtrl *>(palette->GetPaletteWnd()) : nullptr;
        return panel && panel->isVisible() ? panel : nullptr;
    }
    static QTreeWidgetItem *NodeNamed(SECTreeCtrlEnter &tree, const QString &name)
    {
        for (QTreeWidgetItem *item : tree.PreOrder())
            if (item->text(0) == name)
                return item;
        return nullptr;
    }
    static QPoint LabelPoint(SECTreeCtrlEnter &tree, QTreeWidgetItem *item)
    {
        return {tree.CheckBoxRect(item).right() + 12, tree.visualItemRect(item).center().y()};
    }
};

} // namespace kvx::test::subcharts_program
