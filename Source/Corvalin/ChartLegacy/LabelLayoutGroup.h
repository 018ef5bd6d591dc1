#pragma once

// ZTX::CLabelLayoutGroup: the reader of the label layouts of an older chart file (group
// 0x400A). Each label-layout record (first pass) carries a key, four margins and the label
// byte code (ChartLegacy/LabelLayoutParse.h); it becomes a version 5 box layout of the
// project: the area above and below the box and one row per inside line, a cell per column,
// a field item per field reference, with the widths, marks and rules as item and line
// styles. The layouts are kept by key for the box records that refer to them.

#include "Corvalin/ChartFile/GroupHandler.h"

#include <cstdint>
#include <vector>

namespace kvx {
class CBoxLayout;
class CProject;
} // namespace kvx

namespace ZTX {

struct CLabelLine;

class CLabelLayoutGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x400A;
    /// The keyed table of the layouts read, by layout key.
    static constexpr int keyedLabelLayouts = 21;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override;

    /// The layout of this read with `key`, null when the file made none (not a new
    /// reference; held until the read ends).
    static kvx::CBoxLayout *LayoutOf(CReader &reader, std::int64_t key);

private:
    void buildLayout(CReader &reader, kvx::CBoxLayout &layout, const char *data,
                     const std::vector<CLabelLine> &lines);
};

} // namespace ZTX
