#include "shell/run.hpp"

#include "context/embed/embedded_files.hpp"
#include "framework/gtk/gtk_backend.hpp"
#include "framework/system/fatal.hpp"
#include "shell/assembly.hpp"
#include "shell/leaving.hpp"

namespace morvendel::shell {

void run() {
  // Lives as long as the process: the loop below never returns.
  const CommandDispatcher commands;
  auto builder = assemble_application(commands);
  auto context = build_context_on_thread(embed::embedded_file_table());
  const std::string name = context.display_name;
  auto backend = framework::gtk::GtkBackend::create();
  if (!backend) framework::fatal(framework::run_error_text(name, backend.error()));
  auto app = std::move(builder).build(std::move(context), std::move(*backend));
  if (!app) framework::fatal(framework::run_error_text(name, app.error()));
  app->run(on_run_event);
}

}  // namespace morvendel::shell
