/*
 * Connects RunLevelTool to the process's arguments, standard streams and exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/levels/level_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return levels::RunLevelTool(args, std::cout, std::cerr);
}
