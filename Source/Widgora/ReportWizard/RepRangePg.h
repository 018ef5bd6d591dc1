#pragma once
// CRepRangePg: the report settings page "Range": the part of the chart a dynamic report
// covers, from its top (the top of the chart, the box the report runs for, or some levels up
// or down from it) to its bottom (the bottom of the chart, the box, or some levels up or
// down), and whether the box's peers are included. Each count is typed in digits or stepped
// by its spin buttons, 1 to 99; only the count of the chosen option can be edited. Leaving
// the page (or OK) stores the range into the report, refusing a count outside 1 to 99 and a
// range whose top is not above its bottom, each with its message; a refusal keeps the page.
// The report's top is its high bound, its bottom its low bound, each a kind with a word of
// the up-count (high half) and the down-count (low half).

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kvx {

class CPageSetupSpin;
class CReportWrap;
class XProject;

class CRepRangePg final : public CExtPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5439;
    static constexpr unsigned kTopOfChartId = 5399;
    static constexpr unsigned kTopSelfId = 5400;
    static constexpr unsigned kTopUpId = 5401;
    static constexpr unsigned kTopDownId = 5403;
    static constexpr unsigned kBottomOfChartId = 5402;
    static constexpr unsigned kBottomSelfId = 5408;
    static constexpr unsigned kBottomUpId = 5409;
    static constexpr unsigned kBottomDownId = 5410;
    static constexpr unsigned kTopUpEditId = 5404;
    static constexpr unsigned kTopUpSpinId = 5405;
    static constexpr unsigned kTopDownEditId = 5406;
    static constexpr unsigned kTopDownSpinId = 5407;
    static constexpr unsigned kBottomUpEditId = 5411;
    static constexpr unsigned kBottomUpSpinId = 5413;
    static constexpr unsigned kBottomDownEditId = 5412;
    static constexpr unsigned kBottomDownSpinId = 5414;
    static constexpr unsigned kIncludePeersId = 5415;
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 99;

    /// The kinds of the range's ends.
    enum EKind : std::int32_t { kTopOfChart = 1, kSelf = 2, kLevelsUp = 3, kLevelsDown = 4,
                                kBottomOfChart = 5 };

    CRepRangePg(CReportWrap &report, XProject *project);
    ~CRepRangePg() override;

    /// Stores what the page shows into the report; false (with its message) keeps the page.
    virtual bool StoreToReport();
    int OnKillActive() override;

    /// The option `id` was chosen on the top (`top`) or the bottom side.
    void ApplyRangeChoice(unsigned id, bool top);
    /// Whether the report's stored range has its top above its bottom.
    static bool IsValidRange(const CReportWrap &report);

protected:
    void OnInitDialog() override;

private:
    /// The four counts, in the order of their edits.
    enum ECount { kTopUp, kTopDown, kBottomUp, kBottomDown };
    struct SOption
    {
        unsigned id;
        bool top;
        EKind kind;
        int count; ///< its count's ECount; -1 for none
    };
    static const std::array<SOption, 8> &Options();

    void BuildControls();
    /// The controls into the members; with `validate`, a count outside 1 to 99 is refused
    /// with its message (its edit focused) and nothing is read.
    bool ReadControls(bool validate);
    void WriteControls();
    void Step(int count, int delta);
    static std::int32_t Packed(int up, int down);

    CReportWrap &m_report;
    XProject *m_project;
    std::int32_t m_topKind = kSelf;
    std::int32_t m_bottomKind = kSelf;
    std::array<int, 4> m_counts{1, 1, 1, 1};
    bool m_includePeers = false;
    std::array<QRadioButton *, 8> m_radios{};
    std::array<QLineEdit *, 4> m_edits{};
    std::array<CPageSetupSpin *, 4> m_spins{};
    QCheckBox *m_peers = nullptr;
};

} // namespace kvx
