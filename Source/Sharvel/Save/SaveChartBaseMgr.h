#pragma once
// TSaveChartBaseMgr: what a chart save offers in the save dialog's row: the four save types
// (project, chart, sub-chart, selection, valued 0 to 3) with their display texts, the "Save
// &what:" caption and a settings button. Which types each file type offers and the settings
// are the derived manager's; it keeps the settings' flags here.

#include "Panovex/Files/SaveTypeMgr.h"

namespace kvx {

class TSaveChartBaseMgr : public ISaveTypeMgr
{
public:
    int GetSaveTypeCount() override { return 4; }
    int GetSaveTypeValue(int i) override { return i; }
    void GetSaveTypeText(int i, QString &text) override;
    void GetSaveTypeCaption(QString &text) override;
    bool HasSettings() override { return true; }
    bool GetTemplateFileTypes(std::vector<int> &) override { return false; }

    int Flags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }

protected:
    int m_flags = 0;
};

} // namespace kvx
