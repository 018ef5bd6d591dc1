#include "ZentrelClient/Document/NewPersonCommand.h"

#include "Panovex/Panels/IDirectoryEdit.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

IDirectoryEdit *directoryEdit(CZentrelView &view)
{
    XChartApp *app = view.getXChartApp();
    return app ? app->Services().Find<IDirectoryEdit>() : nullptr;
}

} // namespace

CZentrelView *CNewPersonCommand::View() const
{
    auto *view = dynamic_cast<CZentrelView *>(m_document.GetCurrentView());
    if (!view || !view->GetTessarin() || view->GetMasterPageMode() ||
        view->Viewport().IsChartReadOnly() || !directoryEdit(*view))
        return nullptr;
    return m_document.HasPersonFields() ? view : nullptr;
}

bool CNewPersonCommand::IsEnabled() const
{
    return View() != nullptr;
}

bool CNewPersonCommand::Run()
{
    CZentrelView *view = View();
    if (!view)
        return false;
    XPtr<XChScenario> scenario;
    view->GetScenario(&scenario);
    XPtr<XChPerson> made;
    return scenario && directoryEdit(*view)->NewPerson(scenario.Get(), &made) && made;
}

} // namespace kvx
