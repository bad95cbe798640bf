/*
 * Reduces samples to their minimum, median and maximum and prints each goal with its verdict. One
 * flag shared by the whole process is set by a missed goal and is not cleared again, so the exit
 * code must be asked for last.
 */
#include "goals.h"

#include <algorithm>
#include <cstdio>

namespace vitrine::bench {

namespace {
bool& anyFailed() {
    static bool failed = false;
    return failed;
}
} // namespace

Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    // Sorted, {3, 1, 4, 2} has mid = 2 and gives (2 + 3) / 2 = 2.5; {3, 1, 4} has mid = 1 and
    // gives 3.
    const double median = values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    return {values.front(), median, values.back()};
}

std::string spreadText(const Spread& spread, const char* format) {
    char text[160];
    // The format is used once per number, so it must hold exactly one conversion for a double.
    const std::string three = std::string(format) + " / " + format + " / " + format;
    std::snprintf(text, sizeof text, three.c_str(), spread.min, spread.median, spread.max);
    return std::string(text) + " (min / median / max)";
}

void beginGoals(const std::string& title) {
    std::printf("\n%s\n", title.c_str());
}

void reportGoal(const std::string& what, const std::string& figure, const std::string& goal,
                bool met) {
    std::printf("  %s  %s: %s  (goal: %s)\n", met ? "PASS" : "FAIL", what.c_str(), figure.c_str(),
                goal.c_str());
    std::fflush(stdout);
    if (!met)
        anyFailed() = true;
}

int goalsExitCode() {
    return anyFailed() ? 1 : 0;
}

} // namespace vitrine::bench
