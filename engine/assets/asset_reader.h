#pragma once
// The load worker: one thread that reads asset files in the order they were asked
// for, and decodes those that need it (sounds). The main thread hands it jobs and collects what it has read; the two queues
// under one lock are all that the threads share.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/assets/decoded_asset.h"
#include "engine/assets/file_read.h"

namespace engine {

class AssetReader {
 public:
  struct Job {
    std::uint64_t request = 0;
    std::size_t item = 0;
    std::filesystem::path file;
    std::size_t maxBytes = 0;
    // Run on the worker after the read, when the file needs decoding.
    std::string key;
    AssetDecoder decoder = nullptr;
  };
  struct Finished {
    std::uint64_t request = 0;
    std::size_t item = 0;
    FileReadResult read;
    std::shared_ptr<const DecodedAsset> decoded;
  };

  AssetReader() = default;
  AssetReader(const AssetReader&) = delete;
  AssetReader& operator=(const AssetReader&) = delete;
  // Stops after the file in hand; jobs not yet begun are dropped.
  ~AssetReader();

  // The thread starts with the first job, so a world that reads no files has none.
  void Submit(Job job);
  [[nodiscard]] std::vector<Finished> TakeFinished();
  // Blocks until every job handed in so far has been read.
  void WaitUntilIdle();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::vector<Finished> finished_;
  bool reading_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
