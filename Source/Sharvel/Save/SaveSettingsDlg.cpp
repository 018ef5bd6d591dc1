#include "Sharvel/Save/SaveSettingsDlg.h"

#include "Sharvel/Document/ZentrelDocBase.h"

#include <QtWidgets/QCheckBox>

namespace kvx {

CSaveSettingsDlg::CSaveSettingsDlg(int filterIndex, bool hasDataSource, int flags,
                                   int remembered, int helpId, QWidget *parent)
    : CSaveChartSettingsDlg(filterIndex, flags == 0 && remembered != -1 ? remembered : flags,
                            helpId, parent)
    , m_hasDataSource(hasDataSource)
    , m_remembered(remembered)
{}

void CSaveSettingsDlg::OnInitDialog()
{
    CSaveChartSettingsDlg::OnInitDialog();
    QCheckBox *dataSource = FlagBox(kRemoveDataSource);
    if (!m_hasDataSource) {
        dataSource->setChecked(false);
        dataSource->setEnabled(false);
        return;
    }
    const EFileType type = CZentrelDocBase::GetFileType(Value());
    if (int(type) >= 29)
        return;
    if (m_remembered == -1)
        dataSource->setChecked(true);
    if (CZentrelDocBase::IsChartFileType(type))
        return;
    dataSource->setEnabled(false);
}

} // namespace kvx
