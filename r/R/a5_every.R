# SPDX-License-Identifier: GPL-3.0-or-later

# Observed against expected for every value of a rate, in one pass: one row
# per different value in ascending order, the columns of korvex-cli's
# --every-r0 and --every-lambda table.
a5_every <- function(x, rate = c("R0", "lambda")) {
  x <- as_records(x)
  rate <- check_rate(rate)
  answer <- call_engine(korvex_a5_every, x$handle, rate, show_progress_bar())
  result <- new_data_frame(answer$rows, "korvex_every")
  for (name in c("bootstrap_samples", "sample_size", "all_compositions_sum", "bootstrap_sum",
                 "compositions_with_several_values", "observed_sum", "specific_sum",
                 "expected_sum")) {
    attr(result, name) <- answer[[name]]
  }
  attr(result, "rate") <- rate
  attr(result, "values") <- nrow(result)
  attr(result, "file") <- describe_records(x)$path
  result
}

print.korvex_every <- function(x, ...) {
  # The summary is of the whole table; a part of it (head(), a subset)
  # says how many of its rows it holds.
  if (!has_summary(x)) return(NextMethod())
  values <- attr(x, "values")
  cat(sprintf("Every %s: %d different values among %d life tables.\n", attr(x, "rate"),
              values, attr(x, "bootstrap_samples")))
  if (nrow(x) != values) cat(sprintf("  (%d of its rows here)\n", nrow(x)))
  cat(sprintf("  sum of observed counts S: %s against B = %d\n",
              format(attr(x, "observed_sum")), attr(x, "bootstrap_samples")))
  cat(sprintf("  sum of expected counts H: %s against B = %d\n",
              format(attr(x, "expected_sum"), digits = 17), attr(x, "bootstrap_samples")))
  cat(sprintf("  compositions with more than one %s: %d\n", attr(x, "rate"),
              attr(x, "compositions_with_several_values")))
  print(as.data.frame(unclass(x), stringsAsFactors = FALSE)[seq_len(min(nrow(x), 10L)), ,
                                                            drop = FALSE], ...)
  if (nrow(x) > 10L) cat(sprintf("... %d more rows\n", nrow(x) - 10L))
  invisible(x)
}
