#pragma once

// IGetScrollData: where a scroll bar learns its steps, in pixels.

#include <QtCore/QSize>

namespace kvx::nmZTUI::View {

class IGetScrollData
{
public:
    /// The step of one arrow click.
    virtual QSize GetLineSize() const = 0;
    /// The step of one click in the page area.
    virtual QSize GetPageSize() const = 0;
    virtual ~IGetScrollData() = default;
};

} // namespace kvx::nmZTUI::View
