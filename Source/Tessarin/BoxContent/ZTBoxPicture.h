#pragma once

// CZTBoxPicture: a picture item of a box's content: a label whose item is a picture. It keeps
// its width when a cell shares its width among its items.

#include "Tessarin/BoxContent/ZTLabel.h"

namespace kvx {

class CZTBoxPicture : public CZTLabel
{
public:
    CZTBoxPicture(CZTBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info);

    int GetType() override { return zteBoxPicture; }
    CZTEditor *CreateEditor(CZTView *) override { return nullptr; }
    bool IsPicture() override { return true; }
};

} // namespace kvx
