#pragma once
// CGlobalHelpId: a scoped, process-wide fallback help id. A dialog without a help id of its
// own takes the id of the innermost living guard, so code that opens such a dialog sets its
// topic for the time the dialog is shown. Guards nest last in, first out; without one the id
// is -1 (none). The user-interface thread makes and ends them.

namespace kvx {

class CGlobalHelpId
{
public:
    explicit CGlobalHelpId(unsigned int helpId);
    ~CGlobalHelpId();
    CGlobalHelpId(const CGlobalHelpId &) = delete;
    /// Takes the other guard's saved id.
    CGlobalHelpId &operator=(const CGlobalHelpId &other);

    static int GetGlobalHelpId();

private:
    static int m_nGlobalHelpId;
    int m_saved;
};

} // namespace kvx
