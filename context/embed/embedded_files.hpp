#pragma once
#include "framework/embed/file_table.hpp"

namespace morvendel::embed {

// The web client's build output, generated at build time by morvendel_embed_files().
const FileTable& embedded_file_table();

}  // namespace morvendel::embed
