#pragma once
// The id tables of the main frame's ribbon: each row names an element of the ribbon document
// (953) or of the application-menu document (957) by its id text and gives the numbers the
// document does not carry (command, picture, presentation code, widths). The rows are data
// only; the fillers copy a table into a map on their first lookup in it.

#include "Sharvel/Ribbon/XMLFileMenuFiller.h"
#include "Sharvel/Ribbon/XMLRibbonFiller.h"

#include <span>

namespace kvx::nmZTUI::Ribbons::Tables {

template <class TRecord> struct SRow
{
    const char *id;
    TRecord record;
};

/// Groups: {collapsed picture, command (0: a fresh one is given on every lookup)}.
std::span<const SRow<XMLRibbonFiller::SGroupInfo>> Groups();
/// Buttons, custom items and the buttons that own a menu: {command, picture, presentation
/// code}. Bits 0-1 of the code: 1 large picture, 2 small picture, 0 none; 4 the caption beside
/// a small picture; 8 a menu of the kit's style 8; 16 the node style 32.
std::span<const SRow<XMLRibbonFiller::SButtonInfo>> Buttons();
/// Menu items: {command, picture (-1 none)}.
std::span<const SRow<XMLRibbonFiller::SMenuItemInfo>> MenuItems();
/// Combo boxes: {command, editable (0 in every row), text-field width, drop-down width, flags}.
std::span<const SRow<XMLRibbonFiller::SComboInfo>> Combos();
std::span<const SRow<XMLRibbonFiller::SCheckBoxInfo>> CheckBoxes();
/// The commands of the groups' dialog launchers.
std::span<const SRow<XMLRibbonFiller::SLauncherInfo>> Launchers();
/// The pictures of the screen tips that carry an id of their own.
std::span<const SRow<XMLRibbonFiller::SToolTipInfo>> ToolTipImages();
/// Galleries: {command, picture, item width, fewest columns, column limit}.
std::span<const SRow<XMLRibbonFiller::SGalleryInfo>> Galleries();
/// The entries of the application menu: {command, large picture, style flags}.
std::span<const SRow<XMLFileMenuFiller::SItemInfo>> FileMenuItems();

} // namespace kvx::nmZTUI::Ribbons::Tables
