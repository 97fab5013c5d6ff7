#include "engine/assets/asset_reader.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <utility>

namespace engine {
namespace {

struct FetchSource {
  std::filesystem::path folder;
  std::string url;
};

FetchSource& Source() {
  static FetchSource source;
  return source;
}

// The URL a missing file is fetched from, or "" when it is not to be fetched.
std::string UrlOf(const std::filesystem::path& file) {
  const FetchSource& source = Source();
  if (source.url.empty()) return {};
  const std::filesystem::path inside = file.lexically_relative(source.folder);
  if (inside.empty() || *inside.begin() == "..") return {};
  return source.url + inside.generic_string();
}

}  // namespace

// One fetch under way; it owns itself until the browser answers.
struct AssetReader::Fetched {
  std::weak_ptr<std::vector<Finished>> into;
  Job job;
  std::string url;

  void Finish(FileReadResult read) {
    if (const auto finished = into.lock()) {
      std::shared_ptr<const void> decoded = Decode(job, read);
      finished->push_back({job.id, std::move(read), std::move(decoded)});
    }
    delete this;
  }
};

void AssetReader::FetchMissingFilesFrom(std::filesystem::path folder, std::string url) {
  Source() = {std::move(folder), std::move(url)};
}

AssetReader::~AssetReader() = default;

void AssetReader::Submit(Job job) { jobs_.push_back(std::move(job)); }

void AssetReader::Fetch(Job job, const std::string& url) {
  auto* fetch = new Fetched{fetched_, std::move(job), url};
  emscripten_async_wget_data(
      fetch->url.c_str(), fetch,
      [](void* arg, void* data, int size) {
        auto* done = static_cast<Fetched*>(arg);
        FileReadResult read;
        if (static_cast<std::size_t>(size) > done->job.maxBytes) {
          read.status = FileReadStatus::TooLarge;
          read.error = done->job.file.string() + " is larger than " +
                       std::to_string(done->job.maxBytes) + " bytes";
        } else {
          read.ok = true;
          read.status = FileReadStatus::Read;
          read.bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
        }
        done->Finish(std::move(read));
      },
      [](void* arg) {
        auto* done = static_cast<Fetched*>(arg);
        FileReadResult read;
        read.status = FileReadStatus::Missing;
        read.error = "there is no file " + done->job.file.string() + " (nor at " + done->url + ")";
        done->Finish(std::move(read));
      });
}

// Reads what was asked for since the last collection, in order, and hands over
// the fetches that have arrived. The caller collects between frames, so a
// completion still never comes within the frame that asked.
std::vector<AssetReader::Finished> AssetReader::TakeFinished() {
  std::vector<Finished> finished = std::exchange(*fetched_, {});
  for (Job& job : jobs_) {
    FileReadResult read = ReadWholeFile(job.file, job.maxBytes);
    if (read.status == FileReadStatus::Missing) {
      if (const std::string url = UrlOf(job.file); !url.empty()) {
        Fetch(std::move(job), url);
        continue;
      }
    }
    std::shared_ptr<const void> decoded = Decode(job, read);
    finished.push_back({job.id, std::move(read), std::move(decoded)});
  }
  jobs_.clear();
  return finished;
}

// Files in memory are read at collection, which follows at once; a fetch cannot
// be waited for in a browser page, and only scripted runs (under node) wait.
void AssetReader::WaitUntilIdle() {}

}  // namespace engine
#endif
