#pragma once
// CSelectionPictureTargets: the picture fields the selected boxes of a chart view show, which
// a picture's look given to the selection reaches (each once, in the order of the selection).

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CZTSelection;
class XObj;

class CSelectionPictureTargets
{
public:
    /// The model fields of the pictures the selected boxes show; none for none.
    static std::vector<XPtr<XObj>> Collect(const CZTSelection *selection);
};

} // namespace kvx
