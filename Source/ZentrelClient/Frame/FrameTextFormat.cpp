#include "ZentrelClient/Frame/FrameTextFormat.h"

#include "Widgora/PropInfo/XPCText.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Sharvel/App/ActiveViewProvider.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/Controllers/FieldFill.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

/// Whether the attribute `member` is on in `style`.
bool textAttributeOn(const CTextStyle &style, std::int32_t member)
{
    switch (member) {
    case CTextStyle::mWeight: return style.m_font.lfWeight >= 700;
    case CTextStyle::mItalic: return style.m_font.lfItalic != 0;
    case CTextStyle::mUnderline: return style.m_font.lfUnderline != 0;
    case CTextStyle::mStrikeOut: return style.m_font.lfStrikeOut != 0;
    default: return false;
    }
}

/// The style the text commands' update rules read last, and for what: every rule of one idle
/// pass asks the same target, and a large selection is read once, not once per command.
struct STextStyleCache
{
    const void *agent = nullptr;
    int idlePass = -1;
    unsigned changes = 0;
    const void *model = nullptr;
    unsigned modelChanges = 0;
    int selected = -1;
    const void *first = nullptr;
    const void *last = nullptr;
    bool found = false;
    CTextStyle style{0};

    bool operator==(const STextStyleCache &other) const
    {
        return agent == other.agent && idlePass == other.idlePass && changes == other.changes &&
               model == other.model && modelChanges == other.modelChanges &&
               selected == other.selected && first == other.first && last == other.last;
    }
};

STextStyleCache g_textStyleCache;

/// The catalogue's text category when its row `row` can be edited (the selection agrees on
/// it or not); none while it is passive or the row is read-only.
CXPCText *editableTextRow(int row)
{
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    CXPCText *rows = catalogue ? catalogue->getTextRows() : nullptr;
    CXPropAttr *attr = rows ? rows->row(row) : nullptr;
    return attr && attr->isEditable() ? rows : nullptr;
}

} // namespace

std::optional<CXTextSink> CFrameTextFormat::TextSink(CMainFrameBase &frame)
{
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    if (!catalogue)
        return std::nullopt;
    CZTController *tool = ActiveTool(frame);
    if (!tool) {
        // No chart window, or its tool went: nothing is formatted.
        return std::nullopt;
    }
    // The catalogue follows the selection's tool; a tool it does not hold yet is taken (and
    // analysed) here. It keeps a busy agent (a step under way): the sink is then that agent's.
    if (catalogue->getPropAgent() != tool)
        catalogue->setPropAgent(tool);
    std::optional<CXTextSink> sink = catalogue->getText();
    if (!sink)
        return sink;
    STextStyleCache key;
    key.agent = catalogue->getPropAgent();
    key.idlePass = frame.Commands().IdlePassCount();
    key.changes = CXTextSink::ChangeCount();
    if (CZTModel *model = tool->GetModel()) {
        key.model = model;
        key.modelChanges = model->ChangeCount();
    }
    if (CZTSelection *selection = tool->GetSelection()) {
        key.selected = 0;
        for (CZTElement *element : selection->GetSelectionList()) {
            if (!key.first)
                key.first = element;
            key.last = element;
            ++key.selected;
        }
    }
    if (!(key == g_textStyleCache)) {
        key.found = sink->ReadStyle(key.style);
        g_textStyleCache = key;
        // The text edited in place changes its format where the caret goes without a notice:
        // its rows are read again with its style (one text, cheap).
        if (dynamic_cast<CTextEditController *>(tool))
            catalogue->refreshAnalyzer();
    }
    sink->SetKnownStyle(g_textStyleCache.found ? &g_textStyleCache.style : nullptr);
    return sink;
}

bool CFrameTextFormat::QueryTextAttribute(const std::optional<CXTextSink> &sink,
                                          std::int32_t member, CCmdUIState *state)
{
    if (!sink) {
        if (state) {
            state->SetCheck(0);
            state->Enable(false);
        }
        return false;
    }
    CTextStyle style(0);
    const int check =
        QueryTextMember(sink, member, style) ? (textAttributeOn(style, member) ? 1 : 0) : 2;
    if (state) {
        state->SetCheck(check);
        state->Enable(true);
    }
    return check == 1;
}

bool CFrameTextFormat::ToggleTextAttribute(std::optional<CXTextSink> sink, std::int32_t member)
{
    if (!sink)
        return false;
    const bool on = !QueryTextAttribute(sink, member, nullptr);
    // The attribute goes through the catalogue's text row when the selection has one to edit.
    const int row = member == CTextStyle::mWeight      ? CXPCText::rBold
                    : member == CTextStyle::mItalic    ? CXPCText::rItalic
                    : member == CTextStyle::mUnderline ? CXPCText::rUnderline
                    : member == CTextStyle::mStrikeOut ? CXPCText::rStrikeOut
                                                       : -1;
    CXPCText *rows = row >= 0 ? editableTextRow(row) : nullptr;
    if (!rows)
        return false; // the selection's text keeps the attribute (a read-only row)
    switch (row) {
    case CXPCText::rBold: rows->SetBold(on); break;
    case CXPCText::rItalic: rows->SetItalic(on); break;
    case CXPCText::rUnderline: rows->SetUnderline(on); break;
    default: rows->SetStrikeOut(on); break;
    }
    return true;
}

bool CFrameTextFormat::QueryTextMember(const std::optional<CXTextSink> &sink,
                                       std::int32_t member, CTextStyle &style)
{
    if (!sink)
        return false;
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    CXPCText *rows = catalogue ? catalogue->getTextRows() : nullptr;
    if (!rows)
        return false;
    // The row of the member: editable and agreed on, its value; else mixed.
    CTextStyle asked(member);
    if (!rows->GetTextMember(asked) || asked.m_members == 0)
        return false;
    style = asked;
    return true;
}

bool CFrameTextFormat::SetSelectedHorzAlign(CMainFrameBase &frame, std::uint8_t alignment)
{
    if (alignment != CTextStyle::alignLeft && alignment != CTextStyle::alignCenter &&
        alignment != CTextStyle::alignRight)
        return false;
    std::optional<CXTextSink> sink = TextSink(frame);
    if (!sink)
        return false;
    CXPCText *rows = editableTextRow(CXPCText::rHorizAlign);
    if (!rows)
        return false;
    rows->SetHorizAlign(alignment);
    return true;
}

bool CFrameTextFormat::SetSelectedFontFace(CMainFrameBase &frame, const QString &face,
                                           std::uint8_t charSet)
{
    std::optional<CXTextSink> sink = TextSink(frame);
    if (!sink || face.isEmpty())
        return false;
    // The face goes through the catalogue's text row; a read-only one changes nothing.
    CXPCText *rows = editableTextRow(CXPCText::rFace);
    if (!rows)
        return false;
    rows->SetFaceName(face, charSet);
    return true;
}

bool CFrameTextFormat::SetSelectedFontSize(CMainFrameBase &frame, int points)
{
    std::optional<CXTextSink> sink = TextSink(frame);
    if (!sink || points < 1 || points > CXTextSink::kMaxPoints)
        return false;
    // The size goes through the catalogue's text row; a read-only one changes nothing.
    CXPCText *rows = editableTextRow(CXPCText::rSize);
    if (!rows)
        return false;
    rows->SetFontSize(points);
    return true;
}

bool CFrameTextFormat::SetSelectedTextColor(CMainFrameBase &frame, std::uint32_t color)
{
    std::optional<CXTextSink> sink = TextSink(frame);
    if (!sink)
        return false;
    // The colour goes through the catalogue's text row; a read-only one changes nothing.
    CXPCText *rows = editableTextRow(CXPCText::rColor);
    if (!rows)
        return false;
    rows->SetTextColor(color & 0xffffffu);
    return true;
}

CZTController *CFrameTextFormat::ActiveTool(CMainFrameBase &frame)
{
    auto *view = dynamic_cast<CZentrelView *>(CActiveViewProvider::ActiveView(&frame));
    CZTController *tool = view ? view->Viewport().GetController() : nullptr;
    return tool && !tool->IsAgentLocked() ? tool : nullptr;
}

bool CFrameTextFormat::CanFillFields(CMainFrameBase &frame)
{
    CZTController *tool = ActiveTool(frame);
    return tool && CFieldFill::CanFill(*tool);
}

bool CFrameTextFormat::SetFieldFillColor(CMainFrameBase &frame, std::uint32_t color)
{
    CZTController *tool = ActiveTool(frame);
    if (!tool)
        return false;
    XPtr<CZTController> keep(tool);
    return CFieldFill::SetFieldFillColor(*tool, color);
}

} // namespace kvx
