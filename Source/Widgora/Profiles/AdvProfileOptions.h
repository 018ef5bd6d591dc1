#pragma once
// CAdvProfileOptions: "Advanced Profile Settings", the small modal dialog over a profile's edit
// copy with three options: grid lines in the profile panel, the profile left out of the
// panel's profile selector, and the profile of the top box shown while no box is selected.
// The caller may disable any of the three beforehand (a disabled box still shows the value).
// OK inverts each option whose box differs and marks the copy modified only then; Cancel
// changes nothing.

#include "Panovex/Dialogs/ZTDialog.h"

class QCheckBox;
class QPushButton;

namespace kvx {

class XProfile;

class CAdvProfileOptions final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5448;
    static constexpr int kShowGridId = 5295;
    static constexpr int kExcludeId = 5432;
    static constexpr int kTopBoxId = 5426;

    enum EAdvOptions : int {
        aoShowGrid = 1,
        aoExcludeFromSelector = 2,
        aoShowForTopBox = 4,
        aoAll = 7,
    };

    CAdvProfileOptions(QWidget *parent, XProfile *profile);

    /// Enables (or disables) the boxes of `options` (bits outside 7 are ignored).
    void SetEnableOption(int options, bool enable);
    int EnabledOptions() const { return m_nEnabledOptions; }

    QCheckBox *ShowGridBox() const { return m_showGrid; }
    QCheckBox *ExcludeBox() const { return m_exclude; }
    QCheckBox *TopBoxBox() const { return m_topBox; }
    QPushButton *OkButton() const { return m_ok; }

protected:
    void OnInitDialog() override;
    /// Each box enabled as the options say and ticked as the profile says.
    void UpdateControls();

private:
    void OnOK();

    XProfile *m_pProfile;
    int m_nEnabledOptions = aoAll;
    QCheckBox *m_showGrid = nullptr;
    QCheckBox *m_exclude = nullptr;
    QCheckBox *m_topBox = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kvx
