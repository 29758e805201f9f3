#include "framework/gtk/main_thread.hpp"

#include <glib.h>

#include <chrono>
#include <future>
#include <memory>

namespace morvendel::framework::gtk {
namespace {

using Result = std::expected<void, std::string>;
using Task = std::packaged_task<Result()>;

gboolean run_task(gpointer data) {
  (**static_cast<std::shared_ptr<Task>*>(data))();
  return G_SOURCE_REMOVE;
}

void drop_task(gpointer data) { delete static_cast<std::shared_ptr<Task>*>(data); }

}  // namespace

Result run_on_main_thread_and_wait(std::function<Result()> task) {
  if (g_main_context_is_owner(g_main_context_default())) return task();
  auto shared = std::make_shared<Task>(std::move(task));
  auto answer = shared->get_future();
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_task, new std::shared_ptr<Task>{shared}, drop_task);
  if (answer.wait_for(std::chrono::seconds{5}) != std::future_status::ready) {
    return std::unexpected{std::string{"the main thread did not answer"}};
  }
  try {
    return answer.get();
  } catch (const std::future_error&) {  // the loop ended before the task ran
    return std::unexpected{std::string{"the main thread did not answer"}};
  }
}

}  // namespace morvendel::framework::gtk
