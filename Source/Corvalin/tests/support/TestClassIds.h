#pragma once
// The class ids the engine's test doubles register under: -1999 to -1000, clear of the model's
// own ids (-64 to -6, 4005 to 4020) and of parameter ids (0 to 4000, 10000 and above). Each
// family of doubles takes a block of its own, so that families that meet in one test program
// never register the same id:
//   -1001..-1099  the test model (TestModel.h), -1040 the test format (TestFormat.h)
//   -1100..-1199  named objects         -1200..-1299  commands (CommandTestModel.h)
//   -1300..-1399  operations            -1400..-1499  peers (ProjectPeers.h)
//   -1500..-1599  sub-chart upkeep      -1600..-1699  branch styles
//   -1700..-1799  holders               -1800..-1999  free

namespace kvx::test {

inline constexpr int firstTestClassId = -1999;
inline constexpr int lastTestClassId = -1000;

/// Whether a class id lies in the range kept for test doubles.
constexpr bool IsTestClassId(int classId)
{
    return classId >= firstTestClassId && classId <= lastTestClassId;
}

} // namespace kvx::test
