#pragma once

// The class ids of persistent chart objects, every one of them defined here. A class id is
// stored with every object in chart files and undo records: negative for the model's classes
// (-64 to -6), 4005 to 4020 for a few others, and the parameter id for parameters (0 to 4000
// and 10000 and above), which have no class of their own.

#include <array>
#include <string_view>

namespace kvx {

enum EClassId : int {
    ciNone = -1,
    ciTracking = -6,
    ciSummary = -7,
    ciPerson = -8,
    ciOffice = -9, ///< made directly, never through the registry
    ciIndex = -10,
    ciReport = -11,
    ciProfile = -12,
    ciClamping = -13,
    ciRefGroup = -14, ///< an expression group under the project, a reference group elsewhere
    ciBoxDesign = -15,
    ciEasyDesign = -16,
    ciScenario = -17,
    ciFieldDef = -18,
    ciBoxLayout5 = -19, ///< the version-5 box layout
    ciConstant = -33,
    ciChartCache = -34, ///< a scenario's own part, never made through the registry
    ciAuthor = -35,
    ciDrawing = -36,
    ciFieldFmt = -37,
    ciConnector = -38,
    ciPosition = -39,
    ciSubTitle = -40,
    ciSubChart = -41,
    ciChart = -42,
    ciAuxLine = -43,
    ciAuxFmt = -44,
    ciRecord = -45,
    ciFieldVal = -46,
    ciHierarchy = -47,
    ciProject = -48,
    ciDesignMap = -49, ///< design maps and the project's field-category and drawing defaults
    ciDesignList = -50,
    ciDesignItem = -51,
    ciClampingItem = -52,
    ciProfileItem = -53,
    ciIndexItem = -54,
    ciRepSummary = -55,
    ciRepSelItem = -56,
    ciRepSortItem = -57,
    ciRepGroupItem = -58,
    ciItemField = -59,
    ciItemLabel = -60,
    ciSeparator = -61,
    ciItemsRow = -62,
    ciRowsCell = -63,
    ciGridLine = -64,
    ciSummaryItem = 4005,
    ciTrackItem = 4006,
    ciTrackDoing = 4007,
    ciStagingAreaItem = 4008,
    ciBoxLayout6 = 4010, ///< the version-6 box layout
    ciL6Cell = 4011,     ///< a cell of a version-6 box layout
    ciL6Item = 4012,     ///< an item in a cell of a version-6 box layout
    ciCriteria = 4020,
};

// The shared format objects (one object per distinct value, kept by the project's cache).
enum EFormatClassId : int {
    fciPictureUrl = -32,
    fciPictureFmt = -31,
    fciAmountFmt = -30,
    fciMoneyFmt = -29,
    fciLogFont = -28,
    fciTextFmt = -27,
    fciArrowFmt = -26,
    fciLineFmt = -25,
    fciBckFmt = -24,
    fciBoxFmt = -23,
    fciShadow = -22,
    fciSubChartFmt = -21,
    fciSpacingFmt = -20,
};

/// Parameters are identified by their parameter id, which doubles as their class id.
constexpr bool IsParameterClassId(int classId)
{
    return (classId >= 0 && classId <= 4000) || classId >= 10000;
}

/// The id ranges of the model's own classes.
constexpr bool IsModelClassId(int classId)
{
    return (classId >= -64 && classId <= -6) || (classId >= 4005 && classId <= 4020);
}

/// Ids a creator may register under: never a parameter id (parameters are made by the project)
/// and never "none".
constexpr bool IsRegistrableClassId(int classId)
{
    return classId != ciNone && !IsParameterClassId(classId);
}

struct ClassIdEntry
{
    int classId;
    std::string_view className;
};

/// Every persistent class the registry knows by id, in the order the engine registers them.
inline constexpr std::array<ClassIdEntry, 48> knownClassIds = {{
    {ciProject, "CProject"},
    {ciFieldDef, "CFieldDef"},
    {ciEasyDesign, "CEasyDesign"},
    {ciBoxDesign, "CBoxDesign"},
    {ciCriteria, "CCriteria"},
    {ciRefGroup, "CRefGroup"},
    {ciClampingItem, "CClampingItem"},
    {ciClamping, "CClamping"},
    {ciProfileItem, "CProfileItem"},
    {ciProfile, "CProfile"},
    {ciRepSummary, "CRepSummary"},
    {ciRepGroupItem, "CRepGroupItem"},
    {ciRepSortItem, "CRepSortItem"},
    {ciRepSelItem, "CRepSelItem"},
    {ciReport, "CReport"},
    {ciIndexItem, "CIndexItem"},
    {ciIndex, "CIndex"},
    {ciSummaryItem, "CSummaryItem"},
    {ciSummary, "CSummary"},
    {ciScenario, "CScenario"},
    {ciPerson, "CPerson"},
    {ciHierarchy, "CHierarchy"},
    {ciRecord, "CRecord"},
    {ciAuxFmt, "CAuxFmt"},
    {ciAuxLine, "CAuxLine"},
    {ciDrawing, "CDrawing"},
    {ciFieldVal, "CFieldVal"},
    {ciChart, "CChart"},
    {ciSubChart, "CSubChart"},
    {ciSubTitle, "CSubTitle"},
    {ciPosition, "CPosition"},
    {ciConnector, "COnnector"},
    {ciFieldFmt, "CFieldFmt"},
    {ciConstant, "CConstant"},
    {ciItemLabel, "CItemLabel"},
    {ciItemField, "CItemField"},
    {ciItemsRow, "CItemsRow"},
    {ciSeparator, "CSeparator"},
    {ciRowsCell, "CRowsCell"},
    {ciGridLine, "CGridLine"},
    {ciAuthor, "CAuthor"},
    {ciTracking, "CTracking"},
    {ciTrackItem, "CTrackItem"},
    {ciTrackDoing, "CTrackDoing"},
    {ciStagingAreaItem, "CStagingAreaItem"},
    {ciBoxLayout6, "CL6Root"},
    {ciL6Cell, "CL6Cell"},
    {ciL6Item, "CL6Item"},
}};

/// The class name of a known class id; empty for any other id.
constexpr std::string_view ClassNameOf(int classId)
{
    for (const ClassIdEntry &entry : knownClassIds) {
        if (entry.classId == classId)
            return entry.className;
    }
    return {};
}

} // namespace kvx
