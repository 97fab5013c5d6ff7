// brackenfold-webview: shows one page of the maker's site over the game, under a
// bar with the page's title and a back button that closes it. Only the maker's
// site opens in it, no new windows open from it, and it keeps no cookies or
// storage once it closes. The game starts it with an argument list, never a shell.

#include <cstdio>
#include <gtk/gtk.h>
#include <string>
#include <vector>
#include <webkit2/webkit2.h>

#include "game/ui/web_view_arguments.h"
#include "tools/webview/navigation_rule.h"

namespace {

// GTK's signal callbacks are plain C function pointers of several shapes.
template <typename F>
GCallback Callback(F function) {
  // GLib calls the function back with the signal's own arguments, and this cast hides any mismatch
  // from the compiler, so check each handler's parameters against its signal by hand.
  return reinterpret_cast<GCallback>(reinterpret_cast<void (*)()>(function));
}

// TRUE tells WebKit the decision was made here; FALSE leaves it to WebKit's default handling,
// which is how an allowed page goes on loading.
gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
  // Only these two types carry a navigation decision, so the cast below depends on this test.
  // Response decisions are a different class.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  const auto& options = *static_cast<const game::LinkRequest*>(data);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // The address may be null, and a string_view must not be built from a null pointer, hence the
  // empty text below.
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  if (webview::DecideNavigation(uri ? uri : "", options.site, newWindow) ==
      webview::Navigation::Allow)
    return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// No page opens a window of its own.
GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void OnProgress(WebKitWebView* view, GParamSpec*, gpointer bar) {
  const double progress = webkit_web_view_get_estimated_load_progress(view);
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar), progress);
  // Hidden at 1.0 and shown again when a later load sets the estimate back below it.
  gtk_widget_set_visible(GTK_WIDGET(bar), progress < 1.0);
}

// The selectors match the widget names that main sets: "bar", "page" and "loading". Changing a
// name in one place only loses that widget's colours. A default screen must exist, so GTK has to
// be initialised first.
void Style(const game::WebViewColors& colors) {
  const std::string css = "#bar { background: " + colors.bar + "; padding: 8px; }\n" +
                          "#bar label, #bar button label { color: " + colors.text +
                          "; font-size: 20px; }\n" + "#page { background: " + colors.background +
                          "; }\n" + "#loading progress { background: " + colors.loadingIndicator +
                          "; }\n";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen holds its own reference to the provider, so the styles outlive this one.
  g_object_unref(provider);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  // Copied before gtk_init_check, which may remove arguments it recognises from argv.
  const std::vector<std::string> arguments(argv, argv + argc);
  const auto options = game::ParseHelperArguments(arguments, error);
  if (!options) {
    std::fprintf(stderr, "brackenfold-webview: %s\n", error.c_str());
    return 2;
  }
  // The first page must pass the same rule as later navigations. A refusal exits with 2, like bad
  // arguments, before a display is needed; a missing display exits with 1.
  if (webview::DecideNavigation(options->page.url, options->site, false) !=
      webview::Navigation::Allow) {
    std::fprintf(stderr, "brackenfold-webview: the page is outside the maker's site\n");
    return 2;
  }
  // Unlike gtk_init, this returns false when no display can be opened, so the program can report
  // it and choose its exit code.
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "brackenfold-webview: no display\n");
    return 1;
  }
  Style(options->colors);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), options->page.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  gtk_widget_set_name(window, "page");
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window), column);

  GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 16);
  gtk_widget_set_name(bar, "bar");
  GtkWidget* back = gtk_button_new_with_label(options->page.backLabel.c_str());
  gtk_box_pack_start(GTK_BOX(bar), back, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(bar), gtk_label_new(options->page.title.c_str()), TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 0);
  GtkWidget* loading = gtk_progress_bar_new();
  gtk_widget_set_name(loading, "loading");
  gtk_box_pack_start(GTK_BOX(column), loading, FALSE, FALSE, 0);

  // An ephemeral context keeps cookies, caches and storage in memory only.
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  GtkWidget* view = webkit_web_view_new_with_context(context);
  gtk_box_pack_start(GTK_BOX(column), view, TRUE, TRUE, 0);
  // The handler gets a pointer to options, not a copy. That holds because options is a local of
  // main and outlives gtk_main. The const_cast is there only because signal data is a plain void
  // pointer; OnDecidePolicy reads it as const.
  g_signal_connect(view, "decide-policy", Callback(OnDecidePolicy),
                   const_cast<game::LinkRequest*>(&*options));
  g_signal_connect(view, "create", Callback(OnCreate), nullptr);
  g_signal_connect(view, "notify::estimated-load-progress", Callback(OnProgress), loading);
  // The back button and the closing of the window both end gtk_main, after which main returns 0.
  g_signal_connect(back, "clicked", Callback(gtk_main_quit), nullptr);
  g_signal_connect(window, "destroy", Callback(gtk_main_quit), nullptr);

  // Loaded after the handlers are connected, so that the first navigation also goes through
  // OnDecidePolicy and its progress reaches the bar.
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), options->page.url.c_str());
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(context);
  return 0;
}
