#include "Corvalin/Designs/LabelCreation.h"

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"

#include <utility>
#include <vector>

namespace kvxutils {

namespace {

/// The property kinds a label takes from its defaults: drawing style, box style, box shadow,
/// text style, text shadow.
constexpr kvx::EXProperty labelDefaultKinds[] = {kvx::xpDrawingStyle, kvx::xpBoxStyle,
                                                 kvx::xpBoxShadow, kvx::xpTextStyle,
                                                 kvx::xpTextShadow};

kvx::CDesignList *labelDefaultsList(kvx::CProjectServices &project, kvx::XPtr<kvx::CDesignList> &held)
{
    kvx::XPtr<kvx::XObj> found;
    if (!project.Root().FindChild(kvx::ciDesignMap, kvx::ciDrawing, &found) || !found)
        return nullptr;
    kvx::CDesignMap *map = kvx::CDesignMap::Of(found.Get());
    if (!map || !map->FindList(kvx::CDrawing::typeLineLabel, &held))
        return nullptr;
    return held.Get();
}

} // namespace

kvx::CDrawing *CreateLabel(kvx::XObj *object, int binding, kvx::XChart *chart)
{
    kvx::CDataUnknown *chartData = chart ? chart->AsDataUnknown() : nullptr;
    kvx::CDataUnknown *bound = object ? object->AsDataUnknown() : nullptr;
    kvx::CProjectServices *project = kvx::ProjectOf(chartData);
    if (!project || !bound)
        return nullptr;
    kvx::CDoingScope step(project);
    kvx::CDrawing *label = kvx::drawing_labels::CreateLabel(
        bound, static_cast<kvx::CDrawing::EBinding>(binding), chartData);
    if (!label)
        return nullptr;
    kvx::XPtr<kvx::CDesignList> held;
    kvx::CDesignList *defaults = labelDefaultsList(*project, held);
    if (!defaults)
        return label; // no defaults: the label keeps what a new drawing has
    // The list holds no references: `kept` keeps the properties alive until the command ran.
    std::vector<kvx::XPtr<kvx::XProperty>> kept;
    kvx::XPtr<kvx::CStdListIterator> properties;
    properties.Assign(new kvx::CStdListIterator);
    for (const kvx::EXProperty kind : labelDefaultKinds) {
        kvx::XPtr<kvx::CDesignItem> item;
        kvx::XPtr<kvx::XProperty> property;
        if (!defaults->FindItem(kind, &item) || !item || !kvx::XCreateProp(&property, kind) ||
            !property)
            continue;
        property->SetMembers(0);
        if (!item->GetProp(property.Get(), false) || property->GetMembers() == 0)
            continue;
        if (auto *style = kvx::ExactCast<kvx::CDrawingStyle>(property.Get())) {
            // The members are set, the mask stays as the defaults made it.
            style->m_kind = kvx::CDrawing::typeLineLabel;
            style->m_options1 = labelOptions1;
            style->m_options2 = labelOptions2;
            style->m_anchorMode = binding;
            style->m_anchor = kvx::XPtr<kvx::XObj>(object);
        }
        properties->append(property.Get());
        kept.push_back(std::move(property));
    }
    if (properties->xiGetSize() > 0)
        project->Project().ExecuteCommand(kvx::XCommand(
            kvx::ckSetProperty, static_cast<kvx::XIterator *>(properties.Get()),
            static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(label))));
    return label;
}

} // namespace kvxutils
