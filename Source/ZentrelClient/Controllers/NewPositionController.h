#pragma once
// CNewPositionController: the tools that add boxes in one relation to the box the user clicks
// (13 manager, 14 assistants, 15 subordinates, 16 a left and 17 a right co-worker). The tool
// counts the boxes one click adds, from 1; picking it again counts up to 99 (a manager is
// added one at a time). A click on a box the relation allows adds them in one undo step named
// after the tool, a collapsed box being expanded first (assistants and subordinates); the
// first new box is selected and brought into view. The tool stays for the next click unless
// Ctrl was held (the clicked box stays selected), more than one box was added, or the boxes
// were added at the selection's hot box. A click on a box the relation refuses (the cursor
// shows it) does nothing; a click in an empty chart makes its root box. The fit-to-window
// zoom becomes the normal zoom at the first insertion. The position tools carry no defaults:
// new boxes take the chart's own.

#include "ZentrelClient/Controllers/NewController.h"

namespace kvx {

class CZTGroupBox;
class XChPosition;

class CNewPositionController : public CNewController
{
public:
    /// A branch style of 256 means none.
    static constexpr int kNoBranchStyle = 256;
    /// The cursors: no box under the pointer, a box the relation refuses.
    static constexpr unsigned kCursorNoBox = 1000;
    static constexpr unsigned kCursorRefused = 1195;

    explicit CNewPositionController(CONTROLLER_TYPE_ENUM type);

    CONTROLLER_TYPE_ENUM GetType() const override { return m_type; }
    /// 4 manager, 3 assistant, 2 subordinate, 1 left, 0 right co-worker.
    virtual int GetRelation() const;
    /// Adds the counted boxes to `box` (see the class comment); true when they were added.
    virtual bool CreateAt(CZTGroupBox *box);
    /// CreateAt, then the select tool when it succeeded.
    virtual bool CreateAtHotBox(CZTGroupBox *box);
    /// CreateAtHotBox on the box of `position`; the number of boxes added.
    int AddTo(XChPosition *position);
    virtual void SetBranchStyle(int style) { m_nBranchStyle = style; }
    virtual int GetBranchStyle() const { return m_nBranchStyle; }
    /// The cursor over a box the relation allows; 0 for the cross.
    virtual unsigned GetCursorId() const;
    /// Whether the box under `point` (client pixels) takes the relation.
    bool IsAllowedAt(QPoint point);
    bool IsAllowedAtCursor();
    /// The relation's rule for `box`: a box of a position that can take a box in the
    /// relation.
    virtual bool IsAllowedFor(CZTGroupBox *box);
    /// The box under `point`; none.
    CZTGroupBox *BoxAt(QPoint point) const;

    bool CanShowProperties() override { return false; }
    bool ShowsCreateCount() const override { return true; }
    bool IsRepeatable() const override { return true; }
    bool ShowsSelection() const override { return true; }
    int IncrementCreateCount() override;
    int GetCreateCount() const override { return m_nCount; }
    bool UpdateCursor(QPoint point) override;
    QString GetSheetTitle() const override;
    int GetPropIds(const int **ids) const override;
    bool PreAnalyze(XProperty *property) override;
    void LoadDefaults(IXPropSink *) override {}
    void EnumProps(IXPropSink *, IXPropSelector *) override {}
    bool Create(const zt::platform::Rect &rect) override;
    /// The root box of an empty chart, one step "Create root box"; false when the view's
    /// sub-chart is not the chart's top one or already holds boxes.
    bool CreateRootBox();

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point) override;
    /// The undo step's text.
    QString StepName() const;

private:
    CONTROLLER_TYPE_ENUM m_type;
    int m_nCount = 1;
    int m_nBranchStyle = kNoBranchStyle;
    /// Ctrl held at the click: the clicked box stays selected and the select tool returns.
    bool m_bKeepClicked = false;
};

} // namespace kvx
