// The figures of the terminal benchmarks, each beside the floor measured in
// the same run, and the table they are printed as.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct Figure {
    Figure(std::string name, std::string unit, int decimals = 2)
        : name(std::move(name))
        , unit(std::move(unit))
        , decimals(decimals)
    {
    }

    std::string name;
    std::string unit;
    int decimals;
    std::vector<double> ours;  // one sample per round
    std::vector<double> floor; // the floor's samples, from the same rounds
};

double median(std::vector<double> samples);
// Prints the figures as a Markdown table: median of the rounds, the floor's
// median and their ratio.
void printTable(const std::vector<Figure>& figures, int rounds);
