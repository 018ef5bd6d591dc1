#include "Panovex/FileDialogs/AttachSettingsDialog.h"

#include "Panovex/FileDialogs/SaveChartSettingsDlg.h"
#include "Platform/Prompter/Prompter.h"

#include <QtWidgets/QCheckBox>

namespace kvx {

namespace {

/// The save settings with the send dialog's caption, the data-source box closed without a
/// data source (after the base has set the boxes from the flags).
class CAttachSettingsDlg final : public CSaveChartSettingsDlg
{
public:
    CAttachSettingsDlg(QWidget *parent, const QString &caption, int helpId, bool hasDataSource,
                       int flags)
        : CSaveChartSettingsDlg(0, flags, helpId, parent)
        , m_caption(caption)
        , m_hasDataSource(hasDataSource)
    {}

protected:
    void OnInitDialog() override
    {
        CSaveChartSettingsDlg::OnInitDialog();
        setWindowTitle(m_caption);
        if (!m_hasDataSource) {
            QCheckBox *box = FlagBox(kRemoveDataSource);
            box->setChecked(false);
            box->setEnabled(false);
        }
    }

private:
    QString m_caption;
    bool m_hasDataSource;
};

} // namespace

bool CAttachSettingsDialog::RunSaveSettings(QWidget *parent, const QString &caption, int helpId,
                                            bool hasDataSource, int &flags)
{
    CAttachSettingsDlg dialog(parent, caption, helpId, hasDataSource, flags);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    flags = dialog.GetFlags();
    return true;
}

} // namespace kvx
