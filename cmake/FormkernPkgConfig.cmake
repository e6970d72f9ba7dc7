# formkern_install_pkgconfig(<library> DESCRIPTION <text> REQUIRES <module>...)
#
# Installs <library>.pc into <libdir>/pkgconfig for hosts that build with
# pkg-config. libdir and includedir follow CMAKE_INSTALL_LIBDIR and
# CMAKE_INSTALL_INCLUDEDIR: below ${prefix} when they are relative, as given
# when they are absolute. The prefix is the one of the install step, so that
# `cmake --install <build> --prefix <dir>` yields a file that points at <dir>.

set(FORMKERN_PKGCONFIG_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/formkern.pc.in)

function(formkern_install_pkgconfig library)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESCRIPTION" "REQUIRES")

    if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
        set(PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
    else()
        set(PC_LIBDIR "\${exec_prefix}/${CMAKE_INSTALL_LIBDIR}")
    endif()
    if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
        set(PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
    else()
        set(PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
    endif()
    set(PC_NAME ${library})
    set(PC_DESCRIPTION "${ARG_DESCRIPTION}")
    set(PC_VERSION ${PROJECT_VERSION})
    string(JOIN ", " PC_REQUIRES ${ARG_REQUIRES})
    # Filled in by the install step below.
    set(PC_PREFIX "@PC_PREFIX@")

    set(stage ${PROJECT_BINARY_DIR}/pkgconfig/${library}.pc.in)
    set(output ${PROJECT_BINARY_DIR}/pkgconfig/${library}.pc)
    configure_file(${FORMKERN_PKGCONFIG_TEMPLATE} ${stage} @ONLY)

    install(CODE "
        set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
        configure_file(\"${stage}\" \"${output}\" @ONLY)
    ")
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
