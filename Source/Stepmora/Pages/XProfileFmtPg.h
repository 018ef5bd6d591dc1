#pragma once
// CXProfileFmtPg: the one page of the composite profile's format sheet: the "Color and Lines"
// page over the profile's box look (its fill and border, edited in the caller's list in
// place), with "Show profile name" (the profile style's show-name option) and "Font..." for
// the look of the names, which opens the font sheet over the page's own copy of the text look
// and is enabled only while the names are shown. What the user set goes back to the caller's
// list sink as the box look, the text look and the profile style.

#include "Stepmora/Pages/XBoxFmtPg.h"

#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/StyleKinds.h"

class QCheckBox;
class QPushButton;

namespace kvx {

class CStdPropList;

class CXProfileFmtPg final : public CXBoxFmtPg, public IXPropEvent
{
public:
    static constexpr unsigned int kTemplateId = 5054;
    enum : int { idShowName = 4780, idFont = 4773 };
    static constexpr unsigned kPgType = 24;

    /// The page over `list`'s box look (kind 0), text look (kind 4) and profile style
    /// (kind 30).
    explicit CXProfileFmtPg(CStdPropList *list);
    ~CXProfileFmtPg() override;

    unsigned getPgType() const override { return kPgType; }
    bool collectProperties(CStdPropList &list) override;

    /// The font sheet's text look becomes the page's.
    bool ApplyPropList(CStdPropList *list) override;

    void OnShowName();
    void OnFont();
    bool ShowsName() const { return (m_profile.m_options & poShowName) != 0; }
    const CTextStyle &TextLook() const { return m_text; }
    QCheckBox *ShowNameCheck() const { return m_showName; }
    QPushButton *FontButton() const { return m_font; }

protected:
    void OnInitDialog() override;

private:
    void UpdateFontButton();

    XPropAuto<CTextStyleProp> m_text;
    XPropAuto<CProfileStyleProp> m_profile;
    QCheckBox *m_showName = nullptr;
    QPushButton *m_font = nullptr;
};

} // namespace kvx
