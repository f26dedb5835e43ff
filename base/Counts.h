#pragma once

// Counts that several subsystems share: one name for each fact.
namespace plotwise {

// Curves Y1 ... Y16: assignment fields, curve styles, graph building and command lines.
inline constexpr int kCurveCount = 16;

// Logic-state strips (the "bin" columns of the assignment).
inline constexpr int kLogicStripCount = 8;

}  // namespace plotwise
