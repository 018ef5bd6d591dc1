#pragma once
// CFontFaceNameHolder: the holder of the font face control: the installed faces, each shown in
// its own typeface, the value handed on being the face's index in the font enumerator.

#include "Panovex/ValueEntry/ToolbarDataHolder.h"

namespace kvx::nmZTUI::ToolBar {

class CFontFaceNameHolder : public CToolbarDataHolder
{
public:
    CFontFaceNameHolder(IHolderSite *site, unsigned commandId);
    ~CFontFaceNameHolder() override;

    /// Holds a face name that differs from the held one and redraws.
    void SetFontFaceName(const QString &face);
    void Update(const QString &face) { SetFontFaceName(face); }

    QString GetStringValue() const override { return m_strFontFaceName; }
    /// Adds the installed faces and makes the held face's entry current.
    void FillToolbarListBox(QListWidget *list) override;
    /// The list is sorted.
    bool OnListBoxGetStyles(unsigned &styles) override;
    bool OnListBoxItemMeasure(const CHolderButton *button, QListWidget &list, int item,
                              QSize &size) override;
    bool OnListBoxItemDraw(const CHolderButton *button, QListWidget &list, QPainter &painter,
                           const QRect &rect, int item, bool selected) override;
    /// The chosen face's enumerator index goes to the sink.
    bool OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list) override;

private:
    QString m_strFontFaceName;
};

} // namespace kvx::nmZTUI::ToolBar
