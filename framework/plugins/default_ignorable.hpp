#pragma once

namespace morvendel::framework::plugins {

// Whether Unicode lists `code_point` as default-ignorable: drawn as nothing when a font has no
// glyph for it, so that text holding one looks the same as text without it.
bool is_default_ignorable(char32_t code_point);

}  // namespace morvendel::framework::plugins
