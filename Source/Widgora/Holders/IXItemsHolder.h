#pragma once
// IXItemsHolder: the ordered list of named edit copies a manage dialog drives (the chart's
// groups, directories, reports or profiles). The dialog lists NameAt of every index below
// GetSize, asks GetButtonStateByItem for the selected row, adds, modifies, copies, renames,
// deletes (after ShowConfirmDialog answered yes) and reorders; on OK the concrete holder saves
// the whole list back to the project. XItemsHolder keeps the list; the concrete holders add
// loading, saving, adding, editing, copying and naming.

#include "Widgora/Holders/ConfirmData.h"

#include <QtCore/QString>

class QWidget;

namespace kvx {

class IApplyer;
class IConstantEdit;
class XObj;
class XProject;

class IXItemsHolder
{
public:
    virtual ~IXItemsHolder() = default;

    virtual int GetSize() const = 0;
    /// The current index; -1 for none.
    virtual int GetCurrent() const = 0;
    /// The item at `index`; null outside the list.
    virtual XObj *At(int index) const = 0;
    /// Stores `index` as current (any value) and marks the list modified.
    virtual void SetCurrent(int index) = 0;
    virtual SConfirmData::EConfirmMsg ShowConfirmDialog(const SConfirmData *data) = 0;
    /// Removes the item at `index` (outside the list: nothing).
    virtual void Delete(int index) = 0;
    /// Adds a copy of the item at `index`; false when none was made.
    virtual bool Copy(int index) = 0;
    /// Swaps the item at `index` with the one before it; false, nothing moved, when it has
    /// none or `index` is outside the list.
    virtual bool Up(int index) = 0;
    /// Swaps the item at `index` with the one after it; false as for Up.
    virtual bool Down(int index) = 0;
    virtual void SetNameAt(int index, const QString &name) { (void)index, (void)name; }
    /// The name the dialog shows for the item at `index`.
    virtual QString NameAt(int index) const
    {
        (void)index;
        return {};
    }
    virtual bool ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                          IConstantEdit *constants) = 0;
    virtual bool AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                         IConstantEdit *constants) = 0;
    /// Bit 1: the row can be neither edited nor deleted.
    virtual int GetButtonStateByItem(int index) const = 0;
    virtual bool IsCheckList() const { return false; }
    virtual bool IsIncluded(int index) const
    {
        (void)index;
        return false;
    }
    virtual bool IsCanChecked(int index) const
    {
        (void)index;
        return false;
    }
    virtual void SetIncluded(int index, bool included) { (void)index, (void)included; }
    virtual void CheckForNew(XProject *project) { (void)project; }
};

} // namespace kvx
