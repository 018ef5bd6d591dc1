#pragma once
// CPanelStatic: the text a panel shows in its empty state, wrapped to the width it is given
// and standing in the middle of it.

#include <QtWidgets/QLabel>

namespace kvx {

class CPanelStatic : public QLabel
{
    Q_OBJECT

public:
    explicit CPanelStatic(QWidget *parent = nullptr);
    ~CPanelStatic() override;

    /// Wraps the text to `target`'s width (never wider), takes that size and stands in the
    /// middle of `target` (parent coordinates).
    void MoveToCenter(const QRect &target);
};

} // namespace kvx
