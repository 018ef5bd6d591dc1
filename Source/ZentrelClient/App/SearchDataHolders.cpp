#include "ZentrelClient/App/SearchDataHolders.h"

#include "Sharvel/Document/ZentrelDocBase.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

ISearchDataHolder *CSearchDataHolders::HolderOfProject(XProject *project)
{
    CZTModel *model = project ? m_models.ModelOfProject(project) : nullptr;
    return model && model->GetProject() == project ? model->GetDocument() : nullptr;
}

} // namespace kvx
