#pragma once
// XProfileHolder: the project's profiles as edit copies, for the Manage Profiles dialog and for
// editing one profile on its own (DoCallProfileDlg). Adding and editing run the Profile
// Settings dialog until the name is neither empty nor another entry's. Deleting a standard or
// HTML profile takes it out of every composite made of it, and a composite left with no member
// goes with it; the question before lists those composites. Saving writes every copy, puts the
// engine profiles in the list's order and deletes those whose copies were deleted. Each
// committed edit runs through the caller's applyer.

#include "Corvalin/Model/XChProfile.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Holders/XItemsHolder.h"

#include <functional>

namespace kvx {

class ICallCondFormat;

class XProfileHolder final : public XItemsHolder<XChProfile, XProfile>
{
public:
    /// `condFormat` (not owned) is given to every copy the holder makes but those of Copy;
    /// null: the profiles have no conditional-format dialog.
    explicit XProfileHolder(ICallCondFormat *condFormat = nullptr);

    /// Appends a copy of every profile of `project` in its order; the profile of `currentId`
    /// becomes current (else the first when there is one).
    void LoadProfiles(XProject *project, long currentId);
    /// Writes the list back into `project` when it is modified, inside the caller's open step
    /// (a step of its own when none is open); false when the project refused a command.
    bool SaveProfiles(XProject *project);
    /// "Profile<n>".
    static QString FormanName(int n);

    bool Copy(int index) override;
    void Delete(int index) override;
    SConfirmData::EConfirmMsg ShowConfirmDialog(const SConfirmData *data) override;
    void SetNameAt(int index, const QString &name) override;
    QString NameAt(int index) const override;
    bool ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                  IConstantEdit *constants) override;
    bool AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                 IConstantEdit *constants) override;

    /// Shows the profile settings dialog over `copy` until the user cancels (false) or leaves
    /// a name that is neither empty nor that of an entry other than `skip` (true).
    bool RunDialog(XProfile &copy, int skip, QWidget *parent, XProject *project) const;
    /// The names of the composites of the list whose members or tabs hold the profile of the
    /// entry at `index` (none for a composite or a copy not saved yet).
    QStringList CompositesOf(int index) const;
    ICallCondFormat *CondFormat() const { return m_pCallCondFormat; }

    /// What shows the profile settings dialog: by default the dialog itself; a test puts its
    /// own in place (true: OK). Answers the one it replaced.
    using DialogRunner = std::function<bool(XProfile &, XProject *, QWidget *)>;
    static DialogRunner SetDialogRunner(DialogRunner runner);

private:
    /// Calls `found` for each composite entry holding `profileId`, with whether it stood among
    /// the members (else the tabs).
    void scanComposites(std::int32_t profileId,
                        const std::function<void(int, bool)> &found) const;

    ICallCondFormat *m_pCallCondFormat;
};

/// Edits `profile` of `project` (null: a new profile with one row per field) in the profile
/// settings dialog and, after OK, saves it as one step of `applyer` (required); true when a
/// profile was saved. `madeId` (may be null) receives the saved profile's id.
bool DoCallProfileDlg(XProject *project, XChProfile *profile, ICallCondFormat *condFormat,
                      IApplyer *applyer, QWidget *parent, long *madeId = nullptr);

/// The id of an engine profile; -1 for none.
long ProfileIdOf(XChProfile *profile);
/// Whether an engine profile is a composite one.
bool IsCompositeProfile(XChProfile *profile);

} // namespace kvx
