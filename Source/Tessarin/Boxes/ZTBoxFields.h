#pragma once

// CZTBoxFields: how a box finds the elements of its content: a field by the model field it
// shows, a label by its order, the first and last field, the next and previous label or field
// for keyboard travel (from a head box's own elements on into its record boxes), and the
// picture and text tests. A sub-box is never answered itself: its own layout info is searched
// in its place (a sub-box without a layout info of its own is skipped).
//
// Every operation that takes a layout info uses the box's own when given none; without one
// it answers none or false, except that GetField and GetLabel still ask the record boxes.
// The finder holds the box only for the duration of its use; it keeps no state.

#include <vector>

namespace zt {
class IZtImage;
}

namespace kvx {

class CZTBox;
class CZTBoxLayoutInfo;
class CZTField;
class CZTLabel;
class XChField;

class CZTBoxFields
{
public:
    explicit CZTBoxFields(CZTBox &box)
        : m_box(box)
    {}

    /// The field element showing `modelField`, then the record boxes' (in order); none.
    CZTField *GetField(XChField *modelField, CZTBoxLayoutInfo *info = nullptr) const;
    /// The label-type element whose order is `order`, then the record boxes'; none.
    CZTLabel *GetLabel(short order, CZTBoxLayoutInfo *info = nullptr) const;
    /// Every label-type element in the order GetLabel searches them (the first of an order is
    /// the one GetLabel answers): one walk where a look-up per order would walk them all.
    std::vector<CZTLabel *> GetLabels(CZTBoxLayoutInfo *info = nullptr) const;
    /// The first and the last field in display order; a sub-box met first that holds a field
    /// answers its first (last) one.
    CZTField *GetFirstField(CZTBoxLayoutInfo *info = nullptr) const;
    CZTField *GetLastField(CZTBoxLayoutInfo *info = nullptr) const;
    /// The first element of the wanted kind (fields only, or labels and fields) after, or
    /// before, `current`. With `acrossRecords` a non-intermediate record box travels from its
    /// head box, and a walk at `depth` 1 continues into the head box's non-intermediate record
    /// boxes. `found` carries "current was passed" between nested walks (may be none). With
    /// `current` none, every element not of the wanted kind counts as current.
    CZTLabel *GetNextLabelOrField(const CZTLabel *current, bool acrossRecords,
                                  CZTBoxLayoutInfo *info = nullptr, bool *found = nullptr,
                                  int depth = 1, bool fieldsOnly = false) const;
    CZTLabel *GetPrevLabelOrField(const CZTLabel *current, bool acrossRecords,
                                  CZTBoxLayoutInfo *info = nullptr, bool *found = nullptr,
                                  int depth = 1, bool fieldsOnly = false) const;
    /// The first picture field (sub-boxes included, record boxes not) whose picture's image
    /// is `image`, compared by identity; none for none.
    CZTField *GetPictureField(const zt::IZtImage *image, CZTBoxLayoutInfo *info = nullptr) const;
    /// Whether any picture field is shown, sub-boxes included.
    bool HasPictureField(CZTBoxLayoutInfo *info = nullptr) const;
    /// The only picture field among the box's own top-level elements; none for none or more.
    CZTField *GetSinglePictureField() const;
    /// Whether any label, or any field of a value type other than picture, is shown.
    bool HasTextFieldOrLabel(CZTBoxLayoutInfo *info = nullptr) const;

private:
    CZTBoxLayoutInfo *layoutOf(CZTBoxLayoutInfo *info) const;
    /// The box keyboard travel starts from and the layout info it walks.
    CZTBox &travelStart(bool acrossRecords, CZTBoxLayoutInfo *&info) const;

    CZTBox &m_box;
};

} // namespace kvx
