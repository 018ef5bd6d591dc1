#include "ZentrelClient/App/AppLineGalleryCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "Widgora/PropInfo/XPALineRows.h"
#include "Widgora/PropInfo/XPAStyleRows.h"
#include "Widgora/PropInfo/XPropInfo.h"

#include <QtGui/QCursor>
#include <QtWidgets/QToolButton>

#include <array>
#include <vector>

namespace kvx {
namespace {

using nmZTUI::Popup::CStyleTables;
using nmZTUI::Popup::CValueListPopup;
using nmZTUI::Popup::SStyleRow;

enum class EGallery { BorderDash, LineWeight, LineStyle, LineArrow };

constexpr std::array kGalleries{
    std::pair{nmCommand::kBoxDashed, EGallery::BorderDash},
    std::pair{nmCommand::kLineWeight, EGallery::LineWeight},
    std::pair{nmCommand::kLineStyle, EGallery::LineStyle},
    std::pair{nmCommand::kLineArrow, EGallery::LineArrow},
};

/// The catalogue's editable row the gallery edits; none while the selection has none.
CXPropAttr *rowOf(EGallery gallery)
{
    CXPropInfo *info = CXPropInfo::getGlobalPropInfo();
    if (!info)
        return nullptr;
    switch (gallery) {
    case EGallery::BorderDash: return info->getBorderLine();
    case EGallery::LineWeight: return info->getLnWidth();
    case EGallery::LineStyle: return info->getLnStyle();
    case EGallery::LineArrow: return info->getLnArrow();
    }
    return nullptr;
}

/// The dash table's "No Line" (a border keeps a line: the box's border takes no such style).
constexpr std::int64_t kNoLine = 5;

/// The gallery's values (the widths without "Custom...", which has no value of its own; the
/// border's dashes without "No Line").
std::vector<SStyleRow> rowsOf(EGallery gallery)
{
    std::span<const SStyleRow> table;
    switch (gallery) {
    case EGallery::BorderDash:
    case EGallery::LineStyle: table = CStyleTables::LineStyles(); break;
    case EGallery::LineWeight: table = CStyleTables::LineWidths(); break;
    case EGallery::LineArrow: table = CStyleTables::LineArrows(); break;
    }
    std::vector<SStyleRow> rows;
    for (const SStyleRow &row : table)
        if (row.value >= 0 && !(gallery == EGallery::BorderDash && row.value == kNoLine))
            rows.push_back(row);
    return rows;
}

/// The row of the selection's value; -1 when it is mixed or in no row.
int currentRow(EGallery gallery, CXPropAttr *attr, const std::vector<SStyleRow> &rows)
{
    if (!attr || attr->isDoubtful())
        return -1;
    std::int64_t value = -1;
    if (auto *dash = dynamic_cast<IXLnStSink *>(attr))
        value = dash->GetLineStyle();
    else if (auto *width = dynamic_cast<IXLnWdSink *>(attr))
        value = CStyleTables::WidthRow(width->GetWidth()).value;
    else if (auto *arrow = dynamic_cast<IXArrowSink *>(attr))
        value = arrow->GetArrowStyle();
    (void)gallery;
    for (std::size_t at = 0; at < rows.size(); ++at)
        if (rows[at].value == value)
            return int(at);
    return -1;
}

/// The value chosen, through the row's editing interface (one step).
void choose(EGallery gallery, const SStyleRow &row)
{
    CXPropAttr *attr = rowOf(gallery); // looked up again: the catalogue follows the selection
    if (auto *dash = dynamic_cast<IXLnStSink *>(attr))
        dash->SetLineStyle(std::int32_t(row.value));
    else if (auto *width = dynamic_cast<IXLnWdSink *>(attr))
        width->SetWidth(double(row.value) / 144.0);
    else if (auto *arrow = dynamic_cast<IXArrowSink *>(attr))
        arrow->SetArrowStyle(std::int32_t(row.value));
}

/// Under the shown button of `command` that holds the mouse, else its first shown one, else
/// at the mouse.
QPoint listPoint(CMainFrameBase &frame, unsigned command)
{
    QToolButton *first = nullptr;
    const QPoint mouse = QCursor::pos();
    for (QToolButton *button : frame.findChildren<QToolButton *>()) {
        if (!button->isVisible() || !button->defaultAction() ||
            nmZTUI::Commands::CCommandManager::CommandId(button->defaultAction()) != command)
            continue;
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (global.contains(mouse))
            return global.bottomLeft() + QPoint(0, 1);
        if (!first)
            first = button;
    }
    return first ? first->mapToGlobal(QPoint(0, first->height() + 1)) : mouse;
}

void openGallery(CMainFrameBase &frame, unsigned command, EGallery gallery)
{
    CXPropAttr *attr = rowOf(gallery);
    if (!attr)
        return;
    std::vector<SStyleRow> rows = rowsOf(gallery);
    const int current = currentRow(gallery, attr, rows);
    auto *list = new CValueListPopup(rows, current, &frame);
    list->setObjectName(QStringLiteral("styleList%1").arg(command));
    list->Chosen = [gallery, rows](int row) {
        if (row >= 0 && row < int(rows.size()))
            choose(gallery, rows[std::size_t(row)]);
    };
    list->Popup(listPoint(frame, command), 160);
}

} // namespace

void CAppLineGalleryCommands::Register(CMainFrameBase &frame)
{
    nmZTUI::Commands::CCommandTable &commands = frame.FrameCommands();
    for (const auto &[command, gallery] : kGalleries) {
        const unsigned id = command;
        const EGallery each = gallery;
        commands.Register(
            id, [&frame, id, each](unsigned) { openGallery(frame, id, each); },
            [each](nmZTUI::Commands::CCmdUIState &state) {
                state.SetCheck(0);
                state.Enable(rowOf(each) != nullptr);
            });
    }
}

} // namespace kvx
