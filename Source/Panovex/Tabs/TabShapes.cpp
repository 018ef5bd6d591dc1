// The tab shapes: point lists read off the tab's rectangle.

#include "Panovex/Tabs/TabShapes.h"

#include <initializer_list>

namespace kvx::nmZTUI::Tab {

namespace {

QPolygon tabShapesPolygon(std::initializer_list<QPoint> points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const QPoint &point : points)
        polygon.append(point);
    return polygon;
}

/// Moves points `first` to `last` (counting from 1) of `polygon` by `offset`.
void tabShapesShift(QPolygon &polygon, int first, int last, QPoint offset)
{
    for (int at = first - 1; at < last && at < polygon.size(); ++at)
        polygon[at] += offset;
}

enum class ETabShapesSide { Top, Bottom, Left, Right };

ETabShapesSide tabShapesSide(QTabBar::Shape orientation)
{
    switch (orientation) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        return ETabShapesSide::Top;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return ETabShapesSide::Left;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return ETabShapesSide::Right;
    default:
        return ETabShapesSide::Bottom;
    }
}

} // namespace

bool IsHorizontalRow(QTabBar::Shape orientation)
{
    const ETabShapesSide side = tabShapesSide(orientation);
    return side == ETabShapesSide::Top || side == ETabShapesSide::Bottom;
}

SOneNoteShape OneNoteShape(const QRect &item, int index, bool last, bool selected,
                           QTabBar::Shape orientation)
{
    if (tabShapesSide(orientation) != ETabShapesSide::Bottom)
        return {};
    const int L = item.x() + (index == 0 ? 0 : 1);
    const int T = item.y();
    const int R = item.x() + item.width();
    const int B = item.y() + item.height();
    const int fillTop = selected ? T - 1 : T;
    SOneNoteShape shape;
    shape.outer = tabShapesPolygon({{L, T},
                                    {L, B - 3},
                                    {L + 3, B},
                                    {R - 5, B},
                                    {R - 4, B - 1},
                                    {R - 3, B - 1},
                                    {R - 2, B - 2},
                                    {R - 1, B - 2},
                                    {R + 1, B - 4},
                                    {R + 16, T + 1},
                                    {R + 17, T + 1}});
    shape.inner = tabShapesPolygon({{L + 1, T},
                                    {L + 1, B - 3},
                                    {L + 3, B - 1},
                                    {R - 5, B - 1},
                                    {R - 4, B - 2},
                                    {R - 3, B - 2},
                                    {R - 2, B - 3},
                                    {R - 1, B - 3},
                                    {R + 1, B - 5},
                                    {R + 14, T + 1}});
    shape.fill = tabShapesPolygon({{L + 2, T},
                                   {L + 2, B - 2},
                                   {R - 5, B - 2},
                                   {R - 4, B - 3},
                                   {R - 3, B - 3},
                                   {R - 2, B - 4},
                                   {R - 1, B - 4},
                                   {R + 1, B - 6},
                                   {R + 15, T},
                                   {R + 16, T},
                                   {R + 16, T},
                                   {R + 16, fillTop},
                                   {L, fillTop}});
    if (last) {
        tabShapesShift(shape.outer, 4, 11, {-16, 0});
        tabShapesShift(shape.inner, 4, 10, {-16, 0});
        tabShapesShift(shape.fill, 3, 10, {-16, 0});
    }
    return shape;
}

QSize OneNoteItemSize(QSize measured, bool last)
{
    return {measured.width() + 11 + (last ? 16 : 0), kOneNoteItemHeight};
}

SGlossyShape GlossyShape(const QRect &item, int index, bool selected, bool leading,
                         QTabBar::Shape orientation)
{
    const ETabShapesSide side = tabShapesSide(orientation);
    QPoint shift(0, 2);
    if (side == ETabShapesSide::Left)
        shift = {3, 0};
    else if (side == ETabShapesSide::Right)
        shift = {-1, 0};
    const int L = item.x() + shift.x();
    const int T = item.y() + shift.y();
    const int R = item.x() + item.width() + shift.x();
    const int B = item.y() + item.height() + shift.y();
    const bool open = selected || leading;
    SGlossyShape shape;
    QPoint along(9, 0);
    QPoint towardsPage(0, 0);
    switch (side) {
    case ETabShapesSide::Top:
        shape.outline = tabShapesPolygon({{R, B},
                                          {R, T + 2},
                                          {R - 2, T},
                                          {L + 9, T},
                                          {L + 8, T + 1},
                                          {L + 7, T + 1},
                                          {L + 6, T + 2},
                                          {L + 5, T + 2},
                                          {L + 4, T + 3},
                                          {L, T + 7},
                                          open ? QPoint(L - 10, B) : QPoint(L, B)});
        shape.fill = tabShapesPolygon({{R, B},
                                       {R, T + 2},
                                       {R - 2, T},
                                       {L + 9, T},
                                       {L + 8, T + 2},
                                       {L + 7, T + 2},
                                       {L + 6, T + 3},
                                       {L + 5, T + 3},
                                       {L + 4, T + 4},
                                       {L + 1, T + 7},
                                       open ? QPoint(L - 10, B) : QPoint(L + 1, B)});
        towardsPage = {0, 1};
        break;
    case ETabShapesSide::Bottom:
        shape.outline = tabShapesPolygon({{R, T - 1},
                                          {R, B - 2},
                                          {R - 2, B},
                                          {L + 9, B},
                                          {L + 8, B - 1},
                                          {L + 7, B - 1},
                                          {L + 6, B - 2},
                                          {L + 5, B - 2},
                                          {L + 4, B - 3},
                                          {L, B - 7},
                                          open ? QPoint(L - 11, T - 1) : QPoint(L, T - 1)});
        shape.fill = tabShapesPolygon({{R, T - 1},
                                       {R, B - 2},
                                       {R - 2, B},
                                       {L + 10, B},
                                       {L + 9, B - 1},
                                       {L + 8, B - 1},
                                       {L + 7, B - 2},
                                       {L + 6, B - 2},
                                       {L + 5, B - 3},
                                       {L + 1, B - 7},
                                       open ? QPoint(L - 10, T) : QPoint(L, T - 1)});
        towardsPage = {0, -1};
        break;
    case ETabShapesSide::Left:
        shape.outline = tabShapesPolygon({{R, B},
                                          {L + 2, B},
                                          {L, B - 2},
                                          {L, T + 9},
                                          {L + 1, T + 8},
                                          {L + 1, T + 7},
                                          {L + 2, T + 6},
                                          {L + 2, T + 5},
                                          {L + 3, T + 4},
                                          {L + 7, T},
                                          open ? QPoint(R, T - 10) : QPoint(R, T)});
        shape.fill = tabShapesPolygon({{R, B},
                                       {L + 2, B},
                                       {L + 1, B - 2},
                                       {L + 1, T + 9},
                                       {L + 2, T + 8},
                                       {L + 2, T + 7},
                                       {L + 3, T + 6},
                                       {L + 3, T + 5},
                                       {L + 4, T + 4},
                                       {L + 7, T + 1},
                                       open ? QPoint(R, T - 10) : QPoint(R, T)});
        along = {0, 9};
        towardsPage = {1, 0};
        break;
    case ETabShapesSide::Right:
        shape.outline = tabShapesPolygon({{L, B},
                                          {R - 2, B},
                                          {R, B - 2},
                                          {R, T + 9},
                                          {R - 1, T + 8},
                                          {R - 1, T + 7},
                                          {R - 2, T + 6},
                                          {R - 2, T + 5},
                                          {R - 3, T + 4},
                                          {R - 7, T},
                                          open ? QPoint(L, T - 10) : QPoint(L, T)});
        shape.fill = tabShapesPolygon({{L, B},
                                       {R - 2, B},
                                       {R, B - 2},
                                       {R, T + 9},
                                       {R - 1, T + 8},
                                       {R - 1, T + 7},
                                       {R - 2, T + 6},
                                       {R - 2, T + 5},
                                       {R - 3, T + 4},
                                       {R - 6, T + 1},
                                       open ? QPoint(L + 1, T - 10) : QPoint(L + 1, T)});
        along = {0, 9};
        towardsPage = {-1, 0};
        if (leading && !selected)
            shape.fill[10] += QPoint(0, 1);
        break;
    }
    if (index == 0) {
        tabShapesShift(shape.outline, 4, 11, along);
        tabShapesShift(shape.fill, 4, 11, along);
    }
    if (selected) {
        shape.fill[0] += towardsPage;
        shape.fill[10] += towardsPage;
    }
    return shape;
}

QPolygon GlossyStrip(const QRect &nearBorder, const QRect &fillBounds, QTabBar::Shape orientation)
{
    const int left = nearBorder.x(), right = nearBorder.x() + nearBorder.width();
    const int top = nearBorder.y(), bottom = nearBorder.y() + nearBorder.height();
    const int gLeft = fillBounds.x(), gRight = fillBounds.x() + fillBounds.width();
    const ETabShapesSide side = tabShapesSide(orientation);
    if (side == ETabShapesSide::Top || side == ETabShapesSide::Left)
        return tabShapesPolygon({{left, bottom + 1},
                                 {left, top + 1},
                                 {left + 1, top},
                                 {left + 2, top - 1},
                                 {gLeft, top - 1},
                                 {gRight, top - 1},
                                 {right - 3, top - 1},
                                 {right - 2, top},
                                 {right - 1, top + 1},
                                 {right - 1, bottom + 1},
                                 {left, bottom + 1}});
    return tabShapesPolygon({{left, top - 1},
                             {left, bottom - 1},
                             {left + 1, bottom},
                             {left + 2, bottom + 1},
                             {gLeft, bottom + 1},
                             {gRight, bottom + 1},
                             {right - 3, bottom + 1},
                             {right - 2, bottom},
                             {right - 1, bottom - 1},
                             {right - 1, top - 1},
                             {left, top - 1}});
}

SItemColors ForcedItemColors(SItemColors queried, const QColor &forcedText,
                             const QColor &forcedLight, const QColor &forcedDark)
{
    if (forcedText.isValid())
        queried.text = forcedText;
    if (forcedLight.isValid())
        queried.backLight = forcedLight;
    if (forcedDark.isValid())
        queried.backDark = forcedDark;
    return queried;
}

} // namespace kvx::nmZTUI::Tab
