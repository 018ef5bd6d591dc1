#pragma once
// XDirectory: the edit copy of one directory of the project: its name, its entries (one
// column each, in column order), the two row colours and the grid flag. A new directory
// offers every eligible person field (owned by the persons, not smart, not a picture); a
// loaded one copies the engine directory's columns. Save writes the look, the name and every
// entry in column order, then removes the engine's columns no entry stands for; it opens no
// undo step of its own.

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/EditCopies/XProfDirItem.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class XChFieldDef;
class XChIndex;
class XProject;

class XDirectory final : public CObj
{
public:
    static constexpr std::uint32_t kWhite = 0xFFFFFFu;

    /// What Save did.
    enum class ESaveResult {
        Unchanged,  ///< not modified: nothing written
        Written,    ///< look, name and entries written
        NotCreated, ///< the project made no directory: nothing written, still modified
    };

    /// A new, modified directory named `name`; with a project, one entry per eligible field.
    XDirectory(const QString &name, XProject *project);
    /// An independent copy: every entry copied.
    XDirectory(const XDirectory &other);
    /// Shares the entries of `other`.
    XDirectory &operator=(const XDirectory &other);

    /// Whether `field` may be a column of a directory: a person field, not smart, no picture.
    static bool IsEligibleField(XChFieldDef *field);

    /// A copy of `index` into `*out` (one reference the caller owns); false for a null
    /// argument.
    static bool NewDirectory(XDirectory **out, XChIndex *index);
    static XPtr<XDirectory> Load(XChIndex *index);

    /// Writes the directory back, inside the open step of the project's edit session (a step
    /// of `action` when none is open).
    ESaveResult Save(XProject *project, EZTEditAction action = EZTEditAction::EditDirectory);

    void SetModified() { m_bModified = true; }
    bool IsModified() const { return m_bModified; }
    bool getOriginal(XChIndex **out) const;
    XChIndex *GetOriginalIndex() const { return m_original.Get(); }
    /// Forgets the original and marks the directory and every entry modified.
    void ResetOriginal();

    const QString &Name() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    ProfDirVector &Items() { return m_items; }
    const ProfDirVector &Items() const { return m_items; }
    std::uint32_t EvenRows() const { return m_clrEvenRows; }
    std::uint32_t OddRows() const { return m_clrOddRows; }
    bool ShowGrid() const { return m_bShowGrid; }
    void SetRowColors(std::uint32_t even, std::uint32_t odd);
    void SetShowGrid(bool show) { m_bShowGrid = show; }

private:
    ~XDirectory() override;

    bool m_bModified = true;
    XPtr<XChIndex> m_original;
    QString m_strName;
    ProfDirVector m_items;
    std::uint32_t m_clrEvenRows = kWhite;
    std::uint32_t m_clrOddRows = kWhite;
    bool m_bShowGrid = true;
};

} // namespace kvx
