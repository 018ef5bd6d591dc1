#pragma once
// CXSubchartArrowPg: the "Sub-chart Arrows" page of the chart sheet (page type 14). A box that
// leads to a sub-chart carries an arrow; the page chooses its kind (five pictures), its
// colours (the box's own, or a fill and a border colour), its label (none, the sub-chart's
// name, its number, or both in either order; a one-part label left or right of the arrow),
// the label's font (a sub-sheet over the chart's text style) and, through the numbering
// dialog, the first sub-chart number and the step between numbers. It edits the chart style
// (property kind 41) on a working copy that holds only the members touched; while it is
// active the sheet applies to the entire chart.

#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Smorvale/Model/XPtr.h"
#include "Stepmora/Sheets/XBasePropPage.h"

#include <array>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace kvx {

class CColorPicker;
class CStdPropList;

class CXSubchartArrowPg final : public CXBasePropPage, public IXPropEvent
{
public:
    static constexpr unsigned int kTemplateId = 4893;
    static constexpr unsigned kPgType = 14;
    static constexpr int kKinds = 5;
    /// The chart style members the page may send, and those of the label's text style.
    static constexpr std::int32_t kMembers = 0x4F0;
    static constexpr std::int32_t kTextMembers = 0x3FF;
    static constexpr std::array<int, kKinds> kKindIds{1269, 1270, 1271, 1272, 1273};
    enum : int { idUseBoxColors = 4689, idFill = 4736, idBorder = 4758, idShowLabel = 4780,
                 idLabelList = 4739, idFont = 4773, idLeft = 4781, idRight = 4782,
                 idAdvanced = 4858 };

    /// The page over chart style property `property` (kind 41).
    explicit CXSubchartArrowPg(XProperty *property);
    ~CXSubchartArrowPg() override;

    /// The label's font: text style property `text` (kind 4) of the sheet.
    void LinkLabelText(XProperty *text);

    unsigned getPgType() const override { return kPgType; }
    int getXPropId() const override { return 41; }
    XProperty *getXProperty() const override { return m_property.Get(); }
    bool doApply() override;
    bool collectProperties(CStdPropList &list) override;
    void drawSample(QPainter &painter, const QRect &rect) override;
    /// A wider scope does not make the page send what the user did not touch.
    void markChanged() override {}
    /// The chart-wide page: the sheet applies to every sub-chart while it is shown.
    int ForcedScope() const override;

    // IXPropEvent: the font sub-sheet's text style becomes the label's.
    bool ApplyPropList(CStdPropList *list) override;

    /// The working copy: the values shown, with the members touched.
    const CChartStyle &Working() const { return m_working; }
    /// The label text property (none until linked).
    XProperty *LabelText() const { return m_labelText.Get(); }
    QWidget *Control(int id) const;
    /// Paints arrow kind `kind` (0 to 4) in `rect`, as the page's pictures show it.
    static void DrawArrowKind(QPainter &painter, const QRectF &rect, int kind);

protected:
    void OnInitDialog() override;

private:
    void Mark(std::int32_t bits);
    void MarkLabel();
    void EnableLabelControls();
    void EnablePickers();
    int CheckedKind() const;
    void OnShowLabel();
    void OnFont();
    void OnAdvanced();

    XPtr<XProperty> m_labelText;
    XPtr<XProperty> m_property;
    CChartStyle m_working{0};
    std::unique_ptr<CStdPropList> m_ownList;
    bool m_fontChanged = false;
    std::array<QAbstractButton *, kKinds> m_kinds{};
    QCheckBox *m_useBoxColors = nullptr;
    CColorPicker *m_fill = nullptr;
    CColorPicker *m_border = nullptr;
    QCheckBox *m_showLabel = nullptr;
    QComboBox *m_labelList = nullptr;
    QPushButton *m_font = nullptr;
    QAbstractButton *m_left = nullptr;
    QAbstractButton *m_right = nullptr;
    int m_labelIndex = 0;
    int m_base = 1;
    int m_increment = 1;
};

} // namespace kvx
