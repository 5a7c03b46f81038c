# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT

# Each room of the source tree (core, platform, ui) is seen by the compiler only through an
# include directory of its own that holds nothing but that room, so "platform/screen.h"
# resolves only for targets that link the platform library. A wrong include between rooms
# is then a compile error, not a habit to keep.
set(TINTWELL_ROOMS_DIR ${PROJECT_BINARY_DIR}/rooms)

function(tintwell_room target room)
    set(dir ${TINTWELL_ROOMS_DIR}/${room})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room} ${dir}/${room} SYMBOLIC)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${dir}>)
endfunction()
