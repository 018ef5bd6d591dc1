#include "Panovex/ValueEntry/SpinEdit.h"

namespace kvx {

CSpinEdit::CSpinEdit(QWidget *parent)
    : QLineEdit(parent)
{}

CSpinEdit::~CSpinEdit() = default;

} // namespace kvx
