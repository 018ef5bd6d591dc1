// The manage dialog of a chart's directories, as the persons panel asks for it: the
// directories' holder loaded from the project, each change of the dialog written back at once
// as one step "Edit directory" of the document's model; what a dialog that wrote nothing
// itself leaves is written back in one more step.

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "Widgora/Holders/XDirectoryHolder.h"
#include "Widgora/Manage/ManageDialog.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/DirectoryEdit.h"
#include "ZentrelClient/Model/Applyer.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtWidgets/QApplication>

namespace kvx {

namespace {

class CDirectoriesApplyer final : public CApplyer
{
public:
    CDirectoriesApplyer(CZTModel *model, XDirectoryHolder &holder, XProject *project)
        : CApplyer(model, CZTEditActions::Name(EZTEditAction::EditDirectory))
        , m_holder(holder)
        , m_project(project)
    {}
    bool Apply() override
    {
        ++m_applies;
        return m_holder.SaveDirectories(m_project);
    }
    bool Applied() const { return m_applies > 0; }

private:
    XDirectoryHolder &m_holder;
    XProject *m_project;
    int m_applies = 0;
};

} // namespace

int CDirectoryEdit::ManageDirectories(XProject *project, int currentId)
{
    CZTModel *model = project ? m_models.ModelOfProject(project) : nullptr;
    if (!model || model->GetProject() != project || !CChartEditStep::Editable(*model))
        return -1;
    XDirectoryHolder holder;
    holder.LoadDirectories(project, currentId);
    holder.SetModified(false);
    CDirectoriesApplyer applyer(model, holder, project);
    {
        CManageDialog dialog(CManageDialog::dtDirectories, &holder, &applyer, project, true,
                             nullptr, QApplication::activeWindow());
        zt::platform::prompter().RunModal(&dialog);
    }
    if (!applyer.Applied() && holder.IsModified()) {
        CZTTransaction step(model, CZTEditActions::Name(EZTEditAction::EditDirectory));
        holder.SaveDirectories(project);
    }
    XDirectory *selected = holder.GetSel();
    XChIndex *index = selected ? selected->GetOriginalIndex() : nullptr;
    return index ? int(index->GetId()) : -1;
}

} // namespace kvx
