#pragma once
// CRibbonButtonGallery: the ribbon's button of a gallery (and the application button, whose
// file menu carries the recent documents' gallery). It knows the command id of its node, by
// which the frame's data holders find the gallery's handler.

#include <QtWidgets/QToolButton>

namespace kvx::nmZTUI::Ribbons {

class CRibbonButtonGallery : public QToolButton
{
public:
    explicit CRibbonButtonGallery(unsigned commandId, QWidget *parent = nullptr)
        : QToolButton(parent)
        , m_commandId(commandId)
    {}

    unsigned GetCmdID() const { return m_commandId; }
    void SetCmdID(unsigned commandId) { m_commandId = commandId; }

private:
    unsigned m_commandId;
};

} // namespace kvx::nmZTUI::Ribbons
