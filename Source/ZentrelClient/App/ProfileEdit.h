#pragma once
// CProfileEdit: the application's answer to the Profile panel (IProfileEdit). A new profile is
// made on the chart model of the project's document as one undoable step: the profile, its
// name and one item per field of the project, in field order. The profile settings dialog
// and the profile manager (ProfileManage.cpp) write each confirmed change as one step "Edit
// profile" of that model.

#include "Panovex/Panels/IProfileEdit.h"

namespace kvx {

class IChartModelFinder;

class CProfileEdit final : public IProfileEdit
{
public:
    explicit CProfileEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool NewFieldsProfile(XProject *project, const QString &stepName, const QString &name,
                          XPtr<XChProfile> *out) override;
    bool OffersProfileDialogs() const override { return true; }
    bool EditProfileDlg(XProject *project, XChProfile *profile, const QString &stepName) override;
    bool ManageProfilesDlg(XProject *project) override;

private:
    IChartModelFinder &m_models;
};

} // namespace kvx
