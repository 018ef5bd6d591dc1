#pragma once

// The engine's own texts (its string table "Corvalin", ids 7001 to 7046): default names and
// titles of new objects, the names of field schemas and box levels. English here; other
// languages through the engine's translation file.

#include <QString>

#include <cstdint>

namespace kvx {

enum EEngineTextId : std::uint32_t {
    etNewChartTitle = 7001, ///< the placeholder title of a new project's chart
    etNameField = 7002,     ///< the name of a new project's first field definition
    etTitleField = 7003,    ///< the name of its second one
    etGroups = 7004,
    etAssistantBoxes = 7005,
    etLevel = 7006,
    etBoxes = 7007,
    etSchemaLongFirst = 7008,  ///< 7008 to 7019: the long names of the field schemas
    etSchemaShortFirst = 7020, ///< 7020 to 7031: their short names
    etFirstChart = 7034,
    etAllBoxes = 7035,
    etFirstGroup = 7036,
    etFirstDirectory = 7037,
    etFirstProfile = 7038,
    etFirstReport = 7039,
    etSubChart = 7040,
    etFirstSubChart = 7041,
    etToday = 7042,
    etEmailSchema = 7044,
    etCriteria = 7045,
    etUpgradeNotice = 7046, ///< what older programs show in place of a current chart
};

/// The engine's text of that id in the user's language (the translation is loaded on first
/// use); empty for an id the table does not hold.
QString EngineString(std::uint32_t id);

} // namespace kvx
