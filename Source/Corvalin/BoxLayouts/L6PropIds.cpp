// The property ids the property editors offer for an object of a version 6 layout.

#include "Smorvale/Model/XBoxLayouts.h"

namespace {

// Items and their type -1 sibling keep separate lists of the same content.
constexpr int l6FieldItemIds[] = {50, 0, 1, 4, 5, 6, 55};
constexpr int l6FreeItemIds[] = {50, 0, 1, 4, 5, 6, 55};
constexpr int l6CellIds[] = {49};
constexpr int l6LayoutIds[] = {48};

} // namespace

extern "C" int XGetL6PropIds(int code, const int **ids)
{
    const int kind = (code >> 16) & 0xFFFF;
    const int type = static_cast<short>(code & 0xFFFF);
    const int *list = nullptr;
    int count = 0;
    if (kind == 0 && type == 0) {
        list = l6FieldItemIds;
        count = 7;
    } else if (kind == 0 && type == -1) {
        list = l6FreeItemIds;
        count = 7;
    } else if (kind == 1 && type == -9) {
        list = l6CellIds;
        count = 1;
    } else if (kind == 2 && (type == -4 || type == -2)) {
        list = l6LayoutIds;
        count = 1;
    }
    if (ids)
        *ids = list;
    return count;
}
