#include "framework/gtk/automation.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace morvendel::framework::gtk {

#ifdef MORVENDEL_TEST_HOOKS

namespace {

// The window whose page may call commands; the driver must see that page and no other.
constexpr std::string_view driven_window_label = "main";

WebKitWebView* driven_view = nullptr;  // weak: cleared when the view goes

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer) {
  // The program opens no windows for the driver: its browsing context is the main window.
  return driven_view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), nullptr);
}

void on_view_close(WebKitWebView* view, gpointer) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  if (gtk_widget_is_toplevel(toplevel)) gtk_widget_destroy(toplevel);
}

bool automation_requested() {
  const char* flag = std::getenv("MORVENDEL_WEBDRIVER");
  return flag != nullptr && std::strcmp(flag, "1") == 0;
}

}  // namespace

void prepare_automation() {
  if (automation_requested()) std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

void allow_automation(WebKitWebContext* context) {
  if (!automation_requested() || webkit_web_context_is_automation_allowed(context)) return;
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), nullptr);
}

bool is_automation_window(std::string_view window_label) {
  return automation_requested() && window_label == driven_window_label;
}

void adopt_automation_view(WebKitWebView* view) {
  driven_view = view;
  g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&driven_view));
  g_signal_connect(view, "close", G_CALLBACK(on_view_close), nullptr);
}

#else

void prepare_automation() {}
void allow_automation(WebKitWebContext*) {}
bool is_automation_window(std::string_view) { return false; }
void adopt_automation_view(WebKitWebView*) {}

#endif

}  // namespace morvendel::framework::gtk
