// The web view's rule, without a display: only the maker's site opens, and no
// window of its own; and the argument list the game starts it with reads back.

#include "tools/webview/navigation_rule.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/web_view_arguments.h"

namespace {

using webview::Navigation;

TEST(NavigationRuleTest, OnlyTheMakersSiteOpensAndNothingInANewWindow) {
  const std::string site = "https://www.nookwell.example";
  struct Case {
    std::string url;
    // Blocks even a page that would open in the same window.
    bool newWindow;
    Navigation expected;
  };
  const std::vector<Case> cases = {
      {site + "/en/privacy-policy", false, Navigation::Allow},
      {site + "/de/", false, Navigation::Allow},
      {site + "/en/privacy-policy", true, Navigation::Block},
      {"https://video.example/watch", false, Navigation::Block},
      {"https://www.nookwell.example.video.example/", false, Navigation::Block},
      {"http://www.nookwell.example/en/", false, Navigation::Block},
      {"file:///etc/passwd", false, Navigation::Block},
      {"about:blank", false, Navigation::Block},
      {"", false, Navigation::Block}};
  for (const Case& c : cases)
    EXPECT_EQ(webview::DecideNavigation(c.url, site, c.newWindow), c.expected) << c.url;
}

TEST(WebViewOptionsTest, TheArgumentListReadsBackAndAnIncompleteOneIsRefused) {
  game::LinkRequest request;
  // Spaces and a letter outside ASCII must come back unchanged.
  request.page = {"https://www.nookwell.example/de/x", "x y", "Zurück zum Lintwhistle"};
  request.site = "https://www.nookwell.example";
  const std::vector<std::string> arguments = game::HelperArguments("brackenfold-webview", request);
  std::string error;
  const auto options = game::ParseHelperArguments(arguments, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(*options, request);

  // An option without its value, a list with --shell and no page, and the good list without its
  // last two elements.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"webview", "--url"},
        std::vector<std::string>{"webview", "--shell", "x"},
        std::vector<std::string>(arguments.begin(), arguments.end() - 2)}) {
    // Cleared so that the text checked below must come from this call and not from an earlier one.
    error.clear();
    EXPECT_FALSE(game::ParseHelperArguments(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
