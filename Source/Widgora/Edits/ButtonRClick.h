#pragma once
// CButtonRClick: a push button that, after its own handling of a right press, tells its owner
// with the point of the click in the button's coordinates.

#include "Widgora/Edits/AutoEditNotice.h"

#include <QtCore/QPoint>
#include <QtWidgets/QPushButton>

namespace kvx {

class CButtonRClick : public QPushButton
{
    Q_OBJECT

public:
    explicit CButtonRClick(QWidget *parent = nullptr);
    ~CButtonRClick() override;

signals:
    void rightClicked(kvx::CButtonRClick *button, QPoint point);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace kvx
