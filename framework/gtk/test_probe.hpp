#pragma once

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitSettings WebKitSettings;

namespace morvendel::framework::gtk {

// Test builds only (empty otherwise): MORVENDEL_CONSOLE_STDOUT=1 writes the page's console to
// standard output, and MORVENDEL_PROBE_SCRIPT names a file whose text runs as an async function
// in the page once it has loaded; its result is printed as "MORVENDEL_PROBE <json>".
void configure_test_settings(WebKitSettings* settings);
void run_test_probe(WebKitWebView* view);

}  // namespace morvendel::framework::gtk
