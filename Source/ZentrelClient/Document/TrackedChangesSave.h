#pragma once
// CTrackedChangesSave: what a save that cannot keep a chart's tracked changes asks first. A
// save that turns computed fields into their values (the save settings' "convert formulas")
// of a chart that tracks its changes, has computed fields and holds changes would leave a
// change list that no longer fits the chart: the user is warned that the list will be cleared
// (text 222), may have a backup of the chart made first, and on OK every change is accepted
// and the tracking turned off, as one step of the chart model; Cancel saves nothing.

#include <QtCore/QString>

class QWidget;

namespace kvx {

class CZTModel;
class XChProject;

class CTrackedChangesSave
{
public:
    static constexpr unsigned kClearsChangeListText = 222;
    static constexpr unsigned kBackupFailedText = 9151;

    enum class EOutcome {
        NothingTracked, ///< nothing to ask: the save goes on
        Accepted,       ///< the changes were accepted and the tracking is off: the save goes on
        Refused,        ///< the user cancelled, or the backup or the acceptance failed
    };

    /// Asks before a save with the save choice flags `choiceFlags` of the document whose model
    /// is `model` and whose project is `project`.
    static EOutcome BeforeSave(CZTModel &model, XChProject *project, int choiceFlags,
                               QWidget *parent);

    /// The save choice flag of a save that turns computed fields into their values.
    static constexpr int kConvertFormulasFlag = 0x2;
};

} // namespace kvx
