#include "ZentrelClient/App/AppFieldBorderCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "ZentrelClient/Controllers/FieldBorders.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Frame/FrameTextFormat.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QToolButton>

#include <array>
#include <vector>

namespace kvx {
namespace {

using nmZTUI::Popup::CValueListPopup;
using nmZTUI::Popup::SStyleRow;

/// The edges each choice draws (left, top, right, bottom), and whether thick.
struct SChoiceEdges
{
    bool left, top, right, bottom, thick;
};
constexpr std::array<SChoiceEdges, CFieldBorders::kChoices> kEdges{{
    {false, false, false, false, false}, // no border
    {false, true, false, false, false},  // top
    {false, false, false, true, false},  // bottom
    {true, false, false, false, false},  // left
    {false, false, true, false, false},  // right
    {false, true, false, true, false},   // top and bottom
    {true, true, true, true, false},     // all borders
    {true, true, true, true, false},     // outside borders
    {true, true, true, true, true},      // thick outside borders
}};

/// A choice drawn as a cell of four quarters: the edges it draws black, the others dotted;
/// All Borders draws the inner cross too.
QPixmap pictureOf(int choice, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const int last = size - 2;
    const int middle = size / 2;
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawRect(1, 1, last - 1, last - 1);
    painter.drawLine(middle, 1, middle, last);
    painter.drawLine(1, middle, last, middle);
    if (choice < 0 || choice >= CFieldBorders::kChoices)
        return picture;
    const SChoiceEdges &edges = kEdges[std::size_t(choice)];
    painter.setPen(QPen(Qt::black, edges.thick ? 2 : 1));
    if (edges.left)
        painter.drawLine(1, 1, 1, last);
    if (edges.top)
        painter.drawLine(1, 1, last, 1);
    if (edges.right)
        painter.drawLine(last, 1, last, last);
    if (edges.bottom)
        painter.drawLine(1, last, last, last);
    if (choice == 6) {
        painter.drawLine(middle, 1, middle, last);
        painter.drawLine(1, middle, last, middle);
    }
    return picture;
}

/// Under the shown button of Field Borders that holds the mouse, else its first shown one,
/// else at the mouse.
QPoint listPoint(CMainFrameBase &frame)
{
    QToolButton *first = nullptr;
    const QPoint mouse = QCursor::pos();
    for (QToolButton *button : frame.findChildren<QToolButton *>()) {
        if (!button->isVisible() || !button->defaultAction() ||
            nmZTUI::Commands::CCommandManager::CommandId(button->defaultAction()) !=
                nmCommand::kFieldBorderStyle)
            continue;
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (global.contains(mouse))
            return global.bottomLeft() + QPoint(0, 1);
        if (!first)
            first = button;
    }
    return first ? first->mapToGlobal(QPoint(0, first->height() + 1)) : mouse;
}

bool canBorder(CMainFrameBase &frame)
{
    CZTController *tool = CFrameTextFormat::ActiveTool(frame);
    return tool && CFieldBorders::CanBorder(*tool);
}

void openList(CMainFrameBase &frame)
{
    if (!canBorder(frame))
        return;
    std::vector<SStyleRow> rows;
    for (int choice = 0; choice < CFieldBorders::kChoices; ++choice)
        rows.push_back({choice, 0u, nmFormatText::kFieldBorderChoices + unsigned(choice)});
    auto *list = new CValueListPopup(rows, -1, &frame);
    list->setObjectName(QStringLiteral("styleList%1").arg(nmCommand::kFieldBorderStyle));
    list->PictureOf = [](const SStyleRow &row, int size) { return pictureOf(int(row.value), size); };
    list->NameOf = [](const SStyleRow &row) { return formatString(row.string); };
    list->Chosen = [&frame](int row) {
        // Looked up again: the tool may have changed while the list was open.
        CZTController *tool = CFrameTextFormat::ActiveTool(frame);
        if (!tool || row < 0 || row >= CFieldBorders::kChoices)
            return;
        XPtr<CZTController> keep(tool);
        CFieldBorders::SetFieldBorders(*tool, row);
    };
    list->Popup(listPoint(frame), 180);
}

} // namespace

void CAppFieldBorderCommands::Register(CMainFrameBase &frame)
{
    frame.AppCommands().Register(
        nmCommand::kFieldBorderStyle, [&frame](unsigned) { openList(frame); },
        [&frame](nmZTUI::Commands::CCmdUIState &state) {
            state.SetCheck(0);
            state.Enable(canBorder(frame));
        });
}

} // namespace kvx
