#pragma once
// CDragList: a list of one column whose items the user may reorder by dragging them (when
// dragging is on); several items may be selected at once.

#include <QtWidgets/QListWidget>

namespace kvx {

class CDragList : public QListWidget
{
public:
    explicit CDragList(bool dragging, QWidget *parent = nullptr);
    ~CDragList() override;

    /// The items' texts in order.
    QStringList Texts() const;
    /// The rows selected, in ascending order.
    std::vector<int> SelectedRows() const;
};

} // namespace kvx
