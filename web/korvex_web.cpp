// SPDX-License-Identifier: GPL-3.0-or-later
// The page's one way into the engine: a request as a JSON document in, the
// answer as a JSON document out (requests.h holds the table of requests).
// The page shows what comes back and computes nothing of its own, so every
// rank, bin, nearest value, figure, table row and report is the engine's, as
// in korvex-cli.
//
// The data file lies in a folder of the worker's that the user never saw:
// messages and the JSON document name the file and the reports without it.

#include <emscripten.h>

#include <string>

#include "page_state.h"
#include "requests.h"

namespace {

korvex::web::PageState& TheState() {
    static korvex::web::PageState state;
    return state;
}

}  // namespace

extern "C" {

// Answers one request; the answer's text stays valid until the next request.
EMSCRIPTEN_KEEPALIVE const char* korvex_request(const char* request) {
    static std::string answer;
    answer = korvex::web::AnswerRequest(request, TheState());
    return answer.c_str();
}

}  // extern "C"
