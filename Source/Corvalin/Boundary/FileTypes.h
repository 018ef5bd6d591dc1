#pragma once

// The format codes of chart data (EFileType) and the template types (ETemplateType). Format
// codes come in groups of four, one group per file-format version; the remainder of a
// positive code divided by 4 tells its kind: 1 chart file, 2 chart template, 3 viewer file,
// 0 a format of a serializer plug-in. In a request, 0 asks for a choice by extension and -1
// lets every reader probe the content.

#include <cstdint>

namespace kvx {

class XProject;

enum EFileType : std::int32_t {
    ftProbe = -1,           ///< a request: any kind a reader recognises
    ftByExtension = 0,      ///< a request: the kind the extension names
    ftCurrentChart = 29,    ///< the chart file new projects are given
    ftCurrentTemplate = 30, ///< the kind templates are saved as
    ftCurrentViewer = 31,
    ftCurrentOther = 32,
};

enum ETemplateType : std::int32_t {
    ttNone = -1, ///< no template type, or not known
    ttFolder0 = 0,
    ttFolder1 = 1,
    ttFolder2 = 2,
    ttFolder3 = 3, ///< also templates kept in the temporary folder
};

constexpr bool IsChartCode(std::int32_t code)
{
    return code > 0 && code % 4 == 1;
}
constexpr bool IsTemplateCode(std::int32_t code)
{
    return code > 0 && code % 4 == 2;
}
constexpr bool IsViewerCode(std::int32_t code)
{
    return code > 0 && code % 4 == 3;
}
constexpr bool IsOtherFormatCode(std::int32_t code)
{
    return code > 0 && code % 4 == 0;
}

/// The chart-file code of the same version group; chart codes, 0 and negative codes stay.
constexpr std::int32_t ChartCodeOf(std::int32_t code)
{
    if (code <= 0)
        return code;
    switch (code % 4) {
    case 2:
        return code - 1;
    case 3:
        return code - 2;
    case 0:
        return code - 3;
    default:
        return code;
    }
}

} // namespace kvx

extern "C" {

/// Gives `project` the file type `fileType`; a template kind keeps `templateType` in the upper
/// half of the stored word, any other kind drops it. Nothing happens for an object that is no
/// project of this engine.
void XSetFileType(kvx::XProject *project, kvx::EFileType fileType, kvx::ETemplateType templateType);

} // extern "C"
