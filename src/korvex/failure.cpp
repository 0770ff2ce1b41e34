// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvex/failure.h"

#include <exception>
#include <new>

namespace korvex {

Failure CurrentFailure() {
    try {
        // Rethrows the exception being handled so that the handlers below sort it by type, tried
        // in the order written; any other type leaves this function unhandled.
        throw;
    } catch (const Cancelled& cancelled) {
        return {FailureKind::kCancelled, cancelled.what()};
    } catch (const ConditionLineError& refused) {
        return {FailureKind::kRefusedCondition, refused.what()};
    } catch (const KorvexError& error) {
        return {FailureKind::kReadOrWrite, error.what()};
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as a read-or-write failure with its own message.
        return {FailureKind::kReadOrWrite,
                "There is not enough memory for this bootstrap record file."};
    }
}

}  // namespace korvex
