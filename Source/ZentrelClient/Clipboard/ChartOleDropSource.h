#pragma once
// CChartOleDropSource: the drag of a part of the chart out of a chart view (the select tool's
// drag of boxes, the persons tool's drag of a person): the pointer shows cursor 1031 while the
// target offers a move, 1032 while it offers a copy and 1035 where nothing can be dropped.

#include "ZentrelClient/Clipboard/ZTOleDropSource.h"

namespace kvx {

class CChartOleDropSource : public CZTOleDropSource
{
public:
    static constexpr unsigned kMoveCursor = 1031;
    static constexpr unsigned kCopyCursor = 1032;
    static constexpr unsigned kNoDropCursor = 1035;

    unsigned CursorFor(Qt::DropAction action) const override;
};

} // namespace kvx
