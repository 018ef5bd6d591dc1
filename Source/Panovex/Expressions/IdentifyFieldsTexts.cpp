// The texts of the fields' roles and of the "Identify Fields" dialog, in the library's string
// table.
#include "Panovex/Expressions/IdentifyFields.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx::nmIdentifyFields {
namespace {

const zt::platform::StringTableRegistration identifyFieldsTexts(
    "Panovex",
    {{kRoleNamesText,
      "Name;Job Title;Employee ID;Hire Date;Worker Category;Email Address;Work Phone;"
      "Work Location;Department;Business Unit;Date of Birth;Ethnicity;IsHispanic;Gender;Photo;"
      "Cost Center;FLSA Status;Employee Status;Salary;Salary Grade;Scheduled Hours;"
      "Last Performance Review Date;Performance Rating;Potential Rating;Key Employee;"
      "Job Function;Retirement Band"},
     {kRoleHeaderText, "Zentrel Field"},
     {kFieldHeaderText, "User Field"},
     {kUnmappedText, "{Unmapped}"},
     {kDialogCaptionText, "Identify Fields"},
     {kDialogIntroText, "You can map fields to Zentrel predefined fields for use in Track Changes, "
                        "View Templates and Predefined Reports."}});

} // namespace
} // namespace kvx::nmIdentifyFields
