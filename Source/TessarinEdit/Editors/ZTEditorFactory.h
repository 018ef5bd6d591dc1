#pragma once

// The editor library's answer to the chart elements' requests for in-place editors
// (CZTEditorMaker): a program that edits charts in place installs it once, before its views
// edit.

namespace kvx {

class CZTEditorFactory
{
public:
    /// Installs the editors as the elements' editor maker; answers whether another maker was
    /// installed before.
    static bool Install();
    /// Takes the editors out again (no element is then editable in place).
    static void Uninstall();
    /// Whether these editors are the elements' editor maker.
    static bool IsInstalled();
};

} // namespace kvx
