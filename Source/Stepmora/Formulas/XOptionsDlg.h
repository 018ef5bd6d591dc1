#pragma once
// CXOptionsDlg: the "Options" page of the formulas sheet: the bounds of the result (Min and Max,
// empty for none), rounding and its digits (at most 15), which boxes take part (assistants and
// duplicates included, excluded or alone; the selected group ignored; empty fields and zero
// values excluded) and whether zero results are hidden (the field's own flag). OK refuses a
// maximum below the minimum, emptying and focusing the minimum.

#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Stepmora/Formulas/ApplyChanges.h"
#include "Stepmora/Formulas/SignDblEd.h"

#include <QtCore/QPointer>

#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kvx {

class CXOptionsDlg final : public CExtPropertyPage, public IApplyChanges
{
public:
    static constexpr unsigned kTemplateId = 4888;
    /// The field-definition style's "hide zero values" flag and its member.
    static constexpr std::int32_t kHideZeroFlag = 0x80;
    static constexpr std::int32_t kHideZeroMember = 0x200;
    static constexpr int kMaxDigits = 15;

    explicit CXOptionsDlg(CXFormulasPropSheet &sheet);
    ~CXOptionsDlg() override;

    /// Minimum, maximum and rounding enabled as `function` allows.
    void EnableForFunction(std::int32_t function);
    /// The exclusion and hide-zero boxes as `function` allows (nothing while zero values are
    /// excluded or before the page's window exists).
    void ApplyFunctionStates(std::int32_t function);

    CSignDblEd *Minimum() const { return m_min; }
    CSignDblEd *Maximum() const { return m_max; }
    QComboBox *Rounding() const { return m_round; }
    QLineEdit *Digits() const { return m_digits; }
    QCheckBox *HideZero() const { return m_hideZero; }
    QCheckBox *IgnoreGroup() const { return m_ignoreGroup; }
    QCheckBox *ExcludeZero() const { return m_excludeZero; }
    QCheckBox *ExcludeEmpty() const { return m_excludeEmpty; }
    QButtonGroup *Assistants() const { return m_assistants; }
    QButtonGroup *Duplicates() const { return m_duplicates; }

    bool ApplyChanges() override;
    int OnApply() override { return 0; }

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnExcludeZero();
    void OnDigitsChanged();
    void StepDigits(int step);
    std::int32_t Function() const;

    double m_lower;
    double m_upper;
    int m_assistantsMode = 0;
    int m_duplicatesMode = 0;
    bool m_listening = true;
    /// The digits edit as its key filter knows it (also while it is being destroyed).
    QObject *m_digitsKeys = nullptr;
    QPointer<CSignDblEd> m_min;
    QPointer<CSignDblEd> m_max;
    QPointer<QComboBox> m_round;
    QPointer<QLineEdit> m_digits;
    QPointer<QCheckBox> m_hideZero;
    QPointer<QCheckBox> m_ignoreGroup;
    QPointer<QCheckBox> m_excludeZero;
    QPointer<QCheckBox> m_excludeEmpty;
    QPointer<QButtonGroup> m_assistants;
    QPointer<QButtonGroup> m_duplicates;
};

} // namespace kvx
