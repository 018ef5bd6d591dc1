#pragma once

// CZTBoxElementList: the items of a box's content grid (labels, fields, pictures, sub-boxes),
// in grid order; the list always owns them and deletes them when it is emptied or destroyed.

#include "Tessarin/Elements/ZTElementLists.h"

namespace kvx {

class CZTBoxElement;

class CZTBoxElementList : public CZTElementListT<CZTBoxElement>
{
public:
    CZTBoxElementList();
    ~CZTBoxElementList();
    CZTBoxElementList(const CZTBoxElementList &) = delete;
    CZTBoxElementList &operator=(const CZTBoxElementList &) = delete;
    void SetOwner(bool) = delete;
};

} // namespace kvx
