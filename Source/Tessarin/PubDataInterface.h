#pragma once

// IZTPubAdvancedDataInterface: what a chart asks of the publishing run it is drawn for (the
// publisher implements it): the target the pages go to, whether pages are drawn without their
// background, and the scale a published sub-chart is drawn at.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

class CZTPrintInfo;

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

    // What the layout of a published chart asks and records. A run that does not take part
    // answers no target kind (-1), loads no page grid and keeps no sizes.
    /// The publishing target kind: 2 printed pages (a paged target), 3 word processor, 4
    /// presentation, 5 viewer, 7 HTML, 8 PDF, 9 online service; -1 when not set.
    virtual int GetPublishTarget() { return -1; }
    /// Fills the pages across and down of the published document; false when it cannot.
    virtual bool LoadPrintInfo(CZTPrintInfo &info)
    {
        (void)info;
        return false;
    }
    /// Keeps the laid-out size of a sub-chart (inches) and its box ratio for the publication.
    virtual void RecordSubChartSize(std::int64_t subChartId, const CDSize &size, double boxRatio)
    {
        (void)subChartId;
        (void)size;
        (void)boxRatio;
    }

protected:
    ~IZTPubAdvancedDataInterface() = default;
};

} // namespace kvx
