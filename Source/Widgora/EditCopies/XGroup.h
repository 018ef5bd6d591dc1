#pragma once
// XGroup: the edit copy of one expression group of the project (a named condition that selects
// boxes, with the display options for the boxes outside it). It is itself a property of the
// group style's kind, so the copy is the value of the property command that writes it back.
// The members mask doubles as the modified flag: a new copy has all three members set, a copy
// loaded from a group none. Save writes the copy into the project through the project's
// commands (create, then delete, or apply the style and rename) and opens no undo step of its
// own: the caller's step groups them.

#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Views/ZTEditSession.h"

#include <QtCore/QString>

namespace kvx {

class XProject;

class XGroup final : public CExpGroupStyleProp
{
public:
    /// What Save did.
    enum class ESaveResult {
        Unchanged,  ///< nothing to write
        Written,    ///< style and name applied (the group created first when new)
        Deleted,    ///< the original removed
        Dropped,    ///< deleted before it was ever saved: nothing reached the project
        NotCreated, ///< the project made no group: nothing written, the copy still modified
        Failed,     ///< a command failed: the copy stays modified
    };

    /// A new group: all members set (modified), no criteria, display options 0, not
    /// included, no name, no original.
    XGroup();
    XGroup(const XGroup &other);
    /// Copies the style (the criteria as an independent expression), the name, the original
    /// (both then aim at the same group) and the deleted flag.
    XGroup &operator=(const XGroup &other);

    /// A copy of `group` (null: a new, unnamed, unmodified group) into `*out`, one reference
    /// the caller owns; nothing with a null `out`.
    static void NewGroup(XGroup **out, XChExpGroup *group);
    /// The same as a counted pointer.
    static XPtr<XGroup> Load(XChExpGroup *group);

    /// Writes the copy back to `project` (see ESaveResult), as part of the open step of the
    /// project's edit session, or as a step of `action` when none is open.
    ESaveResult Save(XProject *project, EZTEditAction action = EZTEditAction::ChangeGroups);

    void SetModified() { m_members = AllMembers; }
    bool IsModified() const { return m_members != 0; }
    void Delete();
    bool IsDeleted() const { return m_bDeleted; }
    /// Forgets the original: the next save creates a group of its own.
    void ReleaseGroup();

    /// The group this copy edits (not counted); null for a new group.
    XChExpGroup *getOriginal() const { return m_original.Get(); }
    /// False without an original; else the original with a new reference in `*out`.
    bool getOriginal(XChExpGroup **out) const;

    const QString &Name() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }

private:
    ~XGroup() override;

    QString m_strName;
    bool m_bDeleted = false;
    XPtr<XChExpGroup> m_original;
};

} // namespace kvx
