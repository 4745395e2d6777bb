// The program's version numbers.
#pragma once

inline constexpr int AppMajor = 1;
inline constexpr int AppMinor = 2;
inline constexpr int AppRevision = 1;
