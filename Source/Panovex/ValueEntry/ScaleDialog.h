#pragma once
// CScaleDialog: the "Zoom" dialog of a chart view: eight fixed zooms, fit to width, fit to
// window, actual size, or a custom zoom typed in an edit field with a spin control beside it.
// The view gives the limits, its present zoom and the two fitting zooms (IScaleProvider).
// Choosing a zoom writes it into the field; typing or stepping switches to Custom. OK takes
// the field's zoom once it validates; a zoom equal to the fit-to-window zoom answers -1, one
// equal to the fit-to-width zoom -2 (tested in that order).

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtWidgets/QRadioButton>

#include <array>

class QToolButton;

namespace kvx {

class CScaleEdit;
class IScaleProvider;

/// A radio button of the zoom dialog with the zoom it stands for, in percent.
class CScaleRadio : public QRadioButton
{
public:
    explicit CScaleRadio(QWidget *parent = nullptr)
        : QRadioButton(parent)
    {}
    int Scale() const { return m_scale; }
    void SetScale(int scale) { m_scale = scale; }

private:
    int m_scale = 0;
};

class CScaleDialog final : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 12199;
    static constexpr int kHelpId = 269;
    /// The radios' control ids: the eight fixed zooms, fit to width, fit to window, actual
    /// size; then the custom radio, the edit field and the spin control.
    static constexpr std::array<int, 11> kScaleRadioIds = {12034, 12035, 12036, 12037, 12038, 12039,
                                                           12040, 12041, 12042, 12043, 12046};
    static constexpr int kFitWidthRadio = 12042;
    static constexpr int kFitWindowRadio = 12043;
    static constexpr int kActualSizeRadio = 12046;
    static constexpr int kCustomRadio = 12048;
    static constexpr int kScaleEdit = 12044;
    static constexpr int kSpin = 12045;

    explicit CScaleDialog(IScaleProvider &provider, QWidget *parent = nullptr);
    ~CScaleDialog() override;

    int GetHelpID() const override { return kHelpId; }
    /// The zoom answered: the present one until OK, then the chosen one (or -1, -2).
    int Result() const { return m_result; }

    CScaleRadio *ScaleRadio(int controlId) const;
    QRadioButton *CustomRadio() const { return m_custom; }
    CScaleEdit *ScaleEdit() const { return m_edit; }
    QToolButton *SpinUp() const { return m_spinUp; }
    QToolButton *SpinDown() const { return m_spinDown; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void OnScaleRadio(CScaleRadio *radio);
    void OnCustomRadio();
    void OnEditChanged();
    void OnSpin(int delta);

    std::array<CScaleRadio *, 11> m_radios{};
    QRadioButton *m_custom = nullptr;
    CScaleEdit *m_edit = nullptr;
    QToolButton *m_spinUp = nullptr;
    QToolButton *m_spinDown = nullptr;
    IScaleProvider &m_provider;
    int m_result = 0;
    bool m_updating = false;
};

/// Runs the zoom dialog for `provider` through the prompter: on OK the chosen zoom (a
/// percentage, -1 for fit to window, -2 for fit to width) into `scale` and 1; on Cancel 0,
/// `scale` unchanged.
int CommonShowScaleDialog(QWidget *parent, IScaleProvider *provider, int &scale);

} // namespace kvx
