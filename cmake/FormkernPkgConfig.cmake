# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# formkern_install_pkgconfig(<library> DESCRIPTION <text> REQUIRES <module>...)
#
# Installs a .pc file for <library> into <libdir>/pkgconfig for hosts that
# build with pkg-config. The file and the module are named after the library
# file (formkern_34a, or formkern_34a_qt6 in the Qt 6 build), and so is a
# required module that names a library of this project.
#
# With a relative CMAKE_INSTALL_LIBDIR the prefix is found from the file's
# own place (${pcfiledir}), so that a moved install still works; libdir and
# includedir lie below it. An absolute CMAKE_INSTALL_LIBDIR or
# CMAKE_INSTALL_INCLUDEDIR is written as it is, and the prefix then is the
# one of the install step (`cmake --install <build> --prefix <dir>`).

set(FORMKERN_PKGCONFIG_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/formkern.pc.in)

function(formkern_install_pkgconfig library)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESCRIPTION" "REQUIRES")

    if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
        # Filled in by the install step below.
        set(PC_PREFIX "@PC_PREFIX@")
        set(PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
    else()
        # From <prefix>/<libdir>/pkgconfig back up to <prefix>.
        file(RELATIVE_PATH up "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
        string(REGEX REPLACE "/$" "" up "${up}")
        set(PC_PREFIX "\${pcfiledir}/${up}")
        set(PC_LIBDIR "\${exec_prefix}/${CMAKE_INSTALL_LIBDIR}")
    endif()
    if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
        set(PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
    else()
        set(PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
    endif()
    set(PC_NAME "$<TARGET_FILE_BASE_NAME:${library}>")
    set(PC_DESCRIPTION "${ARG_DESCRIPTION}")
    set(PC_VERSION ${PROJECT_VERSION})
    set(PC_INCLUDE_FOLDER ${FORMKERN_INCLUDE_FOLDER})
    set(requires "")
    foreach(module IN LISTS ARG_REQUIRES)
        string(REGEX MATCH "^[^ ]+" name "${module}")
        if(TARGET ${name})
            string(REGEX REPLACE "^[^ ]+" "$<TARGET_FILE_BASE_NAME:${name}>" module "${module}")
        endif()
        list(APPEND requires "${module}")
    endforeach()
    string(JOIN ", " PC_REQUIRES ${requires})

    set(stage ${PROJECT_BINARY_DIR}/pkgconfig/${library}.pc.in)
    set(output ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc)
    configure_file(${FORMKERN_PKGCONFIG_TEMPLATE} ${stage}.in @ONLY)
    # The library's file name is known once all targets are configured.
    file(GENERATE OUTPUT ${stage} INPUT ${stage}.in)

    install(CODE "
        set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
        configure_file(\"${stage}\" \"${output}\" @ONLY)
    ")
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
