#pragma once

// XChIndex: a directory of the project (ids -1, -2 and -3 are the project's built-in indexes,
// the others the user's directories), and XChIndexItem: one column of a directory. These
// headers hold what the project's typed access relies on; the directory work extends them.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChIndexItem;
class XIterator;

class XChIndex : public virtual XObj
{
public:
    /// The id under which the project files the directory.
    virtual int GetId() = 0;

    // Items
    /// The number of people the directory lists; a directory that keeps no list answers 0.
    virtual int GetItemCount() { return 0; }

    // Columns
    /// The columns in display order; an empty iterator for a directory without columns.
    virtual void GetItems(XPtr<XIterator> *out) { (void)out; }
    /// Shows the field definition `fieldId` as a column placed directly before `before` (at the
    /// end for null); the column is made when the directory has none for it. False, and `out`
    /// emptied, when the field cannot be shown.
    virtual bool AddField(XPtr<XChIndexItem> *out, int fieldId, XChIndexItem *before)
    {
        (void)out, (void)fieldId, (void)before;
        return false;
    }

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
