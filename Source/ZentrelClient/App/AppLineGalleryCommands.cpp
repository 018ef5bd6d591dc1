#include "ZentrelClient/App/AppLineGalleryCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Widgora/Pickers/BoxShapePicker.h"
#include "Widgora/Pickers/LnWdDlg.h"
#include "Widgora/Pickers/ShadowSamples.h"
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

enum class EGallery {
    BorderDash,
    LineWeight,
    LineStyle,
    LineArrow,
    BoxShape,
    BoxShadow,
    BoxBorder,
    LineShadow
};

constexpr std::array kGalleries{
    std::pair{nmCommand::kBoxDashed, EGallery::BorderDash},
    std::pair{nmCommand::kLineWeight, EGallery::LineWeight},
    std::pair{nmCommand::kLineStyle, EGallery::LineStyle},
    std::pair{nmCommand::kLineArrow, EGallery::LineArrow},
    std::pair{nmCommand::kBoxShape, EGallery::BoxShape},
    std::pair{nmCommand::kBoxShadow, EGallery::BoxShadow},
    std::pair{nmCommand::kBoxBorder, EGallery::BoxBorder},
    std::pair{nmCommand::kLineShadow, EGallery::LineShadow},
};

/// The shadow galleries: the ten box shadows, the five line shadows.
constexpr int kBoxShadowGallery = 10;
constexpr int kLineShadowGallery = 12;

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
    case EGallery::BoxShape: return info->getBoxShape();
    case EGallery::BoxShadow: return info->getBoxShadow();
    case EGallery::BoxBorder: return info->getBorderStyle();
    case EGallery::LineShadow: return info->getLnShadow();
    }
    return nullptr;
}

/// The dash table's "No Line" (a border keeps a line: the box's border takes no such style).
constexpr std::int64_t kNoLine = 5;

/// The widths' "Custom..." row: it asks for a width of the user's.
constexpr std::int64_t kCustomWidth = -1;

/// The gallery's values (the widths with "Custom..." last; the border's dashes without "No
/// Line").
std::vector<SStyleRow> rowsOf(EGallery gallery)
{
    std::span<const SStyleRow> table;
    switch (gallery) {
    case EGallery::BorderDash:
    case EGallery::LineStyle: table = CStyleTables::LineStyles(); break;
    case EGallery::LineWeight: table = CStyleTables::LineWidths(); break;
    case EGallery::LineArrow: table = CStyleTables::LineArrows(); break;
    case EGallery::BoxShape: return CXBoxShapePicker::ShapeRows();
    case EGallery::BoxShadow: table = CStyleTables::BoxShadows(kBoxShadowGallery); break;
    case EGallery::BoxBorder: table = CStyleTables::BorderStyles(); break;
    case EGallery::LineShadow: table = CStyleTables::BoxShadows(kLineShadowGallery); break;
    }
    std::vector<SStyleRow> rows;
    for (const SStyleRow &row : table)
        if (!(gallery == EGallery::BorderDash && row.value == kNoLine))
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
    else if (auto *shape = dynamic_cast<IXBoxShapeSink *>(attr))
        value = shape->GetShapeStyle();
    else if (auto *shadow = dynamic_cast<IXShadowStyleSink *>(attr))
        value = shadow->GetShadowStyle();
    else if (auto *border = dynamic_cast<IXBrdStSink *>(attr))
        value = border->GetBorderStyle();
    (void)gallery;
    for (std::size_t at = 0; at < rows.size(); ++at)
        if (rows[at].value == value)
            return int(at);
    return -1;
}

/// "Custom...": the custom width asked over `frame`, starting at the lines' width (or none
/// when they differ); OK sets it, Cancel changes nothing.
void chooseCustomWidth(CMainFrameBase &frame)
{
    CXPropAttr *attr = rowOf(EGallery::LineWeight);
    auto *now = dynamic_cast<IXLnWdSink *>(attr);
    const double start = now && !attr->isDoubtful() ? now->GetWidth() : 0.0;
    CLnWdDlg dialog(start, &frame);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    // Looked up again: the selection may have moved while the question was open.
    if (auto *width = dynamic_cast<IXLnWdSink *>(rowOf(EGallery::LineWeight)))
        width->SetCustomWidth(dialog.getLnVal());
}

/// The value chosen, through the row's editing interface (one step).
void choose(CMainFrameBase &frame, EGallery gallery, const SStyleRow &row)
{
    if (gallery == EGallery::LineWeight && row.value == kCustomWidth) {
        chooseCustomWidth(frame);
        return;
    }
    CXPropAttr *attr = rowOf(gallery); // looked up again: the catalogue follows the selection
    if (auto *dash = dynamic_cast<IXLnStSink *>(attr))
        dash->SetLineStyle(std::int32_t(row.value));
    else if (auto *width = dynamic_cast<IXLnWdSink *>(attr))
        width->SetWidth(double(row.value) / 144.0);
    else if (auto *arrow = dynamic_cast<IXArrowSink *>(attr))
        arrow->SetArrowStyle(std::int32_t(row.value));
    else if (auto *shape = dynamic_cast<IXBoxShapeSink *>(attr))
        shape->SetShapeStyle(std::int32_t(row.value));
    else if (auto *shadow = dynamic_cast<IXShadowStyleSink *>(attr))
        shadow->SetShadowStyle(std::int32_t(row.value));
    else if (auto *border = dynamic_cast<IXBrdStSink *>(attr))
        border->SetBorderStyle(std::int32_t(row.value));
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
    if (gallery == EGallery::BoxShape) {
        CXBoxShapePicker::AsShapeList(*list);
        list->SetPictureSize(24);
    } else if (gallery == EGallery::BoxShadow || gallery == EGallery::LineShadow) {
        const int kind = gallery == EGallery::BoxShadow ? kBoxShadowGallery : kLineShadowGallery;
        list->SetPictureSize(24);
        list->PictureOf = [kind](const SStyleRow &row, int size) {
            return nmZTUI::Popup::CShadowSamples::Picture(std::int32_t(row.value), kind, size);
        };
    }
    list->Chosen = [&frame, gallery, rows](int row) {
        if (row >= 0 && row < int(rows.size()))
            choose(frame, gallery, rows[std::size_t(row)]);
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
