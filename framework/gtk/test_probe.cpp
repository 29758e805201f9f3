#include "framework/gtk/test_probe.hpp"

#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <memory>

#include "framework/app/context.hpp"
#include "framework/gtk/gobject_ptr.hpp"

namespace morvendel::framework::gtk {

#ifdef MORVENDEL_TEST_HOOKS

namespace {

void print_probe_result(GObject* view, GAsyncResult* result, gpointer) {
  GError* raw_error = nullptr;
  GObjectPtr<JSCValue> value{
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &raw_error)};
  GErrorPtr error{raw_error};
  if (error) {
    std::printf("MORVENDEL_PROBE_ERROR %s\n", error->message);
  } else {
    GCharPtr json{jsc_value_to_json(value.get(), 0)};
    std::printf("MORVENDEL_PROBE %s\n", json ? json.get() : "undefined");
  }
  std::fflush(stdout);
}

}  // namespace

void configure_test_settings(WebKitSettings* settings) {
  if (const char* flag = std::getenv("MORVENDEL_CONSOLE_STDOUT"); flag != nullptr && flag[0] == '1') {
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  }
}

void run_test_probe(WebKitWebView* view) {
  // Once per load: a test that makes the page load again sees the probe again.
  const char* path = std::getenv("MORVENDEL_PROBE_SCRIPT");
  if (path == nullptr) return;
  std::ifstream file{path};
  std::string body{std::istreambuf_iterator<char>{file}, {}};
  webkit_web_view_call_async_javascript_function(view, body.c_str(), static_cast<gssize>(body.size()), nullptr,
                                                 nullptr, nullptr, nullptr, print_probe_result, nullptr);
}

void add_test_page_scripts(WebKitUserContentManager* content, const AppContext& context) {
  if (!context.test_page_script) return;
  const std::string& source = *context.test_page_script;
  std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)> script{
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr),
      &webkit_user_script_unref};
  webkit_user_content_manager_add_script(content, script.get());
}

#else

void configure_test_settings(WebKitSettings*) {}
void run_test_probe(WebKitWebView*) {}
void add_test_page_scripts(WebKitUserContentManager*, const AppContext&) {}

#endif

}  // namespace morvendel::framework::gtk
