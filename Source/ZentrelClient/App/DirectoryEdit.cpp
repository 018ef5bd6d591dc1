#include "ZentrelClient/App/DirectoryEdit.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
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
#include "Panovex/Profile/XFieldVal.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Links/LinkPropsDlg.h"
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
    // The model's own step "Change column width".
    return model->SetColumnWidth(static_cast<XObj *>(item), points, nullptr);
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

namespace kvx {

namespace {

/// The flag of a field definition whose values are links.
constexpr std::int32_t kDirectoryLinkFlag = 0x8;

bool isLinkDefinition(XChFieldDef *definition)
{
    CDataUnknown *data = definition ? definition->AsDataUnknown() : nullptr;
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
    return data && data->GetProp(&style, false) && (style.m_members & CFieldDefStyle::mLink) &&
           (style.m_flags & kDirectoryLinkFlag) != 0;
}

} // namespace

bool CDirectoryEdit::EditLink(XChPerson *person, int fieldId, QWidget *parent)
{
    XProject *project = directoryProjectOf(static_cast<XObj *>(person));
    CZTModel *model = m_models.ModelOfProject(project);
    CDataUnknown *data = person ? static_cast<XObj *>(person)->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    XPtr<XChFieldDef> definition;
    if (!model || !own || fieldId < 0 || !CChartEditStep::Editable(*model) ||
        !project->GetFieldDef(fieldId, &definition) || !isLinkDefinition(definition.Get()))
        return false;
    // The value as the person holds it: its text is the link's title.
    XPtr<XObj> held;
    auto *value = own->GetFieldValue(fieldId, &held) && held
                      ? dynamic_cast<XChFieldVal *>(held.Get())
                      : nullptr;
    QString title, link;
    if (value) {
        XVariant text;
        if (CDataUnknown *stored = value->AsDataUnknown(); stored && stored->GetValue(text) &&
                                                         text.GetKind() == xvText)
            title = text.GetText();
        XPropAuto<CFieldValStyleProp> style(CFieldValStyle::mLink);
        if (value->GetStyle(style) && (style.m_members & CFieldValStyle::mLink) &&
            style.m_link.GetKind() == xvText)
            link = style.m_link.GetText();
    }
    const QString oldTitle = title, oldLink = link;
    if (!ShowLinkPropsDlg(link, title, false, parent))
        return false;
    title = title.trimmed();
    link = link.trimmed();
    if (title == oldTitle && link == oldLink)
        return false;
    CXFieldValVector values;
    CXFieldVal *changed = values.Add(definition.Get());
    int dirty = 0;
    if (title != oldTitle) {
        XVariant text;
        text.SetText(title);
        changed->setValue(text);
        dirty |= CXFieldVal::dirtyValue;
    }
    if (link != oldLink) {
        changed->setLink(link);
        dirty |= CXFieldVal::dirtyLink;
    }
    changed->setDirty(dirty);
    return model->ChangePersonFields(person, values);
}

} // namespace kvx
