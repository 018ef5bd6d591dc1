#pragma once
// CAdvSortInfo: an order of boxes and persons by up to three field definitions (by id), each
// ascending or descending, as an import or a refresh keeps it: it is edited in its dialog
// (CAdvSortDlg), compares two boxes or two persons, and sorts the direct subordinates of every
// box of its project. A set level never follows an unset one. The sort writes through the
// edit session: inside the caller's open step it is part of that step (one undo for the
// whole import), else a step of its own.

#include "Smorvale/Model/XPtr.h"

class QWidget;

namespace kvx {

class XChPerson;
class XChPosition;
class XProject;

/// Where an order is used: it chooses its dialog's title and help topic.
enum ESortPlace : int { spImport = 0, spRefresh = 1 };

class CAdvSortInfo
{
public:
    /// One level: the field definition's id (-1 unset) and its direction.
    struct SortLevel
    {
        long fieldDefId = -1;
        bool ascending = true;
        bool operator==(const SortLevel &other) const = default;
    };

    CAdvSortInfo(XProject *project, ESortPlace place);
    CAdvSortInfo(const CAdvSortInfo &other);
    CAdvSortInfo &operator=(const CAdvSortInfo &other);
    virtual ~CAdvSortInfo();

    /// The same project and levels; the place is not compared.
    bool operator==(const CAdvSortInfo &other) const;

    XProject *GetProject() const { return m_project.Get(); }
    ESortPlace GetPlace() const { return m_place; }
    /// Level `index` + 1's field id and direction; -1 and ascending for another index.
    long GetSortInfo(int index, bool &ascending) const;
    /// The set levels before the first unset one.
    int GetSortFieldsNum() const;
    bool IsEmpty() const { return m_levels[0].fieldDefId == -1; }
    static int GetMaxSortFields() { return kLevels; }

    /// Sets level `index` + 1 to a field the project knows; an unknown field or -1 unsets it
    /// and every level after it. Nothing for an index outside 0..2 or under an unset level.
    void SetSortInfo(int index, long fieldDefId, bool ascending);
    /// Drops the levels whose field the project no longer knows, the later ones moving up.
    void CheckSortInfo();

    /// The order's dialog (its caption the string `captionId` of this library unless 0); true
    /// only when the user pressed OK and changed the order.
    bool doSortDlgModal(QWidget *parent, unsigned int captionId);

    /// Sorts the direct subordinates of every box of the project that has any by this order:
    /// one sort command per box, all inside one step. The result code of the step (0 to 9
    /// success); 10 without a project.
    int SortProject() const;
    /// Collects `box` into the list `data` (a std::vector<XPtr<XChPosition>>) when it has
    /// subordinates and is not left out of sorting (flag 0x4).
    static void PreSort(XChPosition *box, void *data);

    /// The order of two boxes: negative when `a` comes first. A box without a level's field
    /// comes before those with it when ascending, after them when descending.
    int ComparePositions(XChPosition *a, XChPosition *b) const;
    /// The order of two persons by the values the levels' fields give them (a person's own
    /// value, or for a formula field the value in the first box of its first record).
    int ComparePersons(XChPerson *a, XChPerson *b) const;

    static constexpr int kLevels = 3;

private:
    ESortPlace m_place;
    SortLevel m_levels[kLevels];
    XPtr<XProject> m_project;
};

} // namespace kvx
