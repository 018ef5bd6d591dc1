#pragma once
// CTemplatePropertyMap: the looks a template file gives one element, as a map from a key to a
// property list: key -1 the look of the object as a whole (a box's own look: fill, border,
// shadow, layout), any other key a field definition's id and the look of that field. The
// looks are those of the template's box design (a box template), else of its first chart's
// all-levels design; what is filled follows the element kinds asked for: fields get only
// field looks, boxes both, any other object the look as a whole.

#include "Widgora/PropList/StdPropList.h"

#include <QtCore/QString>

#include <map>

namespace kvx {

class CZTModel;

/// Key -1 the object as a whole, any other key the id of a field definition.
using PropertyMap = std::map<int, CStdPropList>;

class CTemplatePropertyMap
{
public:
    /// The key of the object as a whole.
    static constexpr int kWhole = -1;

    /// Fills `map` (emptied first) from the template at `path` for the element kinds
    /// `elementKinds` (an OR of element types) of `model`'s chart; false, and the map empty,
    /// when the file is no template, the model has no project or the template gives none of
    /// the looks asked for.
    static bool Fill(const QString &path, PropertyMap &map, int elementKinds, CZTModel *model);
};

} // namespace kvx
