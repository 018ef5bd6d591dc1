#pragma once
// CBoxClipboard: one box's contents or look on the clipboard, for the select tool's Copy
// Contents and Copy Format and the paste that follows. The copy is a scratch chart of the hot
// box alone (the active box, else the only box selected) under the contents or the format's
// own clipboard type, the document's own serialisation; Copy Contents adds the box's text for
// other programs. A paste reads that chart back and hands its top box to the chart model,
// which writes its values ("Paste contents") or its look ("Paste Format") into every selected
// box as one step.
//
// Damaged bytes (a chart the reader refuses, a chart without a box) paste nothing, open no
// step and leave the clipboard as it was; a copy that cannot be made leaves the clipboard as
// it was and says so. Made for one command over the view and its model, it keeps nothing.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QMimeData;

namespace kvx {

class CScratchDocument;
class CZentrelViewBase;
class CZTModel;
class XChPosition;
class XProject;

class CBoxClipboard
{
public:
    /// What travels: the box's field values, or its look.
    enum class EKind { Contents, Format };
    /// What a copy or a paste did.
    enum class EResult {
        Done,       ///< copied, or pasted as one step
        NotOffered, ///< no hot box to copy, or nothing of the kind offered or selected
        Damaged,    ///< the offered box could not be read: nothing changed
        Failed,     ///< the copy could not be made (the user told), or the model refused
                    ///< or the user cancelled the paste: nothing changed
    };

    CBoxClipboard(CZentrelViewBase *view, CZTModel *model);

    /// The clipboard type of `kind` (registered by the documents).
    static const QString &FormatOf(EKind kind);
    /// Whether `data` offers a box of `kind`.
    static bool Offers(const QMimeData *data, EKind kind);

    /// Whether Copy can copy now: the view off its master page with a hot box.
    bool CanCopy() const;
    /// The hot box copied as `kind` onto the clipboard.
    EResult Copy(EKind kind);

    /// Whether a paste could paste now: the clipboard offers a box (asked of a cache the
    /// clipboard's changes renew), the chart is editable and off its master page, and boxes
    /// are selected.
    bool CanPaste() const;
    /// The clipboard's box pasted onto the selected boxes: a format when the clipboard offers
    /// one, else contents.
    EResult Paste();
    /// `data`'s box of `kind` pasted onto the selected boxes.
    EResult PasteData(const QMimeData *data, EKind kind);

    /// The bytes of a copied box read into a scratch document; none when they do not hold a
    /// chart with a box.
    static std::unique_ptr<CScratchDocument> ReadBox(const QByteArray &bytes);
    /// The document's serialisation, as the copy puts it on the clipboard; empty on failure.
    static QByteArray WriteBox(CScratchDocument &document);
    /// The top box of the project's first chart: of the record boxes (co-managed, assistant,
    /// subordinate) the one with the fewest boxes above it (group and sub-chart tops not
    /// counted), the first found; on equal depth a box that is no assistant wins over an
    /// assistant. None without such a box.
    static XChPosition *TopPosition(XProject *project);

    /// The positions of the view's selected boxes, in selection order.
    std::vector<XChPosition *> SelectedPositions() const;

private:
    bool TakesPaste() const;

    CZentrelViewBase *m_pView;
    CZTModel *m_pModel;
};

} // namespace kvx
