#pragma once
// CTrackChangesWarningDlg: the warning before a tracked change, with a "Create backup" check
// box when a backup is offered. The message wraps to the width of its text and grows the
// dialog when it needs more lines than the design gives it: the check box and the buttons
// move down by as much. The caller reads IsCreateBackupChecked after the dialog closed.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kvx {

/// What the warning shows.
struct STrackChangesWarning
{
    QString message;
    bool offerBackup = false;
    bool backupChecked = false;
    QWidget *parent = nullptr;
};

class CTrackChangesWarningDlg final : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 13249;
    static constexpr int kHelpId = 42;
    static constexpr int kMessageText = 13250;
    static constexpr int kBackupBox = 13251;
    static constexpr int kIcon = 13252;

    explicit CTrackChangesWarningDlg(const STrackChangesWarning &warning);
    ~CTrackChangesWarningDlg() override;

    int GetHelpID() const override { return kHelpId; }
    /// The check box as the user left it (the record's flag until the user clicks).
    bool IsCreateBackupChecked() const { return m_backupChecked; }

protected:
    void OnInitDialog() override;

private:
    void OnClickCheck();
    /// Moves the control `id` down by `delta` pixels; a missing control is ignored.
    void ShiftElementHorz(int id, int delta);
    QWidget *Control(int id) const;

    bool m_backupChecked;
    bool m_offerBackup;
    QString m_message;
};

} // namespace kvx
