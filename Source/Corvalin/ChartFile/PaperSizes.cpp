// The standard printer paper sizes by their paper id, as the page setup of older chart files
// names them (ChartReader.h, PaperSizeInches).

#include "Corvalin/ChartFile/ChartReader.h"

#include <array>

namespace ZTX {

namespace {

struct CPaperRow
{
    double width;
    double height;
    bool metric; ///< millimetres; else inches
};

constexpr double paperMillimetresPerInch = 25.4;

// Ids 1 to 41.
constexpr std::array<CPaperRow, 41> paperFirstRows = {{
    {8.5, 11, false},      // 1 Letter
    {8.5, 11, false},      // 2 Letter small
    {11, 17, false},       // 3 Tabloid
    {17, 11, false},       // 4 Ledger
    {8.5, 14, false},      // 5 Legal
    {5.5, 8.5, false},     // 6 Statement
    {7.25, 10.5, false},   // 7 Executive
    {297, 420, true},      // 8 A3
    {210, 297, true},      // 9 A4
    {210, 297, true},      // 10 A4 small
    {148, 210, true},      // 11 A5
    {250, 354, true},      // 12 B4 (JIS)
    {182, 257, true},      // 13 B5 (JIS)
    {8.5, 13, false},      // 14 Folio
    {215, 275, true},      // 15 Quarto
    {10, 14, false},       // 16 10 x 14
    {11, 17, false},       // 17 11 x 17
    {8.5, 11, false},      // 18 Note
    {3.875, 8.875, false}, // 19 Envelope #9
    {4.125, 9.5, false},   // 20 Envelope #10
    {4.5, 10.375, false},  // 21 Envelope #11
    {4.75, 11, false},     // 22 Envelope #12
    {5, 11.5, false},      // 23 Envelope #14
    {17, 22, false},       // 24 C size sheet
    {22, 34, false},       // 25 D size sheet
    {34, 44, false},       // 26 E size sheet
    {110, 220, true},      // 27 Envelope DL
    {162, 229, true},      // 28 Envelope C5
    {324, 458, true},      // 29 Envelope C3
    {229, 324, true},      // 30 Envelope C4
    {114, 162, true},      // 31 Envelope C6
    {114, 229, true},      // 32 Envelope C65
    {250, 353, true},      // 33 Envelope B4
    {176, 250, true},      // 34 Envelope B5
    {176, 125, true},      // 35 Envelope B6
    {110, 230, true},      // 36 Envelope Italy
    {3.875, 7.5, false},   // 37 Envelope Monarch
    {3.625, 6.5, false},   // 38 Envelope 6 3/4
    {14.875, 11, false},   // 39 US standard fanfold
    {8.5, 12, false},      // 40 German standard fanfold
    {8.5, 13, false},      // 41 German legal fanfold
}};

// Ids 69 to 118.
constexpr std::array<CPaperRow, 50> paperSecondRows = {{
    {200, 148, true}, // 69 Japanese double postcard
    {105, 148, true}, // 70 A6
    {240, 332, true}, // 71 Japanese envelope Kaku #2
    {216, 277, true}, // 72 Japanese envelope Kaku #3
    {120, 235, true}, // 73 Japanese envelope Chou #3
    {90, 205, true},  // 74 Japanese envelope Chou #4
    {11, 8.5, false}, // 75 Letter rotated
    {420, 297, true}, // 76 A3 rotated
    {297, 210, true}, // 77 A4 rotated
    {210, 148, true}, // 78 A5 rotated
    {364, 257, true}, // 79 B4 (JIS) rotated
    {257, 182, true}, // 80 B5 (JIS) rotated
    {148, 100, true}, // 81 Japanese postcard rotated
    {148, 200, true}, // 82 Japanese double postcard rotated
    {148, 105, true}, // 83 A6 rotated
    {332, 240, true}, // 84 Japanese envelope Kaku #2 rotated
    {277, 216, true}, // 85 Japanese envelope Kaku #3 rotated
    {235, 120, true}, // 86 Japanese envelope Chou #3 rotated
    {205, 90, true},  // 87 Japanese envelope Chou #4 rotated
    {128, 182, true}, // 88 B6 (JIS)
    {182, 128, true}, // 89 B6 (JIS) rotated
    {12, 11, false},  // 90 12 x 11
    {105, 235, true}, // 91 Japanese envelope You #4
    {235, 105, true}, // 92 Japanese envelope You #4 rotated
    {146, 215, true}, // 93 PRC 16K
    {97, 151, true},  // 94 PRC 32K
    {97, 151, true},  // 95 PRC 32K big
    {102, 165, true}, // 96 PRC envelope #1
    {102, 176, true}, // 97 PRC envelope #2
    {125, 176, true}, // 98 PRC envelope #3
    {110, 208, true}, // 99 PRC envelope #4
    {110, 220, true}, // 100 PRC envelope #5
    {120, 230, true}, // 101 PRC envelope #6
    {160, 230, true}, // 102 PRC envelope #7
    {120, 309, true}, // 103 PRC envelope #8
    {229, 324, true}, // 104 PRC envelope #9
    {324, 458, true}, // 105 PRC envelope #10
    {215, 146, true}, // 106 PRC 16K rotated
    {151, 97, true},  // 107 PRC 32K rotated
    {151, 97, true},  // 108 PRC 32K big rotated
    {165, 102, true}, // 109 PRC envelope #1 rotated
    {176, 102, true}, // 110 PRC envelope #2 rotated
    {176, 125, true}, // 111 PRC envelope #3 rotated
    {208, 110, true}, // 112 PRC envelope #4 rotated
    {220, 110, true}, // 113 PRC envelope #5 rotated
    {230, 120, true}, // 114 PRC envelope #6 rotated
    {230, 160, true}, // 115 PRC envelope #7 rotated
    {309, 120, true}, // 116 PRC envelope #8 rotated
    {324, 229, true}, // 117 PRC envelope #9 rotated
    {458, 324, true}, // 118 PRC envelope #10 rotated
}};

} // namespace

CReader::CPaperInches CReader::PaperSizeInches(int paperId)
{
    const CPaperRow *row = nullptr;
    if (paperId >= 1 && paperId <= 41)
        row = &paperFirstRows[std::size_t(paperId - 1)];
    else if (paperId >= 69 && paperId <= 118)
        row = &paperSecondRows[std::size_t(paperId - 69)];
    if (!row)
        return {8.5, 11.0};
    if (!row->metric)
        return {row->width, row->height};
    return {row->width / paperMillimetresPerInch, row->height / paperMillimetresPerInch};
}

} // namespace ZTX
