#pragma once
// CZTBasePicker: the base of the style and colour pickers: the drop-down face of CXBasePicker
// with a 16-pixel sample cell (the icon GetIconID names) and the text GetStringID names after
// it. Sample cell: the face rectangle (L, T, R, B) gives x from L+1 to L+17 and y from T+1 to
// B+3; the text starts at L+19. An id that names no icon draws no sample, one that names no
// text draws no text (the colour pickers answer -1 to both and draw their own face).

#include "Panovex/Controls/XBasePicker.h"

namespace kvx::nmZTUI::Popup {

class CZTBasePicker : public CXBasePicker
{
    Q_OBJECT

public:
    explicit CZTBasePicker(QWidget *parent = nullptr);
    ~CZTBasePicker() override;

    /// The text id of the face text for the current value (-1: none).
    virtual unsigned GetStringID() const = 0;
    /// The icon id of the face icon for the current value (-1: none).
    virtual unsigned GetIconID() const = 0;

    /// The sample cell of the face rectangle `face`.
    static QRect SampleRect(const QRect &face);

protected:
    void drawSample(QPainter &painter, const QRect &rect) override;
    void getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour) override;
};

} // namespace kvx::nmZTUI::Popup
