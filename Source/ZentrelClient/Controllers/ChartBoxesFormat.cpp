#include "ZentrelClient/Controllers/ChartBoxesFormat.h"

#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/PositionProps.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/TypedPtrList.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ChartFieldsFormat.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

namespace kvx {
namespace {

/// The hint the step ends with: the boxes are laid out anew.
constexpr int kBoxesFormatRelayoutHint = 6;

bool isFieldKind(int kind)
{
    return kind >= 4 && kind <= 6;
}

/// The properties of `list` that `take` accepts by kind.
template <typename Take>
void propertiesOf(CStdPropList &list, CXPropList &out, Take take)
{
    if (!list.xiRestart())
        return;
    XPtr<XObj> element;
    while (list.Next(element))
        if (XProperty *property = element ? element->AsProperty() : nullptr;
            property && take(int(property->GetPropId())))
            out.AddTail(property);
    list.xiRestart();
}

bool applyTo(CZTModel &model, const std::vector<XPtr<XObj>> &targets, CXPropList &properties,
             void *origin)
{
    if (targets.empty() || properties.IsEmpty())
        return false;
    nmZTUI::View::CXObjList objects;
    for (const XPtr<XObj> &target : targets)
        objects.AddTail(target.Get());
    return model.ApplyListToObjects(&objects, &properties, kBoxesFormatRelayoutHint, origin);
}

/// Every box design of `chart` holds an item of each kind of `looks`, so that each can take
/// its look (a design made by the chart's designer holds only the kinds it sets).
void ensureDesignItems(CChart &chart, CXPropList &looks)
{
    std::vector<XPtr<XChBoxDesign>> designs;
    XPtr<XIterator> all;
    chart.GetChildren(ciBoxDesign, &all);
    for (XPtr<XObj> element; all && all->Next(element);)
        if (auto *design = dynamic_cast<XChBoxDesign *>(element.Get()))
            designs.emplace_back(design);
    looks.xiRestart();
    for (XPtr<XObj> element; looks.Next(element);)
        if (XProperty *property = element ? element->AsProperty() : nullptr)
            for (const XPtr<XChBoxDesign> &design : designs)
                CPositionProps::DesignDefaultItem(design.Get(), int(property->GetPropId()), true);
}

/// The picture look's item of each of `fieldIds` in every box design of `chart`, made where
/// missing, so that a picture default is kept whether or not a design listed the field yet.
void ensurePictureItems(CChart &chart, const std::vector<long> &fieldIds)
{
    XPtr<XIterator> all;
    chart.GetChildren(ciBoxDesign, &all);
    for (XPtr<XObj> element; all && all->Next(element);)
        if (CDesignMap *design = CDesignMap::Of(element.Get()))
            for (long id : fieldIds)
                if (XPtr<CDesignList> list = design->EnsureList(int(id)))
                    list->EnsureItemOf(xpImageStyle);
}

} // namespace

std::vector<XPtr<XObj>> CChartBoxesFormat::FloatingBoxesOf(IElementHost *elements, XChart *whole)
{
    std::vector<XPtr<XObj>> out;
    const auto take = [&out](XObj *object) {
        auto *drawing = dynamic_cast<CDrawing *>(object);
        if (drawing && drawing->Type() != CDrawing::typeNone &&
            drawing->Type() != CDrawing::typeLineLabel && drawing->Type() != CDrawing::typeLine)
            out.emplace_back(object);
    };
    if (elements) {
        for (CZTFreeObj *object : elements->Items().GetFreeObjList())
            if (dynamic_cast<CZTFreeObjBox *>(object) && object->GetXObj())
                take(object->GetXObj());
        return out;
    }
    CChart *owner = whole ? CChart::Of(static_cast<XObj *>(whole)) : nullptr;
    if (!owner)
        return out;
    for (const std::vector<CDataUnknown *> *list : {&owner->FreeDrawings(), &owner->BoundDrawings()})
        for (CDataUnknown *drawing : *list)
            if (drawing)
                take(static_cast<XObj *>(static_cast<XObject *>(drawing)));
    return out;
}

std::vector<XPtr<XObj>> CChartBoxesFormat::PositionsOfShownChart(IElementHost *elements)
{
    std::vector<XPtr<XObj>> out;
    if (!elements)
        return out;
    elements->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node && node->AsBox())
                if (XChPosition *position = node->GetRecord())
                    static_cast<std::vector<XPtr<XObj>> *>(data)->emplace_back(
                        static_cast<XObj *>(position));
        },
        7, &out);
    return out;
}

std::vector<XPtr<XObj>> CChartBoxesFormat::PositionsOfChart(XChart *chart)
{
    std::vector<XPtr<XObj>> out;
    if (!chart)
        return out;
    chart->ForEachBox(
        [](XChBox *box, void *data) {
            if (auto *position = dynamic_cast<XChPosition *>(box))
                static_cast<std::vector<XPtr<XObj>> *>(data)->emplace_back(
                    static_cast<XObj *>(position));
        },
        &out, false, false);
    return out;
}

bool CChartBoxesFormat::Apply(CZTModel &model, const std::vector<XPtr<XObj>> &positions,
                              const std::vector<XPtr<XObj>> &fields, CStdPropList &list,
                              const QString &caption, void *origin)
{
    CXPropList looks;
    CXPropList texts;
    propertiesOf(list, looks, [](int kind) { return !isFieldKind(kind); });
    propertiesOf(list, texts, isFieldKind);
    if ((positions.empty() || looks.IsEmpty()) && (fields.empty() || texts.IsEmpty()))
        return false;
    CZTTransaction step(&model, caption, origin);
    const bool boxes = applyTo(model, positions, looks, origin);
    const bool inFields = applyTo(model, fields, texts, origin);
    if (!boxes && !inFields) {
        step.Cancel();
        return false;
    }
    step.End(kBoxesFormatRelayoutHint);
    return true;
}

bool CChartBoxesFormat::KeepDefaults(XChart *chart, XProject *project, CStdPropList &list,
                                     bool boxes, bool texts)
{
    CChart *owner = chart ? CChart::Of(static_cast<XObj *>(chart)) : nullptr;
    if (!owner)
        return false;
    CXPropList looks;
    CXPropList fieldTexts;
    CXPropList pictures;
    if (boxes) {
        propertiesOf(list, looks, [](int kind) { return !isFieldKind(kind); });
        propertiesOf(list, pictures, [](int kind) { return kind == int(xpImageStyle); });
    }
    if (texts)
        propertiesOf(list, fieldTexts, [](int kind) { return kind == 4 || kind == 5; });
    if (looks.IsEmpty() && fieldTexts.IsEmpty() && pictures.IsEmpty())
        return false;
    CChartDefaults defaults(*owner);
    const std::vector<long> ids = CChartFieldsFormat::FieldIds(project);
    bool kept = false;
    ensureDesignItems(*owner, looks);
    looks.xiRestart();
    for (XPtr<XObj> element; looks.Next(element);)
        if (XProperty *property = element ? element->AsProperty() : nullptr)
            kept = defaults.SetDesignFieldProp(CChartDefaults::everyLevel, CChartDefaults::wholeBox,
                                               property) ||
                   kept;
    fieldTexts.xiRestart();
    for (XPtr<XObj> element; fieldTexts.Next(element);)
        if (XProperty *property = element ? element->AsProperty() : nullptr)
            for (long id : ids)
                kept = defaults.SetDesignFieldProp(CChartDefaults::everyLevel, int(id), property) ||
                       kept;
    // A picture's look is the default of every picture field the project defines.
    const std::vector<long> pictureIds =
        pictures.IsEmpty() ? std::vector<long>() : CChartFieldsFormat::PictureFieldIds(project);
    if (!pictureIds.empty())
        ensurePictureItems(*owner, pictureIds);
    pictures.xiRestart();
    for (XPtr<XObj> element; pictures.Next(element);)
        if (XProperty *property = element ? element->AsProperty() : nullptr)
            for (long id : pictureIds)
                kept = defaults.SetDesignFieldProp(CChartDefaults::everyLevel, int(id), property) ||
                       kept;
    return kept;
}

} // namespace kvx
