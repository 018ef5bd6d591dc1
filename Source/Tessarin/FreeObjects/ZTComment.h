#pragma once

// CZTComment: a note bound to a box, drawn as a balloon beside it: a coloured band at the top
// with the author's name, the comment's rich text below it, all inside the drawing's box style
// and shape. Whether it shows depends on the chart's comment setting, the user's choice to
// force it shown or hidden, selection and editing. A comment whose box the chart does not show
// is neither laid out nor drawn.

#include "Corvalin/Styles/TextStyle.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <cstdint>

namespace kvx {

class CZTBox;

class CZTComment : public CZTFreeObj
{
public:
    /// The forced states as the comment reads and writes them (GetForceFlags); the drawing
    /// keeps them in flag bits of its own, mapped in ZTComment.cpp alone.
    enum EForceFlag : std::uint16_t {
        forceShown = 0x100,
        forceHidden = 0x200,
    };

    /// The author label measured when the drawing names no author.
    static const QString &DefaultAuthorLabel();
    /// The margin round the author's name on every side: 7/72 inch.
    static constexpr double authorMargin = 7.0 / 72.0;
    /// The smallest height of the author band and the text area together.
    static constexpr double minInnerHeight = 1.25;
    /// The repaint margin round an edited balloon, in device pixels.
    static constexpr int repaintMargin = 2;

    /// Empty rectangles; the author style is bold 8-point Arial, dark grey, centred
    /// vertically, every member set.
    CZTComment(XChDrawing *drawing, IElementHost *chart);

    int GetType() override { return zteComment; }

    // Layout (ZTComment.cpp)
    /// Builds every rectangle from the drawing and its box; without the box (the chart does not
    /// show the position) the rectangles are emptied and the comment is not drawn.
    void Layout() override;
    /// `rect` less the text margin on every side.
    virtual CDRect GetRealInnerRect(CDRect &rect);
    CDRect GetTextRect() const { return m_textRect; }
    bool GetEditRect(CDRect &rect) override
    {
        rect = m_textRect;
        return true;
    }
    CDRect GetExtRect() const { return m_outerRect; }
    CDRect GetAuthorRect() const { return m_authorRect; }
    CDSize GetAuthorSize() const { return m_authorSize; }
    double GetVertOffset() const { return m_textOffset; }
    const CTextStyle &GetAuthorTextStyle() const { return m_authorStyle; }
    /// Whether the last layout found the comment's box (and so built its rectangles).
    bool IsLaidOut() const { return m_laidOut; }
    /// The drawing's rich text for the chart's sub-chart; empty without one.
    void GetViewString(QString &out);
    void Offset(CDPoint delta) override;
    /// Rebuilds the balloon round an edited text rectangle (the flag is ignored); the view
    /// repaints the new and then the old draw rectangle.
    void SetEditRect(CZTView *view, CDRect rect, bool flag) override;
    /// Lays the comment out again after an edit; the view repaints as for SetEditRect.
    void PostEditLayout(CZTView *view);

    // Visibility and the forced states (ZTComment.cpp)
    /// Edited (in edit mode, in a pass of a chart view), selected, shown by the chart and not
    /// forced hidden, or forced shown.
    bool IsShown(CViewInfo *viewInfo);
    void ForceShowComment();
    void ForceHideComment();
    bool IsForceShowComment() { return (GetForceFlags() & forceShown) != 0; }
    bool IsForceHideComment() { return (GetForceFlags() & forceHidden) != 0; }
    /// The forced states in the comment's bits; 0 without a drawing.
    std::uint16_t GetForceFlags() const;

    // Hit tests (ZTComment.cpp)
    bool GetSelInfo(CSelectionInfo &info) override;
    bool PtIn(CDPoint point, CViewInfo *viewInfo) override;
    int PtInSelector(CDPoint point, CViewInfo *viewInfo) override;
    /// Type 0 becomes 9 in the text area and 14 elsewhere on the balloon.
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;
    /// No in-place comment editor is built in this library: null.
    CZTEditor *CreateEditor(CZTView *view) override;

    // Painting (ZTCommentRender.cpp)
    /// The balloon, the author band and the text; the view's render layer is put back.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;

protected:
    /// The drawing's author name; empty when it names none.
    QString GetAuthorName() const;

private:
    /// Outer rectangle, author band, text top and draw rectangle from `inner` (the author band
    /// and text area grown by the text margin).
    void buildOuterRects(const CDRect &inner);
    /// Writes the forced states (the comment's bits) to the drawing.
    void setForceFlags(std::uint16_t flags);
    /// The box the comment belongs to; null when the chart shows none for its position.
    CZTBox *ownerBox();

    CTextStyle m_authorStyle;
    CDRect m_authorRect;
    CDRect m_textRect;
    CDRect m_outerRect;
    CDSize m_authorSize;
    double m_textOffset = 0.0;
    bool m_laidOut = false;
};

} // namespace kvx
