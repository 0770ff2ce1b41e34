/*
 * Builds Label12's title text once and finds a window element's layout row by its name in
 * kForm1Elements, searching the fixed table in order.
 */
#include "app/form1_layout.h"

#include <stdexcept>
#include <string>

namespace korvex::app {

std::string_view TitleText() {
    static const std::string title = std::string(kProductName) + " (" + kEditionName + ")";
    return title;
}

const ElementLayout& FindElement(std::string_view name) {
    for (const auto& element : kForm1Elements) {
        if (element.name == name) return element;
    }
    // A name the table lacks throws std::out_of_range; names must match exactly.
    throw std::out_of_range("no element " + std::string(name) + " in Form1's layout");
}

}  // namespace korvex::app
