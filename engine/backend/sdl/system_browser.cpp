#include "engine/backend/sdl/system_browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In the browser the page opens in a new tab of its own: with noopener it gets no
// handle on the game's tab, and with noreferrer it is not told where it came from.
// JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, brackenfold_open_in_new_tab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on
#else
#include <SDL.h>
#endif

namespace engine {

bool OpenInSystemBrowser(const std::string& url, std::string& error) {
#ifdef __EMSCRIPTEN__
  // With noopener window.open answers null whether or not the tab opened, so
  // there is nothing to report.
  static_cast<void>(error);
  brackenfold_open_in_new_tab(url.c_str());
  return true;
#else
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
#endif
}

}  // namespace engine
