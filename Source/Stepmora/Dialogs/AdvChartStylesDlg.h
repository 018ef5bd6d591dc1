#pragma once
// CAdvChartStylesDlg: "Advanced Chart Styles", the modal dialog of the multi-column branch
// styles: the form (line or tree), the maximum number of boxes per row, the boxes' alignment
// and whether banding is kept. It opens on a branch style and, after OK, answers the style
// those choices make (EncodeStyle). Its image radio buttons put their hints into the caller's
// status bar while the mouse is over them.

#include "Panovex/Dialogs/ZTDialog.h"

#include <cstdint>

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace kvx {

class IDrawStatusString;

class CAdvChartStylesDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 4603;
    enum : int {
        idMaxima = 4600,
        idBanding = 4601,
        idRight = 4602,
        idCenter = 4603,
        idLeft = 4604,
        idTree = 4605,
        idLine = 4606
    };
    enum EAlignment : int { Left, Center, Right };

    /// What a branch style says of the dialog's choices.
    struct SChoices
    {
        int maximum = 6;
        bool tree = false;
        EAlignment alignment = Left;
        bool banding = false;
        bool operator==(const SChoices &) const = default;
    };
    /// The choices a branch style opens with (the defaults for a style of another family).
    static SChoices DecodeStyle(std::int32_t style);
    /// The branch style of the choices: 8 or 9 for four boxes a row, left, no banding; else
    /// the advanced family with the choices in its bits.
    static std::int32_t EncodeStyle(const SChoices &choices);

    CAdvChartStylesDlg(std::int32_t style, IDrawStatusString *sink, QWidget *parent);
    ~CAdvChartStylesDlg() override;

    const SChoices &Choices() const { return m_choices; }
    /// The style after OK.
    std::int32_t Style() const { return EncodeStyle(m_choices); }
    QWidget *Control(int id) const;
    QListWidget *Maxima() const { return m_maxima; }

    void accept() override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    SChoices m_choices;
    IDrawStatusString *m_sink;
    QListWidget *m_maxima = nullptr;
    QRadioButton *m_line = nullptr;
    QRadioButton *m_tree = nullptr;
    QRadioButton *m_align[3] = {};
    QCheckBox *m_banding = nullptr;
};

/// Runs the dialog on `style` with `parent` (the chart window, `sink` its status bar); the
/// style chosen, -1 when the user cancels.
int ChooseAdvChartStl(std::int32_t style, IDrawStatusString *sink, QWidget *parent);

} // namespace kvx
