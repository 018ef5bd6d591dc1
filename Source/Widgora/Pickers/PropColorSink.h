#pragma once
// CPropColorSink: the colour popup's sink of the ribbon's colour commands: what the user
// picks goes to the selected items through the colour editing interface of a property
// catalogue's row (the box fill, the box border colour or the line colour), each choice one
// undoable step of the catalogue's agent; a colour picked for a fill makes it a plain fill of
// that colour (the row's SetColor: a gradient, texture or picture gives way, one step that
// Undo takes back).
// The fill offers "Transparent" (no fill) and "Fill Effects..." (the background sheet over
// the selection's fill) besides the colours; the border and the line only colours. A custom
// colour or a sheet cancelled changes nothing, and so does a sheet accepted unchanged. The row is looked up at each choice
// (the catalogue follows the selection); without one nothing happens.

#include "Widgora/Pickers/ColorSink.h"

#include "Corvalin/Styles/BoxStyle.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>

namespace kvx {
class CXPropAttr;
class CXPropInfo;
class IXColorSink;
}

namespace kvx::nmZTUI::Popup {

class CPropColorSink final : public IColorSink
{
public:
    enum ETarget { tgBoxFill, tgBorderColor, tgLineColor };

    /// A sink over `info`'s row of `target`; the custom colour dialog opens over `parent`.
    /// `pictures` (of the selection's project) is the picture object Fill Effects makes its
    /// textures and pictures through, for a fill that holds none.
    CPropColorSink(CXPropInfo &info, ETarget target, QWidget *parent,
                   XPtr<kvxpu::IPUPicture> pictures = {});

    /// The popup flags of `target`.
    static unsigned Flags(ETarget target);
    /// The editable row of `target` in `info`; none while nothing selected has it.
    static CXPropAttr *Row(const CXPropInfo *info, ETarget target);

    void OnColorSelected(std::uint32_t color) override;
    void OnSelectCustomColor() override;
    void OnTransparentSelected() override;
    void OnSelectFillEffects() override;
    bool GetName(EFillColorInit entry, QString &text) override;
    const CBackground *GetCurrentBkg() override;

private:
    /// The value the selection agrees on (a colour shows as a solid background); false when
    /// it is mixed or there is no row.
    bool readCurrent(CBackground &background) const;
    /// The row's colour editing interface; none without an editable row.
    IXColorSink *colorSink() const;

    CXPropInfo &m_info;
    ETarget m_target;
    QPointer<QWidget> m_parent;
    CBackground m_current;
    XPtr<kvxpu::IPUPicture> m_pictures;
};

} // namespace kvx::nmZTUI::Popup
