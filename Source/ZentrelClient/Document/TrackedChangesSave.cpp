#include "ZentrelClient/Document/TrackedChangesSave.h"

#include "Panovex/Files/TrackChangesBackuper.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtWidgets/QDialog>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration trackedChangesSaveTexts(
    kClientStringTable,
    {{CTrackedChangesSave::kClearsChangeListText,
      "This action will clear the change list in the 'Track Changes' panel.\n\nPressing OK will "
      "accept all changes and turn off Track Changes."},
     {CTrackedChangesSave::kBackupFailedText,
      "The backup of the chart could not be made. The changes were not accepted and the chart "
      "was not saved."}});

/// The program's title, the caption of its messages.
constexpr unsigned kAppTitleText = nmClientText::kAppTitle;

QString trackedChangesSaveText(unsigned id)
{
    return zt::platform::loadString(QString::fromLatin1(kClientStringTable), id);
}

} // namespace

CTrackedChangesSave::EOutcome CTrackedChangesSave::BeforeSave(CZTModel &model,
                                                              XChProject *project,
                                                              int choiceFlags, QWidget *parent)
{
    if (!(choiceFlags & kConvertFormulasFlag) || !model.HasTrackedChanges() ||
        !model.HasComputedFields())
        return EOutcome::NothingTracked;
    STrackChangesWarning warning;
    warning.message = trackedChangesSaveText(kClearsChangeListText);
    warning.offerBackup = true;
    warning.parent = parent;
    CTrackChangesWarningDlg dialog(warning);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return EOutcome::Refused;
    // A change list accepted without the backup the user asked for could not be had back.
    if (dialog.IsCreateBackupChecked() && !CTrackChangesBackuper(project).Backup()) {
        zt::platform::prompter().Message(parent, trackedChangesSaveText(kBackupFailedText),
                                         trackedChangesSaveText(kAppTitleText),
                                         zt::platform::MB_OK, zt::platform::MB_ICONERROR);
        return EOutcome::Refused;
    }
    return model.AcceptAllChangesAndStopTracking() ? EOutcome::Accepted : EOutcome::Refused;
}

} // namespace kvx
