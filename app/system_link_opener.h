#pragma once
// How a link leaves the game on this platform, once the parental gate has let it
// through: in our in-app web view (brackenfold-webview, beside the executable)
// when it is installed, otherwise in the system browser; in a browser, in a new
// tab. The web view is started with an argument list, never through a shell.

#include <sys/types.h>

#include "game/ui/link_opener.h"

namespace app {

class SystemLinkOpener final : public game::LinkOpener {
 public:
  ~SystemLinkOpener() override;
  void Open(const game::LinkRequest& request) override;
  // Whether the web view it started is still open; the game pauses meanwhile.
  [[nodiscard]] bool ViewOpen();

 private:
  bool StartWebView(const game::LinkRequest& request);
  pid_t view_ = -1;
};

}  // namespace app
