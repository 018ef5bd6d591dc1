#pragma once
// CFieldValuePaste: a picture or a date of the clipboard (or of a drop) written into the
// selected fields of boxes, as the field tools paste them: a picture (a PNG, or any image the
// toolkit reads) into every picture field that takes one, in one step "Paste picture"; a date
// in the date format into every date field, in one step "Paste date". A field that a formula
// computes, a chart that cannot be edited or the master page take nothing; a field of a box
// with a person gets the value as the person's (the model refuses a protected person). Data
// that holds no such value, a picture that does not read or a date out of range change
// nothing and leave no step. Made for one command over the view and its model, it keeps
// nothing.

#include <vector>

class QMimeData;

namespace kvx {

class CZentrelViewBase;
class CZTField;
class CZTModel;
class XChField;
class XVariant;

class CFieldValuePaste
{
public:
    CFieldValuePaste(CZentrelViewBase *view, CZTModel *model);

    /// A picture field of an editable chart off its master page, computed by no formula.
    bool TakesPicture(CZTField *field) const;
    /// A date field, likewise.
    bool TakesDate(CZTField *field) const;

    /// `data`'s picture into every field of `fields` that takes one; false, with no step,
    /// when none took it.
    bool PastePicture(const QMimeData *data, const std::vector<CZTField *> &fields);
    /// `data`'s date into every date field of `fields`; false, with no step, when none took it.
    bool PasteDate(const QMimeData *data, const std::vector<CZTField *> &fields);

private:
    bool TakesValue(CZTField *field) const;
    /// `value` as `field`'s (through its box's person when it has one).
    bool Write(XChField *field, const XVariant &value);
    bool WriteAll(const std::vector<CZTField *> &fields, bool pictures, const XVariant &value,
                  unsigned stepName);

    CZentrelViewBase *m_pView;
    CZTModel *m_pModel;
};

} // namespace kvx
