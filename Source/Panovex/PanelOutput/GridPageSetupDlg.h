#pragma once
// CGridPageSetupDlg: the small "Page Setup" a panel shows before it prints its grid or list:
// the orientation and the paper of the printer the application has set up. The caller sets
// the paper and orientation before the dialog runs and, on OK, writes them back into the
// application's printer. A printer whose paper lists cannot be read, or whose names and codes
// differ in number, leaves the paper box disabled and the caller's paper as it was.

#include "Panovex/Dialogs/ZTDialog.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace kvx {

class IPrintDataHolder;

class CGridPageSetupDlg final : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 12824;
    static constexpr int kPortraitButton = 12609;
    static constexpr int kLandscapeButton = 12610;
    static constexpr int kPaperBox = 12621;
    /// The two pictures beside the buttons and the icons they show.
    static constexpr int kPortraitPicture = 12625;
    static constexpr int kLandscapePicture = 12626;
    static constexpr int kPortraitIcon = 12629;
    static constexpr int kLandscapeIcon = 12630;

    CGridPageSetupDlg(IPrintDataHolder *printData, int helpId, QWidget *parent = nullptr);
    ~CGridPageSetupDlg() override;

    int GetHelpID() const override { return m_helpId; }
    QComboBox *PaperBox() const { return m_paperBox; }
    QRadioButton *PortraitButton() const { return m_portrait; }
    QRadioButton *LandscapeButton() const { return m_landscape; }
    QLabel *PortraitPicture() const { return m_portraitPicture; }
    QLabel *LandscapePicture() const { return m_landscapePicture; }

    /// The paper's code as a printer numbers it (9, A4, at first), and the orientation.
    int m_paperId = 9;
    bool m_isLandscape = false;

protected:
    void OnInitDialog() override;

private:
    void onOrientation(bool landscape);
    void onPaperChanged(int index);

    int m_helpId;
    IPrintDataHolder *m_printData;
    QComboBox *m_paperBox = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QLabel *m_portraitPicture = nullptr;
    QLabel *m_landscapePicture = nullptr;
};

/// The page setup of a panel's printing: the dialog over the application's printer's paper and
/// orientation, run through the prompter; on OK the choice goes into the printer. True when
/// the user confirmed and the printer took the choice; false on Cancel, without a printer
/// data holder or when the printer refuses it.
bool RunGridPageSetup(IPrintDataHolder *printData, int helpId, QWidget *parent = nullptr);

/// Writes a confirmed choice into the application's printer: its paper and orientation
/// (through `printData`); false when there is no printer or it refuses them.
bool ApplyGridPageSetup(IPrintDataHolder *printData, int paperId, bool landscape);

} // namespace kvx
