#include "ZentrelClient/View/ViewChartCommands.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/SysData/SysData.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ProjectPropsTexts.h"
#include "ZentrelClient/Texts/ViewChartTexts.h"
#include "ZentrelClient/View/GlobalPropPage.h"
#include "ZentrelClient/View/HierPropPage.h"
#include "ZentrelClient/View/ProjectPasswordDialog.h"
#include "ZentrelClient/View/ProjectProps.h"
#include "ZentrelClient/View/VersionPropPage.h"
#include "ZentrelClient/View/RenameChartDialog.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

namespace kvx {
namespace {

using namespace nmViewChartText;
namespace pl = zt::platform;

/// The other charts of the scenario that holds `chart`; false when it has no scenario.
bool viewChartPeers(XChart *chart, std::vector<XPtr<XChart>> &peers)
{
    CDataUnknown *own = chart ? static_cast<XObj *>(chart)->AsDataUnknown() : nullptr;
    CDataUnknown *holder = own ? own->GetHolder() : nullptr;
    XPtr<XIterator> charts;
    if (holder)
        holder->GetChildren(ciChart, &charts);
    if (!charts)
        return false;
    charts->xiRestart();
    for (XPtr<XObj> item; charts->Next(item);) {
        auto *other = dynamic_cast<XChart *>(item.Get());
        auto *object = dynamic_cast<XObject *>(item.Get());
        if (other && other != chart && !(object && object->IsDeleted()))
            peers.emplace_back(other);
    }
    return true;
}

int viewChartMessage(std::uint32_t id, QWidget *parent, pl::PromptButtons buttons,
                     pl::PromptIcon icon)
{
    return pl::numberedMessage(id, parent, viewChartString(id), clientString(nmClientText::kAppTitle),
                               buttons, icon);
}

} // namespace

CViewChartCommands::CViewChartCommands(CZentrelView &view)
    : m_view(view)
{}

void CViewChartCommands::Register()
{
    using nmZTUI::Commands::CCmdUIState;
    auto &table = m_view.ViewCommands();
    CZentrelView *view = &m_view;
    const auto editable = [view](CCmdUIState &state) {
        state.Enable(view->GetModel() && view->GetXChart() && !view->Viewport().IsChartReadOnly());
    };
    table.Register(nmCommand::kDeleteChart, [this](unsigned) { DeleteChart(); }, editable);
    table.Register(nmCommand::kRenameChart, [this](unsigned) { RenameChart(); }, editable);
    table.Register(
        nmCommand::kProtectProject, [this](unsigned) { ProtectProject(); },
        [view](CCmdUIState &state) {
            CZTModel *model = view->GetModel();
            state.Enable(model != nullptr);
            state.SetText(viewChartString(model && model->IsPasswordProtected() ? kUnprotectMenu
                                                                                 : kProtectMenu));
        });
    table.Register(
        nmCommand::kProjectProperties, [this](unsigned) { ProjectProperties(); },
        [view](CCmdUIState &state) { state.Enable(view->GetModel() && view->getXProject()); });
    table.Register(
        nmCommand::kFilePrintPreview,
        [view](unsigned) {
            if (QWidget *main = view->window())
                main->repaint();
            CZTViewUpdator lock(view);
            g_fnForceCloseActiveEditor();
            view->DoFilePrintPreview();
        },
        [](CCmdUIState &state) {
            auto *app = dynamic_cast<CZentrelBaseApp *>(CChartAppImpl::CurrentApp());
            bool enabled = false;
            state.Enable(app && app->GetCommandState(nmCommand::kFilePrintPreview, enabled) &&
                         enabled);
        });
    table.Register(
        nmCommand::kExportData,
        [view](unsigned) { view->ExportTable(-1, CZTExtView::exportNormal); },
        [](CCmdUIState &state) { state.Enable(true); });
    table.Register(
        nmCommand::kQuickExport,
        [view](unsigned) { view->ExportTable(2, CZTExtView::exportImmediate); },
        [view](CCmdUIState &state) {
            state.Enable(!view->IsMasterPageMode() &&
                         sm::TSysData::GetSigletonSysData().hasExcelApplication());
        });
}

bool CViewChartCommands::CheckChartName(XChart *chart, const QString &name, bool quiet)
{
    std::vector<XPtr<XChart>> peers;
    if (!chart || name.trimmed().isEmpty() || !viewChartPeers(chart, peers)) {
        if (!quiet)
            viewChartMessage(kBadName, nullptr, pl::MB_OK, pl::MB_ICONNONE);
        return false;
    }
    for (const XPtr<XChart> &other : peers) {
        if (ChartNameOf(other.Get()) == name) {
            if (!quiet)
                viewChartMessage(kNameExists, nullptr, pl::MB_OK, pl::MB_ICONNONE);
            return false;
        }
    }
    return true;
}

bool CViewChartCommands::DeleteChart()
{
    CZTModel *model = m_view.GetModel();
    XPtr<XChart> chart(m_view.GetXChart());
    if (!model || !chart || !m_view.GetTessarin() || !m_view.GetXSubChart())
        return false;
    std::vector<XPtr<XChart>> peers;
    if (!viewChartPeers(chart.Get(), peers) || peers.empty()) {
        viewChartMessage(kOnlyChart, &m_view, pl::MB_OK, pl::MB_ICONWARNING);
        return false;
    }
    const bool stopTracking = model->TracksChangesOf(chart.Get());
    const QString question = viewChartString(kDeleteQuestion).arg(ChartNameOf(chart.Get()));
    if (pl::numberedMessage(kDeleteQuestion, &m_view, question,
                            clientString(nmClientText::kAppTitle), pl::MB_OKCANCEL,
                            pl::MB_ICONQUESTION) != pl::IDOK)
        return false;
    if (stopTracking &&
        viewChartMessage(kClearsTracking, &m_view, pl::MB_OKCANCEL, pl::MB_ICONNONE) != pl::IDOK)
        return false;
    // The view goes with its chart: the deletion runs after the command has returned, and
    // only while the view is still there to name what it draws.
    QPointer<CZentrelView> view(&m_view);
    QTimer::singleShot(0, qApp, [view, chart, stopTracking] {
        if (!view || view->GetXChart() != chart.Get())
            return;
        CZTModel *owner = view->GetModel();
        if (!owner)
            return;
        // The find engine lets go of the view first: no find request runs on a chart that
        // goes.
        view->ClearParentForFind();
        owner->DeleteChart(chart.Get(), view->GetTessarin(), stopTracking);
    });
    return true;
}

bool CViewChartCommands::RenameChart()
{
    CZTModel *model = m_view.GetModel();
    XChart *chart = m_view.GetXChart();
    if (!model || !chart)
        return false;
    const QString old = ChartNameOf(chart);
    CRenameChartDialog dialog(old, &m_view);
    if (pl::prompter().RunModal(&dialog) != 1)
        return false;
    const QString name = dialog.Name();
    if (name == old || !CheckChartName(chart, name, false))
        return false;
    return model->RenameChart(chart, name);
}

bool CViewChartCommands::ProjectProperties()
{
    CZTModel *model = m_view.GetModel();
    XProject *project = m_view.getXProject();
    if (!model || !project)
        return false;
    CProjectProps sheet(&m_view);
    CGlobalPropPage general(model);
    CHierPropPage summary(model);
    CVersionPropPage contents(project);
    sheet.AddPage(&general);
    sheet.AddPage(&summary);
    sheet.AddPage(&contents);
    sheet.SelectLastPage();
    if (pl::prompter().RunModal(&sheet) != QDialog::Accepted)
        return false;
    // The lock and the summary the user confirmed together are one step.
    const bool lockChanged = general.HasChanges();
    if (!lockChanged && !summary.HasChanges())
        return false;
    CZTTransaction step(model, projectPropsString(nmProjectPropsText::kStepName));
    const bool written = general.ApplyChanges(*model) | summary.ApplyChanges(*model);
    if (!written) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

bool CViewChartCommands::ProtectProject()
{
    CZTModel *model = m_view.GetModel();
    if (!model)
        return false;
    if (model->IsPasswordProtected()) {
        CProjectPasswordDialog dialog(CProjectPasswordDialog::EMode::Unprotect, &m_view);
        if (pl::prompter().RunModal(&dialog) != 1)
            return false;
        if (!model->IsProtectionPassword(dialog.Password())) {
            viewChartMessage(kWrongPassword, &m_view, pl::MB_OK, pl::MB_ICONNONE);
            return false;
        }
        return model->ClearProtection();
    }
    CProjectPasswordDialog dialog(CProjectPasswordDialog::EMode::Protect, &m_view);
    if (pl::prompter().RunModal(&dialog) != 1)
        return false;
    return model->SetProtectionPassword(dialog.Password());
}

} // namespace kvx
