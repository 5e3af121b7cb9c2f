// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/ColourQuantiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace tess {
namespace {

double distance2(const Lab& x, const Lab& y) {
    const double dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
    return dL * dL + da * da + db * db;
}

double component(const Lab& c, int axis) {
    return axis == 0 ? c.L : axis == 1 ? c.a : c.b;
}

// The samples binned into small boxes of CIELAB, each box one colour (the
// mean of its samples) weighted by its count. A box of half a unit is well
// below what the eye tells apart; pictures with more colours than
// kMaxDistinct boxes get larger boxes, which keeps the search fast on photos.
struct Weighted {
    std::vector<Lab> colours;
    std::vector<double> weights;
};

constexpr size_t kMaxDistinct = 3000;

Weighted distinctColours(const std::vector<Lab>& samples) {
    for (double box = 0.5;; box *= 1.5) {
        std::map<std::array<long, 3>, std::pair<Lab, double>> seen;
        bool tooMany = false;
        for (const Lab& s : samples) {
            auto& entry = seen[{std::lround(s.L / box), std::lround(s.a / box), std::lround(s.b / box)}];
            entry.first.L += s.L;
            entry.first.a += s.a;
            entry.first.b += s.b;
            entry.second += 1;
            if (seen.size() > kMaxDistinct && box < 64) {
                tooMany = true;
                break;
            }
        }
        if (tooMany)
            continue;
        Weighted out;
        for (const auto& [key, entry] : seen) {
            const double n = entry.second;
            out.colours.push_back(Lab{entry.first.L / n, entry.first.a / n, entry.first.b / n});
            out.weights.push_back(n);
        }
        return out;
    }
}

struct Cluster {
    std::vector<int> members;
    Lab mean;
    double error = 0; // weighted sum of squared distances to the mean
};

void measure(Cluster& cluster, const Weighted& samples) {
    double L = 0, a = 0, b = 0, n = 0;
    for (int i : cluster.members) {
        const double w = samples.weights[static_cast<size_t>(i)];
        const Lab& c = samples.colours[static_cast<size_t>(i)];
        L += w * c.L;
        a += w * c.a;
        b += w * c.b;
        n += w;
    }
    cluster.mean = n > 0 ? Lab{L / n, a / n, b / n} : Lab{};
    cluster.error = 0;
    for (int i : cluster.members)
        cluster.error += samples.weights[static_cast<size_t>(i)] *
                         distance2(samples.colours[static_cast<size_t>(i)], cluster.mean);
}

// Splits the cluster with the most error at its mean along its widest axis,
// until there are k clusters or nothing left to split.
std::vector<Lab> varianceSplit(const Weighted& samples, int k) {
    std::vector<Cluster> clusters(1);
    clusters[0].members.resize(samples.colours.size());
    std::iota(clusters[0].members.begin(), clusters[0].members.end(), 0);
    measure(clusters[0], samples);
    while (static_cast<int>(clusters.size()) < k) {
        auto worst = std::max_element(clusters.begin(), clusters.end(),
                                      [](const Cluster& x, const Cluster& y) { return x.error < y.error; });
        if (worst->error <= 1e-9)
            break;
        std::array<double, 3> spread{};
        for (int i : worst->members)
            for (int axis = 0; axis < 3; ++axis) {
                const double d =
                    component(samples.colours[static_cast<size_t>(i)], axis) - component(worst->mean, axis);
                spread[static_cast<size_t>(axis)] += samples.weights[static_cast<size_t>(i)] * d * d;
            }
        const int axis = static_cast<int>(std::max_element(spread.begin(), spread.end()) - spread.begin());
        const double cut = component(worst->mean, axis);
        Cluster low, high;
        for (int i : worst->members)
            (component(samples.colours[static_cast<size_t>(i)], axis) < cut ? low : high)
                .members.push_back(i);
        if (low.members.empty() || high.members.empty())
            break;
        measure(low, samples);
        measure(high, samples);
        *worst = std::move(low);
        clusters.push_back(std::move(high));
    }
    std::vector<Lab> means;
    for (const Cluster& c : clusters)
        means.push_back(c.mean);
    return means;
}

// Lloyd's iterations in CIELAB; a centre that loses all its colours takes
// the colour farthest from its own centre.
void refine(const Weighted& samples, std::vector<Lab>& centres) {
    const size_t n = samples.colours.size(), k = centres.size();
    std::vector<int> owner(n, -1);
    for (int round = 0; round < 30; ++round) {
        size_t moved = 0;
        std::vector<double> far(n);
        for (size_t i = 0; i < n; ++i) {
            int best = 0;
            double bestD = std::numeric_limits<double>::max();
            for (size_t c = 0; c < k; ++c) {
                const double d = distance2(samples.colours[i], centres[c]);
                if (d < bestD) {
                    bestD = d;
                    best = static_cast<int>(c);
                }
            }
            far[i] = bestD;
            if (owner[i] != best) {
                owner[i] = best;
                ++moved;
            }
        }
        if (moved == 0)
            break;
        std::vector<Lab> sum(k);
        std::vector<double> weight(k, 0);
        for (size_t i = 0; i < n; ++i) {
            const auto c = static_cast<size_t>(owner[i]);
            const double w = samples.weights[i];
            sum[c].L += w * samples.colours[i].L;
            sum[c].a += w * samples.colours[i].a;
            sum[c].b += w * samples.colours[i].b;
            weight[c] += w;
        }
        for (size_t c = 0; c < k; ++c) {
            if (weight[c] > 0) {
                centres[c] = Lab{sum[c].L / weight[c], sum[c].a / weight[c], sum[c].b / weight[c]};
            } else {
                const size_t farthest =
                    static_cast<size_t>(std::max_element(far.begin(), far.end()) - far.begin());
                centres[c] = samples.colours[farthest];
                far[farthest] = 0;
            }
        }
    }
}

// Starts from the most frequent colour and adds, one at a time, the colour
// farthest from every centre so far: small areas of a distinct colour (a thin
// line, the edge between two flat colours) get a centre of their own.
std::vector<Lab> farthestPoints(const Weighted& samples, int k) {
    const size_t n = samples.colours.size();
    const size_t first = static_cast<size_t>(
        std::max_element(samples.weights.begin(), samples.weights.end()) - samples.weights.begin());
    std::vector<Lab> centres{samples.colours[first]};
    std::vector<double> nearest(n, std::numeric_limits<double>::max());
    while (static_cast<int>(centres.size()) < k) {
        size_t far = 0;
        for (size_t i = 0; i < n; ++i) {
            nearest[i] = std::min(nearest[i], distance2(samples.colours[i], centres.back()));
            if (nearest[i] > nearest[far])
                far = i;
        }
        if (nearest[far] <= 1e-9)
            break;
        centres.push_back(samples.colours[far]);
    }
    return centres;
}

uint8_t toCode(double linear) {
    const double v = linearToSrgb(std::clamp(linear, 0.0, 1.0)) * 255.0;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Drops colours that rounding made equal.
void dropRepeats(std::vector<PaletteColour>& palette) {
    std::vector<PaletteColour> kept;
    for (const PaletteColour& p : palette) {
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const PaletteColour& q) {
            return q.r == p.r && q.g == p.g && q.b == p.b && q.candidate == p.candidate;
        });
        if (!seen)
            kept.push_back(p);
    }
    palette = std::move(kept);
}

} // namespace

PaletteColour roundToSrgb(const Lab& lab) {
    double r = 0, g = 0, b = 0;
    labToLinear(lab, r, g, b);
    PaletteColour out;
    out.r = toCode(r);
    out.g = toCode(g);
    out.b = toCode(b);
    out.lab = srgbToLab(out.r, out.g, out.b);
    return out;
}

int nearestColour(const Lab& colour, const std::vector<PaletteColour>& palette) {
    // CIEDE2000 is costly; it decides among the few colours nearest in plain
    // CIELAB distance, where it can disagree with it.
    constexpr size_t kShortList = 4;
    std::array<std::pair<double, int>, kShortList> near{};
    size_t listed = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        const std::pair<double, int> entry{distance2(colour, palette[i].lab), static_cast<int>(i)};
        // Kept in order, nearest first.
        size_t place = listed;
        if (listed < kShortList)
            ++listed;
        else if (entry.first < near[kShortList - 1].first)
            place = kShortList - 1;
        else
            continue;
        while (place > 0 && near[place - 1].first > entry.first) {
            near[place] = near[place - 1];
            --place;
        }
        near[place] = entry;
    }
    int best = -1;
    double bestE = std::numeric_limits<double>::max();
    for (size_t j = 0; j < listed; ++j) {
        const double e = deltaE2000(colour, palette[static_cast<size_t>(near[j].second)].lab);
        if (e < bestE) {
            bestE = e;
            best = near[j].second;
        }
    }
    return best;
}

namespace {

// A few rounds more with the colours grouped by CIEDE2000, as they will be
// mapped; the centres stay the weighted means of their groups.
void refineByDeltaE(const Weighted& distinct, std::vector<Lab>& centres) {
    for (int round = 0; round < 5; ++round) {
        std::vector<PaletteColour> current(centres.size());
        for (size_t c = 0; c < centres.size(); ++c)
            current[c].lab = centres[c];
        std::vector<Lab> sum(centres.size());
        std::vector<double> weight(centres.size(), 0);
        for (size_t i = 0; i < distinct.colours.size(); ++i) {
            const auto c = static_cast<size_t>(nearestColour(distinct.colours[i], current));
            const double w = distinct.weights[i];
            sum[c].L += w * distinct.colours[i].L;
            sum[c].a += w * distinct.colours[i].a;
            sum[c].b += w * distinct.colours[i].b;
            weight[c] += w;
        }
        for (size_t c = 0; c < centres.size(); ++c)
            if (weight[c] > 0)
                centres[c] = Lab{sum[c].L / weight[c], sum[c].a / weight[c], sum[c].b / weight[c]};
    }
}

// How well a palette serves the colours: the mean CIEDE2000 plus its 95th
// percentile, so that neither the typical cell nor the worst served ones are
// given up for the other.
double paletteScore(const Weighted& distinct, const std::vector<PaletteColour>& palette) {
    std::vector<std::pair<double, double>> errors; // CIEDE2000, weight
    double total = 0, sum = 0;
    for (size_t i = 0; i < distinct.colours.size(); ++i) {
        const Lab& c = distinct.colours[i];
        const double e = deltaE2000(c, palette[static_cast<size_t>(nearestColour(c, palette))].lab);
        errors.emplace_back(e, distinct.weights[i]);
        total += distinct.weights[i];
        sum += e * distinct.weights[i];
    }
    std::sort(errors.begin(), errors.end());
    double below = 0, p95 = 0;
    for (const auto& [e, w] : errors) {
        below += w;
        p95 = e;
        if (below >= 0.95 * total)
            break;
    }
    return sum / total + p95;
}

} // namespace

std::vector<PaletteColour> choosePalette(const std::vector<Lab>& samples, int k,
                                         const std::vector<PaletteColour>& candidates) {
    if (samples.empty() || k <= 0)
        return {};
    const Weighted distinct = distinctColours(samples);
    // Two starts, each refined; the palette that serves the picture better wins.
    // Splitting by variance suits photos and gradients, the farthest colours
    // suit flat artwork with fine detail.
    std::vector<Lab> centres;
    double bestScore = std::numeric_limits<double>::max();
    for (std::vector<Lab> start : {varianceSplit(distinct, k), farthestPoints(distinct, k)}) {
        refine(distinct, start);
        std::vector<PaletteColour> rounded;
        for (const Lab& c : start)
            rounded.push_back(roundToSrgb(c));
        const double score = paletteScore(distinct, rounded);
        if (score < bestScore) {
            bestScore = score;
            centres = std::move(start);
        }
    }
    refineByDeltaE(distinct, centres);

    std::vector<PaletteColour> palette;
    if (candidates.empty()) {
        for (const Lab& c : centres)
            palette.push_back(roundToSrgb(c));
    } else {
        // The busiest centres choose first, each the nearest candidate not yet taken.
        std::vector<size_t> weight(centres.size(), 0);
        for (const Lab& s : samples) {
            size_t best = 0;
            for (size_t c = 1; c < centres.size(); ++c)
                if (distance2(s, centres[c]) < distance2(s, centres[best]))
                    best = c;
            ++weight[best];
        }
        std::vector<size_t> order(centres.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t x, size_t y) { return weight[x] > weight[y]; });
        std::vector<bool> taken(candidates.size(), false);
        for (size_t c : order) {
            int best = -1;
            double bestE = std::numeric_limits<double>::max();
            for (size_t j = 0; j < candidates.size(); ++j) {
                if (taken[j])
                    continue;
                const double e = deltaE2000(centres[c], candidates[j].lab);
                if (e < bestE) {
                    bestE = e;
                    best = static_cast<int>(j);
                }
            }
            if (best < 0)
                break;
            taken[static_cast<size_t>(best)] = true;
            PaletteColour p = candidates[static_cast<size_t>(best)];
            p.candidate = best;
            palette.push_back(p);
        }
    }
    dropRepeats(palette);
    return palette;
}

std::vector<int> mapToPalette(const SampleGrid& grid, const std::vector<PaletteColour>& palette,
                              double ditherStrength) {
    const size_t cells = static_cast<size_t>(grid.rows) * static_cast<size_t>(grid.cols);
    std::vector<int> chosen(cells, -1);
    if (palette.empty() || grid.lab.size() < cells || grid.present.size() < cells)
        return chosen;
    auto at = [&](int r, int c) {
        return static_cast<size_t>(r) * static_cast<size_t>(grid.cols) + static_cast<size_t>(c);
    };
    const double strength = std::clamp(ditherStrength, 0.0, 1.0);
    if (strength <= 0) {
        for (size_t i = 0; i < cells; ++i)
            if (grid.present[i])
                chosen[i] = nearestColour(grid.lab[i], palette);
        return chosen;
    }
    // The error carried into each cell, for this row and the next.
    std::vector<Lab> carried(cells);
    for (int r = 0; r < grid.rows; ++r) {
        const bool forward = r % 2 == 0;
        for (int step = 0; step < grid.cols; ++step) {
            const int c = forward ? step : grid.cols - 1 - step;
            const size_t i = at(r, c);
            if (!grid.present[i])
                continue;
            Lab want{grid.lab[i].L + carried[i].L, grid.lab[i].a + carried[i].a,
                     grid.lab[i].b + carried[i].b};
            want.L = std::clamp(want.L, 0.0, 100.0);
            const int pick = nearestColour(want, palette);
            chosen[i] = pick;
            const Lab& got = palette[static_cast<size_t>(pick)].lab;
            Lab error{want.L - got.L, want.a - got.a, want.b - got.b};
            // Soft threshold: what lies inside the dead zone stays here, the
            // rest travels at the strength's share.
            const double size = std::sqrt(distance2(want, got));
            const double deadZone = kDitherDeadZone * (1 - strength);
            const double keep = size > deadZone ? strength * (1 - deadZone / size) : 0.0;
            error = Lab{error.L * keep, error.a * keep, error.b * keep};
            const int ahead = forward ? 1 : -1;
            const std::pair<std::pair<int, int>, double> shares[] = {
                {{0, ahead}, 7.0 / 16}, {{1, -ahead}, 3.0 / 16}, {{1, 0}, 5.0 / 16}, {{1, ahead}, 1.0 / 16}};
            for (const auto& [offset, share] : shares) {
                const int rr = r + offset.first, cc = c + offset.second;
                if (rr >= grid.rows || cc < 0 || cc >= grid.cols || !grid.present[at(rr, cc)])
                    continue;
                Lab& into = carried[at(rr, cc)];
                into.L += error.L * share;
                into.a += error.a * share;
                into.b += error.b * share;
            }
        }
    }
    return chosen;
}

} // namespace tess
