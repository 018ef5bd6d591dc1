#pragma once
// Link navigation: a query of key and value pairs ("chart", "subchart" and field names, as a
// chart link carries after "?") becomes a navigation request, and the request's position is
// searched chart by chart, sub-chart by sub-chart, until the navigator accepts one.

#include "Panovex/ChartView/NavigateInfo.h"
#include "Panovex/Parsing/QueryText.h"

namespace kvx::nmNavigate {

/// Splits `query` into pairs with the separators of `settings` and navigates to what they
/// name. A key that begins with "chart" or "subchart" (in any letter case) names the chart or
/// the sub-chart; any other key is a field name, matched exactly against the project's field
/// definitions (every definition of that name adds a condition). Keys and values are
/// percent-decoded. False without a project or a navigator, or when nothing was navigated.
bool TranslateQuery(QString &query, nmPars::tagParserSettings &settings, XProject *project,
                    INavigatePosition *navigator);

/// Searches every chart of every hierarchy of the request's project (of the request's chart
/// name, when it names one) and every sub-chart of it (of its sub-chart name, when named) for
/// the position the conditions name (the top box without conditions) and hands each found one
/// to the navigator; true as soon as the navigator accepts one.
bool NavigateLinkObject(CNavigateInfo *info);

/// The text `position`'s value of the field definition `fieldDefId` shows; false when the
/// position has no such value or the value makes no text.
bool PositionValueText(XChPosition *position, XProject *project, std::int32_t fieldDefId,
                       QString &out);

} // namespace kvx::nmNavigate
