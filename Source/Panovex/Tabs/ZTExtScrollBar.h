#pragma once

// CZTExtScrollBar: a scroll bar whose arrow and page steps come from a step-size source (the
// chart view it serves) instead of its own settings. Pressing an arrow or the page area keeps
// the bar's own repeating; only the distance of each step changes.

#include <QtWidgets/QScrollBar>

namespace kvx::nmZTUI::View {

class IGetScrollData;

class CZTExtScrollBar : public QScrollBar
{
public:
    explicit CZTExtScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    /// The step-size source; not owned, may be none.
    void SetScrollData(IGetScrollData *source) { m_source = source; }
    IGetScrollData *GetScrollData() const { return m_source; }

    /// The step of `action` (an arrow or page action of QAbstractSlider): the source's line
    /// or page size along the bar (the bar's own single step or page step without a source),
    /// at least 1 and at most the bar's range.
    int StepFor(int action) const;

private:
    void ApplyStep(int action);

    IGetScrollData *m_source = nullptr;
};

} // namespace kvx::nmZTUI::View
