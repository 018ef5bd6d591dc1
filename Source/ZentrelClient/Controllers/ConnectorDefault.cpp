#include "ZentrelClient/Controllers/ConnectorDefault.h"

#include "Corvalin/Designs/DesignDefaultSpread.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProperty.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

namespace kvx {

bool CConnectorDefault::IsConnectorLook(const XProperty *property)
{
    if (!property || property->GetMembers() == 0)
        return false;
    const EXProperty kind = property->GetPropId();
    return kind == xpLineStyle || kind == xpLineShadow || kind == xpLineLabelStyle;
}

bool CConnectorDefault::Set(CZTModel *model, XChart *chart,
                            const std::vector<XProperty *> &properties, void *origin)
{
    if (!model || !chart)
        return false;
    std::vector<XProperty *> looks;
    for (XProperty *property : properties)
        if (IsConnectorLook(property))
            looks.push_back(property);
    if (looks.empty())
        return false;
    CZTTransaction step(model, clientString(nmModelStepText::kChangeConnectorDefaults), origin);
    for (XProperty *look : looks)
        kvxutils::SetChartDefault(chart, look, false);
    step.End();
    return true;
}

} // namespace kvx
