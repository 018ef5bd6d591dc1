#pragma once
// CPageSetupPage: the "Page" tab of the page setup: orientation, scaling (a percentage or a
// number of pages across by down), uniform scaling of sub-charts and of master page elements,
// overlap, comments, paper and page order. Orientation and paper are stored the moment they
// change (they change the page size and the printer's minimum margins the other tab shows);
// the rest when the page is checked. In book mode only orientation and paper are edited.

#include "Panovex/PageSetup/BasePageSetupPage.h"

#include <QtGui/QPixmap>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace kvx {

class CDigitalEdit;
class CPageSetupSpin;

class CPageSetupPage final : public CBasePageSetupPage
{
public:
    static constexpr unsigned int kTemplateId = 12632;
    static constexpr unsigned int kTitleId = 12631;
    static constexpr unsigned int kAdjustEdit = 12613;
    static constexpr unsigned int kAdjustSpin = 12614;
    static constexpr unsigned int kWideEdit = 12615;
    static constexpr unsigned int kWideSpin = 12616;
    static constexpr unsigned int kTallEdit = 12617;
    static constexpr unsigned int kTallSpin = 12618;
    static constexpr unsigned int kMasterEdit = 12628;
    static constexpr unsigned int kMasterSpin = 12636;
    static constexpr unsigned int kPaperBox = 12621;
    static constexpr unsigned int kLandscape = 12610;
    static constexpr unsigned int kPortrait = 12609;
    static constexpr unsigned int kUniform = 12619;
    static constexpr unsigned int kUniformMaster = 12620;
    static constexpr unsigned int kAdjustRadio = 12611;
    static constexpr unsigned int kFitRadio = 12612;
    static constexpr unsigned int kDownThenOver = 12622;
    static constexpr unsigned int kOverThenDown = 12623;
    static constexpr unsigned int kOverlap = 12627;
    /// The overlap box's label: the box's id names a message of the library already.
    static constexpr unsigned int kOverlapText = 12889;
    static constexpr unsigned int kComments = 12629;
    static constexpr unsigned int kOrderPicture = 12624;
    static constexpr unsigned int kOrderLabel = 12808;
    static constexpr unsigned int kOrderSeparator = 12809;
    /// The master scale's range message.
    static constexpr unsigned int kMasterRangeMessage = 12337;
    /// The paper texts of the list without a printer.
    static constexpr unsigned int kFixedPaperTexts[6] = {12338, 12344, 12441, 12442, 12443, 12444};
    static constexpr short kFixedPaperIds[6] = {1, 9, 5, 8, 12, 13};

    CPageSetupPage();
    ~CPageSetupPage() override;

    bool StoreSettings() override;
    void UpdateControls(bool full) override;

    CDigitalEdit *AdjustEdit() const { return m_adjust; }
    CDigitalEdit *WideEdit() const { return m_wide; }
    CDigitalEdit *TallEdit() const { return m_tall; }
    CDigitalEdit *MasterEdit() const { return m_master; }
    CPageSetupSpin *Spin(unsigned int id) const;
    QComboBox *PaperBox() const { return m_paper; }
    QRadioButton *LandscapeRadio() const { return m_landscape; }
    QRadioButton *PortraitRadio() const { return m_portrait; }
    QCheckBox *UniformBox() const { return m_uniform; }
    QCheckBox *UniformMasterBox() const { return m_uniformMaster; }
    QRadioButton *AdjustRadio() const { return m_adjustRadio; }
    QRadioButton *FitRadio() const { return m_fitRadio; }
    QRadioButton *DownThenOverRadio() const { return m_downThenOver; }
    QRadioButton *OverThenDownRadio() const { return m_overThenDown; }
    QCheckBox *OverlapBox() const { return m_overlap; }
    QCheckBox *CommentsBox() const { return m_comments; }
    QLabel *OrderPicture() const { return m_orderPicture; }
    /// The page order picture shown: the over-then-down one or not.
    bool ShowsOverThenDown() const { return m_showsOverThenDown; }

protected:
    void OnInitDialog() override;

private:
    void FillPaperList();
    void OnAdjustTyped();
    void OnPagesTyped();
    void OnAdjustClicked();
    void OnFitClicked();
    void OnUniformMasterClicked();
    void OnOrientation(bool landscape);
    void OnOrder(bool overThenDown);
    void OnPaperChosen();
    void StorePrinterChoice();
    void EnableUniform(bool enable);

    CDigitalEdit *m_adjust;
    CDigitalEdit *m_wide;
    CDigitalEdit *m_tall;
    CDigitalEdit *m_master;
    CPageSetupSpin *m_adjustSpin;
    CPageSetupSpin *m_wideSpin;
    CPageSetupSpin *m_tallSpin;
    CPageSetupSpin *m_masterSpin;
    QComboBox *m_paper;
    QRadioButton *m_landscape;
    QRadioButton *m_portrait;
    QCheckBox *m_uniform;
    QCheckBox *m_uniformMaster;
    QRadioButton *m_adjustRadio;
    QRadioButton *m_fitRadio;
    QRadioButton *m_downThenOver;
    QRadioButton *m_overThenDown;
    QCheckBox *m_overlap;
    QCheckBox *m_comments;
    QLabel *m_orderPicture;
    QLabel *m_orderLabel;
    QWidget *m_orderSeparator;
    QPixmap m_downThenOverPicture;
    QPixmap m_overThenDownPicture;
    bool m_showsOverThenDown = false;
    bool m_updating = false;
};

} // namespace kvx
