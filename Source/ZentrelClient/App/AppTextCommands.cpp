#include "ZentrelClient/App/AppTextCommands.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Resources/CommandIds.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Panovex/ValueEntry/FontFaceNameHolder.h"
#include "Panovex/ValueEntry/FontSizeHolderEx.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Services/FontEnumerator.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/Frame/FrameTextFormat.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

constexpr std::array kToggles{
    std::pair{nmCommand::kFontBold, CTextStyle::mWeight},
    std::pair{nmCommand::kFontItalic, CTextStyle::mItalic},
    std::pair{nmCommand::kFontUnderline, CTextStyle::mUnderline},
};

constexpr std::array kAlignments{
    std::pair{nmCommand::kAlignTextLeft, CTextStyle::alignLeft},
    std::pair{nmCommand::kAlignTextCenter, CTextStyle::alignCenter},
    std::pair{nmCommand::kAlignTextRight, CTextStyle::alignRight},
};

template <class Holder> Holder *frameHolder(CMainFrameBase &frame, unsigned command)
{
    auto *holders = dynamic_cast<nmZTUI::ToolBar::CDataHoldersMap *>(frame.GetGalleryHoldersEnum());
    return holders ? dynamic_cast<Holder *>(holders->GetDataHolder(command)) : nullptr;
}

/// The font and size fields' update: the face or size of the target when uniform.
void updateFontField(CMainFrameBase &frame, CCmdUIState &state)
{
    const std::optional<CXTextSink> sink = CFrameTextFormat::TextSink(frame);
    const bool face = state.m_nID == nmCommand::kFontFace;
    if (!sink) {
        state.Enable(false);
        return;
    }
    CTextStyle style(0);
    const bool uniform = CFrameTextFormat::QueryTextMember(
        sink, face ? CTextStyle::mFaceName : CTextStyle::mHeight, style);
    state.Enable(true);
    if (face) {
        if (auto *holder =
                frameHolder<nmZTUI::ToolBar::CFontFaceNameHolder>(frame, nmCommand::kFontFace))
            holder->Update(uniform ? style.FaceName() : QString());
    } else if (auto *holder =
                   frameHolder<nmZTUI::ToolBar::CFontSizeHolderEx>(frame, nmCommand::kFontSize)) {
        holder->Update(uniform ? std::abs(style.m_font.lfHeight) : 0);
    }
}

/// The alignment items' update: the check by the uniform alignment, else undetermined.
void updateAlignment(const std::optional<CXTextSink> &sink, std::uint8_t alignment,
                     CCmdUIState &state)
{
    if (!sink) {
        state.SetCheck(0);
        state.Enable(false);
        return;
    }
    CTextStyle style(0);
    state.Enable(true);
    if (!CFrameTextFormat::QueryTextMember(sink, CTextStyle::mAlignment, style)) {
        state.SetCheck(2);
        return;
    }
    state.SetCheck((style.m_alignment & CTextStyle::alignHorzMask) == alignment ? 1 : 0);
}

/// Font Color: the desktop's colour chooser over the target's colour.
void chooseTextColor(CMainFrameBase &frame)
{
    std::optional<CXTextSink> sink = CFrameTextFormat::TextSink(frame);
    if (!sink)
        return;
    CTextStyle style(0);
    QColor start(Qt::black);
    if (CFrameTextFormat::QueryTextMember(sink, CTextStyle::mColor, style))
        start = QColor(int(style.m_color & 0xff), int((style.m_color >> 8) & 0xff),
                       int((style.m_color >> 16) & 0xff));
    QColorDialog dialog(start, &frame);
    dialog.setWindowTitle(formatString(nmFormatText::kFontColorCaption));
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return;
    CFrameTextFormat::SetSelectedTextColor(
        frame, std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) |
                   (std::uint32_t(chosen.blue()) << 16));
}

/// Field Fill Color: the desktop's colour chooser, then the cells of the fields formatted.
void chooseFieldFill(CMainFrameBase &frame)
{
    if (!CFrameTextFormat::CanFillFields(frame))
        return;
    QColorDialog dialog(Qt::white, &frame);
    dialog.setWindowTitle(formatString(nmFormatText::kFieldFillCaption));
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return;
    CFrameTextFormat::SetFieldFillColor(
        frame, std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) |
                   (std::uint32_t(chosen.blue()) << 16));
}

/// Font... (the Font group's launcher): the desktop's font chooser over the target's face,
/// size and attributes; what the user chose is one change of all of them.
void chooseFont(CMainFrameBase &frame)
{
    std::optional<CXTextSink> sink = CFrameTextFormat::TextSink(frame);
    if (!sink)
        return;
    CTextStyle now(0);
    QFont start = QApplication::font();
    if (sink->ReadStyle(now)) {
        if (now.m_members & CTextStyle::mFaceName)
            start.setFamily(now.FaceName());
        if ((now.m_members & CTextStyle::mHeight) && now.m_font.lfHeight != 0)
            start.setPointSize(std::abs(now.m_font.lfHeight));
        if (now.m_members & CTextStyle::mWeight)
            start.setBold(now.m_font.lfWeight >= 700);
        if (now.m_members & CTextStyle::mItalic)
            start.setItalic(now.m_font.lfItalic != 0);
        if (now.m_members & CTextStyle::mUnderline)
            start.setUnderline(now.m_font.lfUnderline != 0);
        if (now.m_members & CTextStyle::mStrikeOut)
            start.setStrikeOut(now.m_font.lfStrikeOut != 0);
    }
    QFontDialog dialog(start, &frame);
    dialog.setWindowTitle(formatString(nmFormatText::kFontSheet));
    // The face the dialog shows for the target's (the desktop may show a stand-in for it).
    const QString shownFace = dialog.currentFont().family();
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    const QFont chosen = dialog.selectedFont();
    CTextStyle style(CTextStyle::mFaceName | CTextStyle::mWeight | CTextStyle::mItalic |
                     CTextStyle::mUnderline | CTextStyle::mStrikeOut);
    style.SetFaceName(chosen.family());
    style.m_font.lfWeight = chosen.bold() ? 700 : 400;
    style.m_font.lfItalic = chosen.italic() ? 1 : 0;
    style.m_font.lfUnderline = chosen.underline() ? 1 : 0;
    style.m_font.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    if (chosen.pointSize() > 0 && chosen.pointSize() <= CXTextSink::kMaxPoints) {
        style.m_members |= CTextStyle::mHeight;
        style.m_font.lfHeight = -chosen.pointSize();
    }
    // Only what the user changed (or what was mixed and is now one) is given.
    if ((now.m_members & CTextStyle::mFaceName) &&
        (CFontEnumerator::FaceCmp(now.FaceName(), style.FaceName()) == 0 ||
         chosen.family() == shownFace))
        style.m_members &= ~CTextStyle::mFaceName;
    const auto same = [&now, &style](std::int32_t member, auto field) {
        if ((now.m_members & member) && now.m_font.*field == style.m_font.*field)
            style.m_members &= ~member;
    };
    same(CTextStyle::mHeight, &zt::platform::LogFontW::lfHeight);
    same(CTextStyle::mWeight, &zt::platform::LogFontW::lfWeight);
    same(CTextStyle::mItalic, &zt::platform::LogFontW::lfItalic);
    same(CTextStyle::mUnderline, &zt::platform::LogFontW::lfUnderline);
    same(CTextStyle::mStrikeOut, &zt::platform::LogFontW::lfStrikeOut);
    sink->SetStyle(style);
}

} // namespace

void CAppTextCommands::Register(CMainFrameBase &frame)
{
    nmZTUI::Commands::CCommandTable &commands = frame.AppCommands();
    for (const auto &[command, member] : kToggles) {
        const std::int32_t attribute = member;
        commands.Register(
            command,
            [&frame, attribute](unsigned) { CFrameTextFormat::ToggleTextAttribute(CFrameTextFormat::TextSink(frame), attribute); },
            [&frame, attribute](CCmdUIState &state) {
                CFrameTextFormat::QueryTextAttribute(CFrameTextFormat::TextSink(frame), attribute, &state);
            });
    }
    for (const auto &[command, alignment] : kAlignments) {
        const std::uint8_t align = alignment;
        commands.Register(
            command,
            [&frame, align](unsigned) { CFrameTextFormat::SetSelectedHorzAlign(frame, align); },
            [&frame, align](CCmdUIState &state) { updateAlignment(CFrameTextFormat::TextSink(frame), align, state); });
    }
    // The font and size fields: their values come in through the frame (SetSelectedFontFace,
    // SetSelectedFontSize); the Font group's launcher (the face field's command) is Font...
    commands.Register(
        nmCommand::kFontFace, [&frame](unsigned) { chooseFont(frame); },
        [&frame](CCmdUIState &state) { updateFontField(frame, state); });
    commands.Register(
        nmCommand::kFontSize, [](unsigned) {},
        [&frame](CCmdUIState &state) { updateFontField(frame, state); });
    commands.Register(
        nmCommand::kFieldFillColor, [&frame](unsigned) { chooseFieldFill(frame); },
        [&frame](CCmdUIState &state) {
            state.SetCheck(0);
            state.Enable(CFrameTextFormat::CanFillFields(frame));
        });
    commands.Register(
        nmCommand::kFontColor, [&frame](unsigned) { chooseTextColor(frame); },
        [&frame](CCmdUIState &state) {
            state.SetCheck(0);
            state.Enable(bool(CFrameTextFormat::TextSink(frame)));
        });
}

} // namespace kvx
