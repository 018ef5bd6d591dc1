#include "ZentrelClient/App/SearchPanelEdit.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/SearchSettingsDlg.h"
#include "Panovex/ChartView/XObjList.h"
#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/SearchEditTexts.h"

namespace kvx {
namespace {

/// The field type of pictures, which a result grid does not show.
constexpr int kPictureFieldType = 5;

} // namespace

std::vector<int> CSearchPanelEdit::DefaultFields(XProject *project)
{
    std::vector<int> fields;
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> definitions;
    if (chartProject)
        chartProject->GetFieldDefs(&definitions);
    if (definitions)
        definitions->xiRestart();
    for (XPtr<XObj> each; definitions && definitions->Next(each) &&
                          static_cast<int>(fields.size()) < kDefaultColumns;)
        if (XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
            definition && definition->FieldType() != kPictureFieldType)
            fields.push_back(int(definition->GetId()));
    return fields;
}

bool CSearchPanelEdit::EditSearchIndex(XProject *project, XChIndex *index, bool createDefault)
{
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(index));
    CZTModel *model = project ? m_models.ModelOfProject(project) : nullptr;
    if (!model || !element || element->IsDeleted() ||
        element->GetProject() != project || model->GetProject() != project ||
        !CChartEditStep::Editable(*model))
        return false;
    if (!createDefault)
        return ModifyColumns(*model, project, index);
    const std::vector<int> fields = DefaultFields(project);
    if (fields.empty())
        return false;
    CZTTransaction step(model, searchEditString(nmSearchEditText::kDefineSearchStep));
    XVariant name;
    name.SetText(searchEditString(nmSearchEditText::kDefaultName));
    if (!model->ChangeContents(name, static_cast<XObj *>(index), 0, nullptr)) {
        step.Cancel();
        return false;
    }
    int shown = 0;
    for (int field : fields) {
        XPtr<XChIndexItem> item;
        if (index->AddField(&item, field, nullptr) && item)
            ++shown;
    }
    if (shown == 0) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End(1));
}

bool CSearchPanelEdit::ModifyColumns(CZTModel &model, XProject *project, XChIndex *index)
{
    CSearchSettingsDlg dialog(project, index);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    const std::vector<int> chosen = dialog.ChosenFields();
    std::vector<XPtr<XChIndexItem>> items;
    XPtr<XIterator> all;
    index->GetItems(&all);
    if (all)
        all->xiRestart();
    for (XPtr<XObj> each; all && all->Next(each);)
        if (XPtr<XChIndexItem> item(each.Get()); item)
            items.emplace_back(item);
    std::vector<int> kept;
    nmZTUI::View::CXObjList gone;
    for (const XPtr<XChIndexItem> &item : items) {
        if (std::find(chosen.begin(), chosen.end(), item->GetId()) == chosen.end())
            gone.AddTail(static_cast<XObj *>(item.Get()));
        else
            kept.push_back(item->GetId());
    }
    // The columns kept stay in their order; the new ones follow in the order chosen.
    std::vector<int> added;
    for (int field : chosen)
        if (std::find(kept.begin(), kept.end(), field) == kept.end())
            added.push_back(field);
    if (gone.IsEmpty() && added.empty())
        return false; // nothing changed
    CZTTransaction step(&model, searchEditString(nmSearchEditText::kModifySearchStep));
    if (!gone.IsEmpty() && !model.DeleteObjects(&gone, nullptr, nullptr)) {
        step.Cancel();
        return false;
    }
    for (int field : added) {
        XPtr<XChIndexItem> item;
        if (!index->AddField(&item, field, nullptr) || !item) {
            step.Cancel();
            return false;
        }
    }
    return !IsFailureCode(step.End(1));
}

} // namespace kvx
