// Medians and the table of figures.
#include "figure_table.h"

#include <algorithm>
#include <cstdio>

// Sorts a copy of the samples for the median, so the caller's order stays; no samples give 0, and
// an even count gives the mean of the middle two, as 1, 2, 4, 9 give 3. The table takes this
// median of both lists of a figure and divides them only when the floor's is above 0, leaving a
// dash as the ratio otherwise.
double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    std::size_t n = samples.size();
    return n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

void printTable(const std::vector<Figure>& figures, int rounds)
{
    std::printf("\nTerminal figures, medians of %d rounds, each beside its floor from the same run\n\n", rounds);
    std::printf("| figure | QUILLDECK | floor | ratio |\n|---|---|---|---|\n");
    for (const Figure& f : figures) {
        double ours = median(f.ours);
        double floor = median(f.floor);
        char ratio[32] = "-";
        if (floor > 0)
            std::snprintf(ratio, sizeof ratio, "%.2f", ours / floor);
        std::printf("| %s | %.*f %s | %.*f %s | %s |\n", f.name.c_str(), f.decimals, ours, f.unit.c_str(), f.decimals, floor,
            f.unit.c_str(), ratio);
    }
    std::fflush(stdout);
}
