#pragma once
// The load worker: one thread that reads asset files in the order they were asked
// for, and decodes those whose job names a decoder (pictures), so that neither
// the disk nor the decoding holds up a frame. The main thread hands it jobs and
// collects what it has read; the two queues under one lock are all that the
// threads share.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/assets/file_read.h"

namespace engine {

// Turns a file's bytes into what its load gives; null, with the reason in
// `error`, for bytes it cannot use. Runs on the worker thread.
using AssetDecoder = std::shared_ptr<void> (*)(std::string_view bytes, std::string& error);

class AssetReader {
 public:
  struct Job {
    std::uint64_t request = 0;
    std::size_t item = 0;
    std::filesystem::path file;
    std::size_t maxBytes = 0;
    AssetDecoder decode = nullptr;
  };
  struct Finished {
    std::uint64_t request = 0;
    std::size_t item = 0;
    // A decoded job keeps no bytes, only what its decoder made.
    FileReadResult read;
    std::shared_ptr<void> decoded;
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
  [[nodiscard]] static std::shared_ptr<void> Decode(const Job& job, FileReadResult& read);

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
