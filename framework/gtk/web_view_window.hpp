/*
 * Declares the GTK and WebKit window. create is the only way to build one and returns it in a
 * shared_ptr, which on_destroyed relies on through shared_from_this. The public on_* methods are
 * the entry points the implementation's signal handlers call. The protected *_impl overrides carry
 * out the Window base class's operations.
 */
#pragma once
#include <expected>
#include <memory>
#include <string>

#include "framework/app/context.hpp"
#include "framework/channel/call_admission.hpp"
#include "framework/channel/top_frame_key.hpp"
#include "framework/platform/backend.hpp"
#include "framework/platform/window.hpp"

// Forward declarations keep the GTK and WebKit headers out of files that include this one.
typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _JSCValue JSCValue;

namespace morvendel::framework::gtk {

// A GTK toplevel holding one WebKit web view that shows the embedded page.
class WebViewWindow final : public Window, public std::enable_shared_from_this<WebViewWindow> {
 public:
  static std::expected<std::shared_ptr<WebViewWindow>, std::string> create(WebKitWebContext* web_context,
                                                                           const AppContext& context,
                                                                           const WindowConfig& config,
                                                                           WindowCallbacks callbacks);
  ~WebViewWindow() override;

  // Signal handlers reach the window through these.
  void on_close_requested(bool& keep_open);
  void on_destroyed();
  void on_focus(bool focused);
  void on_document_committed();
  void on_page_message(JSCValue* message, std::function<void(CommandResult)> reply);
  // The page never leaves the application's origin.
  bool may_navigate_to(std::string_view uri) const;

 protected:
  WindowResult show_impl() override;
  WindowResult hide_impl() override;
  WindowResult minimize_impl() override;
  WindowResult unminimize_impl() override;
  WindowResult set_focus_impl() override;
  WindowResult request_user_attention_impl() override;
  bool is_visible_impl() const override;
  std::string url_impl() const override;
  WindowResult eval_impl(std::string_view script) override;
  WindowResult close_impl() override;

 private:
  WebViewWindow(AppOrigin origin, const WindowConfig& config, WindowCallbacks callbacks);

  // The origin that may_navigate_to checks, and that create uses to form the page URL.
  AppOrigin origin_;
  WindowCallbacks callbacks_;
  GtkWidget* window_ = nullptr;  // owned by GTK's toplevel list until destroyed
  WebKitWebView* view_ = nullptr;
  // Set by a page's hello message, forgotten on each document commit, and consulted before every
  // command.
  TopFrameKey top_frame_key_;
  // Supplies the size limit read in on_page_message, and admits or refuses each call before it is
  // parsed.
  CallAdmission calls_;
};

}  // namespace morvendel::framework::gtk
