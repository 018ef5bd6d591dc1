#pragma once
// CIntEd: the typing field of a list of whole numbers (CIntExtComboBox): only the digits,
// Backspace and the editing keys (copy, paste, cut, undo) reach the text; any other character
// is dropped without a sound, so no sign, separator or unit can be typed. Pasted text is not
// filtered: GetValue reads whatever number it makes.

#include "Panovex/ValueEntry/DblEd.h"

namespace kvx {

class CIntEd final : public CDblEd
{
public:
    explicit CIntEd(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace kvx
