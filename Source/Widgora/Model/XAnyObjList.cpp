#include "Widgora/Model/XAnyObjList.h"

#include "Smorvale/Model/XChReport.h"

namespace kvx {

template class CXAnyObjList<XChReport>;

} // namespace kvx
