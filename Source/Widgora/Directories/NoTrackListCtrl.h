#pragma once
// CNoTrackListCtrl: the one-column list of the fields a directory can still take. Its column
// always fills the control and its header divider cannot be dragged.

#include "Panovex/Lists/ExtListCtrl.h"

namespace kvx {

class CNoTrackListCtrl final : public CZTExtListCtrl
{
    Q_OBJECT

public:
    explicit CNoTrackListCtrl(QWidget *parent = nullptr);
    ~CNoTrackListCtrl() override;

    /// Column 0 as wide as the client area.
    void FitColumn();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace kvx
