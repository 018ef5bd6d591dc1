#pragma once

// Display names of design items, box levels and field schemas, and the default look of the
// texts of a report. A name is UTF-16 text that the engine keeps for as long as it is loaded.

namespace kvx {
class CStyle;
}

extern "C" {

/// The plural or singular name of a design property kind; "" for a kind that is none.
const char16_t *XGetDesignItemName(int designItemId, bool plural);
/// "Groups" (-1), "Assistant Boxes" (0), "Level<n> Boxes" (n from 1), "Invalid level" below.
const char16_t *XGetBoxLevelName(int level);
/// The long or short name of a known field schema; "" for any other.
const char16_t *XGetFieldSchemaName(int schema, bool shortForm);
/// Fills a text style with the default look of the report part (property id, class id):
/// Verdana, black, left and bottom, with the part's height and weight, every member set.
/// False, and nothing changed, for a style that is not a text style.
bool XGetReportDefaultStyle(kvx::CStyle *style, int propertyId, int classId);

} // extern "C"
