#include "ZentrelClient/View/TrackChangesReset.h"

#include "Panovex/Files/TrackChangesBackuper.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/AppCommandTexts.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtWidgets/QDialog>

namespace kvx {
namespace {

constexpr unsigned kBackupFailedText = 77100;

const zt::platform::StringTableRegistration trackChangesResetTexts(
    kClientStringTable,
    {{kBackupFailedText,
      "The backup of the chart could not be made. The changes were not accepted and the chart "
      "was not changed."}});

} // namespace

bool CTrackChangesReset::Confirm(CZTModel &model, QWidget *parent)
{
    if (!model.IsTrackingChanges())
        return true;
    if (model.HasTrackedChanges()) {
        STrackChangesWarning warning;
        warning.message = appCommandString(nmAppCommandText::kClearsChangeList);
        warning.offerBackup = true;
        warning.backupChecked = false;
        warning.parent = parent;
        CTrackChangesWarningDlg dialog(warning);
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return false;
        auto *project = dynamic_cast<XChProject *>(model.GetProject());
        // A change list accepted without the backup the user asked for could not be had back.
        if (dialog.IsCreateBackupChecked() &&
            !(project && CTrackChangesBackuper(project).Backup())) {
            zt::platform::prompter().Message(
                parent,
                zt::platform::loadString(QString::fromLatin1(kClientStringTable),
                                         kBackupFailedText),
                clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
                zt::platform::MB_ICONERROR);
            return false;
        }
    }
    return model.AcceptAllChangesAndStopTracking();
}

} // namespace kvx
