#include "framework/gtk/scheme_handler.hpp"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <string>

#include "framework/assets/asset_server.hpp"
#include "framework/gtk/gobject_ptr.hpp"

namespace morvendel::framework::gtk {
namespace {

struct SchemeSource {
  AppOrigin origin;
  const embed::FileTable* files;
  std::string csp;
};

void finish(WebKitURISchemeRequest* request, const AssetResponse& asset) {
  GBytes* bytes = g_bytes_new(asset.body.data(), asset.body.size());
  GObjectPtr<GInputStream> stream{g_memory_input_stream_new_from_bytes(bytes)};
  g_bytes_unref(bytes);
  GObjectPtr<WebKitURISchemeResponse> response{
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(asset.body.size()))};
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(asset.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), asset.content_type.c_str());
  // Once headers are set, Content-Type must be among them too, or nosniff refuses scripts and styles.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", asset.content_type.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  if (asset.content_security_policy) {
    soup_message_headers_append(headers, "Content-Security-Policy", asset.content_security_policy->c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& source = *static_cast<const SchemeSource*>(data);
  std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  if (!source.origin.holds(uri)) {
    GErrorPtr error{g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host")};
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  auto path = uri.substr(source.origin.text().size());
  finish(request, serve_asset(*source.files, path.empty() ? "/" : path, source.csp));
}

void delete_source(gpointer data) { delete static_cast<SchemeSource*>(data); }

}  // namespace

void register_app_scheme(WebKitWebContext* web_context, const AppContext& context) {
  const std::string& scheme = context.origin.scheme;
  webkit_web_context_register_uri_scheme(web_context, scheme.c_str(), serve,
                                         new SchemeSource{context.origin, context.files, context.content_security_policy},
                                         delete_source);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace morvendel::framework::gtk
