#pragma once
#include "framework/app/context.hpp"

typedef struct _WebKitWebContext WebKitWebContext;

namespace morvendel::framework::gtk {

// Serves the embedded file table at the application's own origin, as a secure scheme.
void register_app_scheme(WebKitWebContext* web_context, const AppContext& context);

}  // namespace morvendel::framework::gtk
