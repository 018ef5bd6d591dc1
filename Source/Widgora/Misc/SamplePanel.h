#pragma once
// CSamplePanel: the live sample beside the pages of a sheet: the label "Sample:" and under it
// a square (the smaller of the panel's width less 10 and its height less 25) with a sunken
// frame, inside which (2 pixels in, painting clipped 1 pixel in) the given painter draws the
// sheet's current value. The format sheets and the background sheet show theirs in it.

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QPainter;

namespace kvx {

class CSamplePanel : public QWidget
{
public:
    /// Paints the sample into the rectangle given, 2 pixels inside the frame.
    using PaintSample = std::function<void(QPainter &painter, const QRect &inner)>;

    CSamplePanel(PaintSample paint, QWidget *parent);

    /// The square the sample is painted in.
    QWidget *Sample() const { return m_sample; }
    /// Repaints the sample.
    void UpdateSample();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QWidget *m_sample = nullptr;
};

} // namespace kvx
