#pragma once
// CSortInfo: the sort settings of a list of boxes or persons: up to three keys (field names or
// further key choices), each ascending or descending, and the field names of the project that
// may serve as keys. The sort dialog shows and changes them (doSortDlgModal).

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace kvx {

class XProject;

class CSortInfo
{
public:
    /// The number of sort keys.
    static constexpr int kKeys = 3;
    /// The sort dialog's template.
    static constexpr unsigned int kSortDialogTemplate = 12205;

    /// The keys empty and ascending; the field lists from `project` (none: empty lists).
    explicit CSortInfo(XProject *project);
    CSortInfo(const CSortInfo &other);
    CSortInfo &operator=(const CSortInfo &other);
    virtual ~CSortInfo();

    /// The sort dialog over these settings (its caption the string `captionId` of this
    /// library unless 0): 1 when the user accepted a first key, 2 otherwise; 2 at once,
    /// without a dialog, when the settings have a project without a sortable field.
    virtual int doSortDlgModal(QWidget *parent, unsigned int captionId);

    /// Empties the keys (ascending) and the field lists, and fills the lists again from the
    /// project; the further key choices stay.
    void Init();

    /// Whether the first key is empty (then nothing is sorted).
    bool IsSortEmpty() const { return m_sortKeys[0].isEmpty(); }
    /// Sets key `slot` (0 to 2) and its direction; other slots are ignored.
    void setStrInfo(int slot, const QString &key, bool ascending);
    /// Key `slot` (0 to 2) and its direction; another slot answers an empty key, ascending.
    const QString &getStrInfo(int slot, bool &ascending) const;
    QString &getFirstStr() { return m_sortKeys[0]; }
    QString &getSecondStr() { return m_sortKeys[1]; }
    QString &getThirdStr() { return m_sortKeys[2]; }
    bool &getFirstAscending() { return m_ascending[0]; }
    bool &getSecondAscending() { return m_ascending[1]; }
    bool &getThirdAscending() { return m_ascending[2]; }
    XProject *GetProject() const { return m_project.Get(); }
    /// The settings sort `project` from then on (one reference held).
    void SetProject(XProject *project);

    QString m_sortKeys[kKeys];
    bool m_ascending[kKeys] = {true, true, true};
    /// The names of the project's named field definitions, in the project's order.
    QStringList m_allFields;
    /// Further entries the sort dialog offers as keys, after the fields.
    QStringList m_keyChoices;
    /// The names of the field definitions that are not picture fields.
    QStringList m_sortableFields;

protected:
    /// Whether a dialog may be shown: not for a project without a sortable field.
    bool CanShowSortDialog() const;
    /// A dialog's result: an accepted dialog that left the first key empty answers 2.
    int SortDialogResult(int accepted) const;
    /// Fills the field lists from the project; `namedSortable`: only named fields are keys.
    void FillFieldLists(bool namedSortable);

private:
    XPtr<XProject> m_project;
};

} // namespace kvx
