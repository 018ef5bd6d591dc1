#pragma once
// CCommandTable: the handlers and update rules of one level by command id, or by a range of
// ids (the generated commands of a menu). The main program's tables only register here; the
// route asks them. A later registration of an id replaces the earlier one; a single id wins
// over a range that holds it.

#include "Sharvel/Commands/CommandTarget.h"

#include <functional>
#include <map>
#include <vector>

namespace kvx::nmZTUI::Commands {

class CCommandTable : public ICommandTarget
{
public:
    using Handler = std::function<void(unsigned id)>;
    using UpdateRule = std::function<void(CCmdUIState &state)>;

    CCommandTable();
    virtual ~CCommandTable();

    /// The handler (may be empty: the level answers the state only) and the update rule (may
    /// be empty: enabled while there is a handler) of `id`.
    void Register(unsigned id, Handler handler, UpdateRule update = {});
    /// The same for every id from `first` to `last`.
    void RegisterRange(unsigned first, unsigned last, Handler handler, UpdateRule update = {});
    bool Holds(unsigned id) const;
    /// Whether `id` has a handler here (not only an update rule).
    bool HasHandler(unsigned id) const override;

    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(CCmdUIState &state) override;

private:
    struct CEntry
    {
        Handler handler;
        UpdateRule update;
    };
    struct CRange
    {
        unsigned first;
        unsigned last;
        CEntry entry;
    };
    const CEntry *Find(unsigned id) const;

    std::map<unsigned, CEntry> m_entries;
    std::vector<CRange> m_ranges;
};

} // namespace kvx::nmZTUI::Commands
