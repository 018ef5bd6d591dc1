#pragma once
// CSpinEdit: the edit field a spin control steps. The spin control beside it is repainted in
// step when the field is enabled or disabled; Qt repaints a neighbouring up-down control itself
// when its enablement changes, so the field adds nothing of its own to the enabling.

#include <QtWidgets/QLineEdit>

namespace kvx {

class CSpinEdit : public QLineEdit
{
public:
    explicit CSpinEdit(QWidget *parent = nullptr);
    ~CSpinEdit() override;
};

} // namespace kvx
