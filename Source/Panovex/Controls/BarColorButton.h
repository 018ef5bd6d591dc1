#pragma once
// nmZTUI::CBarColorButton: a bar button that shows a colour: its face is the command's picture
// with a stripe of the colour along its bottom edge (the picture alone while no colour is
// set). The colour buttons of the ribbon's custom styles derive from it; setting a colour
// redraws the face, and so does a change of the command the button shows (the command's own
// picture stays as it is, as other bars show it too).

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QToolButton>

namespace kvx::nmZTUI {

class CBarColorButton : public QToolButton
{
    Q_OBJECT

public:
    /// The height of the colour's stripe on a 16-pixel face; it grows with the face.
    static constexpr int kStripeHeight = 4;

    explicit CBarColorButton(QWidget *parent = nullptr);

    QColor Color() const { return m_color; }
    /// Sets the colour shown (an invalid colour shows none) and redraws the face.
    void SetColor(const QColor &color);
    /// The picture under the stripe; without one, the picture of the command shown.
    void SetBaseImage(const QImage &image) { m_base = image; }

    /// Redraws the face from the picture and the colour at the button's icon size.
    virtual void OnSyncIcon();
    /// The face OnSyncIcon made last (null before).
    const QImage &FaceImage() const { return m_face; }

signals:
    void ColorChanged(const QColor &color);

protected:
    void actionEvent(QActionEvent *event) override;

private:
    QColor m_color;
    QImage m_base;
    QImage m_face;
    bool m_bSynced = false;
};

} // namespace kvx::nmZTUI
