// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "page_state.h"

namespace korvex::web {

// Answers one request of the page: a JSON document {"request": name, and
// the request's fields} in, a JSON document out, {"ok": true, ...} or
// {"ok": false, "failure": {"kind", "message"}}. A request that names no
// request of the table, lacks a field, has one the request does not take or
// one of the wrong kind is refused with kind "request", and nothing is done.
std::string AnswerRequest(std::string_view request_text, PageState& state);

}  // namespace korvex::web
