#include "Tessarin/FreeObjects/LineLabelIndex.h"

#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/LabelMeasure.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <algorithm>

namespace kvx {

CZTLineLabel *CLineLabelIndex::Find(CZTLineLabelList &labels, long positionId)
{
    if (m_builtVersion != m_version || m_builtCount != labels.GetCount())
        rebuild(labels);
    auto found = m_byPosition.find(positionId);
    return found == m_byPosition.end() ? nullptr : found->second;
}

void CLineLabelIndex::rebuild(CZTLineLabelList &labels)
{
    m_byPosition.clear();
    m_byPosition.reserve(static_cast<std::size_t>(labels.GetCount()));
    for (CZTLineLabel *label : labels) {
        if (!label)
            continue;
        XPtr<XObj> anchor;
        CDrawingStyleReaders::Anchor(label->GetXDrawing(), &anchor);
        auto *position = dynamic_cast<XChPosition *>(anchor.Get());
        if (!position)
            continue; // a label without an anchored position is passed over
        // The first label in list order wins.
        m_byPosition.emplace(position->GetID(), label);
    }
    m_builtVersion = m_version;
    m_builtCount = labels.GetCount();
}

std::shared_ptr<CLabelMeasure> CLineLabelIndex::Measure(const void *drawing)
{
    std::shared_ptr<CLabelMeasure> &kept = m_measures[drawing];
    if (!kept)
        kept = std::make_shared<CLabelMeasure>();
    return kept;
}

void CLineLabelIndex::KeepMeasuresOf(CZTLineLabelList &labels)
{
    std::unordered_map<const void *, std::shared_ptr<CLabelMeasure>> kept;
    for (CZTLineLabel *label : labels) {
        if (!label)
            continue;
        auto found = m_measures.find(label->GetXDrawing());
        if (found != m_measures.end())
            kept.emplace(found->first, found->second);
    }
    m_measures.swap(kept);
}

void CLineLabelIndex::NoteAuxSize(int map, long positionId, const CDSize &size)
{
    if (map < 0 || map > 1)
        return;
    auto [at, made] = m_auxSizes[map].emplace(positionId, size);
    if (!made) {
        at->second.cx = std::max(at->second.cx, size.cx);
        at->second.cy = std::max(at->second.cy, size.cy);
    }
}

bool CLineLabelIndex::FindAuxSize(int map, long positionId, CDSize &size) const
{
    if (map < 0 || map > 1)
        return false;
    auto found = m_auxSizes[map].find(positionId);
    if (found == m_auxSizes[map].end())
        return false;
    size = found->second;
    return true;
}

void CLineLabelIndex::ClearAuxSizes()
{
    m_auxSizes[0].clear();
    m_auxSizes[1].clear();
}

} // namespace kvx
