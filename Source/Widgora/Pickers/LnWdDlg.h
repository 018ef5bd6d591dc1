#pragma once
// CLnWdDlg: "Custom Line Width", the question a line-width picker's "Custom..." asks: one line
// width, shown and typed in points (the model keeps inches). The starting width shows rounded
// to two decimals; the number is read in the user's locale; OK refuses a text that is no
// number and a width outside 0 to 72 points with a message and stays open. Help topic 84.

#include "Panovex/Dialogs/ZTDialog.h"

class QLineEdit;
class QPushButton;

namespace kvx {

class CLnWdDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5111;
    static constexpr int kHelpId = 84;
    static constexpr double kMaxPoints = 72.0;

    /// The dialog over `parent` for the width `inches`.
    CLnWdDlg(double inches, QWidget *parent = nullptr);

    int GetHelpID() const override { return kHelpId; }
    /// The width in inches: the starting one (rounded) until OK takes a typed one.
    double getLnVal() const { return m_points / 72.0; }
    /// `x` rounded to `digits` decimals as fixed-point text rounds it.
    static double Round(double x, int digits);

    QLineEdit *WidthEdit() const { return m_edit; }
    QPushButton *OkButton() const { return m_ok; }

private:
    void OnOk();

    double m_points = 0.0;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kvx
