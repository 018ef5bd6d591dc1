#pragma once
// CAdvancedChartProp: the "Advanced" page of the chart sheet (page type 15): four chart-wide
// switches of the chart style (property kind 41): expand and collapse of branches, one
// uniform size for every box (turning it on warns that boxes can then no longer be sized one
// by one), an optional largest width for those boxes (inches, or millimetres in a metric
// region; a width of 0 or less is refused when the edit is left for another control than
// Cancel or the two boxes that switch it off), and merged multi-field cells. Only the
// switches the user touched go out; while the page is shown the sheet applies to the entire
// chart.

#include "Stepmora/Sheets/XBasePropPage.h"

#include "Corvalin/Styles/ChartSplitStyles.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kvx {

class CAdvancedChartProp final : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 5031;
    static constexpr unsigned kPgType = 15;
    /// The members the page writes.
    static constexpr std::int32_t kMembers = 0x7000;
    enum : int { idCollapse = 4780, idUniform = 4859, idMaxWidth = 4711, idWidth = 4861,
                 idUnit = 4862, idMerge = 4747 };

    /// The page over chart style property `property` (kind 41; not written, see above).
    explicit CAdvancedChartProp(XProperty *property);
    ~CAdvancedChartProp() override;

    unsigned getPgType() const override { return kPgType; }
    XProperty *getXProperty() const override { return nullptr; }
    bool doApply() override { return isDirty(); }
    bool collectProperties(CStdPropList &list) override;
    void drawSample(QPainter &, const QRect &) override {}
    /// The chart-wide page: the sheet applies to every sub-chart while it is shown.
    int ForcedScope() const override;

    /// What the page would write: the stored style with the switches touched (their bits).
    const CChartStyle &Edit() const { return m_edit; }
    QWidget *Control(int id) const;

protected:
    void OnInitDialog() override;

private:
    void OnUniform();
    void OnMaxWidth();
    bool WidthAccepted(QWidget *next);

    CChartStyle m_stored{0};
    CChartStyle m_edit{0};
    QCheckBox *m_collapse = nullptr;
    QCheckBox *m_uniform = nullptr;
    QCheckBox *m_maxWidth = nullptr;
    QLineEdit *m_width = nullptr;
    QCheckBox *m_merge = nullptr;
    double m_lastWidth = 0.0;
    bool m_inches = true;
};

} // namespace kvx
