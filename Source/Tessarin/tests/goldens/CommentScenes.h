#pragma once
// The golden scene of comment balloons (listed in GoldenScenes.cpp).

namespace zt::gfx {
class Canvas;
}

namespace kvx::test::goldens {

/// Four comments on boxes of a generated chart whose comment setting is off: one selected,
/// one forced shown (both drawn), one forced hidden and one neither (not drawn).
void CommentBalloonsScene(zt::gfx::Canvas &canvas);

} // namespace kvx::test::goldens
