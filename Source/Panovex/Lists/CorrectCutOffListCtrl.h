#pragma once
// CCorrectCutOffListCtrl: the report list that custom-drawn lists start from, a QTreeWidget
// without root decoration showing rows of cells under a header.

#include <QtWidgets/QTreeWidget>

namespace kvx {

class CCorrectCutOffListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CCorrectCutOffListCtrl(QWidget *parent = nullptr)
        : QTreeWidget(parent)
    {
        setRootIsDecorated(false);
        setUniformRowHeights(true);
    }

    /// Nothing needs correcting: the view lays its cells out whole.
    void doCorrectCutOff(QWidget *, bool) {}
};

} // namespace kvx
