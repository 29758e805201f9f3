# morvendel_embed_files(<target> <dist-folder>): a static library defining embedded_file_table()
# over every file in <dist-folder>. It is generated again whenever a file there is added,
# removed or changed.
function(morvendel_embed_files target dist)
  get_filename_component(dist "${dist}" ABSOLUTE)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS LIST_DIRECTORIES false "${dist}/*")
  list(SORT inputs)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  # Rewritten only when the list changes, so a removed file also makes the table stale.
  file(CONFIGURE OUTPUT "${work}/inputs.txt" CONTENT "${inputs}")
  set(out "${work}/embedded_files.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND morvendel-embed-gen "${dist}" "${out}"
    DEPENDS morvendel-embed-gen "${work}/inputs.txt" ${inputs}
    COMMENT "Embedding the files of ${dist}"
    VERBATIM)
  add_library(${target} STATIC "${out}")
  target_link_libraries(${target} PUBLIC morvendel_framework_embed)
  # The data is one long string literal per file.
  set_source_files_properties("${out}" PROPERTIES COMPILE_OPTIONS "-Wno-overlength-strings")
endfunction()
