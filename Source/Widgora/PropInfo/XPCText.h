#pragma once
// CXPCText: the text category of the catalogue, with its ten rows in order (horizontal and
// vertical alignment, word wrap, colour, face, size, bold, italic, underline, strike-out),
// and the text editing interface of the ribbon's text commands (IXTextSink): each setter sets
// one row, which hands the member to the catalogue's agent as one step.

#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropSinks.h"

namespace kvx {

class CXPropInfo;

class CXPCText final : public CXPropCtgr, public IXTextSink
{
public:
    /// The rows, counted from the category's first attribute.
    enum ERow : int { rHorizAlign = 0, rVertAlign, rWordWrap, rColor, rFace, rSize, rBold,
                      rItalic, rUnderline, rStrikeOut, rowCount };

    explicit CXPCText(XProperty *property);
    ~CXPCText() override;

    /// Adds the text category of `property` (a text style) and its rows to `info`; null
    /// when `property` is no text style.
    static CXPCText *Build(CXPropInfo &info, XProperty *property);

    bool GetTextMember(CTextStyle &style) override;
    void SetHorizAlign(std::uint8_t alignment) override;
    void SetVertAlign(std::uint8_t alignment) override;
    void SetWordWrap(std::uint8_t wrap) override;
    void SetTextColor(std::uint32_t color) override;
    void SetFaceName(const QString &face, std::uint8_t charSet) override;
    void SetFontSize(long points) override;
    void SetBold(bool on) override;
    void SetItalic(bool on) override;
    void SetUnderline(bool on) override;
    void SetStrikeOut(bool on) override;

    /// Row `row` of the category (null before it is built).
    CXPropAttr *row(int which) const;

private:
    CXPropAttr *m_rows[rowCount] = {};
};

} // namespace kvx
