#include "ZentrelClient/App/SearchPanelEdit.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/SearchEditTexts.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/EditCopies/XDirectory.h"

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
    // The settings are designed on an edit copy of the definition in the directory dialog
    // (fields, their order, labels and formats, grid lines, row colours); OK saves the copy in
    // one step, Cancel or an unchanged copy leaves the project and the steps as they were.
    XPtr<XDirectory> copy = XDirectory::Load(index);
    if (!copy)
        return false;
    CZTTransaction step(&model, searchEditString(nmSearchEditText::kModifySearchStep));
    CDirectoryDlg dialog(project, copy.Get(), CDirectoryDlg::mdSearchResults, nullptr,
                         QString::fromLatin1(CDirectoryDlg::s_lpszProfSection));
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted || !copy->IsModified() ||
        copy->Save(project) != XDirectory::ESaveResult::Written) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End(1));
}

} // namespace kvx
