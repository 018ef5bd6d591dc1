#include "Corvalin/Model/EngineStrings.h"

#include "Platform/StringTable/StringTable.h"

#include <atomic>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration engineStringsRegistration(
    "Corvalin",
    {
        {etNewChartTitle, "<<Enter Your Chart Title Here>>"},
        {etNameField, "Name"},
        {etTitleField, "Title"},
        {etGroups, "Groups"},
        {etAssistantBoxes, "Assistant Boxes"},
        {etLevel, "Level"},
        {etBoxes, "Boxes"},
        {7008, "General"},
        {7009, "Zip Code"},
        {7010, "Zip Code +4"},
        {7011, "Phone Number"},
        {7012, "Social Security Number"},
        {7013, "Title"},
        {7014, "Person's Name"},
        {7015, "Date"},
        {7016, "Number"},
        {7017, "Money"},
        {7018, "Percentage"},
        {7019, "Picture"},
        {7020, "Text"},
        {7021, "ZIP"},
        {7022, "ZIP4"},
        {7023, "PHN"},
        {7024, "SSN"},
        {7025, "Title"},
        {7026, "Name"},
        {7027, "Date"},
        {7028, "Amount"},
        {7029, "Money"},
        {7030, "Percentage"},
        {7031, "Picture"},
        {etFirstChart, "Chart1"},
        {etAllBoxes, "All Boxes"},
        {etFirstGroup, "Group1"},
        {etFirstDirectory, "Directory1"},
        {etFirstProfile, "Profile1"},
        {etFirstReport, "Report1"},
        {etSubChart, "Sub-chart"},
        {etFirstSubChart, "Sub-chart1"},
        {etToday, "TODAY"},
        {etEmailSchema, "E-mail"},
        {etCriteria, "Criteria"},
        {etUpgradeNotice, "This chart was created in Veltrane Zentrel 2012 and cannot be edited "
                          "in previous versions.\rPlease upgrade."},
    });

std::atomic<bool> engineLanguageChosen{false};

} // namespace

QString EngineString(std::uint32_t id)
{
    if (!engineLanguageChosen.exchange(true))
        zt::platform::loadTranslationsForCurrentLanguage(QStringLiteral("Corvalin"));
    return zt::platform::loadString(QStringLiteral("Corvalin"), id);
}

} // namespace kvx
