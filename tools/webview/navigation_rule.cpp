/*
 * Refuses a new window before looking at its address; otherwise the site check alone decides.
 */
#include "tools/webview/navigation_rule.h"

#include "game/ui/web_links.h"

namespace webview {

Navigation DecideNavigation(std::string_view url, std::string_view site, bool newWindow) {
  if (newWindow) return Navigation::Block;
  return game::IsWithinSite(url, site) ? Navigation::Allow : Navigation::Block;
}

}  // namespace webview
