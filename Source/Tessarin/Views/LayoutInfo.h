#pragma once

// A layout request: what a layout run of a chart is to redo (its scope), how boxes are to be
// measured, and the sizes collected per level while they are (ILayoutInfo is what the box
// content layout reads of it).

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Views/LevelMaxima.h"

#include <cstdint>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CPageSettings;
class CZTBox;
class CZTField;
struct SZTTracedChart;

class ILayoutInfo
{
public:
    enum LayoutStage : int { lsNone = 0, lsPeerColumnSet = 1, lsSecond = 2 };

    virtual ~ILayoutInfo() = default;
    virtual bool IsShowNames() const = 0;
    virtual bool IsReserveSpace() const = 0;
    virtual CZTField *GetEditableField() const = 0;
    virtual void SetEditableField(CZTField *field) = 0;
    virtual CDRect GetEditableRect() const = 0;
    virtual void SetEditableRect(const CDRect &rect) = 0;
    virtual bool IsClearBoxElements() const = 0;
    virtual void SetClearBoxElements(bool on) = 0;
    virtual kvxl6::ILSBoxLayout *GetLSBoxLayout() const = 0;
    virtual void SetLSBoxLayout(kvxl6::ILSBoxLayout *layout) = 0;
    virtual bool IsExternalOnly() const = 0;
    virtual bool IsBoxWidthOrExternal() const = 0;
    virtual bool IsPeerColumnSet() const = 0;
    virtual void SetPeerColumnSet(bool on) = 0;
    virtual int GetLayoutStage() const = 0;
    virtual void SetLayoutStage(int stage) = 0;
    virtual bool IsExtFields() const = 0;
};

class CLayoutInfo : public ILayoutInfo
{
public:
    /// Scope bits; 0 redoes everything (and asks an update for no layout).
    enum : int {
        scPageSetup = 0x1,
        scTitles = 0x2,
        scUniformSizes = 0x4,
        scFreeObjects = 0x8,
        scIncremental = 0x40,
        scExternalOnly = 0x3F,
        scEditOneBox = 0xFF,
    };

    bool IsShowNames() const override { return m_showNames; }
    bool IsReserveSpace() const override { return m_reserveSpace; }
    CZTField *GetEditableField() const override { return m_editableField; }
    void SetEditableField(CZTField *field) override { m_editableField = field; }
    CDRect GetEditableRect() const override { return m_editableRect; }
    void SetEditableRect(const CDRect &rect) override { m_editableRect = rect; }
    bool IsClearBoxElements() const override { return m_clearBoxElements; }
    void SetClearBoxElements(bool on) override { m_clearBoxElements = on; }
    kvxl6::ILSBoxLayout *GetLSBoxLayout() const override { return m_boxLayout; }
    void SetLSBoxLayout(kvxl6::ILSBoxLayout *layout) override { m_boxLayout = layout; }
    bool IsExternalOnly() const override { return m_scopeMask == scExternalOnly; }
    bool IsBoxWidthOrExternal() const override { return m_scopeMask >= 1 && m_scopeMask <= 0x7F; }
    bool IsPeerColumnSet() const override { return m_layoutStage == lsPeerColumnSet; }
    void SetPeerColumnSet(bool on) override { m_layoutStage = on ? lsPeerColumnSet : lsNone; }
    int GetLayoutStage() const override { return m_layoutStage; }
    void SetLayoutStage(int stage) override { m_layoutStage = stage; }
    bool IsExtFields() const override { return m_extFields; }

    bool IsNeedLayout() const { return m_scopeMask != 0; }
    bool IsPageSetup() const { return (m_scopeMask & scPageSetup) != 0; }
    bool IsPageSetupOnly() const { return m_scopeMask == scPageSetup; }
    bool IsTitlesLayout() const { return (m_scopeMask & scTitles) != 0; }
    bool IsTitlesLayoutOnly() const { return m_scopeMask == scTitles; }
    bool IsFreeObjLayout() const { return (m_scopeMask & scFreeObjects) != 0; }
    bool IsFreeObjLayoutOnly() const { return m_scopeMask == scFreeObjects; }
    bool IsForceFieldsLayout() const { return m_forceFieldsLayout; }
    void SetForceFieldsLayout(bool on) { m_forceFieldsLayout = on; }

    /// Makes room for `levels` levels (one entry more), each size unknown (-1), and forgets
    /// the uniform box size (-1, -1).
    void InitAdjustedInfo(int levels);
    int GetAdjustedLevelCount() const { return m_adjustedLevelCount; }
    /// What a measured box gives the tables (the box gathers it, CZTBoxSizing::NoteSizeIn).
    struct SBoxSize {
        CDSize size;              ///< its adjusted size (cut to the uniform maximum width)
        int level = 0;            ///< its level (1 the top; a demoted group's member one deeper)
        bool uniform = false;     ///< the chart sizes its boxes uniformly
        bool autoWidth = false;   ///< it takes its width automatically
        bool autoHeight = false;  ///< it takes its height automatically (a multi-record box not)
    };
    /// Notes a measured box: in uniform sizing its size, otherwise its width for its level
    /// when it takes its width automatically and its height when it takes its height
    /// automatically. A level outside the room made is ignored.
    void NoteBoxSize(const SBoxSize &box);
    /// The widest automatic-width box of `level` (1 the top) or of any deeper level; -1 for
    /// none.
    double GetLevelWidth(int level) { return m_widestPerLevel.Get(level - 1); }
    /// The tallest automatic-height box of `level`; -1 for none.
    double GetLevelHeight(int level) const;
    CDSize GetUniformBoxSize() const { return m_uniformBoxSize; }

    // The per-level entries the box sizing walks read and write, by level index (a box's
    // level plus its demote level, less one). Writes grow the tables to the index written;
    // an entry never written reads as 0.
    /// The widest automatic-width box at `index` or deeper; -1 when none was noted there.
    double GetLevelWidthAt(int index) { return m_widestPerLevel.Get(index); }
    /// The tallest automatic-height box at `index`; 0 beyond the table.
    double GetLevelHeightAt(int index) const;
    void RaiseLevelHeightAt(int index, double height);
    /// Raises the uniform box height.
    void RaiseUniformHeight(double height);
    /// Whether some box at `index` shows a symbol row; false beyond the table.
    bool IsLevelControlString(int index) const;
    void SetLevelControlString(int index);
    int GetControlStringLevelCount() const { return static_cast<int>(m_controlStrings.size()); }

    int m_scopeMask = 0;
    bool m_clearBoxElements = true;
    bool m_forceFieldsLayout = false;
    bool m_showNames = false;
    bool m_reserveSpace = false;
    bool m_uniformSizeRequest = false;
    bool m_extFields = false;
    CDSize m_uniformSizeAsked;
    int m_layoutStage = lsNone;
    CZTField *m_editableField = nullptr;
    CDRect m_editableRect;
    kvxl6::ILSBoxLayout *m_boxLayout = nullptr;
    CPageSettings *m_pageSettings = nullptr;
    /// The layout run whose measuring the boxes' traces hold, for a run after values of some
    /// boxes were written (the nodes' styles kept): a box whose inputs are the same takes its
    /// measuring from its trace (CZTBoxSizing::MeasureAsTraced); 0 for none. One run's.
    std::uint32_t m_tracedMeasuringRun = 0;
    /// The chart's answers a box measured afresh in the measuring walk asks (the same for every
    /// box of the chart while the walk measures): asked once a run
    /// (CChartLayoutRun::measureBoxes); null outside the walk. A box of another chart asks its
    /// own.
    const SZTTracedChart *m_measuringChart = nullptr;
    /// How many boxes the measuring walk left taking their peers' column widths.
    int m_peerColumnBoxes = 0;

private:
    int m_adjustedLevelCount = -1;
    CLevelMaxima m_widestPerLevel;
    std::vector<double> m_tallestPerLevel;
    CDSize m_uniformBoxSize;
    std::vector<char> m_controlStrings;
};

} // namespace kvx
