#pragma once
// The command line of brackenfold-levels: check a folder of levels, solve one,
// generate candidates to a difficulty target. Kept apart from main() so that
// tests can run it in the same process.

#include <ostream>
#include <string>
#include <vector>

namespace levels {

inline constexpr int kExitOk = 0;
// A bad, unsolvable or unreadable level, or no level generated.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;  // the command line was not understood

// Runs one command line (without the program name); results go to out, problems
// to err. Returns the exit code.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

[[nodiscard]] std::string UsageText();

}  // namespace levels
