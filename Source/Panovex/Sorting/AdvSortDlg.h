#pragma once
// CAdvSortDlg: the sort dialog of an import's or a refresh's order: up to three field
// definitions of the project (not pictures, with a name), each ascending or descending,
// chosen from "<none>" and the fields in the project's order. A level opens only when the
// levels before it have a field. OK changes the order only when the choice differs from it
// (else the dialog ends as cancelled).

#include "Panovex/Dialogs/ZTDialog.h"

class QButtonGroup;
class QComboBox;

namespace kvx {

class CAdvSortInfo;
class CUnicodeComboBox;

class CAdvSortDlg : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 12205;
    /// The title of a refresh's order.
    static constexpr unsigned int kRefreshTitle = 12108;

    /// `order` (never null) is shown and, on OK with a change, changed; `captionId` (a string
    /// of this library) replaces the title unless 0.
    CAdvSortDlg(CAdvSortInfo *order, QWidget *parent, unsigned int captionId);
    ~CAdvSortDlg() override;

    /// 335 for an import, 26 for a refresh, 243 for another place.
    int GetHelpID() const override;

    QWidget *Control(int id) const;
    QComboBox *KeyList(int level) const;
    /// Enables the levels from `level` on: a list while every list before it has a field,
    /// its directions while it is enabled and has one.
    void EnableLevels(int level);
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void Place(QWidget *control, int id, const QRect &units);
    bool HasField(int level) const;

    CAdvSortInfo *m_order;
    unsigned int m_captionId;
    CUnicodeComboBox *m_keyLists[3] = {};
    QButtonGroup *m_directions[3] = {};
};

} // namespace kvx
