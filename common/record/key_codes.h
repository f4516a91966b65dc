// The keyCode values the programs act on: a special key's position in
// specialKeys (F7 and F9 exchanged, so F7 is 9), and 99 for ESC.
#pragma once

namespace keyCodes {
constexpr int none = 0;
constexpr int f1 = 1;
constexpr int f2 = 2;
constexpr int f3 = 3;
constexpr int f9 = 7;
constexpr int f7 = 9; // the quit key
constexpr int f10 = 10;
constexpr int altF9 = 39;
constexpr int altF10 = 40;
constexpr int home = 41;
constexpr int up = 42;
constexpr int pgUp = 43;
constexpr int left = 45;
constexpr int right = 47;
constexpr int end = 49;
constexpr int down = 50;
constexpr int pgDn = 51;
constexpr int ins = 52;
constexpr int del = 53;
constexpr int esc = 99;
} // namespace keyCodes
