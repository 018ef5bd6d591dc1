#pragma once
// CDragInfoDlg: the small "Drag & Drop" dialog that the Search panel's drag-and-drop link
// opens: how a dragged result moves a box to a new supervisor or, with Ctrl, copies it, onto a
// box of the chart or into the sub-chart panel, and what the two orphan icons mean. It stands
// by the rectangle it is given (the link's, in screen coordinates): above it when there is room
// above, else below; right-aligned with it when there is room at the left, else left-aligned.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QRect>

namespace kvx {

class CDragInfoDlg : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 13046;
    static constexpr int kHelpId = 330;

    CDragInfoDlg(const QRect &standBy, QWidget *parent);

    int GetHelpID() const override { return kHelpId; }
    /// Where a dialog of `size` stands by `standBy` (the placing rule above).
    static QRect PlaceBy(const QRect &standBy, const QSize &size);

protected:
    void OnInitDialog() override;

private:
    QRect m_standBy;
};

} // namespace kvx
