#pragma once
// CScaleEdit: the zoom dialog's edit field, which is at the same time a zoom holder, so that
// it reads, writes and checks a zoom as the bars' zoom control does. Each typed character
// makes the text be read silently and, when it reads as a zoom within the limits, the current
// zoom. Enter is taken only when ValidateInput accepts the text.

#include "Panovex/ValueEntry/ScaleHolderEx.h"

#include <QtWidgets/QLineEdit>

namespace kvx {

class CScaleEdit : public QLineEdit, public nmZTUI::ToolBar::CScaleHolderEx
{
public:
    explicit CScaleEdit(QWidget *parent = nullptr);
    ~CScaleEdit() override;

    /// An empty text, or one that is no zoom (12057 shown), is replaced by the current zoom;
    /// a zoom outside the limits shows 12058 and stays as typed; false for them. Otherwise
    /// the zoom becomes the current one and is written in the "%d %" form (true).
    virtual bool ValidateInput();

    /// Makes `percent` the current zoom without a range check; with `rewrite` the text shows it.
    void SetScalePercent(int percent, bool rewrite);
    /// The factor through the holder's checked setter; with `rewrite` the text shows it.
    void SetScaleFactor(float factor, bool rewrite);
    /// Steps the current zoom by `step` when the result lies within the limits, and writes it.
    void StepScale(int step);
    /// Writes the current zoom as the text.
    void WriteScale();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace kvx
