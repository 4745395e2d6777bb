// The interface hydrograph file and the peak file go to the downstream
// storm-water model, which reads both by columns: every record is written from
// its layout text.
#include "outputs.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fortran_io.h"

namespace mero {

void setStepTimes(EngineContext& ctx)
{
    StormResult& r = ctx.result;
    r.STEP(1, 1) = 0.0f;
    for (int i = 2; i <= MAX_ORDINATES; ++i)
        r.STEP(1, i) = r.STEP(1, i - 1) + ctx.catchment.TU;
}

void writeScratchRecord(EngineContext& ctx)
{
    StormResult& r = ctx.result;
    const int32_t NQ = std::clamp(r.NQ, 1, MAX_ORDINATES);
    ctx.interface.NQMAX = std::max(ctx.interface.NQMAX, NQ);
    std::vector<float> flows;
    for (int row = 1; row <= NQ; ++row)
        flows.push_back(r.STEP(4, row));
    ctx.scratch.writeRecord(NQ, flows.data());
}

void writeInterfaceFile(EngineContext& ctx)
{
    InterfaceAccumulator& acc = ctx.interface;
    StormResult& r = ctx.result;
    const int NB = acc.NB;
    const int NQMAX = std::min(acc.NQMAX, MAX_ORDINATES);

    acc.DTSEC = acc.DTSEC * 60.0f;
    write(ctx.interfaceFile, "(2I10,F10.2,I10)", {NQMAX, NB, acc.DTSEC, int32_t{0}});
    std::vector<Value> numbers, areas;
    for (int b = 1; b <= NB; ++b) {
        numbers.emplace_back(acc.IDNUM(b));
        areas.emplace_back(acc.AREA_AC(b));
    }
    write(ctx.interfaceFile, "(16I5)", numbers);
    write(ctx.interfaceFile, "(10X,7F10.2)", areas);

    for (int i = 1; i <= NQMAX; ++i)
        r.STEP(1, i) = r.STEP(1, i) * 60.0f;

    // Every catchment's record, each flow buffer cleared before it is read, so a
    // shorter hydrograph reads as zeros past its end.
    std::vector<std::vector<float>> hydrographs;
    ctx.scratch.rewind();
    for (int b = 1; b <= NB; ++b) {
        std::vector<float> flows(MAX_ORDINATES, 0.0f);
        int32_t count = 0;
        if (!ctx.scratch.readRecord(count, flows.data(), MAX_ORDINATES))
            throw FileError("the scratch records end before record " + std::to_string(b));
        hydrographs.push_back(std::move(flows));
    }

    // Per time step: the time in seconds and 7 flows on the first line, then 10
    // blanks and the next 7 flows per line; never an empty line.
    for (int i = 1; i <= NQMAX; ++i) {
        std::vector<Value> line{Value(r.STEP(1, i))};
        for (int b = 1; b <= NB; ++b) {
            line.emplace_back(hydrographs[static_cast<size_t>(b - 1)][static_cast<size_t>(i - 1)]);
            if (b == NB || b % 7 == 0) {
                write(ctx.interfaceFile, b <= 7 ? "(8F10.2)" : "(10X,7F10.2)", line);
                line.clear();
            }
        }
    }
}

void writePeakCatchmentHeader(EngineContext& ctx)
{
    std::vector<Value> title;
    for (std::string_view piece : pieces(ctx.header.TITLE, 4))
        title.emplace_back(piece);
    write(ctx.peakFile, "('TT',18A4)", title);
    std::vector<Value> id{Value(ctx.catchment.BASINID)};
    for (std::string_view piece : pieces(ctx.catchment.COMMENT, 4))
        id.emplace_back(piece);
    write(ctx.peakFile, "('ID',A6,15A4)", id);
    write(ctx.peakFile, "('J1',20X,'33')", {});
}

void writePeakGroupEnd(EngineContext& ctx) { write(ctx.peakFile, "('ED')", {}); }

void writePeakProjectEnd(EngineContext& ctx)
{
    write(ctx.peakFile, "('  ')", {});
    ctx.peakFile.rewind();
}

} // namespace mero
