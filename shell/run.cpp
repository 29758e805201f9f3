#include "shell/run.hpp"

#include "context/embed/embedded_files.hpp"
#include "framework/fatal.hpp"
#include "framework/gtk/gtk_backend.hpp"
#include "shell/assembly.hpp"
#include "shell/leaving.hpp"

namespace morvendel::shell {

void run() {
  auto builder = assemble_application();
  auto context = build_context_on_thread(embed::embedded_file_table());
  auto backend = framework::gtk::GtkBackend::create();
  if (!backend) framework::fatal("error while running Morvendel: " + backend.error());
  auto app = std::move(builder).build(std::move(context), std::move(*backend));
  if (!app) framework::fatal("error while running Morvendel: " + app.error());
  app->run(on_run_event);
}

}  // namespace morvendel::shell
