#include "Sharvel/Commands/CommandPrompts.h"

#include "Panovex/Resources/CommandIds.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Module/SharvelModule.h"

#include <array>
#include <cstdint>
#include <utility>

namespace kvx::nmZTUI::Commands {
namespace {

// The prompts' own texts, each under a string id of its own.
constexpr std::uint32_t kFirstPromptText = 81400;

struct SPrompt
{
    std::uint32_t command;
    const char *text;
};

constexpr std::array kPrompts = {
    SPrompt{nmCommand::kInsertLabel, "Insert Connector Label"},
    SPrompt{nmCommand::kDeleteLabel, "Delete Connector Label"},
    SPrompt{nmCommand::kEditLabel, "Edit Connector Label"},
    SPrompt{nmCommand::kNewComment, "Insert Comment"},
    SPrompt{nmCommand::kDeleteComment, "Delete Comment"},
    SPrompt{nmCommand::kAddAnchor, "Anchor"},
    SPrompt{nmCommand::kRemoveAnchor, "Unanchor"},
    SPrompt{nmCommand::kBringToFront, "Move selected objects to top"},
    SPrompt{nmCommand::kSendToBack, "Move selected objects to back"},
    SPrompt{nmCommand::kAlignLeft, "Align selected objects on the left"},
    SPrompt{nmCommand::kAlignCenter, "Align selected objects in the center"},
    SPrompt{nmCommand::kAlignRight, "Align selected objects on the right"},
    SPrompt{nmCommand::kAlignTop, "Align selected objects at the top"},
    SPrompt{nmCommand::kAlignMiddle, "Align selected objects in the middle"},
    SPrompt{nmCommand::kAlignBottom, "Align selected objects at the bottom"},
    SPrompt{nmCommand::kAddHyperlink, "Insert Hyperlink"},
    SPrompt{nmCommand::kFileSaveAs, "Save As Other Formats"},
    SPrompt{nmCommand::kSaveAsCurrent, "Save your project as an Veltrane Zentrel 2012 file."},
    SPrompt{nmCommand::kSaveAsTemplate,
            "Save your project as an Veltrane Zentrel 2012 template file."},
    SPrompt{nmCommand::kSaveAsXml, "Save As XML"},
    SPrompt{nmCommand::kSaveAsJpeg, "Save As JPEG"},
    SPrompt{nmCommand::kTrackChanges, "Switch changes tracking On/Off"},
    SPrompt{nmCommand::kAcceptAllChanges, "Accept All Changes"},
    SPrompt{nmCommand::kRejectAllChanges, "Reject All Changes"},
};
static_assert(kPrompts.size() <= 50, "the prompts' string ids run out");

template <std::size_t... I>
zt::platform::StringTableRegistration registerPrompts(std::index_sequence<I...>)
{
    return zt::platform::StringTableRegistration(
        kSharvelModuleName,
        {zt::platform::StringEntry{kFirstPromptText + std::uint32_t(I), kPrompts[I].text}...});
}

const zt::platform::StringTableRegistration promptTexts =
    registerPrompts(std::make_index_sequence<kPrompts.size()>());

/// A caption made a sentence: no mnemonic ("&&" stays one "&"), no trailing "...".
QString withoutDecoration(QString caption)
{
    for (qsizetype at = caption.indexOf(u'&'); at >= 0; at = caption.indexOf(u'&', at + 1))
        caption.remove(at, 1);
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return caption.trimmed();
}

} // namespace

QString CommandPrompt(unsigned id)
{
    for (std::size_t i = 0; i < kPrompts.size(); ++i)
        if (kPrompts[i].command == id)
            return zt::platform::loadString(QString::fromLatin1(kSharvelModuleName),
                                            kFirstPromptText + std::uint32_t(i));
    return withoutDecoration(nmCommand::commandText(id));
}

} // namespace kvx::nmZTUI::Commands
