// A box's list of child boxes: a child is listed once, whatever attaches it again (undo may
// attach a box while it is still listed). Every listing marks the child (`m_listed`) and every
// unlisting clears the mark, so that the question costs nothing for a box that is not listed
// (a new box, a box attached again after it left), however long the list; only a marked box,
// or a box without a record, is looked for in the list. A record's boxes carry its id, so a
// child whose id is listed already is one of its record's boxes that is listed here.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"

#include <algorithm>
#include <iterator>

namespace kvx {

bool CPosition::isListedHere(const CPosition &box) const
{
    if (!box.m_listed)
        return false;
    // Most often the box listed last: searched from the end.
    return std::any_of(m_children.rbegin(), m_children.rend(),
                       [&box](const XPtr<CPosition> &entry) { return entry.Get() == &box; });
}

bool CPosition::listsChildWithIdOf(CPosition &child) const
{
    if (!child.m_record) {
        const int id = child.GetId();
        return std::any_of(m_children.begin(), m_children.end(),
                           [id](const XPtr<CPosition> &box) { return box->GetId() == id; });
    }
    if (isListedHere(child))
        return true;
    for (const CRecord::ShownBox &shown : child.m_record->Positions()) {
        CPosition *other = shown.own;
        if (other && other != &child && other->GetHolder() == this && isListedHere(*other))
            return true;
    }
    return false;
}

void CPosition::listChild(std::size_t at, CPosition *child)
{
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(at), XPtr<CPosition>(child));
    child->m_listed = true;
}

void CPosition::unlistChild(CPosition *child)
{
    // Boxes mostly leave from the end (a branch is taken apart last child first), which costs
    // nothing; the search runs from there.
    const auto found =
        std::find_if(m_children.rbegin(), m_children.rend(),
                     [child](const XPtr<CPosition> &entry) { return entry.Get() == child; });
    if (found == m_children.rend())
        return;
    child->m_listed = false;
    m_children.erase(std::next(found).base());
}

bool CPosition::acceptBox(CPosition *child)
{
    const bool listed = listsChildWithIdOf(*child);
    if (child->m_kind == pkGroupBox) {
        if (PositionStyleCode::IsAssistant(child->m_branchStyle)) {
            if (AssistantGroup())
                unlistChild(AssistantGroup());
            unlistChild(child);
            setAssistantGroup(child);
            listChild(0, child);
        } else {
            if (!listed)
                listChild(m_children.size(), child);
            SetFlagBits(pfHasGroups, true);
            if (Partner())
                Partner()->SetFlagBits(pfHasGroups, true);
        }
    } else if (child->m_kind == pkCoManager) {
        setCoManagerBox(child);
        const std::size_t start = AssistantGroup() ? 1 : 0;
        // Undo may attach the box again while it is listed: it is listed once.
        if (!listed && m_children.size() > start) {
            for (std::size_t i = start; i < m_children.size(); ++i) {
                // Groups keep their kind: they gather boxes, they are not managed themselves.
                if (m_children[i]->IsRecordBox())
                    m_children[i]->m_kind = pkCoManaged;
            }
            listChild(start, child);
        }
    } else {
        if (CoManagerBox()) {
            child->m_kind = pkCoManaged;
            if (!hasListedCoManager())
                listChild(AssistantGroup() ? 1 : 0, CoManagerBox());
        } else if (child->m_kind != pkSubChartTop) {
            child->m_kind =
                PositionStyleCode::IsAssistant(m_branchStyle) ? pkAssistantBox : pkSubordinate;
        }
        if (!listed)
            listChild(m_children.size(), child);
    }
    reportTreeChange();
    return true;
}

void CPosition::removeBox(CPosition *child)
{
    XPtr<CPosition> kept(child);
    if (child == AssistantGroup()) {
        setAssistantGroup(nullptr);
        unlistChild(child);
    } else if (child == CoManagerBox()) {
        unlistChild(child);
        const std::size_t start = AssistantGroup() ? 1 : 0;
        for (std::size_t i = start; i < m_children.size(); ++i) {
            if (m_children[i]->IsRecordBox())
                m_children[i]->m_kind = pkSubordinate;
        }
        setCoManagerBox(nullptr);
    } else {
        unlistChild(child);
        if (CoManagerBox() && hasListedCoManager() && ordinaryStart() == m_children.size())
            unlistChild(CoManagerBox());
    }
    // The mark says a demote group stands below: it goes with the last group, not only with
    // the last child.
    // Without the mark on either box there is nothing to clear and no list to search.
    const bool marked =
        (m_flags & pfHasGroups) || (Partner() && (Partner()->m_flags & pfHasGroups));
    const bool groupLeft =
        marked && std::any_of(m_children.begin(), m_children.end(), [this](auto &box) {
            return box->m_kind == pkGroupBox && box.Get() != AssistantGroup();
        });
    if (marked && !groupLeft) {
        SetFlagBits(pfHasGroups, false);
        if (Partner())
            Partner()->SetFlagBits(pfHasGroups, false);
    }
    reportTreeChange();
}

} // namespace kvx
