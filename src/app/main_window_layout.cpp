// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window_layout.h"

#include <string>

namespace korvex::app {

// Built once on the first call; the static string outlives every view returned.
std::string_view TitleText() {
    static const std::string title = std::string(kProductName) + " (" + kEditionName + ")";
    return title;
}

}  // namespace korvex::app
