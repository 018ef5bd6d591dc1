#pragma once

// ISelectAction: how a panel that finds positions has a chart view select one. The panel keeps
// the view as its selector and hands it each position the user picks; the view selects the
// position's box and shows it.

namespace kvx {

class XChPosition;

class ISelectAction
{
public:
    /// What a selector does with the positions it is given; the chart views select them.
    enum EAction : int { eaSelect = 0 };

    /// Selects the box of `position` and brings it into view; none does nothing.
    virtual void doSelectAction(XChPosition *position) = 0;
    /// What the selector does with a position: a chart view selects it.
    virtual EAction getAction() const { return eaSelect; }

protected:
    ~ISelectAction() = default;
};

} // namespace kvx
