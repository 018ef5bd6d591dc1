// A box's co-manager box stands right after the assistant group as long as other children
// follow it, and those children are co-managed. The box's own operations keep this as they
// go; a branch filled wholesale (an older file, a copy) may hold a co-manager box that was
// never listed, or one listed after children that were attached as plain subordinates.

#include "Corvalin/Position/Position.h"

#include <algorithm>

namespace kvx {

bool CPosition::ListCoManagerFirst()
{
    CPosition *coManager = CoManagerBox();
    if (!coManager)
        return false;
    XPtr<CPosition> kept(CoManagerBox());
    const auto start = static_cast<std::ptrdiff_t>(AssistantGroup() ? 1 : 0);
    if (static_cast<std::ptrdiff_t>(m_children.size()) < start)
        return false;
    auto listed =
        std::find_if(m_children.begin() + start, m_children.end(),
                     [coManager](const XPtr<CPosition> &box) { return box.Get() == coManager; });
    const bool isListed = listed != m_children.end();
    const auto others = static_cast<std::ptrdiff_t>(m_children.size()) - start - (isListed ? 1 : 0);
    bool changed = false;
    if (others == 0) {
        // With nothing after it, the co-manager box is not listed at all.
        if (isListed) {
            unlistChild(coManager);
            changed = true;
        }
    } else {
        if (listed != m_children.begin() + start) {
            if (isListed)
                m_children.erase(listed);
            m_children.insert(m_children.begin() + start, kept);
            coManager->m_listed = true;
            changed = true;
        }
        for (auto child = m_children.begin() + start + 1; child != m_children.end(); ++child) {
            // Groups keep their kind: they gather boxes, they are not managed themselves.
            if ((*child)->IsRecordBox() && (*child)->m_kind != pkCoManaged) {
                (*child)->m_kind = pkCoManaged;
                changed = true;
            }
        }
    }
    if (changed)
        reportTreeChange();
    return changed;
}

} // namespace kvx
