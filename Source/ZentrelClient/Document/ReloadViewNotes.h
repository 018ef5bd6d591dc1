#pragma once
// What each chart page of a document's frames showed when a reload began, so that the page
// built afresh for the same chart shows that sub-chart again.

#include <cstdint>
#include <vector>

namespace kvx {

class CChildFrame;
class CZentrelView;

class CReloadViewNotes
{
public:
    /// Notes what the chart views of `frames`' pages show (each view has noted its
    /// identifiers already).
    void Note(const std::vector<CChildFrame *> &frames);
    /// Each page of `frames` whose chart (scenario, hierarchy, chart) a noted view showed
    /// shows the noted sub-chart again, built afresh; a page whose noted sub-chart is gone
    /// keeps the default sub-chart of its own chart. The notes are dropped.
    void Restore(const std::vector<CChildFrame *> &frames);
    std::size_t Count() const { return m_notes.size(); }

private:
    struct SNote
    {
        CChildFrame *frame = nullptr;
        std::int32_t subChart = -1;
        std::int32_t chart = -1;
        std::int32_t hierarchy = -1;
        std::int32_t scenario = -1;
    };
    std::vector<SNote> m_notes;
};

} // namespace kvx
