// The chart as a chart file of its own: the sub-chart and the items its publication uses,
// written by the engine's project save through a save choice on the stack.

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Outputs/ChartOutput.h"
#include "Tessarin/Outputs/SaveChoiceImpl.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <string>

namespace kvx {

namespace {
/// The engine's format code of the current chart file.
constexpr int chartObjectFileType = 29;
} // namespace

bool CChartOutput::CreateChartObject(const QString &path, XChSubChart *subChart, bool include,
                                     CTessarinAttr *attributes, CDSize *outSize, double *outRatio,
                                     const std::int32_t *ids, const CDataInterfaceHolder &holder)
{
    if (path.isEmpty() || !subChart)
        return false;
    CSaveChoiceImpl choice(subChart, holder, !include, ids, true);
    CTessarin chart(subChart, attributes);
    chart.Init();
    if (IZTPubAdvancedDataInterface *data = holder.Get()) {
        chart.SetPubAdvancedDataInterface(holder);
        chart.HeaderFooterLayout();
        std::int64_t subChartId = 0;
        chart.GetSubchartId(&subChartId);
        CDSize place;
        data->MeasureSubChart(subChartId, place);
        chart.SetPubAdvancedDataInterface(CDataInterfaceHolder());
    }
    const std::wstring file = path.toStdWString();
    const bool saved = XSaveProjectFile(&choice, file.c_str(), chartObjectFileType, true) == 0;
    if (outSize)
        *outSize = chart.Geometry().GetSizeWithMargins();
    if (outRatio)
        *outRatio = chart.BoxExtents().GetBoxRatio(false);
    return saved;
}

} // namespace kvx
