#pragma once
// CSortDlg: the sort dialog: up to three sort keys, each chosen from "<none>", the settings'
// field names and their further key choices, each ascending or descending. A key can be
// chosen only after the ones before it; OK writes the chosen keys into the settings, Cancel
// leaves them as they were.

#include "Panovex/Dialogs/ZTDialog.h"

class QButtonGroup;
class QComboBox;

namespace kvx {

class CSortInfo;
class CUnicodeComboBox;

class CSortDlg : public CZTDialog
{
public:
    // Control ids of the dialog's template.
    static constexpr int kNote = 13111;
    static constexpr int kFirstKey = 12222;
    static constexpr int kSecondKey = 12223;
    static constexpr int kThirdKey = 12225;
    static constexpr int kFirstAscending = 12597;
    static constexpr int kSecondAscending = 12598;
    static constexpr int kThirdAscending = 12599;
    static constexpr int kFirstDescending = 12604;
    static constexpr int kSecondDescending = 12605;
    static constexpr int kThirdDescending = 12606;
    /// The entry of a key list that stands for no key (string 12166).
    static constexpr unsigned int kNoneString = 12166;

    /// `settings` (never null) are shown and, on OK, changed; `captionId` (a string of this
    /// library) replaces the caption unless 0.
    CSortDlg(CSortInfo *settings, unsigned int templateId, QWidget *parent, unsigned int captionId);
    ~CSortDlg() override;

    /// 72 for settings of a project, 197 otherwise.
    int GetHelpID() const override;
    /// Enables each key list and its directions only when every key before it is chosen.
    virtual void UpdateControls();

    /// The control of the template's id `id`; none for another id.
    QWidget *Control(int id) const;
    QComboBox *KeyList(int slot) const;
    /// The direction chosen in row `slot`: 0 ascending, 1 descending, -1 none.
    int Direction(int slot) const { return slot >= 0 && slot < 3 ? m_direction[slot] : -1; }

    /// Writes the chosen keys into the settings and closes with OK.
    void accept() override;

protected:
    void OnInitDialog() override;
    /// The rows' controls in dialog units from `top` (the template's first row).
    void PlaceKeyRows(int top);
    /// Reads the controls into the directions (the data exchange's reading).
    void ReadControls();
    /// Shows the directions in the controls (the data exchange's writing).
    void WriteControls();
    CSortInfo *Settings() const { return m_settings; }
    /// Names `control` by `id` and puts it at `units` (dialog units).
    void Place(QWidget *control, int id, const QRect &units);

private:
    void FillKeyList(CUnicodeComboBox *list);

    CUnicodeComboBox *m_keyLists[3] = {};
    QButtonGroup *m_directions[3] = {};
    CSortInfo *m_settings;
    int m_direction[3] = {0, 0, 0};
    unsigned int m_captionId;
};

} // namespace kvx
