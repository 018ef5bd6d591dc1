#pragma once
// TSaveTypeMgr: the save-type manager of a chart document's Save As. By the file type of each
// filter entry: XML offers chart, sub-chart and selection; the chart files of the current and
// the two earlier generations all four; their templates the sub-chart only; every other entry
// (the 2012 generation, pictures, the page) no row. The selection is left out when nothing may
// be saved as a selection. The settings are usable for XML and the chart files (not the 2012
// generation) and run CSaveSettingsDlg; the template entries are filter indexes 1, 3 and 5.

#include "Sharvel/Save/SaveChartBaseMgr.h"

namespace kvx {

class TSaveTypeMgr final : public TSaveChartBaseMgr
{
public:
    TSaveTypeMgr(bool selectionAllowed, bool hasDataSource);

    int GetSaveTypeMask(int index) override;
    bool HasSaveTypes(int index) override { return GetSaveTypeMask(index) != 0; }
    bool IsSettingsEnabled(int index) override;
    void ShowSettings(int index, QWidget *parent) override;
    bool GetTemplateFileTypes(std::vector<int> &fileTypes) override;

    bool IsSelectionAllowed() const { return m_selectionAllowed; }
    bool HasDataSource() const { return m_hasDataSource; }
    /// Whether the settings were closed with OK.
    bool SettingsUsed() const { return m_settingsUsed; }

private:
    bool m_selectionAllowed;
    bool m_hasDataSource;
    bool m_settingsUsed = false;
};

} // namespace kvx
