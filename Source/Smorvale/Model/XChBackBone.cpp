#include "Smorvale/Model/XChBackBone.h"

#include "Smorvale/Model/StdListIterator.h"

namespace kvx {

namespace {
int handOutNoBackBoneNodes(XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new CFakeIterator);
    return 0;
}
} // namespace

int XChBackBone::GetPeers(XPtr<XIterator> *out)
{
    return handOutNoBackBoneNodes(out);
}

int XChBackBone::GetDown(XPtr<XIterator> *out)
{
    return handOutNoBackBoneNodes(out);
}

} // namespace kvx
