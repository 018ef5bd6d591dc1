#include "ZentrelClient/Model/ConnectionRouting.h"

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Position/Position.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

namespace kvx {
namespace {

/// The box's connector keeping its reporting line's routing; none when the box is not placed
/// freely.
COnnector *routingConnector(XChPosition *position)
{
    CPosition *box = CPosition::Of(position);
    if (!box || !(box->GetFlags(false) & COnnector::freeFormBoxFlag))
        return nullptr;
    return ExactCast<COnnector>(box->ConnectorPart(1));
}

} // namespace

bool CConnectionRouting::Read(XChPosition *position, std::uint32_t &value)
{
    const COnnector *line = routingConnector(position);
    if (!line)
        return false;
    value = line->Routing();
    return true;
}

std::uint32_t CConnectionRouting::WithSide(std::uint32_t value, std::uint32_t side)
{
    return (value & ~std::uint32_t(kSides)) | (side & kSides);
}

bool CConnectionRouting::Apply(CZTModel &model, XChPosition *position, std::uint32_t value,
                               void *origin)
{
    COnnector *line = routingConnector(position);
    if (!line || model.IsReadOnly())
        return false;
    if (line->Routing() == (value & COnnector::flagExtra))
        return true;
    CZTTransaction step(&model, chartStepName(nmChartStep::kChangeProperties), origin);
    if (!line->SetRouting(value)) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
