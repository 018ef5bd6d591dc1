#include "Corvalin/Chart/ChartBoxLinker.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/BoxLinkSetting.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace kvx {

namespace chart_box_linker {

/// The boxes met so far by key, and the links the walk asks for, in walk order.
struct LinkWalk
{
    XChFieldDef *keyField = nullptr;
    std::map<int, XPtr<CPosition>> latestByObject;
    std::map<QString, XPtr<CPosition>> latestByText;
    std::vector<std::pair<XPtr<CPosition>, XPtr<CPosition>>> links; ///< (box, earlier box)
};

/// Notes `box` as the latest of its key and the link to the earlier box of that key.
template <class Key>
void noteKey(std::map<Key, XPtr<CPosition>> &latest, const Key &key, CPosition *box, LinkWalk &walk)
{
    XPtr<CPosition> &slot = latest[key];
    if (slot)
        walk.links.emplace_back(XPtr<CPosition>(box), slot);
    slot = XPtr<CPosition>(box);
}

void visitBox(CPosition &visited, void *data)
{
    auto &walk = *static_cast<LinkWalk *>(data);
    CPosition *box = &visited;
    XVariant key;
    // A filled value the box keeps in its table reads as its value object would read it.
    XVariant scratch;
    const XVariant *kept = walk.keyField->GetKind() == 3
                               ? box_field_value::StoredValueOf(box, walk.keyField, scratch)
                               : nullptr;
    if (kept && !kept->IsEmpty()) {
        key = *kept;
    } else {
        CFieldVal *value = box_field_value::ValueOf(box, walk.keyField);
        if (!value || !value->GetValue(key))
            return;
    }
    if (key.GetKind() == xvObject || key.GetKind() == xvTaggedObject) {
        CDataUnknown *object = key.GetObject() ? key.GetObject()->AsDataUnknown() : nullptr;
        if (object)
            noteKey(walk.latestByObject, object->GetId(), box, walk);
    } else if (key.GetKind() == xvText) {
        const QString text = key.GetText();
        if (!text.isEmpty())
            noteKey(walk.latestByText, text, box, walk);
    }
}

} // namespace chart_box_linker

int CChartBoxLinker::Run()
{
    namespace cbl = chart_box_linker;
    m_chart.ClearDottedLines();
    CDataFactory *factory = model_services::FactoryOf(&m_chart);
    CProjectServices *project = factory ? ProjectOf(&m_chart) : nullptr;
    if (!project || !project->Defaults().BoxLinkSetting().IsSet())
        return 0;
    XChFieldDef *raw = nullptr;
    if (!project->Project().GetFieldDef(project->Defaults().BoxLinkSetting().keyFieldId, &raw) ||
        !raw)
        return 0;
    XPtr<XChFieldDef> keyField;
    keyField.Attach(raw);

    cbl::LinkWalk walk;
    walk.keyField = keyField.Get();
    m_chart.ForEachOwnBox(&cbl::visitBox, &walk, true, true);
    // Each link is a command of its own, so that undo takes the ring apart again.
    for (const auto &[box, earlier] : walk.links) {
        XCommand link(ckAddLink, static_cast<XChPosition *>(earlier.Get()),
                      static_cast<XChPosition *>(box.Get()));
        project->Project().ExecuteCommand(link);
    }
    return static_cast<int>(walk.links.size());
}

} // namespace kvx
