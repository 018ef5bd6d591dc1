#pragma once

// CZTViewScrollBar: a scroll bar of the chart view that repaints only when its look changes.
// A chart laid out again sets the bar's range, and the view's scroll that keeps a box in place
// sets its value, at every such change; on a chart thousands of screens wide the handle then
// mostly stays on its pixels, yet a plain bar repaints itself whole at each (its gradients a
// good part of a resizing edit's repaint, with its line step, which follows the chart's size).
// The bar notes the look it last painted whole: the handle's rectangle, whether the value
// stands at either end, whether it can move at all, and the style option's state and parts,
// from which the styles draw it; a change of the range, the value or the steps that leaves
// all of those as painted repaints nothing. Every other change repaints as a plain bar does.

#include <QtCore/QRect>
#include <QtWidgets/QScrollBar>

#include <optional>

class QPaintEvent;

namespace kvx {

class CZTViewScrollBar final : public QScrollBar
{
public:
    explicit CZTViewScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    /// What a style draws the bar from, but for the value and range themselves.
    struct SLook
    {
        QRect rect;
        QRect handle;
        int state = 0;
        int parts = 0;
        int activeParts = 0;
        bool atMinimum = false;
        bool atMaximum = false;
        bool fixed = false;
        bool operator==(const SLook &other) const = default;
    };
    SLook lookNow() const;

    /// The look of the last paint of the whole bar (none after a partial one).
    std::optional<SLook> m_painted;
};

} // namespace kvx
