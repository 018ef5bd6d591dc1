#pragma once
// The field definitions of a project as the report settings pages show them: in project
// order, with their display names.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class XChFieldDef;
class XProject;

namespace nmReportFields {

inline constexpr int kMoney = 3;
inline constexpr int kAmount = 4;
inline constexpr int kPicture = 5;

/// The project's field definitions in project order (none without a project).
std::vector<XPtr<XChFieldDef>> ProjectFields(XProject *project);
/// The display name of `field`; empty for none.
QString FieldName(XChFieldDef *field);
/// Whether `field` holds numbers a summary can be computed for (money or amount).
bool IsNumeric(const XChFieldDef *field);

} // namespace nmReportFields
} // namespace kvx
