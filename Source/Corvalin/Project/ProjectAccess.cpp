// Small accessors of the project: its own sub-chart, its built-in directories, its change
// tracking, the designated field ids, the box number counter, the project blob, the download
// client, the kinds of its own properties, and its answers as the choice of what a save
// writes.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"

#include <iterator>

namespace kvx {

int CProject::GetNextPositionNumber() const
{
    return GetBoxNumber(0);
}

int XGetProjectPropIds(const int **ids, int /*kind*/)
{
    static constexpr int projectKinds[] = {23, 26, 14, 31, 30, 29, 39, 34, 28,
                                           56, 35, 36, 37, 38, 43, 42, 57, 58};
    if (ids)
        *ids = projectKinds;
    return static_cast<int>(std::size(projectKinds));
}

int CProject::GetPropIds(const int **ids)
{
    return XGetProjectPropIds(ids, 0);
}

bool CProject::enumChoices(int, XPtr<XIterator> *out)
{
    if (out)
        out->Release(); // no list: every object of the class
    return true;
}

bool CProject::enumExtraChoices(XPtr<XIterator> *out)
{
    if (out)
        out->Release();
    return false;
}

bool CProject::enumFlags(int *out)
{
    if (out)
        *out = 0;
    return false;
}

} // namespace kvx
