#pragma once

// CCopyRemap: what a copy from one project into another brings along, and the remapping of
// references once the copy is done.
//
// Copied objects name the objects they refer to by id, and the target resolves every id in
// its own project. So before an object's fields are written, each object it refers to gets
// its counterpart in the target: an equal shared format (found, or made once), a field
// definition of the same id (copied when the target has none), a copy of a person. Where the
// id would resolve to a different object of the target, or to none, the copy notes what
// stands for it; at the end every copied object remaps its references through one map, and
// an object the map does not know is dropped, so nothing keeps pointing into the source. The
// same serves a copy between two scenarios of one project, whose persons differ.

#include "Corvalin/Model/PointerTable.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class IXFieldAssigner;

namespace kvx {

class CCopyPersonValues;
class CDataUnknown;

class CCopyRemap
{
public:
    CCopyRemap();
    ~CCopyRemap();
    CCopyRemap(const CCopyRemap &) = delete;
    CCopyRemap &operator=(const CCopyRemap &) = delete;

    /// `target` was made or filled as the copy of `source`.
    void NoteCopied(CDataUnknown *source, CDataUnknown *target);
    /// Gives `reference` (an object of the source project) its counterpart in the project of
    /// `targetSide`, unless it has one already.
    void BringReference(CDataUnknown *reference, CDataUnknown *targetSide);
    /// The counterpart of a source object, or null.
    CDataUnknown *CounterpartOf(CDataUnknown *source);

    /// Every copied object remaps its references; the stand-ins made for ids are deleted.
    /// The copy is then complete; the remap is empty afterwards.
    void Finish();

    std::size_t CopiedCount() const { return m_copied.size(); }

    /// Pairs the source's field definitions with the target's by `assigner` (not owned; null:
    /// by id, a definition the target lacks is brought along): a source field without a
    /// partner is left out, its values and references dropped.
    void SetFieldAssigner(IXFieldAssigner *assigner) { m_fieldAssigner = assigner; }
    IXFieldAssigner *FieldAssigner() const { return m_fieldAssigner; }
    /// The target field id of source field `sourceId` (-1: left out).
    long TargetFieldId(long sourceId) const;

    /// The passing values every copy that shares this remap files persons' values through
    /// (CFullCopy), made by the first that needs them; let go by Finish.
    std::unique_ptr<CCopyPersonValues> &PersonValues() { return m_personValues; }

private:
    void bringFormat(CDataUnknown *format, CDataUnknown *targetSide);
    void bringOwned(CDataUnknown *object, CDataUnknown *targetHolder);
    void bringPerson(CDataUnknown *person, CDataUnknown *targetScenario);
    void relinkPersons();
    void pair(CDataUnknown *source, CDataUnknown *target);

    CRecacheMap m_map{CRecacheMap::EUnknown::drop};
    std::vector<XPtr<CDataUnknown>> m_copied;
    std::vector<std::pair<XPtr<CDataUnknown>, XPtr<CDataUnknown>>> m_records; ///< source, copy
    std::vector<XPtr<CDataUnknown>> m_standIns;
    CPointerTable m_handled; ///< the sources and copies met, as a set
    std::unique_ptr<CCopyPersonValues> m_personValues;
    IXFieldAssigner *m_fieldAssigner = nullptr;
};

} // namespace kvx
