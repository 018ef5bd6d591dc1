#pragma once
// CSaveSettingsDlg: the "Save As Settings" of a chart document's Save As. Without flags of its
// own it starts from the ones the application remembers. The data-source box: for a project
// without a data source unchecked and disabled; with one, saved in an earlier generation, it
// starts checked when nothing is remembered and is disabled for entries that are no chart file.

#include "Panovex/FileDialogs/SaveChartSettingsDlg.h"

namespace kvx {

class CSaveSettingsDlg final : public CSaveChartSettingsDlg
{
public:
    /// `remembered` -1: the application remembers no flags.
    CSaveSettingsDlg(int filterIndex, bool hasDataSource, int flags, int remembered, int helpId,
                     QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;

private:
    bool m_hasDataSource;
    int m_remembered;
};

} // namespace kvx
