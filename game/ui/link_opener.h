#pragma once
// The one way out of the app to a web page, behind the parental gate. The app
// installs the opener for its platform (the in-app web view, the system browser,
// a new browser tab); scripted and headless runs install a recorder instead, which
// keeps what would have opened so that the state dump can show it.

#include <string>
#include <vector>

#include "game/ui/web_links.h"

namespace game {

struct LinkRequest {
  WebPage page;
  WebViewColors colors;
  // The maker's site, the only one the page may lead on to.
  std::string site;
  bool operator==(const LinkRequest&) const = default;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void Open(const LinkRequest& request) = 0;

  // The opener in use; nullptr when none is installed, and then nothing opens.
  [[nodiscard]] static LinkOpener* Current() { return current_; }
  // The caller keeps the opener alive while it is installed; nullptr removes it.
  static void Install(LinkOpener* opener) { current_ = opener; }

 private:
  static inline LinkOpener* current_ = nullptr;
};

// Opens nothing and keeps every request, in order.
class RecordingLinkOpener final : public LinkOpener {
 public:
  void Open(const LinkRequest& request) override { opened.push_back(request); }
  std::vector<LinkRequest> opened;
};

}  // namespace game
