#pragma once
// The printer's own page properties as the page setup shows them ("&Options..."): Qt's page
// setup dialog over the printer's paper and orientation, run through the prompter. A confirmed
// choice goes into the printer copy it was shown for.

namespace kvx {

class IPrinterDevice;

/// Shows the dialog over `copy` (`parent`: the QWidget it belongs to, or none); true, the
/// choice written into `copy`, when the user confirmed and the copy took it.
bool ShowPagePropertiesDialog(IPrinterDevice &copy, void *parent);

/// Names ShowPagePropertiesDialog as the printer helpers' properties dialog unless one is
/// named already.
void InstallPagePropertiesDialog();

} // namespace kvx
