#pragma once
// CBackgroundSheet: "Fill Effects", the sheet that edits one background value (a box's,
// a field's, a page's fill) on its own copy, with the sample beside its pages painting the
// copy as the chart paints it. doStaticModal copies the edited value back only when the user
// accepts. It keeps the shared alignment choice of its pages (0 chart, 1 box, 2 field) and
// the show flags (bit 0 or 1: the pages show the alignment; bit 1: also the field's).
// At opening a value that is neither a texture nor a picture loses its picture word and size.
// Its pages: "Gradient", "Texture" and "Picture"; it opens on the one of the value's kind
// (the gradient page for no fill and a colour). OK lets the active page apply with its colour,
// then the pages take their controls. Help topic 79.

#include "Panovex/Dialogs/HelpPropertySheet.h"

#include "Corvalin/Styles/BoxStyle.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

namespace zt {
class IZtImgMgr;
}

namespace kvx {

class CBSLeftPanel;
class CXBaseBkPage;

class CBackgroundSheet final : public CExtHelpPropertySheet
{
public:
    static constexpr int kHelpId = 79;
    /// The profile section the sheet looks for (never written).
    static constexpr const char *kSettingsSection = "BkgndSheetStg";

    /// Runs the sheet over a copy of `value` (through the prompter); 1 and the copy in `value`
    /// after OK, else 0 and `value` untouched.
    static int doStaticModal(CBackground &value, QWidget *parent, int showFlags, bool alignToBox);

    CBackgroundSheet(const CBackground &value, QWidget *parent, int showFlags);
    ~CBackgroundSheet() override;

    CBackground &getBB() { return m_value; }
    int &getBkAlignment() { return m_alignment; }
    int getFlags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }
    void setAlignToBox(bool align) { m_alignToBox = align; }
    bool isAlignToBox() const { return m_alignToBox; }
    bool isInitialised() const { return m_initialised; }
    /// Repaints the sample (nothing before the sheet is initialised).
    void updateSample();
    /// The sheet's own image manager for the pictures the user browses to (made when first
    /// asked; null when it cannot be).
    zt::IZtImgMgr *getZtImgMgr();
    /// The sample panel (null before the sheet shows).
    CBSLeftPanel *SamplePanel() const { return m_panel; }
    /// The page shown now when it is one of the sheet's (null before the sheet shows).
    CXBaseBkPage *ActiveBkPage() const;
    /// The sheet's pages in tab order: gradient, texture, picture.
    CXBaseBkPage *BkPage(int index) const;

    int GetLeftPanelRatio() override { return 40; }
    QWidget *CreateLeftPanel() override;

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    CBackground m_value;
    int m_flags = 0;
    int m_alignment = 0;
    bool m_alignToBox = false;
    bool m_initialised = false;
    QPointer<CBSLeftPanel> m_panel;
    std::vector<std::unique_ptr<CXBaseBkPage>> m_pages;
    zt::IZtImgMgr *m_imageManager = nullptr;
};

} // namespace kvx
