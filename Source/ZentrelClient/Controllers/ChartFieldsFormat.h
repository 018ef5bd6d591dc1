#pragma once
// CChartFieldsFormat: a format sheet's list given to the fields of many boxes at once (the
// select tool's scopes "everything of the sub-chart" and "everything of the chart"): the
// fields of the boxes for every field definition of the project, and the list's kinds a field
// value takes (4 text style, 5 and 6) applied to all of them in one step.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CStdPropList;
class IElementHost;
class CZTModel;
class XChart;
class XChPosition;
class XObj;
class XProject;

class CChartFieldsFormat
{
public:
    /// The ids of the project's field definitions.
    static std::vector<long> FieldIds(XProject *project);
    /// The ids of the project's picture field definitions.
    static std::vector<long> PictureFieldIds(XProject *project);
    /// The fields of `position` for the definitions `ids`, added to `out` once each.
    static void AddFields(XChPosition *position, const std::vector<long> &ids,
                          std::vector<XPtr<XObj>> &out);
    /// The fields of every box of `chart` (from its main root down).
    static std::vector<XPtr<XObj>> FieldsOfChart(XChart *chart, XProject *project);
    /// The fields of every box the view's chart `elements` shows; none for none.
    static std::vector<XPtr<XObj>> FieldsOfShownChart(IElementHost *elements, XProject *project);
    /// The properties of `list` (with `fieldKinds` only kinds 4 to 6) applied to `targets` in
    /// one step named `caption`; false (no step) when nothing is to be applied or the model
    /// refused.
    static bool Apply(CZTModel &model, const std::vector<XPtr<XObj>> &targets,
                      CStdPropList &list, bool fieldKinds, const QString &caption, void *origin);
};

} // namespace kvx
