#pragma once
// CPrimaryEmail: "E-mail Format", the choice of the primary address among a chart's e-mail
// fields. It lists the e-mail copies of its parent's field list (deleted ones left out) with
// the primary one chosen (the first when none is); OK makes the chosen copy primary and the
// former one not, both marked changed, and leaves everything as it was when the choice did
// not change. The parent gives the list through IFieldDefListSource.

#include "Panovex/Dialogs/ZTDialog.h"

namespace kvx {

class CCmnFieldDef;
class CCmnFieldDefList;
class CZTComboBox;

class CPrimaryEmail final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5447;
    static constexpr unsigned kListId = 5436;

    /// `grid`: the window whose field list is edited (an IFieldDefListSource).
    explicit CPrimaryEmail(QWidget *grid);
    ~CPrimaryEmail() override;

    CZTComboBox *List() const { return m_list; }
    /// The copy that was primary when the dialog opened; null when none was.
    CCmnFieldDef *OldPrimary() const { return m_pOldPrimary; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    CCmnFieldDefList *m_fields = nullptr;
    CCmnFieldDef *m_pOldPrimary = nullptr;
    CZTComboBox *m_list = nullptr;
};

} // namespace kvx
