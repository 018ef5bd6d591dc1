#pragma once

#include "Widgora/Groups/GroupDialog.h"

#include <functional>

class QWidget;

namespace kvx {

class XGroup;

/// Runs a group sheet until the user leaves it: a name that is empty or that `nameFree`
/// refuses is said and the sheet shown again with what was entered. On OK the group keeps
/// its name without the spaces around it.
class CGroupNameSheet final
{
public:
    /// True when the sheet was left with OK and a name that may be used.
    static bool Run(CGroupDialog &sheet, XGroup &group, QWidget *parent,
                    CGroupDialog::EHeaderMode mode,
                    const std::function<bool(const QString &)> &nameFree);
};

} // namespace kvx
