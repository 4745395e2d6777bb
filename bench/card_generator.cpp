#include "card_generator.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace mero_bench {

namespace {

// A small deterministic generator, so every run of the benchmark reads the same cards.
class Lcg {
public:
    explicit Lcg(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    double uniform(double lo, double hi)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    unsigned long long state_;
};

std::string right(const std::string& text, size_t w)
{
    return text.size() >= w ? text.substr(0, w) : std::string(w - text.size(), ' ') + text;
}

std::string left(const std::string& text, size_t w)
{
    return text.size() >= w ? text.substr(0, w) : text + std::string(w - text.size(), ' ');
}

// A real with a typed point, `decimals` after it, in w columns; a leading 0 is
// dropped when the field would otherwise be too narrow (".0123").
std::string real(double v, int decimals, size_t w)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.size() > w && s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    return right(s, w);
}

std::string line80(std::string s) { return left(s, 80) + "\r\n"; }

std::string catchmentCards(Lcg& rng, int index, const CardFileShape& shape, bool tu10)
{
    char id[8];
    std::snprintf(id, sizeof id, "C%05d", index % 100000);
    const double blength = rng.uniform(0.8, 3.5);
    const int ldcia = index % 4; // blank (traditional), 1, 2, 3
    // Card C: CODE, IPRINT, ICIA, NFIRST, NLAST, TU, BASINID, IDNUM, COMMENT.
    std::string c = std::string(" ") + shape.iprint + "0" + "    " + (tu10 ? "10." : " 5.") + id +
                    right(std::to_string(index % 1000), 3) + "GENERATED CATCHMENT";
    // Card D: AREA, BLENGTH, LCENT, IMPERV, WSLOPE, TC, RETP, RETI, FO, DECAY, FNINF, NULLIFY, IUSED1, 3X, LDCIA.
    std::string d = real(rng.uniform(0.3, 3.0), 2, 5) + real(blength, 2, 5) +
                    real(blength * rng.uniform(0.4, 0.6), 2, 5) + real(rng.uniform(5.0, 90.0), 1, 5) +
                    real(rng.uniform(0.005, 0.04), 4, 5) + (index % 5 == 0 ? real(rng.uniform(15, 40), 1, 5) : "     ") +
                    real(rng.uniform(0.3, 0.5), 2, 5) + real(0.1, 2, 5) + real(rng.uniform(3.0, 5.0), 2, 5) +
                    real(rng.uniform(0.0007, 0.0018), 4, 5) + real(rng.uniform(0.5, 1.0), 2, 5) + "     " + " " +
                    "   " + (ldcia ? std::to_string(ldcia) : " ");
    return line80(c) + line80(d);
}

std::string designStorms(Lcg& rng, int count)
{
    static const int periods[] = {2, 5, 10, 50, 100};
    std::string s;
    for (int n = 1; n <= count; ++n) {
        char id[12];
        std::snprintf(id, sizeof id, "%3d-YEAR  ", periods[n % 5]);
        s += line80(right(std::to_string(n % 99 + 1), 2) + id + right(std::to_string(periods[n % 5]), 3) +
                    real(rng.uniform(0.8, 3.0), 2, 5));
    }
    return s;
}

// Five B1 cards carry 72 depths: the first card's 17 fields, then 13 fields
// plus 4 held over on each further card; the fifth card's fields 1-4 end the
// storm and its fields 14-17 are the factors (blank: 1.0).
std::string recordedStorms(Lcg& rng, int count)
{
    std::string s;
    for (int n = 1; n <= count; ++n) {
        double depth[72];
        for (int i = 0; i < 72; ++i) {
            const double shape = 1.0 - (i - 20.0) * (i - 20.0) / 3000.0;
            depth[i] = std::max(0.01, shape * rng.uniform(0.05, 0.35));
        }
        const std::string head = right(std::to_string(n % 99 + 1), 2) + "REC" + "-" + right(std::to_string(n), 2) +
                                 "2000";
        int next = 0;
        for (int card = 1; card <= 5; ++card) {
            std::string line = left(head, 12);
            const int fields = card == 5 ? 4 : 17;
            for (int f = 0; f < fields; ++f)
                line += real(depth[next++], 2, 4);
            s += line80(line);
        }
    }
    return s;
}

} // namespace

std::string makeCardFile(const CardFileShape& shape)
{
    Lcg rng(shape.seed);
    std::string out = line80(std::string(" ") + (shape.design ? "2" : "1") + "      GENERATED STRESS PROJECT");
    out += shape.design ? designStorms(rng, shape.storms) : recordedStorms(rng, shape.storms);
    out += "\r\n"; // separator line
    for (int i = 1; i <= shape.catchments; ++i)
        out += catchmentCards(rng, i, shape, shape.design && i % 3 == 0);
    out += "E\r\n";
    return out;
}

} // namespace mero_bench
