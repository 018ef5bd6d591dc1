#include "ZentrelClient/App/PersonEdit.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Panovex/ChartView/XObjList.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelTypes.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/PanelCallbackTexts.h"
#include "ZentrelClient/Texts/TextObjectTexts.h"

namespace kvx {
namespace {

XProject *projectOf(XObj *object)
{
    auto *element = dynamic_cast<XObject *>(object);
    return element && !element->IsDeleted() ? element->GetProject() : nullptr;
}

} // namespace

bool CPersonEdit::ChangePerson(XChPerson *person, int fieldId, const XVariant &value)
{
    CZTModel *model = m_models.ModelOfProject(projectOf(static_cast<XObj *>(person)));
    return model && model->ChangePerson(person, fieldId, value);
}

bool CPersonEdit::ChoosePicture(XChPerson *person, int fieldId, QWidget *parent)
{
    CZTModel *model = m_models.ModelOfProject(projectOf(static_cast<XObj *>(person)));
    if (!model || !CChartEditStep::Editable(*model))
        return false;
    CZTPictureRequest request;
    request.kind = CZTPictureRequest::rkField;
    request.fieldNumber = fieldId;
    if (!model->ChooseImageFile(request, parent)) {
        // A file chosen that gives no picture is told; a cancelled dialog is not.
        if (!request.source.isEmpty())
            zt::platform::prompter().Message(
                parent, nmTextObjectText::text(nmTextObjectText::kPictureNotSet), QString(),
                zt::platform::MB_OK, zt::platform::MB_ICONINFORMATION);
        return false;
    }
    XVariant picture;
    picture.SetObject(request.picture.Get());
    return model->ChangePerson(person, fieldId, picture);
}

bool CPersonEdit::ChangeReachesSeveralCharts(XProject *project)
{
    CDataUnknown *root = project ? project->AsDataUnknown() : nullptr;
    XPtr<XObj> found;
    if (!root || !root->FindChild(ciTracking, 0, &found) || !found)
        return false;
    auto *tracking = dynamic_cast<XChTracking *>(found.Get());
    if (!tracking || !tracking->IsOn())
        return false;
    XPtr<XIterator> scenarios;
    root->GetChildren(ciScenario, &scenarios);
    if (!scenarios)
        return false;
    scenarios->xiRestart();
    for (XPtr<XObj> each; scenarios->Next(each);) {
        auto *scenario = dynamic_cast<XChScenario *>(each.Get());
        XPtr<XIterator> charts;
        if (scenario)
            scenario->GetCharts(&charts);
        if (charts && charts->Count() > 1)
            return true;
    }
    return false;
}

bool CPersonEdit::DeletePersons(const std::vector<XChPerson *> &persons, void *controller,
                                bool orphans)
{
    CZTModel *model = m_models.ActiveModel();
    if (!model || persons.empty() || !CChartEditStep::Editable(*model))
        return false;
    nmZTUI::View::CXObjList list;
    for (XChPerson *person : persons) {
        auto *object = static_cast<XObj *>(person);
        if (!CChartEditStep::Owns(*model, object))
            return false;
        list.AddTail(object);
    }
    using namespace zt::platform;
    const QString question = panelCallbackString(
        orphans ? nmPanelCallbackText::kDeleteOrphansQuestion
                : nmPanelCallbackText::kDeleteRecordsQuestion);
    QWidget *parent = nullptr;
    if (prompter().Message(parent, question, QString(), MB_YESNO, MB_ICONQUESTION) != IDYES)
        return false;
    if (ChangeReachesSeveralCharts(model->GetProject()) &&
        prompter().Message(parent,
                           panelCallbackString(nmPanelCallbackText::kAffectsAllChartsWarning),
                           QString(), MB_OKCANCEL, MB_ICONWARNING) != IDOK)
        return false;
    CZTTransaction step(model, panelCallbackString(nmPanelCallbackText::kDeletePersonsStep));
    const bool deleted = model->DeleteObjects(&list, nullptr, controller);
    if (!deleted) {
        step.Cancel();
        return false;
    }
    return step.End(1) == 0;
}

} // namespace kvx
