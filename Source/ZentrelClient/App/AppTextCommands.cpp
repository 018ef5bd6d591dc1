#include "ZentrelClient/App/AppTextCommands.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Services/XPropInfo.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Panovex/ValueEntry/FontFaceNameHolder.h"
#include "Panovex/ValueEntry/FontSizeHolderEx.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/Frame/FrameTextFormat.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <QtWidgets/QColorDialog>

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
    const bool uniform =
        sink->Query(face ? CTextStyle::mFaceName : CTextStyle::mHeight, style);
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
    if (!sink->Query(CTextStyle::mAlignment, style)) {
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
    if (sink->Query(CTextStyle::mColor, style))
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
            [&frame, align](unsigned) {
                if (std::optional<CXTextSink> sink = CFrameTextFormat::TextSink(frame))
                    sink->SetHorzAlign(align);
            },
            [&frame, align](CCmdUIState &state) { updateAlignment(CFrameTextFormat::TextSink(frame), align, state); });
    }
    // The font and size fields: their values come in through the frame (SetSelectedFontFace,
    // SetSelectedFontSize); the command itself changes nothing.
    for (unsigned command : {unsigned(nmCommand::kFontFace), unsigned(nmCommand::kFontSize)})
        commands.Register(
            command, [](unsigned) {},
            [&frame](CCmdUIState &state) { updateFontField(frame, state); });
    commands.Register(
        nmCommand::kFontColor, [&frame](unsigned) { chooseTextColor(frame); },
        [&frame](CCmdUIState &state) {
            state.SetCheck(0);
            state.Enable(bool(CFrameTextFormat::TextSink(frame)));
        });
}

} // namespace kvx
