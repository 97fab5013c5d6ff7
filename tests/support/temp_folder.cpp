/*
 * Makes a uniquely named folder on construction and deletes its tree on destruction.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>
#include <system_error>

#include <gtest/gtest.h>

namespace testing_support {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the X's in pattern's own buffer, so pattern then holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr)
    ADD_FAILURE() << "cannot make a folder like " << pattern;
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
