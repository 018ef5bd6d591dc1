#include "Widgora/Misc/SamplePanel.h"

#include "Widgora/Texts/PickerTexts.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>
#include <utility>

namespace kvx {
namespace {

/// The framed square the painter draws into.
class CSampleSquare final : public QWidget
{
public:
    CSampleSquare(CSamplePanel::PaintSample paint, QWidget *parent)
        : QWidget(parent)
        , m_paint(std::move(paint))
    {
        setObjectName(QStringLiteral("sample"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = 1;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        if (inner.isEmpty() || !m_paint)
            return;
        painter.setClipRect(rect().adjusted(1, 1, -1, -1));
        m_paint(painter, inner);
    }

private:
    CSamplePanel::PaintSample m_paint;
};

} // namespace

CSamplePanel::CSamplePanel(PaintSample paint, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("samplePanel"));
    m_label = new QLabel(nmPickerText::pickerString(nmPickerText::kSampleLabel), this);
    m_sample = new CSampleSquare(std::move(paint), this);
}

void CSamplePanel::UpdateSample()
{
    m_sample->update();
}

void CSamplePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(5, 0, std::max(0, width() - 10), 25);
    const int side = std::max(0, std::min(width() - 10, height() - 25));
    m_sample->setGeometry(5, 25, side, side);
}

} // namespace kvx
