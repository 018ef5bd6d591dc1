#include "Tessarin/Pages/PrinterPaperTable.h"

#include <array>

namespace kvx {

namespace {
/// One paper of the list: width and height, in inches or in millimetres.
struct PaperEntry
{
    double width;
    double height;
    bool millimetres;
};
constexpr PaperEntry in(double w, double h)
{
    return {w, h, false};
}
constexpr PaperEntry mm(double w, double h)
{
    return {w, h, true};
}

/// Codes 1 to 41.
constexpr std::array<PaperEntry, 41> kFirstPapers = {{
    in(8.5, 11),      // 1 letter
    in(8.5, 11),      // 2 letter small
    in(11, 17),       // 3 tabloid
    in(17, 11),       // 4 ledger
    in(8.5, 14),      // 5 legal
    in(5.5, 8.5),     // 6 statement
    in(7.25, 10.5),   // 7 executive
    mm(297, 420),     // 8 A3
    mm(210, 297),     // 9 A4
    mm(210, 297),     // 10 A4 small
    mm(148, 210),     // 11 A5
    mm(250, 354),     // 12 B4 (JIS)
    mm(182, 257),     // 13 B5 (JIS)
    in(8.5, 13),      // 14 folio
    mm(215, 275),     // 15 quarto
    in(10, 14),       // 16 10 × 14
    in(11, 17),       // 17 11 × 17
    in(8.5, 11),      // 18 note
    in(3.875, 8.875), // 19 envelope #9
    in(4.125, 9.5),   // 20 envelope #10
    in(4.5, 10.375),  // 21 envelope #11
    in(4.75, 11),     // 22 envelope #12
    in(5, 11.5),      // 23 envelope #14
    in(17, 22),       // 24 C size sheet
    in(22, 34),       // 25 D size sheet
    in(34, 44),       // 26 E size sheet
    mm(110, 220),     // 27 envelope DL
    mm(162, 229),     // 28 envelope C5
    mm(324, 458),     // 29 envelope C3
    mm(229, 324),     // 30 envelope C4
    mm(114, 162),     // 31 envelope C6
    mm(114, 229),     // 32 envelope C65
    mm(250, 353),     // 33 envelope B4
    mm(176, 250),     // 34 envelope B5
    mm(176, 125),     // 35 envelope B6
    mm(110, 230),     // 36 envelope Italy
    in(3.875, 7.5),   // 37 envelope Monarch
    in(3.625, 6.5),   // 38 6 3/4 envelope
    in(14.875, 11),   // 39 US standard fanfold
    in(8.5, 12),      // 40 German standard fanfold
    in(8.5, 13),      // 41 German legal fanfold
}};

/// Codes 69 to 118.
constexpr std::array<PaperEntry, 50> kLaterPapers = {{
    mm(200, 148), // 69 double Japanese postcard
    mm(105, 148), // 70 A6
    mm(240, 332), // 71 Japanese envelope Kaku #2
    mm(216, 277), // 72 Japanese envelope Kaku #3
    mm(120, 235), // 73 Japanese envelope Chou #3
    mm(90, 205),  // 74 Japanese envelope Chou #4
    in(11, 8.5),  // 75 letter rotated
    mm(420, 297), // 76 A3 rotated
    mm(297, 210), // 77 A4 rotated
    mm(210, 148), // 78 A5 rotated
    mm(364, 257), // 79 B4 (JIS) rotated
    mm(257, 182), // 80 B5 (JIS) rotated
    mm(148, 100), // 81 Japanese postcard rotated
    mm(148, 200), // 82 double Japanese postcard rotated
    mm(148, 105), // 83 A6 rotated
    mm(332, 240), // 84 Japanese envelope Kaku #2 rotated
    mm(277, 216), // 85 Japanese envelope Kaku #3 rotated
    mm(235, 120), // 86 Japanese envelope Chou #3 rotated
    mm(205, 90),  // 87 Japanese envelope Chou #4 rotated
    mm(128, 182), // 88 B6 (JIS)
    mm(182, 128), // 89 B6 (JIS) rotated
    in(12, 11),   // 90 12 × 11
    mm(105, 235), // 91 Japanese envelope You #4
    mm(235, 105), // 92 Japanese envelope You #4 rotated
    mm(146, 215), // 93 PRC 16K
    mm(97, 151),  // 94 PRC 32K
    mm(97, 151),  // 95 PRC 32K big
    mm(102, 165), // 96 PRC envelope #1
    mm(102, 176), // 97 PRC envelope #2
    mm(125, 176), // 98 PRC envelope #3
    mm(110, 208), // 99 PRC envelope #4
    mm(110, 220), // 100 PRC envelope #5
    mm(120, 230), // 101 PRC envelope #6
    mm(160, 230), // 102 PRC envelope #7
    mm(120, 309), // 103 PRC envelope #8
    mm(229, 324), // 104 PRC envelope #9
    mm(324, 458), // 105 PRC envelope #10
    mm(215, 146), // 106 PRC 16K rotated
    mm(151, 97),  // 107 PRC 32K rotated
    mm(151, 97),  // 108 PRC 32K big rotated
    mm(165, 102), // 109 PRC envelope #1 rotated
    mm(176, 102), // 110 PRC envelope #2 rotated
    mm(176, 125), // 111 PRC envelope #3 rotated
    mm(208, 110), // 112 PRC envelope #4 rotated
    mm(220, 110), // 113 PRC envelope #5 rotated
    mm(230, 120), // 114 PRC envelope #6 rotated
    mm(230, 160), // 115 PRC envelope #7 rotated
    mm(309, 120), // 116 PRC envelope #8 rotated
    mm(324, 229), // 117 PRC envelope #9 rotated
    mm(458, 324), // 118 PRC envelope #10 rotated
}};

constexpr double kPaperTableMmPerInch = 25.4;

const PaperEntry *paperTableEntry(short paperId)
{
    if (paperId >= 1 && paperId <= 41)
        return &kFirstPapers[std::size_t(paperId - 1)];
    if (paperId >= 69 && paperId <= 118)
        return &kLaterPapers[std::size_t(paperId - 69)];
    return nullptr;
}
} // namespace

CDSize CPrinterPaperTable::SizeOf(short paperId)
{
    const PaperEntry *entry = paperTableEntry(paperId);
    if (!entry)
        return {8.5, 11.0};
    if (entry->millimetres)
        return {entry->width / kPaperTableMmPerInch, entry->height / kPaperTableMmPerInch};
    return {entry->width, entry->height};
}

bool CPrinterPaperTable::Holds(short paperId)
{
    return paperTableEntry(paperId) != nullptr;
}

} // namespace kvx
