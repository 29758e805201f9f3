#pragma once

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitSettings WebKitSettings;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace morvendel::framework {
struct AppContext;
}

namespace morvendel::framework::gtk {

// Test builds only (empty otherwise): MORVENDEL_CONSOLE_STDOUT=1 writes the page's console to
// standard output, and MORVENDEL_PROBE_SCRIPT names a file whose text runs as an async function
// in the page once it has loaded; its result is printed as "MORVENDEL_PROBE <json>".
void configure_test_settings(WebKitSettings* settings);
void run_test_probe(WebKitWebView* view);
// Test builds only: AppContext::test_page_script runs in the page before the page's own scripts.
void add_test_page_scripts(WebKitUserContentManager* content, const AppContext& context);

}  // namespace morvendel::framework::gtk
