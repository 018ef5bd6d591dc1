#pragma once
// CBaseFieldController: the base of the tools that select single fields inside boxes. Its
// commands act on the selected fields and on the active one: Edit Text on a text field that no
// formula computes, Copy of the active field's value (only one field selected, and not an
// empty one), Delete of every selected field's value as one step "Delete fields" (fields that
// a formula computes keep theirs), and Paste into the selected fields as one step: a date of a
// date field into the date fields ("Paste date"), else a picture into the picture fields
// ("Paste picture"), else text into the text fields ("Paste text"); Select/Replace Picture on a picture field, Edit Hyperlink on a field
// that takes links, Open and Copy Hyperlink on one with an address. Fields themselves are never dragged out of their
// boxes.

#include "ZentrelClient/Controllers/SecondSelController.h"

#include <vector>

class QMimeData;

namespace kvx {

class CZTField;

class CBaseFieldController : public CSecondSelController
{
public:
    CBaseFieldController();
    ~CBaseFieldController() override;

    /// The active element when it is a field; none.
    CZTField *ActiveField() const;
    /// The field under `point` (client pixels); none.
    CZTField *FieldAt(QPoint point) const;
    /// The selected fields in selection order.
    std::vector<CZTField *> SelectedFields() const;

    bool CanShowProperties() override;
    bool CanEditText() override;
    void EditText() override;
    bool CanCopy() override;
    bool CanDelete() override;
    bool CanCut() override { return false; }
    bool CanPaste() override;
    void Copy(bool forCut) override;
    void Delete(bool interactive) override;
    void Paste() override;
    /// `data` pasted into the selected fields: a date (the date format) into the date fields,
    /// else a picture into the picture fields, else its text into the text fields, each as
    /// one step; false, with no step, when no field took anything.
    bool PasteData(const QMimeData *data);
    /// `data`'s text written into every selected text field, one step "Paste text"; false,
    /// with no step, when the data holds no text or no field took it.
    bool PasteText(const QMimeData *data);
    bool StartDrag(QPoint point) override;

    // ---- the active field's picture and link (BaseFieldControllerLinks.cpp) ----
    /// A picture field that the chart lets the user change.
    bool CanEditPicture() override;
    /// CanEditPicture, and the field shows no picture yet.
    bool IsPictureEmpty() override;
    /// The picture chooser over the active picture field: one step "Change picture
    /// properties" for what the user chose (or cleared); nothing on Cancel.
    void EditPicture() override;
    /// A link field whose value keeps an address.
    bool CanOpenHyperlink() override;
    /// The active link field's address opened as the select tool opens a field's link.
    void OpenHyperlink() override;
    bool CanCopyHyperlink() override { return CanOpenHyperlink(); }
    /// The active field takes links and the chart may be edited.
    bool CanEditHyperlink() override;
    /// The link dialog over the active field (CFieldHyperlink): one step "Edit Hyperlink".
    void EditHyperlink() override;
    /// The active link field's address put on the clipboard as text.
    void CopyHyperlink() override;
};

} // namespace kvx
