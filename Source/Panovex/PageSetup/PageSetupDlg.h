#pragma once
// CPageSetupDlg: the "Page Setup" of a chart: its own copy of the page setup edited on two
// tabs, "Page" and "Margins", the choice to apply it to the whole project or the current
// chart, and the exits to print, to the print preview and to the printer's own properties.
// The dialog works on a copy of the application's printer that the caller may take after the
// run. Given the chart's main sub-chart (SetEditTarget), OK, print and print preview write the
// edited setup into that sub-chart's style in one step "Page Setup" of the document's edit
// session (CEditCopyDialog); Cancel writes nothing. Without a target it writes nothing and the
// caller takes the copy (getPageSettings).
//
// Results of a run: 1 OK, 10 print, 11 print preview, 2 cancel. Every exit but Cancel and
// "&Options..." first checks and stores the current tab, which keeps the dialog open on a
// value out of range; so does leaving a tab. The tab shown when a dialog closes is the one the
// next dialog of the process opens on.

#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Panovex/Dialogs/EditCopyDialog.h"
#include "Panovex/PageSetup/PageSetupPagesOwner.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Pages/PageSettings.h"

#include <memory>
#include <vector>

class QPushButton;
class QRadioButton;

namespace kvx {

class CBasePageSetupPage;
class CMarginsPage;
class CPageSetupPage;

class CPageSetupDlg final : public CEditCopyDialog, public IPageSetupPagesOwner
{
public:
    static constexpr unsigned int kTemplateId = 12633;
    static constexpr unsigned int kPlaceholder = 12603;
    static constexpr unsigned int kPrintButton = 12604;
    static constexpr unsigned int kPreviewButton = 12605;
    static constexpr unsigned int kOptionsButton = 12606;
    static constexpr unsigned int kEntireProject = 13100;
    static constexpr unsigned int kCurrentChart = 13064;
    static constexpr unsigned int kApplyGroup = 13103;
    static constexpr unsigned int kTabStrip = 32766;
    /// The button mask's bits.
    static constexpr int kShowPrint = 4;
    static constexpr int kShowPreview = 2;
    static constexpr int kShowOptions = 1;
    /// Results of the run besides 1 (OK) and 2 (cancel).
    static constexpr int kPrintResult = 10;
    static constexpr int kPreviewResult = 11;
    static constexpr int kCancelResult = 2;

    class CInnerTab final : public CZTPropertySheetTabControl
    {
    public:
        explicit CInnerTab(CPageSetupDlg *dialog);
        ~CInnerTab() override;

    private:
        CPageSetupDlg *m_dialog;
    };

    CPageSetupDlg(const CPageSettings *settings, int helpId, QWidget *parent = nullptr);
    ~CPageSetupDlg() override;

    void ShowButtons(int mask) { m_buttonMask = mask; }
    void SetBookMode(bool on) { m_bookMode = on; }
    void DisableUniformScaleBtn(bool on) { m_uniformDisabled = on; }
    void HideApplyToGroup(bool on) { m_hideApplyTo = on; }
    /// The sub-chart whose style the setup is written to, of `project` (nulls: none).
    void SetEditTarget(XProject *project, XChSubChart *subChart);

    /// Runs the dialog through the prompter: 1, 10, 11 or 2.
    int DoModal();

    bool IsBookMode() const override { return m_bookMode; }
    bool IsUniformDisabled() const override { return m_uniformDisabled; }
    CPageSettings *getPageSettings() override { return &m_settings; }
    void Update() override;
    IPrinterDevice *GetDevModeHandle() const override { return m_device.get(); }
    IPrinterDevice *GetDevNamesHandle() const override { return m_device.get(); }
    /// Hands the printer copy to the caller (none without a printer); the dialog keeps none.
    std::unique_ptr<IPrinterDevice> TakeDevice() { return std::move(m_device); }

    bool IsApplyToProject() const { return m_applyToProject; }
    int GetHelpID() const override { return m_helpId; }
    int CurrentPage() const { return m_currentPage; }

    CInnerTab *TabStrip() const { return m_tab; }
    CPageSetupPage *PageTab() const { return m_pageTab; }
    CMarginsPage *MarginsTab() const { return m_marginsTab; }
    QPushButton *Button(unsigned int id) const;
    QRadioButton *EntireProjectRadio() const { return m_entireProject; }
    QRadioButton *CurrentChartRadio() const { return m_currentChart; }
    QWidget *Placeholder() const { return m_placeholder; }

    /// The tab the next dialog of the process opens on.
    static int RememberedTab();

    void reject() override;

protected:
    void OnInitDialog() override;
    bool CheckCopy() override;
    bool WriteCopy(CZTEditStep &step) override;

private:
    void OnTabChanged(int index);
    void OnOK();
    void OnCheckedExit(int result);
    void OnPrintOptionsClicked();
    void LayOutButtons();
    void HideApplyTo();

    CInnerTab *m_tab;
    QWidget *m_placeholder;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_print;
    QPushButton *m_preview;
    QPushButton *m_options;
    QRadioButton *m_entireProject;
    QRadioButton *m_currentChart;
    std::vector<QWidget *> m_applyToControls;
    int m_helpId;
    CPageSettings m_settings;
    int m_currentPage = 0;
    int m_buttonMask = 7;
    bool m_applyToProject = false;
    bool m_bookMode = false;
    bool m_uniformDisabled = false;
    bool m_hideApplyTo = false;
    bool m_reverting = false;
    CPageSetupPage *m_pageTab;
    CMarginsPage *m_marginsTab;
    std::vector<CBasePageSetupPage *> m_pages;
    std::unique_ptr<IPrinterDevice> m_device;
    XPtr<XChSubChart> m_target;
};

} // namespace kvx
