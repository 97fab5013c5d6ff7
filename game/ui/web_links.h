#pragma once
// The pages the title screen links to (privacy policy, terms of use, the maker's
// website) and the rule that keeps every link inside the maker's site. The
// website's address is a setting shipped in the assets, https only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A page to open, with what the in-app web view shows above it.
struct WebPage {
  std::string url;
  std::string title;
  std::string backLabel;
  bool operator==(const WebPage&) const = default;
};

// The web view's colours, as "#RRGGBB".
struct WebViewColors {
  std::string bar = "#0F1C3F";
  std::string text = "#FFFFFF";
  std::string background = "#070C1B";
  std::string loadingIndicator = "#0F38A6";
  bool operator==(const WebViewColors&) const = default;
};

// The website's address read from its JSON setting, {"websiteBaseAddress": "https://..."}:
// nothing, with `error` saying why, unless it is a plain https address of a host
// (no user, no port, no query). A final "/" is dropped.
[[nodiscard]] std::optional<std::string> ParseWebsiteSetting(std::string_view json,
                                                             std::string& error);
// The setting as shipped, "settings/website.json" in the assets; nothing (and one
// error line) when it is missing or unusable, and then no link opens.
[[nodiscard]] std::optional<std::string> LoadWebsiteSetting(const std::filesystem::path& file);

// True only for an https address on the same host as `base` (letter case aside):
// no other host, scheme, user part, port or look-alike host ("site.example.evil").
[[nodiscard]] bool IsWithinSite(std::string_view url, std::string_view base);

// The language's part of the website's addresses ("/nl/"), the fallback
// language's ("/en/") for any other.
[[nodiscard]] std::string_view LanguagePath(int language);
[[nodiscard]] WebPage PrivacyPolicyPage(std::string_view base, int language);
[[nodiscard]] WebPage TermsOfUsePage(std::string_view base, int language);
[[nodiscard]] WebPage WebsitePage(std::string_view base, int language);

}  // namespace game
