#include "ZentrelClient/App/DirectoryEdit.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "ZentrelClient/Texts/DirectoryEditTexts.h"

#include <vector>

namespace kvx {
namespace {

XProject *directoryProjectOf(XObj *object)
{
    auto *element = dynamic_cast<XObject *>(object);
    return element && !element->IsDeleted() ? element->GetProject() : nullptr;
}

} // namespace

bool CDirectoryEdit::NewPerson(XChScenario *scenario, XPtr<XChPerson> *out)
{
    if (out)
        out->Release();
    CZTModel *model = m_models.ModelOfProject(directoryProjectOf(static_cast<XObj *>(scenario)));
    XPtr<XChPerson> made;
    if (!model || !CChartEditStep::Editable(*model) || !model->NewPerson(&made, scenario, nullptr) ||
        !made)
        return false;
    if (out)
        *out = made;
    return true;
}

bool CDirectoryEdit::PlacePerson(XChPerson *person, XChPosition *position)
{
    XProject *project = directoryProjectOf(static_cast<XObj *>(person));
    CZTModel *model = m_models.ModelOfProject(project);
    CPosition *box = CPosition::Of(position);
    if (!model || !box || !box->Record() || !CChartEditStep::Editable(*model) ||
        directoryProjectOf(static_cast<XObj *>(position)) != project)
        return false;
    XPtr<XChPerson> named;
    if (box->Record()->GetPerson(&named) && named)
        return false; // a box that names a person keeps it
    CZTTransaction step(model, directoryEditString(nmDirectoryEditText::kPlacePersonStep));
    if (!model->SetPositionPerson(person, position)) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

bool CDirectoryEdit::SetIndexColumnWidth(XChIndexItem *item, int points)
{
    CZTModel *model = m_models.ModelOfProject(directoryProjectOf(static_cast<XObj *>(item)));
    if (!model || points <= 0 || !CChartEditStep::Editable(*model))
        return false;
    CZTTransaction step(model, directoryEditString(nmDirectoryEditText::kColumnWidthStep));
    XPropAuto<CIndexItemStyleProp> width(CIndexItemStyle::mColumnWidth);
    width.m_columnWidth = points;
    if (!model->ApplyObject(static_cast<XObj *>(item), &width, 0, nullptr)) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx

namespace kvx {

namespace {

/// Runs the directory design dialog on `index` (none: a new directory) of `project` inside one
/// step named `stepName` of the project's model: kept after OK, cancelled otherwise.
bool designDirectory(IChartModelFinder &models, XProject *project, XChIndex *index,
                     const QString &stepName, QWidget *parent, XPtr<XChIndex> *out)
{
    CZTModel *model = project ? models.ModelOfProject(project) : nullptr;
    if (!model || model->GetProject() != project || !CChartEditStep::Editable(*model))
        return false;
    CZTTransaction step(model, stepName);
    XPtr<XChIndex> saved;
    if (!DoCallDirictoryDlg(project, index, parent, &saved)) {
        step.Cancel();
        return false;
    }
    if (IsFailureCode(step.End(1)))
        return false;
    if (out)
        *out = saved;
    return true;
}

} // namespace

bool CDirectoryEdit::AddDirectory(XProject *project, QWidget *parent, XPtr<XChIndex> *out)
{
    if (out)
        out->Release();
    return designDirectory(m_models, project, nullptr,
                           directoryEditString(nmDirectoryEditText::kNewDirectoryStep), parent,
                           out);
}

bool CDirectoryEdit::ModifyDirectory(XProject *project, XChIndex *index, QWidget *parent)
{
    if (!index)
        return false;
    return designDirectory(m_models, project, index,
                           directoryEditString(nmDirectoryEditText::kModifyDirectoryStep), parent,
                           nullptr);
}

} // namespace kvx
