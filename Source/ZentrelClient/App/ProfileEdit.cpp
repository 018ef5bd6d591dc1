#include "ZentrelClient/App/ProfileEdit.h"

#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <vector>

namespace kvx {

bool CProfileEdit::NewFieldsProfile(XProject *project, const QString &stepName,
                                    const QString &name, XPtr<XChProfile> *out)
{
    if (out)
        out->Release();
    auto *chartProject = dynamic_cast<XChProject *>(project);
    CZTModel *model = chartProject ? m_models.ModelOfProject(project) : nullptr;
    if (!model || model->GetProject() != project || !CChartEditStep::Editable(*model))
        return false;
    std::vector<long> fields;
    XPtr<XIterator> definitions;
    chartProject->GetFieldDefs(&definitions);
    if (definitions) {
        definitions->xiRestart();
        for (XPtr<XObj> each; definitions->Next(each);)
            if (XChFieldDef *definition = each ? each->AsFieldDef() : nullptr)
                fields.push_back(definition->GetId());
    }
    CZTTransaction step(model, stepName);
    XPtr<XChProfile> made;
    if (chartProject->NewProfile(&made) < 0 || !made) {
        step.Cancel();
        return false;
    }
    XVariant shownName;
    shownName.SetText(name);
    if (!model->ChangeContents(shownName, static_cast<XObj *>(made.Get()), 0, nullptr)) {
        step.Cancel();
        return false;
    }
    for (long field : fields) {
        XPtr<XChProfileItem> item;
        if (!made->AddItem(&item, static_cast<int>(field), nullptr)) {
            step.Cancel();
            return false;
        }
    }
    if (IsFailureCode(step.End(1)))
        return false;
    if (out)
        *out = made;
    return true;
}

} // namespace kvx
