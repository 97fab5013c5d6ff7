/*
 * Reads the website's base address from a JSON setting, builds the linked pages' addresses from it
 * and tests whether an address stays on the same host. HttpsHost does the checking for both the
 * setting and the test, so they agree on what a host is. The page builders join their parts
 * unchecked and count on a base that ParseWebsiteSetting has returned.
 */
#include "game/ui/web_links.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/file_read.h"
#include "engine/assets/json_record.h"
#include "engine/core/log.h"
#include "engine/core/quoted_text.h"

#include "game/state/languages.h"

namespace game {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::size_t kMaxSettingBytes = 4096;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The length comes first, since std::equal reads as many characters of the text as the prefix
  // has. The casts are needed because tolower is undefined for negative char values.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// The host of an https address, lower case; nothing when the address has another
// scheme, a user part, a port, or bytes that have no place in an address.
std::optional<std::string> HttpsHost(std::string_view url) {
  if (!StartsWithNoCase(url, kHttps)) return std::nullopt;
  // The whole address is scanned, not just the host: spaces, control bytes, anything beyond ASCII
  // and backslashes refuse it. Browsers take a backslash for a slash, so they could see the host
  // end elsewhere.
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || c == '\\') return std::nullopt;
  }
  const std::string_view rest = url.substr(kHttps.size());
  // Without a path, query or fragment the search finds nothing and substr takes all the rest.
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty()) return std::nullopt;
  std::string lower;
  for (char c : host) {
    const auto byte = static_cast<unsigned char>(c);
    // A colon or an at sign fails here, which is how a port or user part refuses the address.
    if (!std::isalnum(byte) && c != '-' && c != '.') return std::nullopt;
    lower += static_cast<char>(std::tolower(byte));
  }
  return lower;
}

std::string TitleOf(std::string_view pageName) {
  std::string title(pageName);
  std::replace(title.begin(), title.end(), '-', ' ');
  return title;
}

// The language path brings its own slashes, hence a base without a final one.
WebPage Page(std::string_view base, int language, std::string_view pageName) {
  return {std::string(base) + std::string(LanguagePath(language)) + std::string(pageName),
          TitleOf(pageName), LanguageOrFallback(language).backCaption};
}

}  // namespace

std::optional<std::string> ParseWebsiteSetting(std::string_view json, std::string& error) {
  const engine::JsonParseResult parsed = engine::ParseJson(json);
  if (!parsed.value) {
    error = parsed.error;
    return std::nullopt;
  }
  const auto field = parsed.value->find("websiteBaseAddress");
  if (!parsed.value->is_object() || field == parsed.value->end() || !field->is_string()) {
    error = "it has no text \"websiteBaseAddress\"";
    return std::nullopt;
  }
  std::string base = field->get<std::string>();
  if (!base.empty() && base.back() == '/') base.pop_back();
  const std::optional<std::string> host = HttpsHost(base);
  // Scheme and host must make up the whole text: with a host of 11 characters it has to be 8 + 11
  // = 19 long. A path, a query or a second final slash makes it longer and is refused.
  if (!host || base.size() != kHttps.size() + host->size()) {
    error = "the address " + engine::QuoteForMessage(base) + " is not a plain https address";
    return std::nullopt;
  }
  return base;
}

std::optional<std::string> LoadWebsiteSetting(const std::filesystem::path& file) {
  const engine::FileReadResult read = engine::ReadWholeFile(file, kMaxSettingBytes);
  // Holds the read error, if there was one; after a good read the parser replaces it when it
  // fails.
  std::string error = read.error;
  std::optional<std::string> base;
  if (read.ok) base = ParseWebsiteSetting(read.bytes, error);
  if (!base) engine::Log::Error("The website setting cannot be used, so no link opens: " + error);
  return base;
}

bool IsWithinSite(std::string_view url, std::string_view base) {
  const std::optional<std::string> siteHost = HttpsHost(base);
  const std::optional<std::string> urlHost = HttpsHost(url);
  // If either address yields no host the answer is no, so an empty base lets nothing through.
  // Paths are not compared.
  return siteHost && urlHost && *siteHost == *urlHost;
}

std::string_view LanguagePath(int language) { return LanguageOrFallback(language).webPath; }

WebPage PrivacyPolicyPage(std::string_view base, int language) {
  return Page(base, language, LanguageOrFallback(language).privacyPage);
}

WebPage TermsOfUsePage(std::string_view base, int language) {
  return Page(base, language, LanguageOrFallback(language).termsPage);
}

WebPage WebsitePage(std::string_view base, int language) {
  return {std::string(base), "Nookwell by Vantorel", LanguageOrFallback(language).backCaption};
}

}  // namespace game
