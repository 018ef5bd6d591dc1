#pragma once

// CRecacheMap: the mapper of a copy between projects or a merge of equal formats, built from
// the pairs (object met, object that replaces it) the copy or the merge collects. A copy of a
// large branch pairs every object it makes with its source: the pairs sit in one flat table
// (CPointerTable), each holding one reference to its replacement.

#include "Corvalin/Model/PointerTable.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XRecache.h"

#include <cstddef>

namespace kvx {

class CDataUnknown;

class CRecacheMap final : public XRecache
{
public:
    /// What an object the map does not know becomes: itself (a merge within one project) or
    /// nothing (a copy into another project, where it would point back into the source).
    enum class EUnknown { keep, drop };

    explicit CRecacheMap(EUnknown unknown = EUnknown::keep);
    ~CRecacheMap();
    CRecacheMap(const CRecacheMap &) = delete;
    CRecacheMap &operator=(const CRecacheMap &) = delete;

    /// `source` is replaced by `replacement` (held by the map as long as it lives).
    void Add(XDataUnknown *source, XDataUnknown *replacement);
    XDataUnknown *Recache(XDataUnknown *cached) override;
    std::size_t Size() const { return m_map.Size(); }

private:
    CPointerTable m_map; ///< source to replacement (XDataUnknown, counted; may be null)
    EUnknown m_unknown;
};

/// The mapper's answer for `object` as a persistent object; null for none (or no object).
CDataUnknown *Recached(XRecache &mapper, CDataUnknown *object);
/// Replaces one held reference by the mapper's answer; a null answer empties it.
void RemapReference(XRecache &mapper, XPtr<CDataUnknown> &reference);

} // namespace kvx
