#include "Corvalin/Tracking/ResurectHandler.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Tracking/FixedBase.h"
#include "Corvalin/Tracking/TrackFixer.h"
#include "Smorvale/Model/XIterator.h"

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
    const std::vector<CDataUnknown *> boxes = resurect_handler_impl::childBoxesOf(parent);
    for (CDataUnknown *box : boxes) {
        if (box->GetId() == id)
            return box;
    }
    for (CDataUnknown *box : boxes) {
        if (CDataUnknown *found = FindBoxBelow(box, id))
            return found;
    }
    return nullptr;
}

} // namespace kvx
