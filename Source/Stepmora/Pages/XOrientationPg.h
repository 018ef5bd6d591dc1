#pragma once
// CXOrientationPg: the "Orientation" page of the chart sheet (page type 13): the direction the
// chart grows from a manager to the subordinates (top to bottom, bottom to top, left to
// right, right to left) and how a manager's peers line up across it (top, middle or bottom
// when they stand side by side; left, centre or right when they stand one above the other),
// two members of the chart style (property kind 41). Only the alignment group of the chosen
// direction is enabled; the other direction's alignment stays as stored. The page holds
// edits only while its values differ from the stored ones; while it is active the sheet
// applies to the entire chart. Its sample is a manager over three peers of different sizes.

#include "Stepmora/Sheets/XBasePropPage.h"

#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstdint>

class QAbstractButton;

namespace kvx {

class CChartStyle;

class CXOrientationPg final : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 4589;
    static constexpr unsigned kPgType = 13;
    /// The members the page writes: the orientation and the peer alignment.
    static constexpr std::int32_t kMembers = 0xC;
    /// The radios' control ids, in each group's order.
    static constexpr std::array<int, 4> kOrientationIds{4509, 4510, 4508, 4511};
    static constexpr std::array<int, 3> kVerticalIds{4513, 4502, 4512};
    static constexpr std::array<int, 3> kHorizontalIds{4514, 4503, 4515};

    /// The page over chart style property `property` (kind 41), with tab caption `captionId`.
    CXOrientationPg(XProperty *property, std::uint32_t captionId);
    ~CXOrientationPg() override;

    unsigned getPgType() const override { return kPgType; }
    int getXPropId() const override { return 41; }
    XProperty *getXProperty() const override { return m_property.Get(); }
    bool doApply() override;
    bool collectProperties(CStdPropList &list) override;
    void drawSample(QPainter &painter, const QRect &rect) override;
    void markChanged() override { UpdateDirty(); }
    /// The chart-wide page: the sheet applies to every sub-chart while it is shown.
    int ForcedScope() const override;

    /// Whether orientation `value` grows the chart from top to bottom or bottom to top.
    static bool IsVertical(std::int32_t value) { return value == 0 || value == 3; }
    int OrientationIndex() const { return m_orientation; }
    int VerticalIndex() const { return m_vertical; }
    int HorizontalIndex() const { return m_horizontal; }
    /// The radio of control `id`; none before the page's window exists.
    QAbstractButton *Radio(int id) const;

protected:
    void OnInitDialog() override;

private:
    std::int32_t OrientationValue() const;
    void UpdateAlignmentButtons();
    void UpdateDirty();
    void ReadControls();

    XPtr<XProperty> m_property;
    CChartStyle *m_style = nullptr;
    int m_orientation = 0;
    int m_vertical = 0;
    int m_horizontal = 0;
};

} // namespace kvx
