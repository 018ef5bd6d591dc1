#pragma once

// IPUPicture: a picture source (a file path, an address, or data held in the chart) shared by
// reference count between the backgrounds and picture styles that show it. Style records only
// hold and compare such sources, by identity; reading and drawing them belongs to the picture
// formats.

#include "Smorvale/Model/XObj.h"

namespace kvxpu {

class IPUPicture : public virtual kvx::XObj
{
protected:
    ~IPUPicture() override = default;
};

} // namespace kvxpu
