#pragma once

// CTagRichEdit: the rich edit of a dialog page that edits a text with auto-text tags (the
// publishing wizard's cover page). The dialog loads the text with SetRTFText and ExposeTags,
// which show every tag as its value, greyed and protected, and reads it back with
// ReplaceTagsValues and GetRTFText. Values are kept whole (CTagValueEdit); pasting takes the
// clipboard's plain text only, in the format at the caret.

#include "TessarinEdit/TagValueEdit.h"

#include "Tessarin/AutoText/AutoTextTag.h"

#include <functional>

namespace kvx {

class CHFTarget;
class XChSubChart;

class CTagRichEdit : public CTagValueEdit
{
public:
    /// Lets the user choose a format code for a tag's value; false when cancelled.
    using FormatChooser = std::function<bool(const CHFTarget &target, unsigned short &format)>;

    explicit CTagRichEdit(QWidget *parent = nullptr);
    ~CTagRichEdit() override;

    /// Takes the place of a dialog's item: its parent, geometry, layout slot, name and
    /// visibility; the item is hidden. False, nothing changed, for an item without a parent.
    bool SubclassDlgItem(QWidget *item);
    /// Inserts the value of `tag` for `subChart`, marked, and a space after it, with the caret
    /// after the space. Nothing for a tag without a value.
    void InsertTag(EAutoTextTag tag, XChSubChart *subChart);
    bool ExposeTags(XChSubChart *subChart);
    void ReplaceTagsValues();
    /// Whether the selection is one value of a tag that takes a format code.
    bool IsFormatAutoTextEnable() const;
    /// Lets `chooser` choose the format of the selected value and shows the value in it.
    void FormatAutoText(XChSubChart *subChart, const FormatChooser &chooser);
    void Paste();
    void Cut();

protected:
    bool TagsOn() const override { return true; }
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    /// The mark over the whole selection; false when it is not one value.
    bool SelectionValue(CRichTagMark &mark) const;
    void InsertPlain(const QString &text);
};

} // namespace kvx
