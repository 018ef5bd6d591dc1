#pragma once
// CXBasePadWnd: the frame of a simple pad window: its whole area in one colour of the
// palette, the button colour or the base (window) colour, and nothing drawn of its own. The
// colour is taken when painting, so the pad follows palette changes.

#include "Panovex/Panels/PaletteBaseFrame.h"

#include <QtGui/QColor>

class QPainter;

namespace kvx {

class CXBasePadWnd : public CPaletteBaseFrame
{
    Q_OBJECT

public:
    /// `buttonFaceBackground`: the button colour, else the base colour.
    explicit CXBasePadWnd(bool buttonFaceBackground = true, QWidget *parent = nullptr);
    ~CXBasePadWnd() override;

    QColor getBackgroundColor() const;

protected:
    /// Fills the whole area with the background colour.
    void clearSurface(QPainter &painter);
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_buttonFaceBackground;
};

} // namespace kvx
