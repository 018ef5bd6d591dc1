#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"

#include "Corvalin/Undo/Doing.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Panovex/ValueEntry/LevelHolder.h"
#include "Panovex/ValueEntry/ScaleHolderEx.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "Tessarin/Elements/ElementHost.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/View/ZentrelViewCommandMap.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <algorithm>

namespace kvx {

namespace {

struct SPopupRow
{
    unsigned commandId;
    int popupType;
};

/// The pickers: chart styles, box border, arrows, line weight, line dashes, box dashes, box
/// shape, field borders, field fill colour, font colour, box fill colour, box border colour,
/// line colour, line shadow, box shadow, select objects.
constexpr SPopupRow kPopups[] = {
    {471, 0},  {33266, 0},  {531, 1},    {32906, 2}, {32902, 3}, {32903, 4},
    {293, 5},  {32907, 6},  {33235, 7},  {33236, 8}, {32810, 9}, {205, 10},
    {292, 11}, {32904, 12}, {32905, 14}, {294, 15},  {937, 17},
};

/// The number the leading digits of `text` make (after blanks, with a sign), 0 for none.
long long leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > 0x7FFFFFFF)
            break;
    }
    return negative ? -value : value;
}

/// The name of the newest step of the project's undo (or redo) list; empty for none.
QString newestStepName(CZTModel &model, bool undo)
{
    auto *project = dynamic_cast<XChProject *>(model.GetProject());
    if (!project)
        return {};
    XPtr<XIterator> steps;
    if (!(undo ? project->GetUndoSteps(&steps) : project->GetRedoSteps(&steps)) || !steps)
        return {};
    XPtr<XObj> newest;
    if (!steps->Next(newest) || !newest)
        return {};
    auto *doing = dynamic_cast<XChDoing *>(newest.Get());
    const char16_t *name = doing ? doing->GetName() : nullptr;
    return name ? QString::fromUtf16(name) : QString();
}

} // namespace

int CFrameToolbarHooks::PopupTypeById(unsigned commandId)
{
    for (const SPopupRow &row : kPopups)
        if (row.commandId == commandId)
            return row.popupType;
    return -1;
}

bool CFrameToolbarHooks::IsTextFieldAccepted(unsigned commandId, const QString &text)
{
    if (commandId != kZoomScaleCommand && commandId != kFontSizeCommand)
        return true;
    return text.isEmpty() || leadingNumber(text) > 0;
}

bool CFrameToolbarHooks::UndoRedoTipText(unsigned commandId, CZTModel *model, bool editingText,
                                         QString &text)
{
    if ((commandId != kUndoCommand && commandId != kRedoCommand) || !model || !model->GetProject())
        return false;
    const QString resource = clientString(commandId);
    const qsizetype lineBreak = resource.indexOf(QLatin1Char('\n'));
    if (resource.isEmpty() || lineBreak < 0)
        return false;
    text = resource.mid(lineBreak + 1);
    if (editingText)
        return true;
    const QString name = newestStepName(*model, commandId == kUndoCommand);
    if (!name.trimmed().isEmpty())
        text += QLatin1Char(' ') + name;
    return true;
}

bool CFrameToolbarHooks::ApplyToolbarValue(CZTView *view, unsigned value, unsigned commandId)
{
    if (!view || commandId != kZoomScaleCommand)
        return false;
    const int code = int(value);
    CZTViewZoomCommands &zoom = view->ZoomCommands();
    switch (code) {
    case nmZTUI::ToolBar::CScaleHolderEx::kFitToWindow:
        zoom.DoZoomToFit();
        return true;
    case nmZTUI::ToolBar::CScaleHolderEx::kFitToWidth:
        zoom.DoZoomToWidth();
        return true;
    default:
        break;
    }
    if (code <= 0 || !zoom.IsCorrectZoomLevel(float(code) / 100.0f))
        return false;
    zoom.DoZoomToScale(float(code) / 100.0f, nullptr);
    return true;
}

unsigned CFrameToolbarHooks::ShowLevelCommand(unsigned level)
{
    const unsigned most = CZentrelViewCommandMap::kLastLevel - CZentrelViewCommandMap::kFirstLevel + 1;
    return level >= 1 && level <= most ? CZentrelViewCommandMap::kFirstLevel + level - 1 : 0;
}

void CFrameToolbarHooks::RefreshLevels(nmZTUI::ToolBar::CDataHoldersMap *holders, CZTView *view)
{
    auto *levels = holders ? dynamic_cast<nmZTUI::ToolBar::CLevelHolder *>(
                                 holders->GetDataHolder(kShowLevelCommand))
                           : nullptr;
    if (!levels)
        return;
    IElementHost *chart = view ? CControllerChart::Elements(view) : nullptr;
    // The view has a command for the first levels only.
    const int most = int(CZentrelViewCommandMap::kLastLevel - CZentrelViewCommandMap::kFirstLevel + 1);
    const int count = chart ? std::clamp(chart->GetLevelCount(), 0, most) : 0;
    const int level = levels->GetLevel() <= count ? levels->GetLevel() : 0;
    levels->SetLevel(level, count);
}

} // namespace kvx
