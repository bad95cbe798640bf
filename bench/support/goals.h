#pragma once
// What every benchmark prints after its table: each goal beside its figure with PASS or FAIL,
// so that nobody has to do the arithmetic, and an exit code that says whether all were met.

#include <string>
#include <vector>

namespace vitrine::bench {

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};
Spread spreadOf(std::vector<double> values);

// Prints "  PASS  <what>: <figure>  (goal: <goal>)" and remembers a FAIL.
void reportGoal(const std::string& what, const std::string& figure, const std::string& goal,
                bool met);
// A figure given as min / median / max; the goal is judged on the median.
std::string spreadText(const Spread& spread, const char* format);
// Prints a heading, once, before the first goal.
void beginGoals(const std::string& title);
// 0 when every goal reported so far was met, 1 otherwise.
int goalsExitCode();

} // namespace vitrine::bench
