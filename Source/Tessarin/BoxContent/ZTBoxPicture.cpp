#include "Tessarin/BoxContent/ZTBoxPicture.h"

namespace kvx {

CZTBoxPicture::CZTBoxPicture(CZTBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info)
    : CZTLabel(box, item, info)
{}

} // namespace kvx
