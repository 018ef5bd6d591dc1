#pragma once
// CTemplateProperties: a template's looks (CTemplatePropertyMap) given to elements of the
// chart a window shows, each user action one undo step "Apply template": to the selection, to
// one element (a box: each of its fields the look the map holds for that field's id, then the
// box the look as a whole; a field: the look for its id, else the look as a whole; any other
// object the look as a whole), or at the cursor. At the cursor the element under it takes the
// looks of its own kind, or the whole selection those of the selection's kinds when the
// element is selected; an element not selected becomes the selection first. In the field tools
// the element under the cursor is the field there.

#include "ZentrelClient/View/TemplatePropertyMap.h"

#include <QtCore/QString>

#include <functional>

class QPoint;

namespace kvx {

class CZentrelView;
class CZTElement;
class CZTField;
class CZTGroupBox;
class CZTModel;

class CTemplateProperties
{
public:
    /// Fills a map from a template source for element kinds of a model's chart.
    using Filler = std::function<bool(const QString &, PropertyMap &, int, CZTModel *)>;

    explicit CTemplateProperties(CZentrelView &view, Filler filler = &CTemplatePropertyMap::Fill);

    /// The map of `source` for `elementKinds`; true when it was filled and is not empty.
    bool PreparePropertyMap(const QString &source, PropertyMap &map, int elementKinds);
    /// Every selected element; one step; true when any took a look.
    bool ApplyPropertiesToSelection(PropertyMap &map);
    bool ApplyPropertiesToElement(CZTElement *element, PropertyMap &map);
    /// The box's fields, then the box itself (key -1); one step; true when anything applied.
    bool ApplyPropertiesToBox(CZTGroupBox *box, PropertyMap &map);
    /// The look for the field's id, else the look as a whole.
    bool ApplyPropertiesToField(CZTField *field, PropertyMap &map);
    /// The template `source` applied at the client point `point` (see above); one step.
    bool PastePropertiesAtCursor(const QString &source, const QPoint &point);
    /// The field tools' road: the field under `point` (the selection when it is selected,
    /// else that field alone, which becomes the selection); false without a field there.
    bool PasteFieldPropertiesAtCursor(const QString &source, const QPoint &point);
    /// The field at the client point: the field hit inside a box; none.
    CZTField *GetFieldAt(const QPoint &point) const;
    /// The OR of the types of the selected elements; 0 for none.
    int SelectionKinds() const;

private:
    /// `apply` inside one step "Apply template", cancelled when it answers false.
    bool inOneStep(const std::function<bool()> &apply);
    // The same as the public ones, inside the caller's step.
    bool elementLooks(CZTElement *element, PropertyMap &map);
    bool boxLooks(CZTGroupBox *box, PropertyMap &map);
    bool fieldLooks(CZTField *field, PropertyMap &map);
    bool applyToObject(void *object, CStdPropList &list, int mode);
    CZTElement *elementAt(const QPoint &point) const;

    CZentrelView &m_view;
    Filler m_filler;
};

} // namespace kvx
