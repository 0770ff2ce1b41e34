// SPDX-License-Identifier: GPL-3.0-or-later
// The requests the page can make of the engine, each with its fields and
// what answers it. The page and its workers name a request and its fields in
// a JSON document; this table is the one place that says what they are.
#include "requests.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "request_handlers.h"

namespace korvex::web {
namespace {

// --- the table of requests ------------------------------------------------------------

enum class FieldKind {
    kText,    // a JSON string
    kNumber,  // any JSON number
    kWhole,   // a whole JSON number
    kFlag,    // true or false
    kList,    // a JSON array
};

// Each field a request must carry, with the kind that HasKind checks before any handler runs.
struct Field {
    const char* name;
    FieldKind kind;
};

// One entry of the table: `name` is matched against the request's "request" string, and `fields`
// are both required and, with "request", the only keys allowed. `answer` is the handler, given the
// whole request and the worker's state.
struct RequestKind {
    const char* name;
    std::vector<Field> fields;
    json (*answer)(const json& request, PageState& state);
};

using enum FieldKind;

// Built once, on first call, as a function-local static. AnswerRequest searches it in order with
// find_if, so if two entries shared a name only the first would ever answer. A new request needs
// its entry here and its handler declared in request_handlers.h.
const std::vector<RequestKind>& Requests() {
    static const std::vector<RequestKind> requests = {
        {"condition_line", {{"path", kText}}, ConditionLine},
        {"read_header", {{"path", kText}, {"correction", kText}, {"readers", kWhole}}, ReadHeader},
        {"part_first_label",
         {{"path", kText},
          {"samples", kWhole},
          {"sample_size", kWhole},
          {"begin", kWhole},
          {"end", kWhole}},
         PartFirstLabel},
        {"limit_part_rows", {{"first_labels", kList}}, LimitPartRows},
        {"part_store", {{"last_row", kWhole}, {"available", kNumber}}, PartStore},
        {"part_rows", {{"part", kWhole}, {"first_sample", kWhole}, {"count", kWhole}}, WhereRowsGo},
        {"read_samples", {{"stored", kList}}, ReadSamples},
        {"prepare_sums", {}, PrepareSums},
        {"value_at_rank", {{"rate", kText}, {"rank", kText}}, ValueAtRank},
        {"value_list",
         {{"rate", kText}, {"first", kWhole}, {"count", kWhole}, {"near", kText}},
         ValueList},
        {"analyse",
         {{"rate", kText}, {"value", kText}, {"rank", kText}, {"rows", kWhole}},
         Analyse},
        {"life_tables",
         {{"analysis", kWhole},
          {"column", kText},
          {"descending", kFlag},
          {"first", kWhole},
          {"count", kWhole}},
         LifeTables},
        {"forget_analysis", {{"analysis", kWhole}}, ForgetAnalysis},
        {"every_value", {{"rate", kText}, {"rows", kWhole}}, EveryValue},
        {"every_value_rows",
         {{"rate", kText},
          {"column", kText},
          {"descending", kFlag},
          {"first", kWhole},
          {"count", kWhole},
          {"near", kText}},
         EveryValueRows},
        {"every_value_csv", {{"rate", kText}}, EveryValueCsv},
        {"specific_samples",
         {{"path", kText}, {"numbers", kText}, {"last_r0", kText}, {"correction", kText}},
         SpecificSamples},
    };
    return requests;
}

// Words for refusal messages; the final return is reached only for a value outside the enum.
const char* KindWords(FieldKind kind) {
    switch (kind) {
        case kText:
            return "a text";
        case kNumber:
            return "a number";
        case kWhole:
            return "a whole number";
        case kFlag:
            return "true or false";
        case kList:
            return "a list";
    }
    return "a value";
}

bool HasKind(const json& value, FieldKind kind) {
    switch (kind) {
        case kText:
            return value.is_string();
        case kNumber:
            return value.is_number();
        case kWhole:
            // A float counts as whole when truncating it to int64 gives it back: 3.0 becomes 3 and
            // compares equal, while 3.5 becomes 3 and does not, so "readers": 3.0 passes but 3.5
            // is refused.
            return value.is_number_integer() ||
                   (value.is_number_float() &&
                    value.get<double>() == static_cast<double>(value.get<std::int64_t>()));
        case kFlag:
            return value.is_boolean();
        case kList:
            return value.is_array();
    }
    return false;
}

// What is wrong with a request's fields, or nothing.
std::optional<std::string> WrongField(const RequestKind& kind, const json& request) {
    // Declared fields are checked first, in table order, so the message names the first missing or
    // mistyped one. For example, read_header without "readers" gives: The request "read_header"
    // lacks its field "readers" (a whole number).
    const std::string named = std::string("The request \"") + kind.name + "\"";
    for (const Field& field : kind.fields) {
        const auto value = request.find(field.name);
        if (value == request.end()) {
            return named + " lacks its field \"" + field.name + "\" (" + KindWords(field.kind) +
                   ").";
        }
        if (!HasKind(*value, field.kind)) {
            return named + " has \"" + field.name + "\" as " + value->type_name() + ", not as " +
                   KindWords(field.kind) + ".";
        }
    }
    // Then any key that is neither "request" nor a declared field is refused, so a misspelt field
    // is reported rather than silently ignored.
    for (const auto& item : request.items()) {
        const std::string& name = item.key();
        if (name == "request") continue;
        const bool known = std::any_of(kind.fields.begin(), kind.fields.end(),
                                       [&](const Field& field) { return name == field.name; });
        if (!known) return named + " has no field \"" + name + "\".";
    }
    return std::nullopt;
}

// Compact output (-1: no indentation), and non-ASCII characters are kept as UTF-8 rather than
// escaped.
std::string Dumped(const json& answer) {
    // A message may quote bytes of a file that is no text at all (an image):
    // they are shown as U+FFFD rather than failing the answer.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The data file a request is about, for its messages to leave its folder out.
std::string DataPath(const json& request, const PageState& state) {
    // The request's own path comes first, then the path of the file read last; with neither, the
    // empty string.
    const auto path = request.find("path");
    if (path != request.end() && path->is_string()) return *path;
    if (state.session.records) return state.session.records->path();
    return {};
}

}  // namespace

std::string AnswerRequest(std::string_view request_text, PageState& state) {
    // Parsing does not throw here: malformed text yields a discarded value, which is not an object
    // and so gets the refusal below.
    const json request = json::parse(request_text, nullptr, false);
    if (!request.is_object() || !request.contains("request") || !request["request"].is_string()) {
        return Dumped(Refusal("A request is a JSON object that names its request.", "request"));
    }
    const std::string name = request["request"];
    const std::vector<RequestKind>& requests = Requests();
    const auto kind = std::find_if(requests.begin(), requests.end(),
                                   [&](const RequestKind& known) { return name == known.name; });
    if (kind == requests.end()) {
        return Dumped(Refusal("No request is named \"" + name + "\".", "request"));
    }
    // Only a request whose name and fields both pass reaches its handler, so handlers may index
    // fields with operator[] and get the kind they expect.
    if (const std::optional<std::string> wrong = WrongField(*kind, request)) {
        return Dumped(Refusal(*wrong, "request"));
    }
    // Taken before the handler runs, because ReadHeader and ReadSamples reset the session when
    // they fail, which would drop the records and their path.
    const std::string data_path = DataPath(request, state);
    try {
        return Dumped(kind->answer(request, state));
    } catch (...) {
        try {
            return Dumped(FailureAnswer(data_path));
        } catch (const std::exception& failure) {
            return Dumped(Refusal(failure.what(), "internal"));
        }
    }
}

}  // namespace korvex::web
