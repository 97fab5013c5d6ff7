/*
 * Jobs pass from Submit's queue to Run, which reads and decodes with the lock released, then
 * appends the outcome, failures included, to the list TakeFinished empties. Destruction raises a
 * stop flag and joins the thread.
 */
#include "engine/assets/asset_reader.h"

#include <utility>

#include "engine/core/quoted_text.h"

namespace engine {

std::shared_ptr<const void> AssetReader::Decode(const Job& job, FileReadResult& read) {
  if (!job.decode || !read.ok) return nullptr;
  std::string error;
  std::shared_ptr<const void> decoded = job.decode(job.key, read.bytes, error);
  // Freed on failure too, so a decoder's result must not point into these bytes.
  read.bytes = {};
  if (!decoded) {
    read.ok = false;
    read.status = FileReadStatus::Failed;
    read.error = QuoteForMessage(job.file.string()) + " cannot be decoded: " + error;
  }
  return decoded;
}

}  // namespace engine

#ifndef __EMSCRIPTEN__  // the browser's reader is in asset_reader_web.cpp
namespace engine {

AssetReader::~AssetReader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AssetReader::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  // Tested outside the lock, so Submit calls must not overlap.
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wake_.notify_one();
}

std::vector<AssetReader::Finished> AssetReader::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void AssetReader::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the job in hand has already left it.
  idle_.wait(lock, [this] { return (jobs_.empty() && !reading_) || stopping_; });
}

void AssetReader::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    reading_ = true;
    lock.unlock();
    FileReadResult read = ReadWholeFile(job.file, job.maxBytes);
    std::shared_ptr<const void> decoded = Decode(job, read);
    lock.lock();
    // Cleared under the same lock as the append, so a woken waiter finds the last result listed.
    reading_ = false;
    finished_.push_back({job.id, std::move(read), std::move(decoded)});
    if (jobs_.empty()) idle_.notify_all();
  }
  // Releases waiters when stopping leaves jobs queued.
  idle_.notify_all();
}

}  // namespace engine
#endif
