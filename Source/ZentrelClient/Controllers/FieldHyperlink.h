#pragma once
// CFieldHyperlink: the link of a box's field whose definition takes links, edited from the
// select tool (Edit Hyperlink, and Add Hyperlink of the ribbon's Insert tab): the field is
// the active field, or the first link field of the active box; the link dialog
// (Hyperlink Properties) shows its text and address; what the user changed is written in one step
// "Edit Hyperlink": the address trimmed (an address of spaces is stored empty), the text as
// the field's value (in the box's person when it has one).

class QWidget;

namespace kvx {

class CZTController;
class CZTElement;
class CZTField;
class XChField;

class CFieldHyperlink
{
public:
    /// What an edit did.
    enum class EResult {
        NoLinkField, ///< no field that takes links (or the chart may not be edited)
        Cancelled,   ///< the dialog was cancelled
        Unchanged,   ///< OK with nothing changed: no step
        Changed,     ///< one step "Edit Hyperlink"
        Failed,      ///< the model refused: nothing changed
    };

    /// The link field `element` names: itself, or a box's first field that takes links.
    static CZTField *LinkFieldOf(CZTElement *element);
    /// The edit of the link field of the controller's active element.
    static EResult EditActive(CZTController &controller);
    /// The edit of `field` (a box's field) over `parent`.
    static EResult Edit(CZTController &controller, XChField *field, bool textFixed,
                        QWidget *parent);
};

} // namespace kvx
