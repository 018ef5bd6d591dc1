#pragma once
// CPictureSheetSource: the sink of the picture sheet's edit copy. It hands what the sheet
// applies on to the catalogue's own sink (the window's tool, which makes it one step) and tells
// the sheet's Picture page about the picture being formatted: the active picture field of the
// window's field tool (else its first selected picture field): whether it is a person's photo
// (a field the photo manager fills), its file name, or "embedded"
// for a picture kept in the chart, its own size, and its image for the sample. Modify...
// chooses another picture for that field through the picture chooser.

#include "Corvalin/Model/PropEvent.h"
#include "Stepmora/Sheets/ImgPropHelper.h"

namespace kvx {

class CZTField;
class CZentrelView;

class CPictureSheetSource final : public IXPropEvent, public IXImgPropHelper
{
public:
    CPictureSheetSource(CZentrelView &view, IXPropEvent *forward);

    bool ApplyPropList(CStdPropList *list) override;
    QString UndoCaption() const override;
    int GetImageSource(SImageSource &source, bool &photo) override;
    bool ChangeImageSource(QWidget *parent) override;

    /// The picture field the sheet is about; none.
    CZTField *Field() const;

private:
    CZentrelView &m_view;
    IXPropEvent *m_forward;
};

} // namespace kvx
