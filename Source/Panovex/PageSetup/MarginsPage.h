#pragma once
// CMarginsPage: the "Margins" tab of the page setup: the four margins in inches or centimetres
// (by the user's measurement system), typed, spun (0.025 inch a step) or dragged on the page
// picture, the printer's minimum margins, and centring on the page. Margins are stored as they
// change, within a third of the page and not below the printer's minimum; the check only
// refuses a typed value outside those limits.

#include "Panovex/PageSetup/BasePageSetupPage.h"
#include "Panovex/PageSetup/Marker.h"
#include "Panovex/PageSetup/MrgSettingsImp.h"
#include "Panovex/PageSetup/PgMarginsEvents.h"

#include <array>

class QCheckBox;
class QLabel;

namespace kvx {

class CDblEd;
class CPageSetupSpin;
class CPgMarginsCtl;

class CMarginsPage final : public CBasePageSetupPage, public IPgMarginsEvents, public IMarker
{
public:
    static constexpr unsigned int kTemplateId = 12634;
    static constexpr unsigned int kTitleId = 12146;
    static constexpr unsigned int kBottomEdit = 12134;
    static constexpr unsigned int kRightEdit = 12128;
    static constexpr unsigned int kLeftEdit = 12131;
    static constexpr unsigned int kTopEdit = 12125;
    static constexpr unsigned int kBottomSpin = 12133;
    static constexpr unsigned int kRightSpin = 12127;
    static constexpr unsigned int kLeftSpin = 12130;
    static constexpr unsigned int kTopSpin = 12124;
    static constexpr unsigned int kHorizontally = 12620;
    static constexpr unsigned int kVertically = 12635;
    static constexpr unsigned int kUseMinimum = 12628;
    static constexpr unsigned int kPicture = 12135;
    static constexpr unsigned int kCenterLabel = 12810;
    static constexpr unsigned int kCenterSeparator = 12811;
    /// The range message: two %g, the smallest then the largest value.
    static constexpr unsigned int kRangeMessage = 12207;
    /// A step of a spin, inches.
    static constexpr double kSpinStep = 0.025;

    /// Sides: 0 left, 1 top, 2 right, 3 bottom.
    enum ESide { LeftSide = 0, TopSide = 1, RightSide = 2, BottomSide = 3 };

    CMarginsPage();
    ~CMarginsPage() override;

    bool StoreSettings() override;
    void UpdateControls(bool full) override;

    // The picture's events: the four sides take over a dragged value.
    void OnLeftMarginDrag() override { OnSideDrag(LeftSide); }
    void OnTopMarginDrag() override { OnSideDrag(TopSide); }
    void OnRightMarginDrag() override { OnSideDrag(RightSide); }
    void OnBottomMarginDrag() override { OnSideDrag(BottomSide); }
    void OnDragStop() override {}
    void OnHover() override {}
    void OnHeaderDrag() override {}
    void OnFooterDrag() override {}

    void SelectMarker(int marker, bool focus) override;
    int GetCurrentMarker() const override { return m_currentMarker; }
    int GetPreviousMarker() const override { return m_previousMarker; }

    /// Whether inches are shown (the user's locale measures in US units).
    bool IsUSMeasure() const { return m_usMeasure; }
    CDblEd *Edit(int side) const { return m_edits[std::size_t(side)]; }
    CPageSetupSpin *Spin(int side) const { return m_spins[std::size_t(side)]; }
    QLabel *Label(int side) const { return m_labels[std::size_t(side)]; }
    QCheckBox *HorizontallyBox() const { return m_horizontally; }
    QCheckBox *VerticallyBox() const { return m_vertically; }
    QCheckBox *UseMinimumBox() const { return m_useMinimum; }
    CPgMarginsCtl *Picture() const { return m_picture; }
    /// The side's smallest and largest value in display units, rounded to its precision.
    void RoundedLimits(int side, double &lo, double &hi) const;

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool ReadUSMeasure();
    double ToDisplay(double inches) const { return m_usMeasure ? inches : inches * 2.54; }
    double ToInches(double shown) const { return m_usMeasure ? shown : shown / 2.54; }
    void ApplyMinimumState();
    void OnUseMinimumClicked();
    void SetSide(int side, double value, bool repaint);
    void WriteSide(int side, double inches, bool repaint);
    void OnTyped(int side);
    void OnSpin(int side, int delta);
    void OnSideDrag(int side);

    std::array<CDblEd *, 4> m_edits{};
    std::array<CPageSetupSpin *, 4> m_spins{};
    std::array<QLabel *, 4> m_labels{};
    QCheckBox *m_horizontally;
    QCheckBox *m_vertically;
    QCheckBox *m_useMinimum;
    QLabel *m_centerLabel;
    QWidget *m_centerSeparator;
    CMrgSettingsImp m_adapter;
    CPgMarginsCtl *m_picture;
    int m_currentMarker = 0;
    int m_previousMarker = 0;
    bool m_spinning = false;
    double m_spinStep = kSpinStep;
    bool m_usMeasure;
};

} // namespace kvx
