#pragma once
// CAdvancedDrillDlg: "Advanced Sub-chart Arrows", the modal dialog of the numbering of
// sub-charts: the first number ("&Base:") and the step between numbers ("&Increment:"), each
// a whole number from 0 to 9999. OK with a value out of range says so and keeps the dialog
// open; OK with a text that is no whole number does nothing. After OK the two values hold
// what was entered.

#include "Panovex/Dialogs/ZTDialog.h"

class QLineEdit;

namespace kvx {

class CAdvancedDrillDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5033;
    static constexpr int kHelpId = 82;
    enum : int { idBase = 1314, idIncrement = 1315 };
    static constexpr int kLargest = 9999;

    CAdvancedDrillDlg(int base, int increment, QWidget *parent);
    ~CAdvancedDrillDlg() override;

    int Base() const { return m_base; }
    int Increment() const { return m_increment; }
    QLineEdit *Edit(int id) const;
    int GetHelpID() const override { return kHelpId; }
    void accept() override;

private:
    QLineEdit *m_baseEdit = nullptr;
    QLineEdit *m_incrementEdit = nullptr;
    int m_base;
    int m_increment;
};

} // namespace kvx
