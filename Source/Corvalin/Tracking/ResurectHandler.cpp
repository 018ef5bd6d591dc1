#include "Corvalin/Tracking/ResurectHandler.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Tracking/FixedBase.h"
#include "Corvalin/Tracking/TrackFixer.h"
#include "Smorvale/Model/XIterator.h"

#include <cstddef>
#include <vector>

namespace kvx {

namespace resurect_handler_impl {

bool isBox(CDataUnknown *object)
{
    return object && object->GetClassId() == ciPosition;
}

/// The child boxes of `parent`, in order.
std::vector<CDataUnknown *> childBoxesOf(CDataUnknown *parent)
{
    std::vector<CDataUnknown *> boxes;
    XPtr<XIterator> children;
    parent->GetChildren(ciPosition, &children);
    if (!children || !children->xiRestart())
        return boxes;
    for (XPtr<XObj> child; children->Next(child);) {
        CDataUnknown *data = child ? child->AsDataUnknown() : nullptr;
        if (isBox(data))
            boxes.push_back(data);
    }
    return boxes;
}

} // namespace resurect_handler_impl

CResurectHandler::CResurectHandler() = default;

CResurectHandler::~CResurectHandler() = default;

void CResurectHandler::BeginObject(int, int classId, CDataUnknown *holder)
{
    if (classId != ciPosition || !resurect_handler_impl::isBox(holder))
        return;
    // A delete-undo fixer of the holder box: the box it is about comes with EndObject.
    constexpr int removalFixer = 1;
    m_fixer = track_fixer::MakeBoxFixer(removalFixer, 0, holder, nullptr,
                                        track_fixer::fmBackward);
}

void CResurectHandler::EndObject(int id, int, CDataUnknown *holder)
{
    if (!resurect_handler_impl::isBox(holder) || !m_fixer)
        return;
    std::unique_ptr<ITrackFixer> fixer = std::move(m_fixer);
    if (auto *operation = dynamic_cast<IFixedOperation *>(fixer.get()))
        operation->Apply(FindBoxBelow(holder, id));
    fixer.reset(); // the fixer does its work as it ends
}

CDataUnknown *CResurectHandler::FindBoxBelow(CDataUnknown *parent, int id)
{
    if (!parent)
        return nullptr;
    // First among a box's child boxes, then below each child in order; walked with a stack of
    // its own, so that a branch of any depth is searched without recursion.
    struct Level
    {
        std::vector<CDataUnknown *> boxes;
        std::size_t next = 0;
    };
    std::vector<Level> levels;
    auto enter = [&levels, id](CDataUnknown *box) -> CDataUnknown * {
        Level level{resurect_handler_impl::childBoxesOf(box)};
        for (CDataUnknown *child : level.boxes) {
            if (child->GetId() == id)
                return child;
        }
        if (!level.boxes.empty())
            levels.push_back(std::move(level));
        return nullptr;
    };
    if (CDataUnknown *found = enter(parent))
        return found;
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next == level.boxes.size()) {
            levels.pop_back();
            continue;
        }
        CDataUnknown *child = level.boxes[level.next++];
        if (CDataUnknown *found = enter(child))
            return found;
    }
    return nullptr;
}

} // namespace kvx
