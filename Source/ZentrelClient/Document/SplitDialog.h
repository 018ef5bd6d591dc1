#pragma once
// CSplitDialog: "Create sub-charts", the dialog in which the user chooses how a chart is split
// (CSplitInfo): the rule (&Every N levels, &Using Field values, At &Level numbers, by
// &Condition), the branch minimum, the field naming the new sub-charts ("<Numbered>": the
// model numbers them) and what is split (the entire chart, the active sub-chart, the
// selection: each selected box). The settings change only on OK, which also keeps the choices
// in the application profile; the level list offers the levels the chosen part of the chart
// has below its first, and the level text is corrected to those. OK is disabled for the
// condition rule while no condition is defined; an invalid level text keeps the dialog open.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kvx {

class CSplitInfo;
class IConstantEdit;
class XProject;

class CSplitDialog final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 4364;
    // The controls, by their object names.
    static constexpr int kEvery = 4079;
    static constexpr int kLevelCombo = 4037;
    static constexpr int kUsingField = 4506;
    static constexpr int kSplitFieldCombo = 4203;
    static constexpr int kAtLevel = 4109;
    static constexpr int kLevelEdit = 4283;
    static constexpr int kCondition = 4110;
    static constexpr int kDefineCondition = 4068;
    static constexpr int kBranchCheck = 4631;
    static constexpr int kBranchEdit = 4622;
    static constexpr int kNameCombo = 4115;
    static constexpr int kEntireChart = 4501;
    static constexpr int kActiveSubChart = 4502;
    static constexpr int kSelection = 4121;
    static constexpr int kShowPanel = 4620;

    /// Edits `info` (may be null); `constants` edits the chart's constants in the condition.
    CSplitDialog(CSplitInfo *info, IConstantEdit *constants, QWidget *parent = nullptr);
    ~CSplitDialog() override;

    /// Whether the Sub-charts panel shows now: its check box is then checked and disabled,
    /// else offered checked.
    void SetViewSubcharts(bool visible) { m_showPanelMode = visible ? 2 : 1; }
    /// The Sub-charts panel check box after the dialog closed.
    bool IsViewSubcharts() const { return m_showPanel; }
    /// Fills the two field lists from `project`: every field with a name that is no formula
    /// or picture, and "<Numbered>" last in the naming list; selects the settings' fields.
    static void ReadPageData(XProject *project, const CSplitInfo *info, QComboBox *names,
                             QComboBox *splits);
    /// The condition the dialog holds (defined in its condition dialog).
    const XPtr<CExpression> &Condition() const { return m_condition; }

protected:
    void OnInitDialog() override;
    void accept() override;

private:
    XProject *Project() const;
    void FillLevels();
    /// Whether the level text names only offered levels in ascending order; with `correct`
    /// the text is replaced by the corrected one.
    bool CheckLevelString(bool correct);
    void OnLevelEditDone();
    void EnDisAllElements();
    void OnDefineCondition();
    void OnApplyToClicked(int applyTo);
    void ArrangeComboFieldForTitle();
    int SplitType() const;
    void SetSplitType(int type);
    int ApplyTo() const;
    void SetApplyTo(int applyTo);

    CSplitInfo *m_info = nullptr;
    IConstantEdit *m_constants = nullptr;
    XPtr<CExpression> m_condition;
    int m_showPanelMode = 0;
    bool m_showPanel = true;
    int m_lastApplyTo = 0;

    QButtonGroup *m_types = nullptr;
    QButtonGroup *m_applies = nullptr;
    QComboBox *m_levels = nullptr;
    QComboBox *m_splitFields = nullptr;
    QComboBox *m_names = nullptr;
    QLineEdit *m_levelText = nullptr;
    QLabel *m_levelHint = nullptr;
    QPushButton *m_defineCondition = nullptr;
    QCheckBox *m_branchCheck = nullptr;
    QSpinBox *m_branchEdit = nullptr;
    QCheckBox *m_showPanelCheck = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kvx
