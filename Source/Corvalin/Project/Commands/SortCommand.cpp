#include "Corvalin/Project/Commands/SortCommand.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChDrawingLists.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XCompare.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace {

using SortPositionList = std::vector<XPtr<XChPosition>>;

/// How many children at the front of `order` stay there: the assistant and then the second
/// special child, when they lead.
std::size_t sortCommandLeadingSpecials(XChPosition *parent, const SortPositionList &order)
{
    XPtr<XChPosition> assistant;
    XPtr<XChPosition> special;
    parent->GetAssistant(&assistant);
    parent->GetSecondSpecial(&special);
    std::size_t first = 0;
    if (assistant && first < order.size() && order[first].Get() == assistant.Get())
        ++first;
    if (special && first < order.size() && order[first].Get() == special.Get())
        ++first;
    return first;
}

// The last position goes to the end, each one before it in front of the one placed last.
void sortCommandPlaceFromBack(XChPosition *parent, const SortPositionList &order, std::size_t first)
{
    XChPosition *behind = nullptr;
    for (std::size_t i = order.size(); i-- > first;) {
        parent->PlaceBefore(order[i].Get(), behind);
        behind = order[i].Get();
    }
}

// Puts the children of `parent` in order: every child in `selected` is replaced, in the
// current order, by the next of `sorted`; the assistant and then the second special child
// stay in front when they lead; the rest is applied from the back.
void sortCommandSortChildren(XChPosition *parent, SortPositionList sorted,
                             const std::vector<XChPosition *> &selected)
{
    XPtr<XIterator> list;
    parent->GetChildren(&list);
    SortPositionList order;
    std::size_t next = 0;
    for (const XPtr<XObj> &child : CCommandContext::TargetsOf(list.Get())) {
        XPtr<XChPosition> position(child.Get());
        if (!position)
            continue;
        const bool isSelected =
            std::find(selected.begin(), selected.end(), position.Get()) != selected.end();
        if (isSelected && next < sorted.size())
            order.push_back(sorted[next++]);
        else
            order.push_back(position);
    }
    const std::size_t first = sortCommandLeadingSpecials(parent, order);
    if (order.size() - first < 2)
        return; // no child, or only the special ones
    sortCommandPlaceFromBack(parent, order, first);
}

void sortCommandSortDrawings(CCommandContext &context, XCompare *comparer)
{
    for (const XPtr<XObj> &target : context.Targets()) {
        XPtr<XChDrawingLists> chart(target.Get());
        if (!chart || !context.Own(target.Get()))
            continue;
        for (int which = 0; which < 2; ++which) {
            XPtr<XIterator> list;
            chart->GetDrawings(which, &list);
            std::vector<XPtr<XObj>> drawings = CCommandContext::TargetsOf(list.Get());
            if (drawings.size() < 2)
                continue;
            std::stable_sort(drawings.begin(), drawings.end(),
                             [comparer](const XPtr<XObj> &a, const XPtr<XObj> &b) {
                                 return comparer->Compare(a.Get(), b.Get()) < 0;
                             });
            std::vector<XObj *> order;
            for (const XPtr<XObj> &drawing : drawings)
                order.push_back(drawing.Get());
            chart->SetDrawingOrder(which, order);
        }
    }
}

} // namespace

void CSortCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    CDoingScope scope(&project, context.CloseCodeSlot());
    const XVariant &value = context.Value();
    XObj *carrier = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    XPtr<XCompare> comparer(carrier);
    if (value.GetKind() != xvObject) {
        context.Fail(prWrongArgument);
        return;
    }
    if (!carrier) {
        context.Fail(prValueMissing);
        return;
    }
    if (!comparer) {
        context.Fail(prWrongArgument);
        return;
    }
    const int classId = comparer->GetSortedClassId();
    if (classId == ciDrawing) {
        if (project.IsInBatch())
            sortCommandSortDrawings(context, comparer.Get());
        return;
    }
    if (classId != ciPosition)
        return;

    SortPositionList positions;
    for (const XPtr<XObj> &target : context.Targets()) {
        XPtr<XChPosition> position(target.Get());
        if (position && context.Own(target.Get()))
            positions.push_back(position);
    }
    if (positions.empty())
        return;

    auto before = [&comparer](const XPtr<XChPosition> &a, const XPtr<XChPosition> &b) {
        return comparer->Compare(static_cast<XObj *>(a.Get()), static_cast<XObj *>(b.Get())) < 0;
    };
    if (positions.size() == 1 && !context.Target()->AsIterator()) {
        // One position: its own children are sorted behind its leading special children.
        XChPosition *parent = positions.front().Get();
        XPtr<XIterator> list;
        parent->GetChildren(&list);
        SortPositionList children;
        for (const XPtr<XObj> &child : CCommandContext::TargetsOf(list.Get())) {
            if (XPtr<XChPosition> position{child.Get()})
                children.push_back(position);
        }
        const std::size_t first = sortCommandLeadingSpecials(parent, children);
        if (children.size() - first < 2)
            return; // no child, or only the special ones
        std::stable_sort(children.begin() + static_cast<std::ptrdiff_t>(first), children.end(),
                         before);
        sortCommandPlaceFromBack(parent, children, first);
        return;
    }

    // Several positions: the selected children of the first one's parent.
    XPtr<XChPosition> parent;
    if (!positions.front()->GetParent(&parent) || !parent)
        return;
    XPtr<XChPosition> assistant;
    XPtr<XChPosition> special;
    parent->GetAssistant(&assistant);
    parent->GetSecondSpecial(&special);
    SortPositionList selected;
    std::vector<XChPosition *> taking;
    for (const XPtr<XChPosition> &position : positions) {
        XPtr<XChPosition> itsParent;
        if (!position->GetParent(&itsParent) || itsParent.Get() != parent.Get())
            continue;
        if (position.Get() == assistant.Get() || position.Get() == special.Get())
            continue;
        if (std::find(taking.begin(), taking.end(), position.Get()) != taking.end())
            continue;
        taking.push_back(position.Get());
        selected.push_back(position);
    }
    if (selected.size() < 2)
        return;
    std::stable_sort(selected.begin(), selected.end(), before);
    sortCommandSortChildren(parent.Get(), std::move(selected), taking);
}

} // namespace kvx
