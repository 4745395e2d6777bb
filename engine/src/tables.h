// The engine's fixed tables: tables indexed from 1, as the card layouts and
// the report count places, whose every access is checked, and every size and
// limit of the computation. An index outside a table stops the run
// (InputError) instead of reading or writing past it.
#pragma once

#include <array>
#include <cstddef>

#include "stops.h"

namespace mero {

// A table of N places, indexed 1..N.
template <class T, int N>
class Table {
public:
    explicit Table(const char* name, T initial = T()) : name_(name) { cells_.fill(initial); }
    T& operator()(int i)
    {
        if (i < 1 || i > N)
            tableStop(name_, i, N);
        return cells_[static_cast<size_t>(i - 1)];
    }
    const T& operator()(int i) const
    {
        if (i < 1 || i > N)
            tableStop(name_, i, N);
        return cells_[static_cast<size_t>(i - 1)];
    }
    void fill(const T& v) { cells_.fill(v); }
    static constexpr int size() { return N; }

private:
    const char* name_;
    std::array<T, N> cells_;
};

// A table of R x C places, indexed (1..R, 1..C).
template <class T, int R, int C>
class Table2 {
public:
    explicit Table2(const char* name, T initial = T()) : name_(name) { cells_.fill(initial); }
    T& operator()(int r, int c) { return cells_[index(r, c)]; }
    const T& operator()(int r, int c) const { return cells_[index(r, c)]; }
    void fill(const T& v) { cells_.fill(v); }
    static constexpr int rows() { return R; }
    static constexpr int columns() { return C; }

private:
    size_t index(int r, int c) const
    {
        if (r < 1 || r > R)
            tableStop(name_, r, R);
        if (c < 1 || c > C)
            tableStop(name_, c, C);
        return static_cast<size_t>(r - 1) * C + static_cast<size_t>(c - 1);
    }
    const char* name_;
    std::array<T, static_cast<size_t>(R) * C> cells_;
};

// Sizes of the tables.
constexpr int MAX_STORMS = 100;          // places of the storm table
constexpr int MAX_STEPS = 72;            // rainfall steps of one storm
constexpr int MAX_ORDINATES = 250;       // ordinates of a hydrograph, rows of STEP
constexpr int MAX_INTERFACE = 399;       // interface catchments of one project

// The most flow ordinates a storm hydrograph keeps: with the leading zero at
// time 0 it fills the 250 rows of the step table, and the scan for its end
// reads at most position 250 of the flows.
constexpr int MAX_HYDROGRAPH = MAX_ORDINATES - 1;

// The most one-minute lengthenings of the unit hydrograph's recession tail
// before the run is stopped because the tail cannot carry the volume deficit.
constexpr int MAX_TAIL_LENGTHENINGS = 100000;

// The most unit durations the unit hydrograph's rising limb (0 to the 75 %
// point) may span. The rising cubic is checked at every multiple of TU up to
// the 75 % point; a limb longer than this (months of time to peak) comes only
// from absurd lengths or slopes and would make that check run for seconds per
// catchment.
constexpr int MAX_RISING_STEPS = 100000;

} // namespace mero
