#pragma once
#include <string_view>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace morvendel::framework::gtk {

// Test builds only (inert otherwise): with MORVENDEL_WEBDRIVER=1 in its environment the program
// can be driven through WebKit's WebDriver. The driver's session gets the main window's view,
// and closing the session's browsing context closes that window.
// Once, before anything is printed: the driver kills the program, so output goes out by lines.
void prepare_automation();
void allow_automation(WebKitWebContext* context);
// Whether the window with this label is the one the driver controls; its view must be built
// with "is-controlled-by-automation" set.
bool is_automation_window(std::string_view window_label);
void adopt_automation_view(WebKitWebView* view);

}  // namespace morvendel::framework::gtk
