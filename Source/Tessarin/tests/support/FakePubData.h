#pragma once

// CFakePubData: a publishing run for the chart library's tests. It answers the target and
// target kind it was given (any of them, set before the chart is laid out), hands out a page
// grid when one was set, keeps every sub-chart size the charts record with it, and answers the
// book-layout option and the page's title, header and footer texts it was given.

#include "Tessarin/Views/PubDataInterface.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kvx::test {

class CFakePubData : public IZTPubAdvancedDataInterface
{
public:
    /// One recorded sub-chart size.
    struct SRecord
    {
        std::int64_t subChartId = 0;
        CDSize size;
        double boxRatio = 0.0;
    };

    /// Every publishing target, in the order of their values.
    static std::vector<EIPTarget> AllTargets();
    /// Every target kind a publication may store (and -1, not set).
    static std::vector<int> AllTargetKinds();

    void SetTarget(EIPTarget target) { m_target = target; }
    void SetPublishTarget(int kind) { m_kind = kind; }
    /// The page grid LoadPrintInfo hands out; a grid of 0 pages in either direction means
    /// the document cannot be read (LoadPrintInfo answers false).
    void SetPageGrid(int across, int down)
    {
        m_across = across;
        m_down = down;
    }
    const std::vector<SRecord> &Records() const { return m_records; }
    void SetBookLayoutOption(bool on) { m_bookLayout = on; }
    /// The text of `slot` (0 title, 1 to 3 the headers, 4 to 6 the footers) from the first
    /// source; the second source stays empty.
    void SetHeaderFooterText(int slot, const QString &text) { m_texts.at(std::size_t(slot)) = text; }

    EIPTarget GetTarget() override { return m_target; }
    bool IsNoPageBackground() override { return false; }
    double GetSubChartScale(std::int64_t, const CDSize &) override { return 1.0; }
    int GetPublishTarget() override { return m_kind; }
    bool LoadPrintInfo(CZTPrintInfo &info) override;
    void RecordSubChartSize(std::int64_t subChartId, const CDSize &size, double boxRatio) override
    {
        m_records.push_back({subChartId, size, boxRatio});
    }
    bool IsBookLayoutOption() override { return m_bookLayout; }
    QString GetHeaderFooterText(std::int64_t, int slot, int source) override
    {
        return source == 0 && slot >= 0 && slot < 7 ? m_texts[std::size_t(slot)] : QString();
    }

private:
    EIPTarget m_target = iptNone;
    int m_kind = -1;
    int m_across = 0;
    int m_down = 0;
    std::vector<SRecord> m_records;
    bool m_bookLayout = false;
    std::array<QString, 7> m_texts;
};

} // namespace kvx::test
