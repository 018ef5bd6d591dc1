#pragma once
// FindInfo: the find state of one chart view: the hits of the last collection (a start mark
// first, then the hits in the order the processor found them), the hit last visited, and
// whether the next step starts again from the first (going backwards, the last) hit. Find Next
// and Find Previous move one hit and select it, asking at the far end whether to go on from
// the top; Find All selects every hit at once. With the replace type set, the hit visited is
// replaced before the walk moves on (Replace All: every hit, in one step named "Replace
// all"); a replaced hit is dropped, and the later hits of its field move with the text.
//
// The hits are collected anew when the search's conditions changed since, when the chart
// changed (MarkChanged), or, searching the selection, when the selection changed.

#include "Panovex/Find/FindProcessor.h"

#include <cstddef>
#include <memory>

namespace kvx {
class XChSubChart;
}

namespace nsFind {

class CommonSettings;
class FindInfoSettings;
class IFindCallback;
class IFindSettingsContainer;

class FindInfo
{
public:
    /// The flags of DoFind.
    enum EFindFlag : int { eProbe = 1, eBackward = 2 };

    /// The find state of `callback`'s view, with settings of its own made from `common`.
    FindInfo(IFindCallback *callback, IFindSettingsContainer *container,
             const std::shared_ptr<CommonSettings> &common);
    ~FindInfo();

    IFindCallback *GetCallback() const { return m_callback; }
    /// The view's find settings (its field list, its criteria rows and criteria).
    std::shared_ptr<FindInfoSettings> GetSettings() const { return m_settings; }
    void SetProcessor(IFindProcessor *processor) { m_processor = processor; }
    /// Collects the hits anew when needed (always with `force`).
    void Collect(bool force);
    /// Runs one find request: flag 1 only probes (answers whether a step would find a hit),
    /// flag 2 goes backwards. A request that is no probe records the text to find in the
    /// histories.
    bool DoFind(int flags);
    bool FindNext(bool probe, bool backward, bool interactive);
    bool FindAll(bool probe);

    /// The chart changed: the next request collects anew.
    void MarkChanged() { m_changed = true; }
    /// The view's selection changed: a search of the selection collects anew.
    void MarkSelectionChanged() { m_selectionChanged = true; }
    /// How many hits the list holds.
    std::size_t HitCount() const { return m_hits.empty() ? 0 : m_hits.size() - 1; }
    /// The hit last visited; none at either end.
    const EditFieldSelector *CurrentHit() const;

private:
    bool replaceCurrent();

    IFindCallback *m_callback;
    IFindSettingsContainer *m_container;
    IFindProcessor *m_processor = nullptr;
    bool m_restart = true;
    FindHits m_hits;
    FindHits::iterator m_current;
    bool m_collected = false;
    FindConditions m_conditions;
    const IFindProcessor *m_collectedBy = nullptr;
    kvx::XChSubChart *m_collectedIn = nullptr;
    bool m_changed = false;
    bool m_selectionChanged = false;
    std::shared_ptr<FindInfoSettings> m_settings;
};

} // namespace nsFind
