#pragma once
// The probe's criteria host: a search panel of its own around a criteria editor over a
// generated organisation whose boxes show their fields.

namespace kvx::probe {

/// Shows the editor at (argv[2], argv[3]) on the screen and runs until its input closes or a
/// minute passes. Prints "ready" with the screen points of its boxes, "suggested" with the
/// first row's suggestions (joined by "|") each time its field is chosen, and "criterion"
/// with the text form and the two options of each criterion the search receives.
int criteriaHost(int argc, char **argv);

} // namespace kvx::probe
