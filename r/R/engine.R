# SPDX-License-Identifier: GPL-3.0-or-later
# The way into the engine (src/korvex_glue.cpp) and the checks of arguments
# that every function shares.

# Calls an entry point of the glue and raises what it answers as a failure:
# the engine's own as an error of class "korvex_error" with the engine's
# message, a mistake of the call as a plain error, and an interrupt as R's
# own.
call_engine <- function(entry, ..., call = sys.call(-1L)) {
  answer <- .Call(entry, ...)
  if (inherits(answer, "korvex_failure")) raise_failure(answer, call)
  answer
}

raise_failure <- function(failure, call) {
  if (failure$kind == "interrupt") {
    # As R does on Ctrl-C: handlers of "interrupt" run, then back to the prompt.
    signalCondition(structure(class = c("interrupt", "condition"),
                              list(message = "", call = call)))
    invokeRestart("abort")
  }
  if (failure$kind == "usage") stop(simpleError(failure$message, call))
  message <- failure$message
  if (failure$kind == "refused_condition") {
    message <- paste0(message, "\nAnswer the correction with fix_condition = \"yes\" ",
                      "(with mating) or \"no\" (female only).")
  }
  stop(structure(class = c("korvex_error", "error", "condition"),
                 list(message = message, call = call, kind = failure$kind)))
}

# A usage mistake, named by its argument, raised as the caller's error.
usage_error <- function(argument, what, call = sys.call(-1L)) {
  stop(simpleError(sprintf("`%s` %s", argument, what), call))
}

check_flag <- function(value, argument, call = sys.call(-1L)) {
  if (!is.logical(value) || length(value) != 1L || is.na(value)) {
    usage_error(argument, "must be TRUE or FALSE.", call)
  }
  value
}

check_numbers <- function(value, argument, call = sys.call(-1L)) {
  if (is.null(value)) return(numeric())
  if (!is.numeric(value) || anyNA(value) || !all(is.finite(value))) {
    usage_error(argument, "must be finite numbers.", call)
  }
  as.double(value)
}

check_ranks <- function(value, argument, call = sys.call(-1L)) {
  value <- check_numbers(value, argument, call)
  if (any(value < 0 | value > 1)) {
    usage_error(argument, "must be ranks from 0 to 1 (such as 0.025 or 0.975).", call)
  }
  value
}

check_rate <- function(rate, call = sys.call(-1L)) {
  if (!is.character(rate) || length(rate) < 1L || !(rate[[1L]] %in% c("R0", "lambda"))) {
    usage_error("rate", "must be \"R0\" or \"lambda\".", call)
  }
  rate[[1L]]
}

show_progress_bar <- function() interactive()

# Whether a result still carries the summary of the whole that its print
# method gives: `[` by columns keeps the class but drops the summary, and
# such a part prints as the data frame it is.
has_summary <- function(x) !is.null(attr(x, "bootstrap_samples"))

# A data frame of equally long columns, without copying them.
new_data_frame <- function(columns, class = character()) {
  rows <- if (length(columns)) length(columns[[1L]]) else 0L
  structure(columns, class = c(class, "data.frame"), row.names = .set_row_names(rows))
}
