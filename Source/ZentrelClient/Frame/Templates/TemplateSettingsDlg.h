#pragma once
// CTemplateSettingsDlg: "View Template Settings", the two options of applying a view template:
// apply its design (bit 0) and clear the template applied before first (bit 1). It opens on the
// options given (both set when never written: 3) and answers the ticked ones after OK;
// Cancel leaves them to the caller as they were.

#include "Panovex/Dialogs/ZTDialog.h"

class QCheckBox;

namespace kvx {

class CTemplateSettingsDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 1085;
    static constexpr int kApplyDesignId = 1373;
    static constexpr int kClearPreviousId = 1374;
    /// The options' bits.
    static constexpr int kApplyDesign = 1;
    static constexpr int kClearPrevious = 2;

    explicit CTemplateSettingsDlg(int options, QWidget *parent = nullptr);
    ~CTemplateSettingsDlg() override;

    /// The options as ticked now.
    int Options() const;

private:
    QCheckBox *m_applyDesign = nullptr;
    QCheckBox *m_clearPrevious = nullptr;
};

} // namespace kvx
