// The chart model's property family and its value change: every change of a property that the
// main program makes runs here as one property command (kind 6) in a step "Change
// properties", and every change of a value as one value command (kind 5) in a step "Change
// contents". The targets are checked first: a missing, foreign or dead object, an empty list
// or a target on a chart that may not be edited answers false and opens no step. A command
// that fails rolls the step back and leaves no undo entry.

#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProperty.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

#include <utility>
#include <vector>

namespace kvx {

namespace {

/// The hint the operations that pick their own end with: the chart's boxes are laid out anew.
constexpr int kModelPropsRelayoutHint = 6;

/// A property list that holds properties only (and at least one).
bool ModelPropsListUsable(CXPropList *properties)
{
    if (!properties || properties->IsEmpty())
        return false;
    for (std::size_t index = 0; index < properties->GetCount(); ++index)
        if (!properties->GetAt(index))
            return false;
    return true;
}

/// A property set: a property itself, or an iterator that hands out properties only.
bool ModelPropsSetUsable(XObj *propertySet)
{
    if (!propertySet)
        return false;
    if (propertySet->AsProperty())
        return true;
    XIterator *iterator = propertySet->AsIterator();
    if (!iterator || !iterator->xiRestart())
        return false;
    XPtr<XObj> element;
    while (iterator->Next(element))
        if (!element || !element->AsProperty())
            return false;
    iterator->xiRestart();
    return true;
}

} // namespace

bool CZTModel::ApplyPropertyCommand(const CZTCommand &command)
{
    XChProject *project = StepProject();
    if (!project)
        return false;
    CZTTransaction step(this, clientString(nmModelStepText::kChangeProperties));
    const int ran = ExecuteCommand(command);
    // Inside the step the command answers as a nested level: a failure is pending in the
    // project until the step closes.
    if (IsFailureCode(ran) || IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

bool CZTModel::ApplyObject(XObj *object, XProperty *property, int endHint, void *context)
{
    if (!property || !IsChangeable(object))
        return false;
    CXPropList properties;
    properties.AddTail(property);
    CXObjList objects;
    objects.AddTail(object);
    return ApplyPropertyCommand(CZTCommand(&properties, &objects, context, endHint));
}

bool CZTModel::ApplyToObjects(CXObjList *objects, XProperty *property, int endHint, void *context)
{
    if (!property || !IsChangeableList(objects))
        return false;
    CXPropList properties;
    properties.AddTail(property);
    return ApplyPropertyCommand(CZTCommand(&properties, objects, context, endHint));
}

bool CZTModel::ApplyListToObject(XObj *object, CXPropList *properties, int endHint, void *context)
{
    if (!ModelPropsListUsable(properties) || !IsChangeable(object))
        return false;
    CXObjList objects;
    objects.AddTail(object);
    return ApplyPropertyCommand(CZTCommand(properties, &objects, context, endHint));
}

bool CZTModel::ApplyListToObjects(CXObjList *objects, CXPropList *properties, int endHint,
                                  void *context)
{
    if (!ModelPropsListUsable(properties) || !IsChangeableList(objects))
        return false;
    return ApplyPropertyCommand(CZTCommand(properties, objects, context, endHint));
}

bool CZTModel::ApplyToSelection(CZTSelection *selection, XProperty *property, int endHint,
                                void *context)
{
    if (!property || !IsChangeableList(selection))
        return false;
    CXPropList properties;
    properties.AddTail(property);
    return ApplyPropertyCommand(
        CZTCommand(&properties, static_cast<XObj *>(selection), context, endHint));
}

bool CZTModel::ApplyListToSelection(CZTSelection *selection, CXPropList *properties, int endHint,
                                    void *context)
{
    if (!ModelPropsListUsable(properties) || !IsChangeableList(selection))
        return false;
    return ApplyPropertyCommand(
        CZTCommand(properties, static_cast<XObj *>(selection), context, endHint));
}

bool CZTModel::ApplyPropertySet(XObj *object, XObj *propertySet, int endHint, void *context)
{
    if (!ModelPropsSetUsable(propertySet) || !IsChangeable(object))
        return false;
    CXObjList objects;
    objects.AddTail(object);
    return ApplyPropertyCommand(CZTCommand(propertySet, &objects, context, endHint));
}

bool CZTModel::ApplyPropertySetToObjects(CXObjList *objects, XObj *propertySet, int endHint,
                                         void *context)
{
    if (!ModelPropsSetUsable(propertySet) || !IsChangeableList(objects))
        return false;
    return ApplyPropertyCommand(CZTCommand(propertySet, objects, context, endHint));
}

bool CZTModel::ApplyPropertySetToSelection(CZTSelection *selection, XObj *propertySet, int endHint,
                                           void *context)
{
    if (!ModelPropsSetUsable(propertySet) || !IsChangeableList(selection))
        return false;
    return ApplyPropertyCommand(
        CZTCommand(propertySet, static_cast<XObj *>(selection), context, endHint));
}

bool CZTModel::ApplyPropertySetToElements(const CZTElementList &elements, XObj *propertySet)
{
    if (elements.IsEmpty())
        return false;
    // A multi-record box brings its record boxes along, so that each record takes the set.
    // The selection only carries the elements to the command: the marks the view shows are
    // put back as they were.
    std::vector<std::pair<CZTElement *, bool>> marks;
    const auto note = [&marks](CZTElement *element) {
        if (element)
            marks.emplace_back(element, element->IsSelect());
    };
    for (CZTElement *element : elements) {
        note(element);
        if (auto *box = dynamic_cast<CZTBox *>(element))
            for (CZTBox *record : box->GetMRBChildList())
                note(record);
    }
    CZTSelection selection;
    for (CZTElement *element : elements)
        selection.AddElement(element, true);
    const bool applied =
        !selection.IsEmpty() &&
        ApplyPropertySetToSelection(&selection, propertySet, kModelPropsRelayoutHint, nullptr);
    for (const auto &[element, selected] : marks)
        element->SetSelect(selected);
    return applied;
}

bool CZTModel::ChangeContents(const XVariant &value, XObj *target, int endHint, void *context)
{
    XChProject *project = StepProject();
    if (!project || !IsChangeable(target))
        return false;
    CZTTransaction step(this, clientString(nmModelStepText::kChangeContents));
    const int ran = ExecuteCommand(CZTCommand(&value, target, context, endHint));
    if (IsFailureCode(ran) || IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
