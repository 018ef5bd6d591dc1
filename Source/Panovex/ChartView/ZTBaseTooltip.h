#pragma once
// CZTBaseTooltip: the common base of the tooltips the chart view shows over boxes (the person
// profile tooltips and the comment tooltip of a box whose comment is hidden). It follows the
// project of the current chart as an observer of that project's application, tells whether a
// tooltip may show for what lies under the mouse in the application's active view, and hides
// its tooltip window whenever the chart's items, the selection or the documents change. The
// derived tooltips size and draw themselves.

#include "Panovex/ChartView/XToolTipRender.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace kvx {

class CHitTestInfo;
class CTessarin;
class CZTGroupBox;
class CZTBox;
class CZTComment;
class CZTLabel;
class CZTView;
class XChPosition;
class XProject;

class CZTBaseTooltip : public IXToolTipRender, public INotifyElement
{
public:
    /// The kinds of tooltip: over a box's fields and labels, or over its comment mark.
    enum ETooltipKind : int {
        tkField = 1,
        tkComment = 2,
    };

    /// A copy holds the same project, chart, box, label and windows, and joins the hub of its
    /// project's application as the original did.
    CZTBaseTooltip(const CZTBaseTooltip &other);
    CZTBaseTooltip &operator=(const CZTBaseTooltip &other);
    /// Leaves the hub when a project is held.
    ~CZTBaseTooltip() override;

    // ---- IXToolTipRender ----
    /// Marks the tooltip shown; the derived renderer calls it before it draws.
    void renderToolTip(QPainter *painter, const QRect &rect) override;
    /// Whether the tooltip may show for what lies under the cursor in the active view of the
    /// project's application (see the rules in the source).
    bool canDisplayToolTip() override;
    /// Refuses (false) while the tooltip is shown; otherwise keeps `owner`. Derived tooltips
    /// call it first and then prepare their content.
    bool InitTooltip(QWidget *owner) override;
    void OnHide() override { m_bShown = false; }
    bool IsShown() const override { return m_bShown; }
    void SetTopLeftPoint(QPoint point) override { m_mousePos = point; }
    QPoint GetTopLeftPoint() const override { return m_mousePos; }
    bool HasTopLeftPoint() const override { return m_mousePos != QPoint(-1, -1); }
    void GetOffset(QSize &offset, const QRect &) override { offset = QSize(0, 0); }

    // ---- INotifyElement ----
    /// Finds the box of the held person again in the chart; none found clears the box.
    void OnItemsChanged(XUpdator *updator) override;
    /// Hides a shown tooltip.
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentClosed(XProject *project) override;
    /// Hides the tooltip.
    void OnDocumentOpened(XProject *project) override;

    int GetKind() const { return m_nKind; }
    CTessarin *GetTessarin() const { return m_pTessarin; }
    void SetTessarin(CTessarin *chart) { m_pTessarin = chart; }
    /// Holds `project`, joining the hub of its application at the tail and leaving the hub of
    /// the project held before; the same project again changes nothing.
    void SetProject(XProject *project);
    XProject *GetProject() const { return m_project.Get(); }
    /// The person of the box under the tooltip; none without a box.
    XChPosition *GetPosition() const { return m_position.Get(); }
    /// Holds `box` and its person (none for none).
    void SetGroupBox(CZTGroupBox *box);
    CZTGroupBox *GetGroupBox() const { return m_pGroupBox; }
    /// Holds the field `label` shows (a field label), else its order (-1 for none).
    void SetLabel(CZTLabel *label);
    /// The box's label of the held order, else its label showing the field of the held id;
    /// none without a person or a box.
    CZTLabel *GetLabel() const;
    long GetFieldId() const { return m_nFieldId; }
    short GetLabelOrder() const { return m_nLabelOrder; }
    QWidget *GetOwner() const { return m_pOwner; }
    /// Whether `comment`'s balloon shows on `chart` of its own accord: the chart shows comments
    /// and the user did not hide this one, or the user forced it shown. A comment shown so
    /// gets no tooltip.
    static bool IsCommentShownOnChart(CZTComment &comment, CTessarin &chart);
    /// Holds `chart`, its project and `box` (a box element of the chart) for a tooltip over it.
    void PrepareFor(CTessarin *chart, CZTBox *box);
    /// The balloon of the held box's comment; none without a box or a comment.
    CZTComment *GetBoxComment() const;
    /// What lies at `point` of `view`'s viewport: true, `hit` filled, over an element of a
    /// box's content (a box hit with its record).
    static bool BoxHitAt(CZTView &view, QPoint point, CHitTestInfo &hit);
    /// The project of `chart`; none without a chart.
    static XProject *ChartProject(CTessarin *chart);
    /// The position `box` shows; none without a box.
    static XChPosition *BoxPosition(CZTBox *box);
    /// The tooltip window that is popped down when the chart, selection or documents change.
    void SetTooltipWindow(QWidget *window) { m_pTooltipWindow = window; }
    QWidget *GetTooltipWindow() const { return m_pTooltipWindow; }

protected:
    explicit CZTBaseTooltip(int kind = tkField);

private:
    /// Clears the shown flag and hides the tooltip window.
    void popDown();
    void copyFrom(const CZTBaseTooltip &other);

    int m_nKind;
    XPtr<XProject> m_project;
    QPoint m_mousePos{-1, -1};
    CTessarin *m_pTessarin = nullptr;
    CZTGroupBox *m_pGroupBox = nullptr;
    XPtr<XChPosition> m_position;
    long m_nFieldId = -1;
    short m_nLabelOrder = -1;
    QPointer<QWidget> m_pTooltipWindow;
    QPointer<QWidget> m_pOwner;
    bool m_bShown = false;
};

} // namespace kvx
