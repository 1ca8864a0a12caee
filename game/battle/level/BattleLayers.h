#pragma once
// The battle's own physics layers, written into the templates by tools/battle/make_towers.py.
// A tower's attack range is a trigger that only enemies matter to; the shots that fly
// through the ranges by the hundred would each be paired, tested and reported to them
// every step for nothing, so the two layers do not meet while a battle runs.
namespace hb {

inline constexpr int k_TowerRangeLayer = 10;
inline constexpr int k_ShotLayer = 11;

}  // namespace hb
