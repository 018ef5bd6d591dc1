#include "ZentrelClient/App/ChartModelFinder.h"

#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

CZTModel *CAppChartModels::ActiveModel()
{
    CZTView *view = m_app.GetActiveZTView();
    return view ? ModelOfProject(view->getXProject()) : nullptr;
}

CZTModel *CAppChartModels::ModelOfProject(XProject *project)
{
    if (!project)
        return nullptr;
    for (CZTModel *model : m_app.OpenChartModels())
        if (model && model->GetProject() == project)
            return model;
    return nullptr;
}

} // namespace kvx
