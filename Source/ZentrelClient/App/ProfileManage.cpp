// The profile settings dialog and the profile manager as the Profile panel asks for them: the
// profiles' holder loaded from the project, each confirmed change written back at once as one
// step "Edit profile" of the document's model; what a manager that wrote nothing itself
// leaves is written back in one more step. A new profile that the chart has no profile for
// becomes the chart's.

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "Widgora/Profiles/XProfileHolder.h"
#include "Widgora/Manage/ManageDialog.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/ProfileEdit.h"
#include "ZentrelClient/Model/Applyer.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtWidgets/QApplication>

namespace kvx {

namespace {

class CProfilesApplyer final : public CApplyer
{
public:
    CProfilesApplyer(CZTModel *model, XProfileHolder *holder, XProject *project,
                     const QString &stepName = {})
        : CApplyer(model, stepName.isEmpty() ? CZTEditActions::Name(EZTEditAction::EditProfile)
                                             : stepName)
        , m_holder(holder)
        , m_project(project)
    {}
    bool Apply() override
    {
        ++m_applies;
        return !m_holder || m_holder->SaveProfiles(m_project);
    }
    bool Applied() const { return m_applies > 0; }

private:
    XProfileHolder *m_holder;
    XProject *m_project;
    int m_applies = 0;
};

CZTModel *editableModel(IChartModelFinder &models, XProject *project)
{
    CZTModel *model = project ? models.ModelOfProject(project) : nullptr;
    if (!model || model->GetProject() != project || !CChartEditStep::Editable(*model))
        return nullptr;
    return model;
}

} // namespace

bool CProfileEdit::EditProfileDlg(XProject *project, XChProfile *profile,
                                  const QString &stepName)
{
    CZTModel *model = editableModel(m_models, project);
    if (!model)
        return false;
    CProfilesApplyer applyer(model, nullptr, project, stepName);
    return DoCallProfileDlg(project, profile, nullptr, &applyer, QApplication::activeWindow());
}

bool CProfileEdit::ManageProfilesDlg(XProject *project)
{
    CZTModel *model = editableModel(m_models, project);
    if (!model)
        return false;
    XProfileHolder holder;
    holder.LoadProfiles(project, -1);
    holder.SetModified(false);
    CProfilesApplyer applyer(model, &holder, project);
    {
        CManageDialog dialog(CManageDialog::dtProfiles, &holder, &applyer, project, true, nullptr,
                             QApplication::activeWindow());
        zt::platform::prompter().RunModal(&dialog);
    }
    if (!applyer.Applied() && holder.IsModified()) {
        CZTTransaction step(model, CZTEditActions::Name(EZTEditAction::EditProfile));
        holder.SaveProfiles(project);
    }
    return true;
}

} // namespace kvx
