#pragma once
// The split button's menu: a press on the button's menu part while the menu shows closes it
// (and goes no further).

#include "Panovex/Controls/ZTContextMenuPopup.h"

namespace kvx {

class CXCoolBtn;

class CZTContextMenuPopupExt : public CZTContextMenuPopup
{
    Q_OBJECT

public:
    explicit CZTContextMenuPopupExt(CXCoolBtn *button);
    ~CZTContextMenuPopupExt() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    CXCoolBtn *m_button;
};

} // namespace kvx
