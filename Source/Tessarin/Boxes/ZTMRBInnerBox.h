#pragma once

// CZTMRBInnerBox: one record box of a multi-record box. It has no place of its own: its head
// box places it in the first sub-box of its content layout, and it is edited through the head.

#include "Tessarin/Boxes/ZTBox.h"

namespace kvx {

class CZTMRBInnerBox : public CZTBox
{
public:
    CZTMRBInnerBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *record, int level,
                   CZTBox *head);

    bool IsMRBInnerBox() const override { return true; }
    CZTBox *GetMRBHeadBox() const { return m_head; }
    CZTContentBox *GetContentHead() const override { return m_head; }
    /// A record box has no place of its own: its rectangle is the one its head box gives it
    /// (empty without head box), its position that rectangle's top-left.
    CDPoint GetPosition() override;
    CDRect GetRect(bool logical) const override;
    CDRect GetDrawRect() override { return GetRect(false); }
    /// Both positions the top-left of its rectangle, both sizes its size; nothing without
    /// head box.
    void GetBoxAndTextPosition(CDPoint &boxPos, CDSize &boxSize, CDPoint &textPos,
                               CDSize &textSize) const override;
    /// A child of its own first; else one of the head box's, deleted through the head box.
    bool DeleteChild(CZTGroupBox *child) override;
    /// A record box is edited through its head box (nothing without one).
    void SetInitialLayout(IZTEditView *view, bool begin, CZTElement **element) override;
    void SetEditLayout(IZTEditView *view, CZTField *field, const CDRect &editRect, bool begin,
                       kvxl6::ILSBoxLayout *layout) override;

private:
    CZTBox *m_head;
};

} // namespace kvx
