#pragma once

// ZTX::CDownLevelSettings: the chart settings records at the start of a down-level chart
// group (units 0x0021, chart 0x0020, project flag 0x0098, print scaling 0x009B, page setup
// 0x0022) and the sub-chart's own box look after the titles (box 0x0095, box shadow 0x0096,
// the number of a background that is not solid, 0x00A2). Styles the sub-chart cannot give
// are written with their zeroed defaults.

namespace kvx {
class CShadowStyle;
}

namespace ZTX {

class CDownLevelWriter;
class CFixedRecord;

class CDownLevelSettings
{
public:
    explicit CDownLevelSettings(CDownLevelWriter &writer);

    /// 0x0021, 0x0020, 0x0098, 0x009B and 0x0022; `boxCount` goes into 0x0020.
    void WriteSettings(int boxCount);
    /// 0x0095, 0x0096 and, for a background that is not solid, 0x00A2.
    void WriteChartLook();

    /// The shadow type 1 to 9 as stored, any other 0.
    static int ShadowType(const kvx::CShadowStyle &shadow);
    /// The shadow's offsets in down-level units, each negated by the direction (vertical for
    /// directions 2 and 3, horizontal for 1 and 2).
    static int VerticalOffset(const kvx::CShadowStyle &shadow);
    static int HorizontalOffset(const kvx::CShadowStyle &shadow);
    /// The old border style code of a box border style.
    static int BorderCode(int borderStyle);

private:
    void writeChartRecord(int boxCount);
    void writePrintRecords();
    /// The largest of 144 and the absolute widths of titles `first` and `second`, in units.
    int titleBand(int first, int second);

    CDownLevelWriter &m_writer;
};

} // namespace ZTX
