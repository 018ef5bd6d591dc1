#pragma once
// The editing tools of a chart window by number: the number a tool is requested by, answered
// by its controller (GetType), checked by the window's tool commands and handed to the format
// sheets. 11 is not used; 27 is the table tool, which no controller makes.

namespace kvx {

enum CONTROLLER_TYPE_ENUM : int {
    CT_SELECT = 0,
    CT_PERSONS = 1,
    CT_FIELDS = 2,
    CT_PICTURE_FIELD = 3,
    CT_FREE_FORM = 4,
    CT_LEGEND_ITEM = 5,
    CT_MRB_CHILD_BOX = 6,
    CT_ZOOM_RECT = 7,
    CT_ZOOM_PAN = 8,
    CT_MOVE_CHART = 9,
    CT_TEXT_EDIT = 10,
    CT_COMMENT = 12,
    CT_NEW_MANAGER = 13,
    CT_NEW_ASSISTANT = 14,
    CT_NEW_SUBORDINATE = 15,
    CT_NEW_LEFT_PEER = 16,
    CT_NEW_RIGHT_PEER = 17,
    CT_NEW_TEXT = 18,
    CT_NEW_OCTAGON = 19,
    CT_NEW_RECTANGLE = 20,
    CT_NEW_ROUNDED_RECTANGLE = 21,
    CT_NEW_PICTURE = 22,
    CT_NEW_AUX_LINE = 23,
    CT_NEW_DIAGONAL_LINE = 24,
    CT_NEW_HOR_VERT_LINE = 25,
    CT_NEW_LEGEND = 26,
    CT_NEW_TABLE = 27,
};

/// Whether `type` is one of the position tools (13 to 17), which count what one click makes.
constexpr bool isPositionTool(int type)
{
    return type >= CT_NEW_MANAGER && type <= CT_NEW_RIGHT_PEER;
}

/// Whether `type` is one of the tools that draw on the chart page (text objects, shapes,
/// pictures, auxiliary lines, free lines); the legend tool and the table tool are not among them.
constexpr bool isCreationTool(int type)
{
    return type >= CT_NEW_TEXT && type <= CT_NEW_HOR_VERT_LINE;
}

/// Whether `type` only changes what the user sees (zoom rectangle, pan): allowed on a chart
/// that cannot be edited.
constexpr bool isViewingTool(int type)
{
    return type == CT_ZOOM_RECT || type == CT_ZOOM_PAN;
}

} // namespace kvx
