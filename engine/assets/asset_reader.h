#pragma once
// The load worker: one thread that reads asset files in the order they were asked
// for, and decodes those whose job names a decoder (pictures), so that neither
// the disk nor the decoding holds up a frame. The main thread hands it jobs and
// collects what it has read; the two queues under one lock are all that the
// threads share.
// The browser build has no threads (they would need shared memory, every library
// rebuilt for it, and cross-origin isolation headers on the page): there the same
// reader keeps the jobs and reads them when they are collected, between frames,
// and fetches from the page's server what the first download left out
// (asset_reader_web.cpp).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "engine/assets/file_read.h"

namespace engine {

// Turns a file's bytes into what a load of `key` gives, whole and named by the key,
// so that every load of the key may share it; null, with the reason in `error`,
// for bytes it cannot use. Runs on the worker thread.
using AssetDecoder = std::shared_ptr<const void> (*)(std::string_view key, std::string_view bytes,
                                                     std::string& error);

class AssetReader {
 public:
  struct Job {
    // The caller's name for this read, given back with what was read.
    std::uint64_t id = 0;
    // The catalog key, which names what the decoder makes.
    std::string key;
    std::filesystem::path file;
    std::size_t maxBytes = 0;
    AssetDecoder decode = nullptr;
  };
  struct Finished {
    std::uint64_t id = 0;
    // A decoded job keeps no bytes, only what its decoder made.
    FileReadResult read;
    std::shared_ptr<const void> decoded;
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

  // Runs the job's decoder, if it has one, on bytes read whole; a decoded job
  // keeps no bytes, and bytes it cannot decode make the read a failure.
  [[nodiscard]] static std::shared_ptr<const void> Decode(const Job& job, FileReadResult& read);

#ifdef __EMSCRIPTEN__
  // In a browser page: a file under `folder` that the in-memory file system lacks
  // is fetched from `url` + its path inside the folder, and finishes when it
  // arrives. Without this (under node) a missing file is missing.
  static void FetchMissingFilesFrom(std::filesystem::path folder, std::string url);

 private:
  struct Fetched;
  void Fetch(Job job, const std::string& url);

  std::deque<Job> jobs_;
  // Shared with the fetches under way, which outlive a reader that goes first.
  std::shared_ptr<std::vector<Finished>> fetched_ = std::make_shared<std::vector<Finished>>();
#else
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
#endif
};

}  // namespace engine
