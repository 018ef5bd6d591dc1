#pragma once
// CPictureFieldController: the picture-field tool, which the select tool hands over to for a
// second click into a selected box's picture. The selection holds picture fields (selection
// type 3): entering, the active box's picture field (else the selected picture fields) becomes
// the selection. A press on a handle of a selected picture resizes it, and every other
// selected picture with it, in one step "Change properties" (CPictureFieldResize: scale
// factors for a picture that scales, else its size, never under 1/18 chart unit, the aspect
// kept where the picture's style keeps it); Shift or Ctrl with a click on a picture field adds
// it (or takes a selected one away while others stay); a plain click on a picture field not
// selected selects its box and returns to the select tool, as does a click elsewhere (a text
// field of the same box is edited in place); a double click on a selected picture opens the
// picture sheet (Properties) when it shows an image and the program offers that sheet, and
// otherwise chooses its picture; the field tools' travel keys go to the next picture, or edit the text field they
// reach; the base's commands act on the active picture (Select/Replace Picture, and the
// Hyperlink commands when its definition takes links). Leaving for the select-fields tool
// keeps the picture fields selected; leaving for any other tool selects the active field's box.

#include "ZentrelClient/Controllers/BaseFieldController.h"

namespace kvx {

class XObj;

class CPictureFieldController : public CBaseFieldController
{
public:
    CPictureFieldController();
    ~CPictureFieldController() override;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_PICTURE_FIELD; }
    bool Attach(QWidget *window, nmMCV::CViewport *viewport) override;
    void OnDeactivate(CONTROLLER_TYPE_ENUM next) override;
    bool CanTrackHandles() override { return true; }
    /// Over a handle of a selected picture the resize arrows of that handle (none on a
    /// read-only chart); false elsewhere.
    bool UpdateCursor(QPoint point) override;
    /// "Picture Field Properties"; empty while nothing is selected.
    QString GetSheetTitle() const override;
    /// The picture sheet's list by the scope in its flags' low four bits: the selected picture
    /// fields (0); with an image style in it, the picture field of the active field's
    /// definition in every box of the shown chart (1) or of the whole chart (3); one step
    /// (PictureFieldControllerProps.cpp). False when nothing took it.
    bool SetStdPropList(CStdPropList *list) override;
    /// The looks of the selected picture fields, for the picture sheet and the catalogue.
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    /// One look (the catalogue's row) given to the selected picture fields, one step.
    bool SetXProp(XProperty *property) override;
    enum EApplyScope : int {
        kScopeSelection = 0,
        kScopeShownChart = 1,
        kScopeWholeChart = 3,
        kScopeMask = 0x0f,
    };
    /// The tool's context menu (ContextMenuTable.h).
    static constexpr unsigned kContextMenu = 538;
    unsigned GetContextMenuId() const override { return kContextMenu; }

    /// The selected picture `field`'s handle at `point` dragged (see the class comment): 2
    /// when a handle was tracked (finished or cancelled), 1 when the point is on none.
    int TrackPicture(CZTField *field, QPoint point);

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point) override;
    /// The field tools' travel keys: a picture field reached becomes the only selected one,
    /// another field is edited in place.
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    /// The model objects of the selected picture fields.
    std::vector<XObj *> SelectedPictureObjects() const;
    /// A press on anything but a picture field: a text field of the active field's box is
    /// edited there; anything else hit becomes the active element; then the select tool.
    void HandBack(QPoint point);
};

} // namespace kvx
