# Compiles a GResource bundle into an OBJECT library, so that its constructor
# is kept when linked into an executable (a static library would drop it).
function(add_gresource_bundle target xml_file)
  get_filename_component(xml_dir ${xml_file} DIRECTORY)
  set(out_c ${CMAKE_CURRENT_BINARY_DIR}/${target}.c)
  execute_process(
    COMMAND ${GLIB_COMPILE_RESOURCES} --generate-dependencies --sourcedir=${xml_dir} ${xml_file}
    OUTPUT_VARIABLE deps_raw OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" deps "${deps_raw}")
  add_custom_command(
    OUTPUT ${out_c}
    COMMAND ${GLIB_COMPILE_RESOURCES} --generate-source --sourcedir=${xml_dir}
            --c-name ${target} --target=${out_c} ${xml_file}
    DEPENDS ${xml_file} ${deps}
    COMMENT "Compiling resources ${target}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${xml_file})
  add_library(${target} OBJECT ${out_c})
  target_link_libraries(${target} PRIVATE PkgConfig::GTK3)
  set_source_files_properties(${out_c} PROPERTIES COMPILE_OPTIONS "-w")
endfunction()
