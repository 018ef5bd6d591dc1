#include "ZentrelClient/View/TemplateProperties.h"

#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Services/Comparer.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/TemplatePaletteTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QPoint>

namespace kvx {
namespace {

/// The apply modes the model is given: one element or field, the fields and the position of
/// a box.
constexpr int kElementMode = 6;
constexpr int kBoxMode = 2;

/// The step every application here is part of.
QString applyStepName()
{
    return templatePaletteString(nmTemplatePaletteText::kApplyStep);
}

} // namespace

CTemplateProperties::CTemplateProperties(CZentrelView &view, Filler filler)
    : m_view(view)
    , m_filler(std::move(filler))
{}

bool CTemplateProperties::PreparePropertyMap(const QString &source, PropertyMap &map,
                                             int elementKinds)
{
    map.clear();
    CZTModel *model = m_view.GetModel();
    if (!model || source.isEmpty() || !m_filler)
        return false;
    return m_filler(source, map, elementKinds, model) && !map.empty();
}

bool CTemplateProperties::applyToObject(void *object, CStdPropList &list, int mode)
{
    CZTModel *model = m_view.GetModel();
    auto *target = static_cast<XObj *>(object);
    if (!model || !target || list.Size() == 0)
        return false;
    list.xiRestart();
    const bool applied = model->ApplyPropertySet(target, &list, mode, &m_view);
    list.xiRestart();
    return applied;
}

bool CTemplateProperties::ApplyPropertiesToSelection(PropertyMap &map)
{
    CZTSelection *selection = m_view.GetSelection();
    CZTModel *model = m_view.GetModel();
    if (!selection || selection->IsEmpty() || !model || map.empty())
        return false;
    // A copy: the model's step may rebuild the chart's elements it walks.
    CZTElementList elements;
    for (CZTElement *element : selection->GetSelectionList())
        elements.AddTail(element);
    CZTTransaction step(model, applyStepName(), &m_view);
    bool any = false;
    // Inside the one step: an element that takes nothing must not cancel what the others took.
    for (CZTElement *element : elements)
        any = elementLooks(element, map) || any;
    if (!any)
        step.Cancel();
    return any;
}

bool CTemplateProperties::ApplyPropertiesToElement(CZTElement *element, PropertyMap &map)
{
    return inOneStep([&] { return elementLooks(element, map); });
}

bool CTemplateProperties::ApplyPropertiesToBox(CZTGroupBox *box, PropertyMap &map)
{
    return inOneStep([&] { return boxLooks(box, map); });
}

bool CTemplateProperties::ApplyPropertiesToField(CZTField *field, PropertyMap &map)
{
    return inOneStep([&] { return fieldLooks(field, map); });
}

bool CTemplateProperties::inOneStep(const std::function<bool()> &apply)
{
    CZTModel *model = m_view.GetModel();
    if (!model)
        return false;
    CZTTransaction step(model, applyStepName(), &m_view);
    if (apply())
        return true;
    step.Cancel();
    return false;
}

bool CTemplateProperties::elementLooks(CZTElement *element, PropertyMap &map)
{
    if (!element || map.empty())
        return false;
    if (element->GetType() == zteBox)
        return boxLooks(dynamic_cast<CZTGroupBox *>(element), map);
    if (element->GetType() == zteField)
        return fieldLooks(dynamic_cast<CZTField *>(element), map);
    auto whole = map.find(CTemplatePropertyMap::kWhole);
    return whole != map.end() && applyToObject(element->GetXObj(), whole->second, kElementMode);
}

bool CTemplateProperties::boxLooks(CZTGroupBox *box, PropertyMap &map)
{
    XChPosition *position = box ? box->GetRecord() : nullptr;
    if (!m_view.GetModel() || map.empty() || !position)
        return false;
    XPtr<XChPosition> held(position);
    bool any = false;
    for (auto &[key, list] : map) {
        if (key < 0)
            continue;
        XChField *field = nullptr;
        if (!CComparer::GetFieldByIds(&field, position, {long(key)}) || !field)
            continue;
        XPtr<XChField> own;
        own.Attach(field);
        any = applyToObject(static_cast<XObj *>(field), list, kBoxMode) || any;
    }
    auto whole = map.find(CTemplatePropertyMap::kWhole);
    if (whole != map.end())
        any = applyToObject(static_cast<XObj *>(position), whole->second, kBoxMode) || any;
    return any;
}

bool CTemplateProperties::fieldLooks(CZTField *field, PropertyMap &map)
{
    XObj *object = field ? field->GetXObj() : nullptr;
    if (!m_view.GetModel() || map.empty() || !field || field->GetID() < 0 || !object)
        return false;
    auto entry = map.find(int(field->GetID()));
    if (entry == map.end())
        entry = map.find(CTemplatePropertyMap::kWhole);
    return entry != map.end() && applyToObject(object, entry->second, kElementMode);
}

CZTElement *CTemplateProperties::elementAt(const QPoint &point) const
{
    if (!m_view.GetTessarin())
        return nullptr;
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    CHitTestInfo hit;
    return CControllerChart::HitTest(&m_view, at, hit) ? hit.GetHitElement() : nullptr;
}

CZTField *CTemplateProperties::GetFieldAt(const QPoint &point) const
{
    if (!m_view.GetTessarin())
        return nullptr;
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    CHitTestInfo hit;
    if (!CControllerChart::HitTest(&m_view, at, hit) || !hit.GetHitElement())
        return nullptr;
    if (hit.GetHitElement()->GetType() == zteField)
        return dynamic_cast<CZTField *>(hit.GetHitElement());
    auto *record = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
    CZTLabel *label = record ? record->m_element : nullptr;
    return label && label->GetType() == zteField ? static_cast<CZTField *>(label) : nullptr;
}

int CTemplateProperties::SelectionKinds() const
{
    int kinds = 0;
    if (const CZTSelection *selection = m_view.GetSelection())
        for (CZTElement *element : selection->GetSelectionList())
            kinds |= element ? int(element->GetType()) : 0;
    return kinds;
}

bool CTemplateProperties::PastePropertiesAtCursor(const QString &source, const QPoint &point)
{
    CZTModel *model = m_view.GetModel();
    if (!model || !m_view.GetTessarin() || source.isEmpty())
        return false;
    CZTTransaction step(model, applyStepName(), &m_view);
    CZTElement *element = elementAt(point);
    CZTSelection *selection = m_view.GetSelection();
    PropertyMap map;
    bool applied = false;
    if (element && selection && selection->IsSelect(static_cast<const CZTElement *>(element))) {
        applied = PreparePropertyMap(source, map, SelectionKinds()) &&
                  ApplyPropertiesToSelection(map);
    } else if (element) {
        if (selection)
            m_view.SetActiveElement(element, true, true, true, false);
        applied = PreparePropertyMap(source, map, int(element->GetType())) &&
                  ApplyPropertiesToElement(element, map);
    } else {
        // Nothing under the cursor: the shown sub-chart as a whole.
        auto *chart = static_cast<XObj *>(m_view.GetXSubChart());
        auto whole = map.end();
        applied = PreparePropertyMap(source, map, zteChart) &&
                  (whole = map.find(CTemplatePropertyMap::kWhole)) != map.end() &&
                  applyToObject(chart, whole->second, kElementMode);
    }
    if (!applied)
        step.Cancel();
    return applied;
}

bool CTemplateProperties::PasteFieldPropertiesAtCursor(const QString &source,
                                                       const QPoint &point)
{
    CZTModel *model = m_view.GetModel();
    if (!model || source.isEmpty())
        return false;
    CZTField *field = GetFieldAt(point);
    PropertyMap map;
    if (!field || !PreparePropertyMap(source, map, zteField))
        return false;
    CZTSelection *selection = m_view.GetSelection();
    if (selection && selection->IsSelect(static_cast<const CZTElement *>(field)))
        return ApplyPropertiesToSelection(map);
    m_view.SetActiveElement(field, true, true, true, false);
    return ApplyPropertiesToField(field, map);
}

} // namespace kvx
