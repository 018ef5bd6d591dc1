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

int XChBackBone::AppendDown(std::vector<XObj *> &below)
{
    XPtr<XIterator> down;
    GetDown(&down);
    int appended = 0;
    XPtr<XObj> element;
    while (down && down->Next(element)) {
        below.push_back(element.Get());
        ++appended;
    }
    return appended;
}

} // namespace kvx
