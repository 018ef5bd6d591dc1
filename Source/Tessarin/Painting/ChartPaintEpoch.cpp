#include "Tessarin/Painting/ChartPaintEpoch.h"

#include "Tessarin/Model/ChartModel_p.h"

namespace kvx {

void CChartPaintEpoch::Open(XChSubChart *subChart, std::uint64_t treeChanges,
                            std::uint32_t layoutRun)
{
    if (m_depth++ > 0)
        return;
    std::uint64_t serial = 0;
    const bool followed = ChartModelChangeSerial(subChart, serial);
    // Styles resolve by the document's mode, which changes without a change of the model.
    const int documentMode = ChartModelDocumentMode(subChart);
    if (followed && m_epoch != 0 && serial == m_serial && treeChanges == m_treeChanges &&
        layoutRun == m_layoutRun && documentMode == m_documentMode)
        return;
    // Never 0 (nothing kept), and never the number of an epoch before.
    ++m_last;
    if (m_last == 0)
        ++m_last;
    m_epoch = m_last;
    m_serial = followed ? serial : 0;
    m_treeChanges = treeChanges;
    m_layoutRun = layoutRun;
    m_documentMode = documentMode;
    // A model whose changes cannot be followed keeps nothing beyond this paint.
    if (!followed)
        m_forgetAfter = true;
}

void CChartPaintEpoch::Close()
{
    if (m_depth > 0 && --m_depth == 0 && m_forgetAfter) {
        m_epoch = 0;
        m_forgetAfter = false;
    }
}

} // namespace kvx
