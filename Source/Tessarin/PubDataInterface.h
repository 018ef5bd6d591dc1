#pragma once

// IZTPubAdvancedDataInterface: what a chart asks of the publishing run it is drawn for (the
// publisher implements it): the target the pages go to, whether pages are drawn without their
// background, and the scale a published sub-chart is drawn at.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

/// Where a publishing run sends its pages.
enum EIPTarget : int {
    iptNone = 0,
    iptPrinter = 1,
    iptWordProcessor = 2,
    iptPresentation = 3,
    iptPicture = 4,
    iptViewerDocument = 5,
    iptMetafile = 6,
    iptHtml = 7,
    iptPdf = 8,
    iptOnlineService = 9,
};

class IZTPubAdvancedDataInterface
{
public:
    virtual EIPTarget GetTarget() = 0;
    virtual bool IsNoPageBackground() = 0;
    /// The scale the sub-chart is drawn at to fit `available` (inches); expected positive.
    virtual double GetSubChartScale(std::int64_t subChartId, const CDSize &available) = 0;

protected:
    ~IZTPubAdvancedDataInterface() = default;
};

} // namespace kvx
