# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds for finding faults rather than for shipping.
#
# FORMKERN_SANITIZE: sanitizers for everything that is built, for example
# "address,undefined" or "thread". Any finding ends the process.
set(FORMKERN_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")
if(FORMKERN_SANITIZE)
    add_compile_options(-fsanitize=${FORMKERN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${FORMKERN_SANITIZE})
endif()

# FORMKERN_FUZZ: the libFuzzer targets of fuzz/, with AddressSanitizer and
# UndefinedBehaviorSanitizer; needs clang.
option(FORMKERN_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(FORMKERN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "FORMKERN_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
