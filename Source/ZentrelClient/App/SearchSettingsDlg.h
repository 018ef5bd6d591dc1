#pragma once
// CSearchSettingsDlg: the fields the Search panel's results show, chosen from the project's
// fields: the definition's columns first, in their order and ticked, then the other fields
// (pictures left out), unticked. OK keeps the ticked ones, in the list's order; OK with none
// ticked is refused with a message, the dialog staying open.

#include "Panovex/Dialogs/ZTDialog.h"

#include <vector>

class QListWidget;

namespace kvx {

class XChIndex;
class XProject;

class CSearchSettingsDlg : public CZTDialog
{
public:
    static constexpr int kHelpId = 275;

    CSearchSettingsDlg(XProject *project, XChIndex *index, QWidget *parent = nullptr);

    int GetHelpID() const override { return kHelpId; }
    /// The ticked fields, in order.
    std::vector<int> ChosenFields() const;
    QListWidget *Fields() const { return m_fields; }

    void accept() override;

private:
    QListWidget *m_fields = nullptr;
};

} // namespace kvx
