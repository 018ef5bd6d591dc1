#pragma once
// CFieldFormatDlg: the format of a number, money or percentage field in "Define Fields": the
// decimal places, the thousands separator, the form of negative values and, for money, the
// currency symbol. It opens with the copy's own format; OK writes the choices into the copy's
// format property (the copy is then marked changed by the caller), Cancel leaves it as it was.
// A percentage offers the negative forms a percentage keeps, money the sixteen currency forms
// (shown with the symbol typed), a number the five number forms.

#include "Panovex/Dialogs/ZTDialog.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace kvx {

class CAmountStyle;
class CCmnFieldDef;
class CMoneyStyle;

class CFieldFormatDlg final : public CZTDialog
{
public:
    enum class EKind { Number, Money, Percentage };
    static constexpr int kHelpId = 5;
    static constexpr int kMaxDecimals = 9;

    /// The kind of format `field` takes here; false for a field of another category or one
    /// holding no such format.
    static bool KindOf(CCmnFieldDef &field, EKind &kind);

    CFieldFormatDlg(CCmnFieldDef &field, QWidget *parent);
    ~CFieldFormatDlg() override;

    int GetHelpID() const override { return kHelpId; }
    EKind Kind() const { return m_kind; }
    QSpinBox *Decimals() const { return m_decimals; }
    QCheckBox *Thousands() const { return m_thousands; }
    QLineEdit *Symbol() const { return m_symbol; }
    QComboBox *Negative() const { return m_negative; }
    /// The negative codes the list offers, in its order.
    const std::vector<int> &NegativeCodes() const { return m_codes; }

    void accept() override;

private:
    void fillNegative();

    CCmnFieldDef &m_field;
    EKind m_kind = EKind::Number;
    CAmountStyle *m_amount = nullptr;
    CMoneyStyle *m_money = nullptr;
    std::vector<int> m_codes;
    QSpinBox *m_decimals = nullptr;
    QCheckBox *m_thousands = nullptr;
    QLineEdit *m_symbol = nullptr;
    QComboBox *m_negative = nullptr;
};

} // namespace kvx
