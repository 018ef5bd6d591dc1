#pragma once
// nmZTUI::CToolBtnCreator: the one creator of the common controls' tool buttons in the
// process, made on first use. The ribbon's custom buttons name their button class by a style
// identifier (the field-border, colour and line-style buttons, the chart-style pop-up); the
// controls that draw them register their class here under that identifier, and a custom node
// asks for it by the exact identifier when the ribbon makes its button. Used on the
// user-interface thread only.

#include <QtCore/QString>

#include <functional>
#include <map>

class QToolButton;
class QWidget;

namespace kvx::nmZTUI {

/// A class of tool button: its name and the making of one under a parent.
struct SToolButtonClass
{
    QString className;
    std::function<QToolButton *(QWidget *parent)> create;
};

class CToolBtnCreator
{
public:
    /// The process-wide creator; never none.
    static CToolBtnCreator *GetToolButtonCreator();

    /// The class registered under exactly `styleId`; none for an identifier not known.
    const SToolButtonClass *GetButtonRTCByStrID(const QString &styleId) const;
    /// Registers (or replaces) the class of `styleId`; a class that makes nothing is refused.
    bool RegisterButtonClass(const QString &styleId, SToolButtonClass buttonClass);
    void UnregisterButtonClass(const QString &styleId) { m_classes.erase(styleId); }

private:
    CToolBtnCreator() = default;

    std::map<QString, SToolButtonClass> m_classes;
};

} // namespace kvx::nmZTUI
