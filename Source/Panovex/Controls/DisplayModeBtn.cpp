#include "Panovex/Controls/DisplayModeBtn.h"

namespace kvx {

CDisplayModeBtn::CDisplayModeBtn(QWidget *parent)
    : QPushButton(parent)
{
}

CDisplayModeBtn::~CDisplayModeBtn() = default;

} // namespace kvx
