// The scroll bar with steps from its source.

#include "Panovex/Tabs/ZTExtScrollBar.h"

#include "Panovex/Tabs/IGetScrollData.h"

#include <algorithm>

namespace kvx::nmZTUI::View {

CZTExtScrollBar::CZTExtScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    connect(this, &QAbstractSlider::actionTriggered, this,
            [this](int action) { ApplyStep(action); });
}

int CZTExtScrollBar::StepFor(int action) const
{
    const bool line = action == SliderSingleStepAdd || action == SliderSingleStepSub;
    int step = 0;
    if (!m_source) {
        step = line ? 1 : pageStep();
    } else {
        const QSize size = line ? m_source->GetLineSize() : m_source->GetPageSize();
        step = orientation() == Qt::Horizontal ? size.width() : size.height();
    }
    // The range of positions, as many as the bar can move to.
    const int range = std::max(1, maximum() - minimum() + 1);
    return std::clamp(step, 1, range);
}

void CZTExtScrollBar::ApplyStep(int action)
{
    // The bar has moved its slider by its own step; the position is set to the step the source
    // asks for before the value follows.
    int sign = 0;
    if (action == SliderSingleStepAdd || action == SliderPageStepAdd)
        sign = 1;
    else if (action == SliderSingleStepSub || action == SliderPageStepSub)
        sign = -1;
    if (sign == 0)
        return;
    const int target = std::clamp(value() + sign * StepFor(action), minimum(), maximum());
    setSliderPosition(target);
}

} // namespace kvx::nmZTUI::View
