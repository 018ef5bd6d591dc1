#include "ZentrelClient/Controllers/ChartFieldsFormat.h"

#include "Panovex/ChartView/XObjList.h"
#include "Widgora/PropList/StdPropList.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Services/Comparer.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <algorithm>

namespace kvx {
namespace {

/// The hint the step ends with: the boxes are laid out anew.
constexpr int kFieldsFormatRelayoutHint = 6;

/// The field type of a picture field (the low byte of a definition's type word).
constexpr int kPictureFieldType = 5;

} // namespace

std::vector<long> CChartFieldsFormat::FieldIds(XProject *project)
{
    std::vector<long> ids;
    XPtr<XIterator> definitions;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&definitions);
    for (XPtr<XObj> object; definitions && definitions->Next(object);)
        if (XChFieldDef *definition = object ? object->AsFieldDef() : nullptr)
            ids.push_back(definition->GetId());
    return ids;
}

std::vector<long> CChartFieldsFormat::PictureFieldIds(XProject *project)
{
    std::vector<long> ids;
    XPtr<XIterator> definitions;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&definitions);
    for (XPtr<XObj> object; definitions && definitions->Next(object);)
        if (XChFieldDef *definition = object ? object->AsFieldDef() : nullptr;
            definition && definition->FieldType() == kPictureFieldType)
            ids.push_back(definition->GetId());
    return ids;
}

void CChartFieldsFormat::AddFields(XChPosition *position, const std::vector<long> &ids,
                                   std::vector<XPtr<XObj>> &out)
{
    if (!position)
        return;
    for (long id : ids) {
        XChField *field = nullptr;
        if (!CComparer::GetFieldByIds(&field, position, {id}) || !field)
            continue;
        XPtr<XChField> held;
        held.Attach(field);
        // A box's fields are its own: no other box hands the same one out.
        XObj *object = static_cast<XObj *>(field);
        if (std::none_of(out.end() - std::min<std::ptrdiff_t>(std::ptrdiff_t(out.size()),
                                                                std::ptrdiff_t(ids.size())),
                         out.end(),
                         [object](const XPtr<XObj> &kept) { return kept.Get() == object; }))
            out.emplace_back(object);
    }
}

std::vector<XPtr<XObj>> CChartFieldsFormat::FieldsOfShownChart(IElementHost *elements,
                                                                XProject *project)
{
    std::vector<XPtr<XObj>> targets;
    if (!elements)
        return targets;
    const std::vector<long> ids = FieldIds(project);
    struct SWalk
    {
        const std::vector<long> *ids;
        std::vector<XPtr<XObj>> *out;
    } walk{&ids, &targets};
    elements->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *into = static_cast<SWalk *>(data);
            if (node && node->AsBox())
                AddFields(node->GetRecord(), *into->ids, *into->out);
        },
        7, &walk);
    return targets;
}

std::vector<XPtr<XObj>> CChartFieldsFormat::FieldsOfChart(XChart *chart, XProject *project)
{
    std::vector<XPtr<XObj>> out;
    if (!chart)
        return out;
    const std::vector<long> ids = FieldIds(project);
    struct SWalk
    {
        const std::vector<long> *ids;
        std::vector<XPtr<XObj>> *out;
    } walk{&ids, &out};
    chart->ForEachBox(
        [](XChBox *box, void *data) {
            auto *into = static_cast<SWalk *>(data);
            AddFields(dynamic_cast<XChPosition *>(box), *into->ids, *into->out);
        },
        &walk, false, false);
    return out;
}

bool CChartFieldsFormat::Apply(CZTModel &model, const std::vector<XPtr<XObj>> &targets,
                               CStdPropList &list, bool fieldKinds, const QString &caption,
                               void *origin)
{
    CXPropList properties;
    if (list.xiRestart()) {
        XPtr<XObj> element;
        while (list.Next(element)) {
            XProperty *property = element ? element->AsProperty() : nullptr;
            const int kind = property ? int(property->GetPropId()) : -1;
            if (property && (!fieldKinds || (kind >= 4 && kind <= 6)))
                properties.AddTail(property);
        }
        list.xiRestart();
    }
    if (targets.empty() || properties.IsEmpty())
        return false;
    nmZTUI::View::CXObjList objects;
    for (const XPtr<XObj> &target : targets)
        objects.AddTail(target.Get());
    CZTTransaction step(&model, caption);
    if (!model.ApplyListToObjects(&objects, &properties, kFieldsFormatRelayoutHint, origin)) {
        step.Cancel();
        return false;
    }
    return true;
}

} // namespace kvx
