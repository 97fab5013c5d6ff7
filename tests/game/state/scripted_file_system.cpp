/*
 * Sits between the save code and the real file system. Each operation first goes through Begin,
 * which records the step, runs the hook and compares the call with the scripted failure. A match
 * returns the scripted error without touching the disk, except in Close; otherwise the call is
 * passed on. The recorded calls are also what occurrences are counted from, so clearing them
 * during a test restarts the count.
 */
#include "tests/game/state/scripted_file_system.h"

#include <algorithm>

namespace testing_support {
namespace {

engine::FileReadResult FailedRead(const std::filesystem::path& path, std::error_code error) {
  engine::FileReadResult result;
  result.status = engine::FileReadStatus::Failed;
  result.error = path.string() + " cannot be read: " + error.message();
  result.code = error;
  return result;
}

}  // namespace

bool ScriptedFileSystem::Begin(Step step) {
  // Counted before this call is added, so the first call of a step is occurrence 0. With a failure
  // of Write at occurrence 1, the first Write sees 0 and passes, the second sees 1 and fails, and
  // the third sees 2 and passes.
  const auto earlier = std::count(calls.begin(), calls.end(), step);
  calls.push_back(step);
  // The hook runs before the failure is looked at, so it can still set or clear the failure for
  // this very call.
  if (beforeEach) beforeEach(step);
  return failure && failure->step == step && failure->occurrence == earlier;
}

engine::FileReadResult ScriptedFileSystem::OpenForReading(const std::filesystem::path& path,
                                                          int& fd) {
  fd = -1;
  if (Begin(Step::OpenForReading)) return FailedRead(path, failure->error);
  return real_.OpenForReading(path, fd);
}

engine::FileReadResult ScriptedFileSystem::Read(int fd, const std::filesystem::path& path,
                                                std::size_t maxBytes) {
  if (Begin(Step::Read)) return FailedRead(path, failure->error);
  return real_.Read(fd, path, maxBytes);
}

std::error_code ScriptedFileSystem::Open(const std::filesystem::path& path, int& fd) {
  if (Begin(Step::Open)) return failure->error;
  return real_.Open(path, fd);
}

std::error_code ScriptedFileSystem::Write(int fd, const std::byte* data, std::size_t size,
                                          std::size_t& written) {
  // Set first, so that a scripted failure reports no bytes written.
  written = 0;
  if (Begin(Step::Write)) return failure->error;
  // A capped write succeeds but is short, and the caller has to loop. With writeChunk 4, ten bytes
  // need at least three calls, of 4, 4 and 2.
  return real_.Write(fd, data, std::min(size, writeChunk), written);
}

std::error_code ScriptedFileSystem::Flush(int fd) {
  if (Begin(Step::Flush)) return failure->error;
  return real_.Flush(fd);
}

std::error_code ScriptedFileSystem::Close(int fd) {
  const bool fail = Begin(Step::Close);
  const std::error_code error = real_.Close(fd);  // the descriptor goes either way
  return fail ? failure->error : error;
}

std::error_code ScriptedFileSystem::Rename(const std::filesystem::path& from,
                                           const std::filesystem::path& to) {
  if (Begin(Step::Rename)) return failure->error;
  return real_.Rename(from, to);
}

std::error_code ScriptedFileSystem::SyncFolder(const std::filesystem::path& folder) {
  if (Begin(Step::SyncFolder)) return failure->error;
  return real_.SyncFolder(folder);
}

std::error_code ScriptedFileSystem::Remove(const std::filesystem::path& path) {
  if (Begin(Step::Remove)) return failure->error;
  return real_.Remove(path);
}

}  // namespace testing_support
