/*
 * Checks the arguments, then runs the app: bad ones give exit code 2 and the usage on stderr, a
 * request for help gives 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "brackenfold: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (parsed.options.showHelp) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  return app::RunApp(parsed.options);
}
