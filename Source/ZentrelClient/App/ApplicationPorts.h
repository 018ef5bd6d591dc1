#pragma once
// CApplicationPorts: the services the libraries below the program reach through ports that a
// program fills, each filled by the program at its start and emptied at its end:
//   fileDialogs        the open and save dialogs, the chart preview, the remembered folders
//                      (setFileDialogFactory)
//   gridPrintDialog    the print dialog of the printable grids (IGridPrintDialog::Install)
//   chartFileNotices   the newer-file warning and the unreadable-format notice of the chart
//                      file check (SetChartFileNotices)
//   subchartPrintViews the print views of the application's sub-chart printing
//                      (CChartAppImpl::SetSubchartPrintViewFactory)
//   inPlaceEditors     the elements' in-place editors (CZTEditorFactory::Install)
//   attachSettings     the options of a chart attached to an e-mail
//                      (MailAddress::CSendEmailSaveProp::SetDialog)
// A port left empty makes its service answer as cancelled or do nothing, so every one is
// filled before the first document opens. Describe tells each port's state as it stands.

#include <memory>
#include <vector>

namespace kvx {

class CAttachSettingsDialog;
class CChartAppImpl;
class CFormatNotices;
class CZTExtViewPrintFactory;
class CZTFileDialogFactory;
class IGridPrintDialog;

class CApplicationPorts
{
public:
    struct SPort
    {
        const char *name;
        bool filled;
    };

    CApplicationPorts();
    /// Empties what it filled.
    ~CApplicationPorts();
    CApplicationPorts(const CApplicationPorts &) = delete;
    CApplicationPorts &operator=(const CApplicationPorts &) = delete;

    /// Fills every port; `app` is the application whose sub-chart printing it serves.
    void Install(CChartAppImpl &app);
    /// Empties every port that still holds what Install put there.
    void Uninstall();
    /// Each port by name, in the order above, with whether it holds a service now.
    static std::vector<SPort> Describe(const CChartAppImpl &app);

private:
    std::unique_ptr<CZTFileDialogFactory> m_fileDialogs;
    std::unique_ptr<CFormatNotices> m_notices;
    std::unique_ptr<CZTExtViewPrintFactory> m_printViews;
    std::unique_ptr<CAttachSettingsDialog> m_attachSettings;
    CChartAppImpl *m_pApp = nullptr;
    IGridPrintDialog *m_pGridDialog = nullptr;
    bool m_bEditors = false;
};

} // namespace kvx
