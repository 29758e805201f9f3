#pragma once
#include <string>

#include "context/embed/gen/table_model.hpp"

namespace morvendel::embed {

// The C++ source that defines embedded_file_table() over `model`. Data is written as escaped
// string literals, which compile far faster than brace lists of numbers; the output depends on
// the model alone, so the same input folder always gives the same bytes.
std::string emit_table_source(const TableModel& model);

}  // namespace morvendel::embed
