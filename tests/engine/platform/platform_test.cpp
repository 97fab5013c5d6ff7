// Platform facts: the system language from the locale, and the data folders.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/platform/system_language.h"

namespace {

using engine::SystemLanguage;

TEST(SystemLanguageTest, LocaleNamesMapToLanguageNumbers) {
  // The numbers are spelled out beside the enumerators, so reordering the enum fails here even if
  // every locale still maps to the right name.
  const struct {
    const char* locale;
    SystemLanguage language;
    int number;
  } cases[] = {
      {"nl_NL.UTF-8", SystemLanguage::Dutch, 9},
      {"en_GB.UTF-8", SystemLanguage::English, 10},
      {"fr_CA", SystemLanguage::French, 14},
      {"de_AT.UTF-8@euro", SystemLanguage::German, 15},
      {"es", SystemLanguage::Spanish, 34},
      {"it_IT.UTF-8", SystemLanguage::Italian, 21},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, 41},
      {"zh_CN", SystemLanguage::ChineseSimplified, 40},
      {"C", SystemLanguage::Unknown, 42},
      {"", SystemLanguage::Unknown, 42},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(static_cast<int>(c.language), c.number) << c.locale;
  }
  EXPECT_EQ(engine::LanguageName(10), "English");
  EXPECT_EQ(engine::LanguageName(34), "Spanish");
  // A number outside the enum gets the name "Unknown" too.
  EXPECT_EQ(engine::LanguageName(999), "Unknown");
}

TEST(SystemLanguageTest, EnvironmentOrderIsAllThenMessagesThenLang) {
  // The three variables name different languages, so the number shows which one was used.
  setenv("LANG", "de_DE.UTF-8", 1);
  setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  setenv("LC_ALL", "", 1);
  // 14 is French, so LC_MESSAGES is preferred to LANG, whose de_DE would give 15.
  EXPECT_EQ(engine::Application::SystemLanguage(), 14);
  setenv("LC_ALL", "nl_BE.UTF-8", 1);
  // LC_ALL now outranks both others: nl_BE gives Dutch, 9. With those two removed below, LANG is
  // left and gives German, 15.
  EXPECT_EQ(engine::Application::SystemLanguage(), 9);
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(engine::Application::SystemLanguage(), 15);
}

TEST(PathsTest, DataFolderSitsUnderXdgDataHomeUnlessSet) {
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(engine::Paths::PersistentDataPath(),
            std::filesystem::path("/tmp/xdg-test/Brackenfold"));
  // A relative one is ignored, as the base-directory rules say.
  const char* home = std::getenv("HOME");
  // Copied into a string because the pointer from getenv may not survive the setenv that follows.
  const std::string savedHome = home ? home : "";
  setenv("HOME", "/home/player", 1);
  for (const char* relative : {"relative/share", "./share", ""}) {
    setenv("XDG_DATA_HOME", relative, 1);
    EXPECT_EQ(engine::Paths::PersistentDataPath(),
              std::filesystem::path("/home/player/.local/share/Brackenfold"))
        << relative;
  }
  setenv("HOME", savedHome.c_str(), 1);
  // Comes after the environment cases, since a path set by hand takes the place of the one worked
  // out from the variables.
  engine::Paths::SetPersistentDataPath("/tmp/elsewhere");
  EXPECT_EQ(engine::Paths::PersistentDataPath(), std::filesystem::path("/tmp/elsewhere"));
  EXPECT_EQ(engine::Paths::StreamingAssetsPath().filename(), "StreamingAssets");
  EXPECT_TRUE(std::filesystem::is_directory(engine::Paths::AssetsPath()));
}

TEST(ApplicationTest, DevelopmentModeFollowsTheEnvironmentUntilSet) {
  setenv("BRACKENFOLD_DEV", "1", 1);
  EXPECT_TRUE(engine::Application::IsDevelopmentMode());
  // The variable is read again on each call until a mode is set, so the change shows at once.
  setenv("BRACKENFOLD_DEV", "0", 1);
  EXPECT_FALSE(engine::Application::IsDevelopmentMode());
  // The variable still says 0 here, so the true below can come only from the explicit setting.
  engine::Application::SetDevelopmentMode(true);
  EXPECT_TRUE(engine::Application::IsDevelopmentMode());
  EXPECT_FALSE(engine::Application::Version().empty());
  EXPECT_NE(engine::Application::OperatingSystem().find("Linux"), std::string::npos);
}

}  // namespace
