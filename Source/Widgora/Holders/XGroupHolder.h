#pragma once
// XGroupHolder: the chart's expression groups as edit copies, for the dialog that manages
// them as one list (a check list: a group's mark says whether it is offered among the chart's
// groups). Loading skips the built-in group of all boxes; adding and editing run the group
// dialog (IGroupDialogFace) over a copy until its name is neither empty nor taken; saving
// writes every modified copy, puts the engine groups in the list's order, deletes the groups
// whose copies were deleted, and makes the current group the chart's shown group when it
// changed and is included. Each committed edit runs through the caller's applyer: begin, the
// change, apply and end.

#include "Corvalin/Model/XChExpGroup.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Holders/XItemsHolder.h"

namespace kvx {

class XChart;

class XGroupHolder final : public XItemsHolder<XChExpGroup, XGroup>
{
public:
    XGroupHolder() = default;
    XGroupHolder(const XGroupHolder &) = default;
    XGroupHolder &operator=(const XGroupHolder &) = default;

    /// Fills the list from `project` (every group but the built-in one, in the project's
    /// order), unmodified; the group of `currentId` becomes current (-1 when none has it).
    void LoadGroups(XProject *project, int currentId);
    /// Writes the list back into `project` when it is modified, inside the caller's open step
    /// (a step of its own when none is open); with `chart`, the current group becomes the one
    /// the chart shows when it changed or differs and is included. Answers whether the
    /// project took every command.
    bool SaveGroups(XProject *project, XChart *chart);

    bool Copy(int index) override;
    void SetNameAt(int index, const QString &name) override;
    QString NameAt(int index) const override;
    bool ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                  IConstantEdit *constants) override;
    bool AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                 IConstantEdit *constants) override;
    bool IsCheckList() const override { return true; }
    bool IsIncluded(int index) const override;
    /// Only a saved group whose membership does not depend on values worked out while a
    /// chart is shown may take the mark.
    bool IsCanChecked(int index) const override;
    void SetIncluded(int index, bool included) override;

private:
    /// The dialog over `copy` until it is refused or its name is fit (empty: asked again;
    /// taken by an item other than `skip`: asked again); true for a fit name after OK.
    bool runDialog(XGroup &copy, int skip, QWidget *parent, XProject *project,
                   IConstantEdit *constants) const;
};

} // namespace kvx
