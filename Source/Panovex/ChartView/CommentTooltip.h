#pragma once
// CCommentTooltip: the tooltip of a box's comment (kind 2): a light yellow balloon with a
// shadow and a pointer at its top-left corner, the comment's rich text drawn in its own
// formatting. The chart view's tooltip manager keeps one and prepares it (InitTooltip) for the
// box under the mouse; whether it may show is the base's rule for comments (the comment mark
// hit, the comment hidden on the chart, a text for the chart's sub-chart).

#include "Panovex/ChartView/ZTBaseTooltip.h"

#include <QtCore/QSize>
#include <QtCore/QString>

class QPainter;

namespace kvx {

class CDRect;

class CCommentTooltip : public CZTBaseTooltip
{
public:
    /// The room the pointer takes at the left of the balloon.
    static constexpr int kPointerWidth = 10;
    /// The balloon's colour (0x00BBGGRR).
    static constexpr unsigned kBodyColor = 0xE0FFFF;

    CCommentTooltip();
    CCommentTooltip(const CCommentTooltip &other);
    CCommentTooltip &operator=(const CCommentTooltip &other);
    ~CCommentTooltip() override;

    /// Prepares text, size, margin, word wrap and vertical offset for the held box's comment;
    /// false when the base refuses (shown), or the box has no comment or no drawing.
    bool InitTooltip(QWidget *owner) override;
    void getSizeForRendering(QSize &size, const QSize *limit) override;
    /// Draws the balloon into `rect`.
    void renderToolTip(QPainter *painter, const QRect &rect) override;

    /// The balloon's size for a comment text rectangle `textRect` (chart units) at `perUnitX`
    /// and `perUnitY` pixels per unit and a text margin of `margin` pixels.
    static QSize BalloonSize(double textWidth, double textHeight, double perUnitX,
                             double perUnitY, int margin);

    const QString &Text() const { return m_text; }
    QSize Size() const { return m_size; }
    int TextMargin() const { return m_textMargin; }
    int VerticalOffset() const { return m_verticalOffset; }
    bool WordWrap() const { return m_wordWrap; }

private:
    bool m_wordWrap = true;
    int m_verticalOffset = 0;
    int m_textMargin = 0;
    QSize m_size;
    QString m_text;
};

} // namespace kvx
