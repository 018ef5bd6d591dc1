#pragma once

// CScrollData: the step sizes of a page container's scroll bars, taken from its active page
// when that is a chart view (its device line and page steps), (0, 0) otherwise.

#include "Panovex/Tabs/IGetScrollData.h"

namespace kvx::nmZTUI::View {

class CZTTabPageContainer;

namespace Scroll {

class CScrollData final : public IGetScrollData
{
public:
    explicit CScrollData(const CZTTabPageContainer *container)
        : m_container(container)
    {}
    QSize GetLineSize() const override;
    QSize GetPageSize() const override;

private:
    const CZTTabPageContainer *m_container;
};

} // namespace Scroll
} // namespace kvx::nmZTUI::View
