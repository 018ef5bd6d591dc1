#include "ZentrelClient/ContextMenus/ContextMenuTable.h"

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"
#include "ZentrelClient/Texts/CommentToolTexts.h"
#include "ZentrelClient/Texts/FieldToolTexts.h"
#include "ZentrelClient/Controllers/FieldsController.h"
#include "ZentrelClient/Controllers/PersonsController.h"
#include "ZentrelClient/Controllers/PictureFieldController.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"
#include "ZentrelClient/Texts/HandlerTexts.h"
#include "ZentrelClient/Texts/LegendToolTexts.h"
#include "ZentrelClient/Texts/ViewCommandTexts.h"

#include <array>

namespace kvx {
namespace {

using Item = SContextMenuItem;

/// The selection's group actions.
std::vector<Item> ActionItems()
{
    return {Item::Command(nmCommand::kGroupLeft),  Item::Command(nmCommand::kGroupRight),
            Item::Command(nmCommand::kDemoteLeft), Item::Command(nmCommand::kDemoteRight),
            Item::Command(nmCommand::kPromote),    Item::Command(nmCommand::kUngroup),
            Item::Command(nmCommand::kDemoteBox),  Item::Command(nmCommand::kPromoteBox)};
}

/// The twelve places a floating object binds to, row by row.
std::vector<Item> BindToItems()
{
    std::vector<Item> items;
    for (std::uint32_t id = nmCommand::kBindTopLeft; id <= nmCommand::kBindBottomRight; ++id)
        items.push_back(Item::Command(id));
    return items;
}

/// The stacking order of the selected floating objects.
std::vector<Item> OrderItems()
{
    using namespace nmCommand;
    return {Item::Command(kBringToFront), Item::Command(kSendToBack),
            Item::Command(kBringForward), Item::Command(kSendBackward)};
}

/// The hyperlink of the selected floating object.
Item HyperlinkMenu()
{
    return Item::Popup(nmHandlerText::kHyperlinkMenu, {Item::Command(nmCommand::kEditHyperlink),
                                                       Item::Command(nmCommand::kRemoveHyperlink)});
}

/// The clipboard, then the stacking order and the binding of a floating object.
std::vector<Item> FloatingItems()
{
    return {Item::Command(nmCommand::kEditCut),
            Item::Command(nmCommand::kEditCopy),
            Item::Command(nmCommand::kEditPaste),
            Item::Separator(),
            Item::Popup(nmHandlerText::kOrderMenu, OrderItems()),
            Item::Popup(nmViewCommandText::kBindToMenu, BindToItems()),
            Item::Separator()};
}

/// `head` followed by `tail`.
std::vector<Item> Joined(std::vector<Item> head, std::vector<Item> tail)
{
    for (Item &item : tail)
        head.push_back(std::move(item));
    return head;
}

/// The select tool's menu for boxes alone.
std::vector<Item> BoxItems()
{
    using namespace nmCommand;
    return {Item::Command(kEditCut),
            Item::Command(kEditCopy),
            Item::Command(kEditPaste),
            Item::Command(kCopyContents),
            Item::Command(kCopyFormat),
            Item::Separator(),
            Item::Command(kSubChartInsert),
            Item::Command(kSubChartRemove),
            Item::Separator(),
            Item::Popup(nmContextMenuText::kVisibilityMenu,
                        {Item::Command(kHideBoxes), Item::Command(kShowBoxes)}),
            Item::Popup(nmViewCommandText::kActionMenu, ActionItems()),
            Item::Separator(),
            Item::Command(kFontFace),
            Item::Command(kBoxProperties),
            Item::Command(kLegendProperties),
            Item::Separator(),
            Item::Command(kNewComment),
            Item::Command(kEditComment),
            Item::Command(kDeleteComment),
            Item::Command(kShowComment),
            Item::Command(kHideComment),
            Item::Separator(),
            Item::Command(kSelectSimilarFormatting),
            Item::Command(kSnapToChart)};
}

/// The labels of the selected lines, the hot box's comment, the anchors, the stacking order
/// and the hyperlink of the selected floating objects; each sub-menu shows what can be done
/// now.
std::vector<Item> LineAndCommentItems()
{
    using namespace nmCommand;
    return {Item::Popup(nmHandlerText::kLabelMenu, {Item::Command(kInsertLabel),
                                                    Item::Command(kEditLabel),
                                                    Item::Command(kDeleteLabel)}),
            Item::Popup(nmHandlerText::kCommentMenu,
                        {Item::Command(kNewComment), Item::Command(kEditComment),
                         Item::Command(kDeleteComment), Item::Command(kShowComment),
                         Item::Command(kHideComment)}),
            Item::Popup(nmHandlerText::kAnchorMenu,
                        {Item::Command(kAddAnchor), Item::Command(kRemoveAnchor)}),
            Item::Popup(nmHandlerText::kOrderMenu, OrderItems()), HyperlinkMenu()};
}

/// The field tools' sub-menu of the active link field's commands.
Item FieldHyperlinkMenu()
{
    using namespace nmCommand;
    return Item::Popup(nmFieldToolText::kHyperlinkMenu,
                       {Item::Command(kEditHyperlink), Item::Command(kOpenHyperlink),
                        Item::Command(kCopyHyperlink)});
}

/// The select tool's menu with something selected.
std::vector<Item> SelectItems()
{
    std::vector<Item> items{Item::Command(nmCommand::kEditText),
                            Item::Command(nmCommand::kEditPicture),
                            Item::Command(nmCommand::kFormatDate),
                            Item::Separator(),
                            Item::Command(nmCommand::kEditCut),
                            Item::Command(nmCommand::kEditCopy),
                            Item::Command(nmCommand::kEditPaste),
                            Item::Separator(),
                            Item::Command(nmCommand::kEditUndo),
                            Item::Command(nmCommand::kEditRedo),
                            Item::Separator(),
                            Item::Command(nmCommand::kEditFind),
                            Item::Separator(),
                            Item::Popup(nmViewCommandText::kActionMenu, ActionItems()),
                            Item::Popup(nmViewCommandText::kBindToMenu, BindToItems()),
                            Item::Separator(),
                            Item::Command(nmCommand::kBoxProperties),
                            Item::Command(nmCommand::kLegendProperties),
                            Item::Command(nmCommand::kLineProperties),
                            Item::Separator()};
    for (Item &item : LineAndCommentItems())
        items.push_back(std::move(item));
    items.push_back(Item::Separator());
    items.push_back(Item::Command(nmCommand::kSelectSimilarFormatting));
    return items;
}

/// The menu of the text being edited in place: its clipboard and steps, its links, the date
/// field at the caret and the header and footer fields.
std::vector<Item> TextEditItems()
{
    using namespace nmCommand;
    std::vector<Item> fields;
    for (std::uint32_t id = kAutoTextPage; id <= kAutoTextSubChartNumber; ++id)
        fields.push_back(Item::Command(id));
    return {Item::Command(kEditCut),         Item::Command(kEditCopy),
            Item::Command(kEditPaste),       Item::Separator(),
            Item::Command(kEditUndo),        Item::Command(kEditRedo),
            Item::Separator(),               Item::Command(kSelectAll),
            Item::Separator(),               Item::Command(kOpenHyperlink),
            Item::Command(kCopyHyperlink),   Item::Command(kEditHyperlink),
            Item::Separator(),               Item::Command(kFormatEditorDate),
            Item::Popup(nmContextMenuText::kAutoTextMenu, std::move(fields))};
}

static_assert(nmContextMenu::kFields == CFieldsController::kContextMenu);
static_assert(nmContextMenu::kPersons == CPersonsController::kContextMenu);
static_assert(nmContextMenu::kPictureField == CPictureFieldController::kContextMenu);
static_assert(nmContextMenu::kComment == CSelectController::kCommentMenuId);
static_assert(nmContextMenu::kBox == CSelectController::kBoxMenuId);
static_assert(nmContextMenu::kFreeText == CSelectController::kFreeTextMenuId);
static_assert(nmContextMenu::kFreePicture == CSelectController::kFreePictureMenuId);
static_assert(nmContextMenu::kLegend == CSelectController::kLegendMenuId);
static_assert(nmContextMenu::kLineLabel == CSelectController::kLineLabelMenuId);

const std::array<SContextMenuTable, 17> &contextMenuTables()
{
    static const std::array<SContextMenuTable, 17> tables{{
        {nmContextMenu::kSelect,
         nmContextMenuText::kSelectTitle,
         SelectItems()},
        {nmContextMenu::kSelectNothingSelected,
         nmContextMenuText::kSelectNothingTitle,
         {Item::Command(nmCommand::kEditPaste), Item::Separator(),
          Item::Command(nmCommand::kEditUndo), Item::Command(nmCommand::kEditRedo),
          Item::Separator(), Item::Command(nmCommand::kEditFind), Item::Separator(),
          Item::Command(nmCommand::kSelectChartAuxLines),
          Item::Command(nmCommand::kSelectFreeFloatingObjects), Item::Separator(),
          Item::Popup(nmViewCommandText::kChartPropertiesMenu,
                      {Item::Command(nmCommand::kChartColorAndLines),
                       Item::Command(nmCommand::kChartShadow),
                       Item::Command(nmCommand::kChartOrientation),
                       Item::Command(nmCommand::kChartSubChartArrows),
                       Item::Command(nmCommand::kChartAdvanced)})}},
        {nmContextMenu::kTextEdit, nmContextMenuText::kTextEditTitle, TextEditItems()},
        {nmContextMenu::kNewController,
         nmCreationText::kNewControllerMenuTitle,
         {Item::Command(nmCommand::kEditUndo), Item::Command(nmCommand::kEditRedo)}},
        // The free-form tool's, over a free-form box.
        {nmContextMenu::kFreeForm,
         0,
         {Item::Popup(nmHandleEditText::kConnectMenu,
                      {Item::Command(nmCommand::kConnectTop), Item::Command(nmCommand::kConnectBottom),
                       Item::Command(nmCommand::kConnectLeft),
                       Item::Command(nmCommand::kConnectRight)}),
          Item::Command(nmCommand::kFlipConnectingLines), Item::Separator(),
          Item::Command(nmCommand::kSnapToChart)}},
        // The comment tool's, while its editor is open.
        {nmContextMenu::kCommentEditor,
         nmCommentToolText::kEditorMenuTitle,
         {Item::Command(nmCommand::kEditCut), Item::Command(nmCommand::kEditCopy),
          Item::Command(nmCommand::kEditPaste), Item::Separator(),
          Item::Command(nmCommand::kQuickUndo), Item::Command(nmCommand::kQuickRedo),
          Item::Separator(), Item::Separator(), Item::Command(nmCommand::kFontFace)}},
        // The select-fields tool's and the move-person tool's.
        {nmContextMenu::kFields,
         nmFieldToolText::kFieldsMenuTitle,
         {Item::Command(nmCommand::kEditCut), Item::Command(nmCommand::kEditCopy),
          Item::Command(nmCommand::kEditPaste), Item::Command(nmCommand::kEditClear),
          Item::Separator(), Item::Command(nmCommand::kEditUndo),
          Item::Command(nmCommand::kEditRedo), Item::Separator(),
          Item::Command(nmCommand::kSelectAll), Item::Command(nmCommand::kSelectBoxFields),
          Item::Separator(), Item::Command(nmCommand::kEditText),
          Item::Command(nmCommand::kEditPicture), Item::Separator(), FieldHyperlinkMenu(),
          Item::Separator(), Item::Command(nmCommand::kFontFace),
          Item::Command(nmCommand::kPictureProperties)}},
        {nmContextMenu::kPersons,
         nmFieldToolText::kPersonsMenuTitle,
         {Item::Command(nmCommand::kEditCut), Item::Command(nmCommand::kEditCopy),
          Item::Command(nmCommand::kEditPaste), Item::Command(nmCommand::kEditClear),
          Item::Separator(), Item::Command(nmCommand::kEditUndo),
          Item::Command(nmCommand::kEditRedo), Item::Separator(),
          Item::Command(nmCommand::kEditText), Item::Separator(),
          Item::Command(nmCommand::kInsertNewPerson)}},
        // The picture-field tool's (its title is the persons tool's, as the menu has it).
        {nmContextMenu::kPictureField,
         nmFieldToolText::kPersonsMenuTitle,
         {Item::Command(nmCommand::kEditCut), Item::Command(nmCommand::kEditCopy),
          Item::Command(nmCommand::kEditPaste), Item::Command(nmCommand::kEditClear),
          Item::Separator(), Item::Command(nmCommand::kEditUndo),
          Item::Command(nmCommand::kEditRedo), Item::Separator(),
          Item::Command(nmCommand::kEditPicture), FieldHyperlinkMenu(), Item::Separator(),
          Item::Command(nmCommand::kPictureProperties)}},
        // The select tool's, for a comment alone.
        {nmContextMenu::kComment,
         nmContextMenuText::kCommentTitle,
         {Item::Command(nmCommand::kEditCopy), Item::Separator(),
          Item::Command(nmCommand::kFontFace), Item::Command(nmCommand::kBoxProperties)}},
        // The select tool's, for one kind of element alone.
        {nmContextMenu::kBox, nmContextMenuText::kBoxTitle, BoxItems()},
        {nmContextMenu::kFreeText,
         nmContextMenuText::kFreeTextTitle,
         Joined(FloatingItems(),
                {Item::Command(nmCommand::kFormatDate), Item::Command(nmCommand::kEditText),
                 HyperlinkMenu(), Item::Separator(), Item::Command(nmCommand::kFontFace),
                 Item::Command(nmCommand::kBoxProperties)})},
        {nmContextMenu::kFreePicture,
         nmContextMenuText::kFreePictureTitle,
         Joined(FloatingItems(),
                {HyperlinkMenu(), Item::Command(nmCommand::kEditPicture), Item::Separator(),
                 Item::Command(nmCommand::kBoxProperties)})},
        {nmContextMenu::kLegend,
         0,
         Joined(FloatingItems(),
                {Item::Command(nmCommand::kEditText), Item::Separator(),
                 Item::Command(nmCommand::kFontFace),
                 Item::Command(nmCommand::kLegendProperties)})},
        {nmContextMenu::kLineLabel,
         nmContextMenuText::kFreeTextTitle,
         {Item::Command(nmCommand::kEditText), HyperlinkMenu(), Item::Separator(),
          Item::Command(nmCommand::kFontFace), Item::Command(nmCommand::kBoxProperties)}},
        // The legend-key tool's.
        {nmContextMenu::kLegendKeys,
         nmLegendToolText::kLegendMenuTitle,
         {Item::Command(nmCommand::kFormatLegendKey), Item::Separator(),
          Item::Command(nmCommand::kClearLegendKey)}},
        // The multi-record rows tool's.
        {nmContextMenu::kMRBChild,
         nmLegendToolText::kRowsMenuTitle,
         {Item::Command(nmCommand::kEditCut), Item::Command(nmCommand::kEditCopy),
          Item::Command(nmCommand::kCopyContents), Item::Command(nmCommand::kCopyFormat),
          Item::Separator(), Item::Command(nmCommand::kFontFace),
          Item::Command(nmCommand::kBoxProperties)}},
    }};
    return tables;
}

} // namespace

std::span<const SContextMenuTable> allContextMenuTables()
{
    return contextMenuTables();
}

const SContextMenuTable *findContextMenuTable(std::uint32_t id)
{
    for (const SContextMenuTable &table : contextMenuTables())
        if (table.id == id)
            return &table;
    return nullptr;
}

} // namespace kvx
