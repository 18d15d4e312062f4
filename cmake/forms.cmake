# bisection_add_forms(TARGET NAME FILES <form.ui>...): compiles each Qt Designer
# description with compile_form at build time and adds the results to TARGET's resources as
# ":/forms/<form>.ui", where LoadForm reads them.
function(bisection_add_forms target name)
    cmake_parse_arguments(PARSE_ARGV 2 forms "" "" "FILES")
    set(compiled)
    foreach(form IN LISTS forms_FILES)
        get_filename_component(file ${form} NAME)
        get_filename_component(stem ${form} NAME_WE)
        # Not named .ui, which would have uic take it for a description.
        set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}/${stem}.form)
        set_source_files_properties(${output} PROPERTIES QT_RESOURCE_ALIAS ${file})
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${name}
            COMMAND compile_form ${CMAKE_CURRENT_SOURCE_DIR}/${form} ${output}
            DEPENDS compile_form ${form}
            COMMENT "Compiling form ${file}"
            VERBATIM)
        list(APPEND compiled ${output})
    endforeach()
    qt_add_resources(${target} ${name}
        PREFIX /forms
        BASE ${CMAKE_CURRENT_BINARY_DIR}/${name}
        FILES ${compiled}
        OPTIONS -no-compress ${BISECTION_RCC_OPTIONS}
    )
endfunction()
