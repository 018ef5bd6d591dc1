#pragma once
// IProfileEdit: what the Profile panel asks of the main program for the changes of a project's
// profiles; the panel changes no profile itself. The application carries each change out on
// the chart model of the document the project belongs to, as one undoable step. The panel
// finds the face through the application's service context (XChartApp::Services()).

#include <QtCore/QString>

namespace kvx {

class XChProfile;
class XProject;
template <class T> class XPtr;

class IProfileEdit
{
public:
    /// Makes a standard profile named `name` with one item per field of `project`, in the
    /// project's field order, in one step named `stepName`; a chart of the project without a
    /// profile takes it. The profile made goes into `out` (may be null). False, no step, for
    /// a project of no open document or one that may not be changed.
    virtual bool NewFieldsProfile(XProject *project, const QString &stepName,
                                  const QString &name, XPtr<XChProfile> *out) = 0;
    /// Whether the program has the profile settings dialog and the profile manager; without
    /// them the panel makes a profile of the fields at once.
    virtual bool OffersProfileDialogs() const { return false; }
    /// "Profile Settings" over `profile` of `project` (null: a new profile), saved after OK
    /// as one step named `stepName` (empty: the program's own name of a profile's edit); true
    /// when a profile was saved.
    virtual bool EditProfileDlg(XProject *project, XChProfile *profile, const QString &stepName)
    {
        (void)project, (void)profile, (void)stepName;
        return false;
    }
    /// "Manage Profiles" over the profiles of `project`, each change one step; true when the
    /// dialog was shown.
    virtual bool ManageProfilesDlg(XProject *project)
    {
        (void)project;
        return false;
    }

protected:
    ~IProfileEdit() = default;
};

} // namespace kvx
