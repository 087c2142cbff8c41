# SPDX-License-Identifier: GPL-3.0-or-later
# Shared build settings for every target of the project.
add_library(cadrelia_settings INTERFACE)
target_compile_features(cadrelia_settings INTERFACE cxx_std_20)
target_compile_options(cadrelia_settings INTERFACE -Wall -Wextra -Wshadow -Wpedantic)
if(CADRELIA_WERROR)
  target_compile_options(cadrelia_settings INTERFACE -Werror)
endif()
target_compile_definitions(cadrelia_settings INTERFACE QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS)
if(CADRELIA_SANITIZE)
  target_compile_options(cadrelia_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cadrelia_settings INTERFACE -fsanitize=address,undefined)
endif()
