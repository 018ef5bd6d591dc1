#pragma once
// CDsplModePicker: the display-mode button of the directory bar, a picker drawn on the window
// colour with the display-mode icon (16 x 16, one pixel in from the left) and no caption. A
// click shows no list of its own: when the parent offers ISubjectMenuPicker (the directory
// bar), the parent opens its menu; either way the pick then completes as accepted
// (handleSelEndOK with 0).

#include "Panovex/Controls/XBasePicker.h"

namespace kvx {

class CDsplModePicker : public CXBasePicker
{
    Q_OBJECT

public:
    /// The module's icon the button shows.
    static constexpr unsigned int kIcon = 12818;
    static constexpr int kIconSize = 16;

    explicit CDsplModePicker(QWidget *parent = nullptr);
    ~CDsplModePicker() override;

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;
    void drawSample(QPainter &painter, const QRect &rect) override;
    void getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour) override;
};

} // namespace kvx
