// Feeds arbitrary key and language tables through the translation loader the way
// the app meets them, as files in the resources folder, and checks every answer
// against the tables' own lines.
//
// Input: byte 0 picks the language (bits 0-2) and whether the English table is
// there (bit 3); bytes 1-2 are the key table's length, little-endian; then the
// key table, then the language table, which is shipped as English and Dutch.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/text_resources.h"
#include "engine/core/log.h"
#include "engine/core/utf8_text.h"
#include "engine/platform/paths.h"

#include "game/state/translations.h"

namespace {

using game::Translations;

std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "translations_fuzz: %s\n", what);
  std::abort();
}

void Write(std::string_view path, std::string_view text) {
  std::ofstream out(*engine::TextResources::FileOf(path), std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  Check(out.good(), "cannot write a table");
}

// The tables' rules, written out a second time on their own.
std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// Bytes that are not UTF-8 are shown as U+FFFD, line by line.
std::vector<std::string> Lines(std::string_view text, bool dropCarriageReturns) {
  std::vector<std::string> lines(1);
  for (char c : WithoutByteOrderMark(text)) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r' || !dropCarriageReturns) {
      lines.back().push_back(c);
    }
  }
  for (std::string& line : lines) line = engine::ReplaceInvalidUtf8(line);
  return lines;
}

std::string Expanded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lineBreak = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
    out.push_back(lineBreak ? '\n' : text[i]);
    if (lineBreak) ++i;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "translations-fuzz-XXXXXX").string();
  Check(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
  Root() = pattern;
  std::filesystem::create_directories(Root() / "resources" / "Translations");
  engine::Paths::SetAssetsPath(Root());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Root(), ignored);
  });
  // Misses are logged by design; millions of lines would only slow the run down.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  constexpr std::array<int, 8> kLanguages = {9, 10, 14, 15, 34, 21, -1, 0x7fffffff};
  const int language = kLanguages[data[0] & 7u];
  const bool withEnglish = (data[0] & 8u) == 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::size_t keysLength =
      std::min<std::size_t>(rest.size(), data[1] | (std::size_t{data[2]} << 8));
  const std::string_view keys = rest.substr(0, keysLength);
  const std::string_view values = rest.substr(keysLength);

  Write(Translations::kKeysPath, keys);
  Write("Translations/Dutch", values);
  if (withEnglish) {
    Write("Translations/English", values);
  } else {
    std::filesystem::remove(*engine::TextResources::FileOf("Translations/English"));
  }

  Translations::Reset();
  // The first lookup loads the tables in English, then the language changes.
  (void)Translations::GetStringValue("TimeoutLoad");
  Translations::SetLanguage(language);

  const std::vector<std::string> expectedKeys = Lines(keys, true);
  // An empty table gives way to English; English itself is kept, having nothing
  // to give way to. A table of another length than the keys keeps every text
  // that lines up.
  const bool usableValues = !WithoutByteOrderMark(values).empty();
  const bool haveValues = withEnglish || (language == 9 && usableValues);
  const std::vector<std::string> expectedValues =
      haveValues ? Lines(values, false) : std::vector<std::string>{};
  Check(Translations::keysTxt == expectedKeys, "the key table was split wrongly");
  Check(Translations::valuesTxt == expectedValues, "the language table was split wrongly");

  // Lookups are linear, so only the first keys are looked up: enough to meet
  // repeats, empty keys and the end of a short language table.
  const std::string placeholder(Translations::kNotFoundText);
  const std::size_t probes = std::min<std::size_t>(expectedKeys.size(), 64);
  for (std::size_t i = 0; i < probes; ++i) {
    std::size_t first = 0;
    while (expectedKeys[first] != expectedKeys[i]) ++first;
    const std::string expected =
        first < expectedValues.size() ? Expanded(expectedValues[first]) : placeholder;
    Check(Translations::GetStringValue(expectedKeys[i]) == expected,
          "a lookup gave the wrong text");
  }
  return 0;
}
