#include "engine/assets/asset_reader.h"

#ifdef __EMSCRIPTEN__
#include <utility>

namespace engine {

// Nothing is in hand between calls, so there is nothing to stop.
AssetReader::~AssetReader() = default;

void AssetReader::Submit(Job job) { jobs_.push_back(std::move(job)); }

// Reads what was asked for since the last collection, in order. The caller
// collects between frames, so a completion still never comes within the frame
// that asked.
std::vector<AssetReader::Finished> AssetReader::TakeFinished() {
  std::vector<Finished> finished;
  finished.reserve(jobs_.size());
  for (Job& job : jobs_) finished.push_back({job.request, job.item, ReadWholeFile(job.file, job.maxBytes)});
  jobs_.clear();
  return finished;
}

// Every job is read at collection, which follows at once.
void AssetReader::WaitUntilIdle() {}

}  // namespace engine
#endif
