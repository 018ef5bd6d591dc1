#pragma once
// CLayoutListCtrl: the list of a composite profile's members and their width shares: the
// extended list in which only the second column (the share) can be edited in place; an edit
// asked for in the first column (the member's name) is refused.

#include "Panovex/Lists/ExtListCtrl.h"

namespace kvx {

class CLayoutListCtrl : public CZTExtListCtrl
{
    Q_OBJECT

public:
    explicit CLayoutListCtrl(QWidget *parent = nullptr);
    ~CLayoutListCtrl() override;

private:
    /// Stops the start of an edit in column 0; any other is left to the list's owner.
    void OnGbwBeginEdit(const CListNotify &notice, bool *stop);
};

} // namespace kvx
