#pragma once

// XChIndex: a directory of the project (ids -1, -2 and -3 are the project's built-in indexes,
// the others the user's directories), and XChIndexItem: one column of a directory. These
// headers hold what the project's typed access relies on; the directory work extends them.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XChIndex : public virtual XObj
{
public:
    /// The id under which the project files the directory.
    virtual int GetId() = 0;

    // Items
    /// The number of people the directory lists; a directory that keeps no list answers 0.
    virtual int GetItemCount() { return 0; }

protected:
    ~XChIndex() override = default;
};

class XChIndexItem : public virtual XObj
{
public:
    /// The id of the column (the id of the field definition it shows).
    virtual int GetId() = 0;

protected:
    ~XChIndexItem() override = default;
};

} // namespace kvx
