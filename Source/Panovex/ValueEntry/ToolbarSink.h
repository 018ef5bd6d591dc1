#pragma once
// IToolbarSink: where the data holders of the tool bars and the ribbon report the value the
// user chose or typed: the frame that owns them implements it.

namespace kvx::nmZTUI::ToolBar {

class IToolbarSink
{
public:
    /// The value chosen for the control of `commandId` (a size, a face's index, a percentage
    /// or a special zoom code, a level, a group's identifier).
    virtual void OnToolbarValue(unsigned value, unsigned commandId) = 0;

protected:
    ~IToolbarSink() = default;
};

} // namespace kvx::nmZTUI::ToolBar
