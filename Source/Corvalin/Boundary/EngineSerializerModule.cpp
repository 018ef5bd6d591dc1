#include "Corvalin/Boundary/EngineSerializerModule.h"

#include "Corvalin/Boundary/ChartFormat.h"
#include "Corvalin/Boundary/TemplateFormat.h"
#include "Corvalin/Boundary/ViewerFormat.h"
#include "Corvalin/Boundary/XSerializer.h"

namespace kvx {

namespace {

/// Probe lengths: the chart reader looks at its magic, the viewer reader at its header; the
/// oldest viewer version has only a one-byte mark.
constexpr int chartProbeLength = 10;
constexpr int viewerProbeLength = 56;
constexpr int oldestViewerProbeLength = 1;

} // namespace

XSerializerModule *MakeEngineSerializerModule()
{
    std::vector<SerializerDescriptor> rows(8);
    rows.reserve(24);
    FillTemplateDescriptors(rows.data());
    // Code 1 is the down-level chart writer (the version 4.1 layout).
    for (int code : {1, 5, 9, 13, 17, 21, 25, 29})
        rows.push_back({code, u".ztx", chartProbeLength, &ChartReaderFactory, &ChartWriterFactory});
    for (int code : {31, 27, 23, 19, 15, 11, 7, 3}) {
        // No factory takes code 3.
        rows.push_back({code, u".qyv", code == 3 ? oldestViewerProbeLength : viewerProbeLength,
                        code == 3 ? nullptr : &ViewerReaderFactory,
                        code == 3 ? nullptr : &ViewerWriterFactory});
    }
    return new XSerializerModule(std::move(rows));
}

} // namespace kvx
