#pragma once
// CObjectPaste: text and pictures of other programs pasted or dropped into a chart view as
// floating objects. Text (rich text when offered, else plain text in the chart's default text
// style) becomes a free text, one step "Paste text object", half an inch square in the middle
// of the view (at a drop: an inch square from the drop point), fitted to its text; a picture
// ("image/png", or any image the toolkit reads) becomes a free picture, one step "Paste
// picture", of the picture's own size at (0.5, 0.5) inches (at a drop: from the drop point).
// Neither pastes on a read-only chart; an empty text, an unreadable picture or a refusal of
// the model pastes nothing and leaves no step. Text dropped onto a text field of a box becomes
// the field's value (plain text; one step "Change contents"); a formula or picture field, a
// protected person or the master page refuses it. Made for one command over the view and its
// model, it keeps nothing.

#include <optional>

class QByteArray;
class QMimeData;
class QPoint;

namespace kvx {

class CZentrelViewBase;
class CZTField;
class CZTModel;

class CObjectPaste
{
public:
    /// What a paste did.
    enum class EResult {
        Text,       ///< a free text made
        Picture,    ///< a free picture made
        FieldText,  ///< the text written into a box's field
        NotOffered, ///< no text or picture in the data, or an empty one
        Failed,     ///< the chart takes no objects now, or the model refused: nothing changed
    };

    CObjectPaste(CZentrelViewBase *view, CZTModel *model);

    static bool OffersText(const QMimeData *data);
    static bool OffersPicture(const QMimeData *data);
    /// `data`'s picture as PNG bytes ("image/png", or any image the toolkit reads); empty when
    /// it offers none or the picture does not read.
    static QByteArray PictureAsPng(const QMimeData *data);

    /// Whether a paste from the clipboard could make an object now (asked of the clipboard's
    /// cache): the clipboard offers text or a picture and the chart takes objects.
    bool CanPaste() const;
    /// The clipboard's text, else its picture, pasted (see EResult).
    EResult Paste();
    /// `data`'s text, else its picture, as an object; at the client point `at` when given.
    EResult PasteData(const QMimeData *data, const std::optional<QPoint> &at);

    EResult PasteText(const QMimeData *data, const std::optional<QPoint> &at);
    EResult PastePicture(const QMimeData *data, const std::optional<QPoint> &at);

    /// Whether a dropped text may be written into `field`: a text field (no formula, no
    /// picture) of an editable chart off its master page.
    bool TakesFieldText(CZTField *field) const;
    /// `data`'s text written into `field` (see EResult).
    EResult DropTextOnField(const QMimeData *data, CZTField *field);

private:
    bool TakesObjects() const;

    CZentrelViewBase *m_pView;
    CZTModel *m_pModel;
};

} // namespace kvx
