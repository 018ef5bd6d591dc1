#pragma once

// CResurectHandler: told about each object the load replay brings back from a doing's
// information; it holds one reference on each until it ends (after that doing), so that the
// replay of the doing's step finds them alive.
//
// A box brought back under a box may have left a co-manager arrangement with its deletion:
// before it is made, the handler asks for the removal fixer of its holder box (the fixer of a
// delete-undo without its box yet); once it is made, the fixer is given the box found below
// the holder and ends there, so that a deleted pair comes back as a pair.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/TrackInformation.h"

#include <memory>
#include <vector>

namespace kvx {

class ITrackFixer;

class CResurectHandler final : public ITrackResurrectHandler
{
public:
    CResurectHandler();
    ~CResurectHandler();
    CResurectHandler(const CResurectHandler &) = delete;
    CResurectHandler &operator=(const CResurectHandler &) = delete;

    void OnResurrected(CDataUnknown *object) override
    {
        if (object)
            m_objects.emplace_back(object);
    }
    void BeginObject(int id, int classId, CDataUnknown *holder) override;
    void EndObject(int id, int classId, CDataUnknown *holder) override;

    const std::vector<XPtr<CDataUnknown>> &Objects() const { return m_objects; }
    /// Whether a fixer waits for its box (between BeginObject and EndObject of a box).
    bool HasFixer() const { return m_fixer != nullptr; }

    /// The box of id `id` below `parent`: first among its child boxes, then below each child
    /// in order; null when there is none.
    static CDataUnknown *FindBoxBelow(CDataUnknown *parent, int id);

private:
    std::unique_ptr<ITrackFixer> m_fixer;
    std::vector<XPtr<CDataUnknown>> m_objects;
};

} // namespace kvx
