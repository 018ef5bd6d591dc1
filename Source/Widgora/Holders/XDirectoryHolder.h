#pragma once
// XDirectoryHolder: the chart's directories as edit copies, for the dialog that manages them
// as one list. Adding makes a directory offering every eligible person field (none: a message
// and nothing added) and editing copies one; both run the directory design dialog
// (IDirectoryDialogFace) until the name is neither empty nor taken. Saving writes every
// directory, puts the engine directories in the list's order and deletes those whose copies
// were deleted. Each committed edit runs through the caller's applyer.

#include "Smorvale/Model/XChIndex.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "Widgora/Holders/XItemsHolder.h"

namespace kvx {

class XDirectoryHolder final : public XItemsHolder<XChIndex, XDirectory>
{
public:
    XDirectoryHolder() = default;
    XDirectoryHolder(const XDirectoryHolder &) = default;
    XDirectoryHolder &operator=(const XDirectoryHolder &) = default;

    /// Appends a copy of every directory of `project` in its order; the directory of
    /// `currentId` becomes current. The modified flag is left as it was.
    void LoadDirectories(XProject *project, int currentId);
    /// Writes the list back into `project` when it is modified, inside the caller's open step
    /// (a step of its own when none is open); answers whether the project took every command.
    bool SaveDirectories(XProject *project);
    /// "Directory<n>".
    static QString FormanName(int n);

    bool Copy(int index) override;
    void SetNameAt(int index, const QString &name) override;
    QString NameAt(int index) const override;
    bool ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                  IConstantEdit *constants) override;
    bool AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                 IConstantEdit *constants) override;

private:
    bool runDialog(XDirectory &copy, int skip, QWidget *parent, XProject *project) const;
};

} // namespace kvx
