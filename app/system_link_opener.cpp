/*
 * Opens a link in a helper process if one can be started, and otherwise in the system browser.
 * view_ holds the helper's process id, or -1 when there is none. ViewOpen() also reaps a helper
 * that has exited, so it runs before each new start.
 */
#include "app/system_link_opener.h"

#include <cstring>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#endif

#include "engine/core/log.h"
#include "engine/core/quoted_text.h"

#include "game/ui/web_view_arguments.h"
#if BRACKENFOLD_HAS_WINDOW
#include "engine/backend/sdl/system_browser.h"
#endif

extern char** environ;

namespace app {
namespace {

#ifndef __EMSCRIPTEN__
std::filesystem::path WebViewProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path() / "brackenfold-webview";
}
#endif

}  // namespace

SystemLinkOpener::~SystemLinkOpener() {
  // The page closes with the game.
  if (ViewOpen()) {
    kill(view_, SIGTERM);
    waitpid(view_, nullptr, 0);
  }
}

bool SystemLinkOpener::ViewOpen() {
  if (view_ <= 0) return false;
  // With WNOHANG, 0 means the child still runs; its pid means it has just been reaped and -1 is an
  // error, and both clear view_.
  if (waitpid(view_, nullptr, WNOHANG) == 0) return true;
  view_ = -1;
  return false;
}

bool SystemLinkOpener::StartWebView(const game::LinkRequest& request) {
#ifdef __EMSCRIPTEN__
  static_cast<void>(request);
  return false;
#else
  const std::filesystem::path program = WebViewProgram();
  if (program.empty() || access(program.c_str(), X_OK) != 0) return false;
  std::vector<std::string> arguments = game::HelperArguments(program.string(), request);
  std::vector<char*> argv;
  // These pointers lead into `arguments`, which must stay unchanged until posix_spawn returns.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int failed = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    // posix_spawn returns its error number instead of setting errno.
    engine::Log::Warning(
        "The web view could not be started: " + std::string(std::strerror(failed)) + ".");
    return false;
  }
  view_ = child;
  return true;
#endif
}

void SystemLinkOpener::Open(const game::LinkRequest& request) {
  // While a view is open a further link is dropped, so view_ keeps the one running child.
  if (ViewOpen() || StartWebView(request)) return;
#if BRACKENFOLD_HAS_WINDOW
  std::string error;
  if (!engine::OpenInSystemBrowser(request.page.url, error))
    engine::Log::Warning("The page " + engine::QuoteForMessage(request.page.url) +
                         " could not be opened: " + error + ".");
#else
  engine::Log::Warning("This build opens no pages.");
#endif
}

}  // namespace app
