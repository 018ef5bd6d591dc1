#include "Platform/Canvas/KeptText.h"

namespace zt::gfx {

KeptText::Layout::~Layout() = default;

KeptText::KeptText() = default;
KeptText::~KeptText() = default;
KeptText::KeptText(KeptText &&) noexcept = default;
KeptText &KeptText::operator=(KeptText &&) noexcept = default;

} // namespace zt::gfx
