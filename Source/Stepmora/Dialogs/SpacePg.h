#pragma once
// CSpacePg: "Spacing (in inches)", the modal dialog that edits the five spacing distances of
// the boxes' branches (a spacing property, kind 17): the two manager spacings, the two
// co-worker spacings and the group spacing, each an edit with up-down arrows, and where they
// go ("Entire chart", "Active sub-chart", "Selection"). Distances are kept in inches; where
// the user's region measures in millimetres the dialog shows and reads millimetres and says
// so in its caption. An edit left empty leaves that distance as it is; the group spacing is
// set only for the entire chart. Its parent is the chart window whose selection it formats.

#include "Corvalin/Styles/BranchStyles.h"
#include "Stepmora/Dialogs/DialogBasedProp.h"

#include <array>

class QPushButton;
class QRadioButton;

namespace kvx {

class CDblEd;
class CPageSetupSpin;

class CSpacePg : public CDialogBasedProp
{
public:
    static constexpr unsigned kTemplateId = 4047;
    /// The five edits and their arrows, in the order of the style's members (top, bottom,
    /// horizontal, vertical, group distance).
    static constexpr std::array<unsigned, 5> kEditIds{4042, 4043, 4116, 4118, 4120};
    static constexpr std::array<unsigned, 5> kSpinIds{4562, 4563, 4564, 4565, 4566};
    static constexpr unsigned kEntireChartId = 4464;
    static constexpr unsigned kActiveSubChartId = 4506;
    static constexpr unsigned kSelectionId = 4465;
    static constexpr unsigned kRestoreDefaultsId = 4419;
    /// The default distances, in inches, of the five values.
    static constexpr std::array<double, 5> kDefaults{11.0 / 72, 11.0 / 72, 11.0 / 72, 7.0 / 72,
                                                     11.0 / 72};
    /// What one click of an arrow adds or takes, in the unit shown.
    static constexpr double kSpinStep = 0.05;

    /// Edits `property` (none unless it is a spacing property); `parent` is the chart window.
    CSpacePg(XProperty *property, QWidget *parent);
    ~CSpacePg() override;

    bool SaveToProperty() override;
    XProperty *GetProperty() const override;
    bool UseAltHelpId() const override { return true; }

    /// Whether the dialog shows inches (else millimetres).
    bool ShowsInches() const { return m_inches; }
    /// The working copy (inches).
    const CSpacingStyle &Working() const { return m_working; }
    CDblEd *Edit(int value) const { return m_edits[std::size_t(value)]; }
    CPageSetupSpin *Spin(int value) const { return m_spins[std::size_t(value)]; }

protected:
    void OnInitDialog() override;

private:
    void OnEdited(int value);
    void OnSpin(int value, int delta);
    void OnScope(unsigned id);
    void OnRestoreDefaults();
    void EnableGroupSpacing(bool on);
    double ToShown(double inches) const;
    double ToInches(double shown) const;
    /// A number in the unit shown as the edits write it (at most four decimals).
    static QString Shown(double shown);
    /// Writes `inches` into the edit of `value` in the unit shown.
    void Show(int value, double inches);
    double &Member(int value);
    static std::int32_t Bit(int value) { return std::int32_t(1) << value; }

    CSpacingStyleProp *m_property = nullptr;
    CSpacingStyle m_working{0};
    std::array<CDblEd *, 5> m_edits{};
    std::array<CPageSetupSpin *, 5> m_spins{};
    std::array<bool, 5> m_editing{};
    QRadioButton *m_entireChart = nullptr;
    QRadioButton *m_activeSubChart = nullptr;
    QRadioButton *m_selection = nullptr;
    QPushButton *m_restore = nullptr;
    bool m_initialised = false;
    bool m_inches = true;
};

} // namespace kvx
