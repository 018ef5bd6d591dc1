#include "Sharvel/Commands/CommandTable.h"

#include "Sharvel/Commands/CmdUIState.h"

namespace kvx::nmZTUI::Commands {

CCommandTable::CCommandTable() = default;
CCommandTable::~CCommandTable() = default;

void CCommandTable::Register(unsigned id, Handler handler, UpdateRule update)
{
    m_entries[id] = CEntry{std::move(handler), std::move(update)};
}

void CCommandTable::RegisterRange(unsigned first, unsigned last, Handler handler, UpdateRule update)
{
    if (last < first)
        return;
    m_ranges.push_back(CRange{first, last, CEntry{std::move(handler), std::move(update)}});
}

bool CCommandTable::Holds(unsigned id) const
{
    return Find(id) != nullptr;
}

bool CCommandTable::HasHandler(unsigned id) const
{
    const CEntry *entry = Find(id);
    return entry && entry->handler;
}

const CCommandTable::CEntry *CCommandTable::Find(unsigned id) const
{
    const auto it = m_entries.find(id);
    if (it != m_entries.end())
        return &it->second;
    // The latest range that holds the id.
    for (auto range = m_ranges.rbegin(); range != m_ranges.rend(); ++range)
        if (id >= range->first && id <= range->last)
            return &range->entry;
    return nullptr;
}

bool CCommandTable::OnCommand(unsigned id)
{
    const CEntry *entry = Find(id);
    if (!entry || !entry->handler)
        return false;
    // A copy: the handler may register again and replace itself.
    const Handler handler = entry->handler;
    handler(id);
    return true;
}

bool CCommandTable::OnUpdateCommand(CCmdUIState &state)
{
    const CEntry *entry = Find(state.m_nID);
    if (!entry)
        return false;
    if (entry->update) {
        const UpdateRule update = entry->update;
        update(state);
        return true;
    }
    if (!entry->handler)
        return false;
    state.Enable(true);
    return true;
}

} // namespace kvx::nmZTUI::Commands
