# SPDX-License-Identifier: GPL-3.0-or-later

# The A5 analysis of a bootstrap made with R's boot: the resamples'
# compositions from boot::boot.array(), the statistic boot$t[, index] in the
# place of R0.
a5_boot <- function(boot, value = NULL, rank = NULL, index = 1) {
  if (!inherits(boot, "boot")) usage_error("boot", "must be a bootstrap made by boot::boot().")
  asked <- list(value = check_numbers(value, "value"), rank = check_ranks(rank, "rank"))
  requests <- rate_requests(asked, names_in_call(sys.call(), names(formals(a5_boot))))
  if (!nrow(requests)) {
    usage_error("value", "is missing: name at least one value of the statistic or a rank.")
  }
  x <- boot_records(boot, index)
  analyse(x, requests, reports = FALSE, statistic = TRUE)
}

# The record set of a bootstrap of boot, held by the engine.
boot_records <- function(boot, index, call = sys.call(-1L)) {
  statistics <- NCOL(boot$t)
  if (!is.numeric(index) || length(index) != 1L || is.na(index) || index != trunc(index) ||
      index < 1 || index > statistics) {
    usage_error("index", sprintf("must pick one column of boot$t, from 1 to %d.", statistics),
                call)
  }
  counts <- tryCatch(boot::boot.array(boot), error = function(e) {
    usage_error("boot", paste("must be a resampling bootstrap whose draws boot::boot.array()",
                              "gives (not a parametric one):", conditionMessage(e)), call)
  })
  n <- ncol(counts)
  if (n > 72L) {
    usage_error("boot", sprintf(paste("resamples n = %d observations: the A5 analysis takes",
                                      "at most 72."), n), call)
  }
  if (nrow(counts) > 2000002L) {
    usage_error("boot", sprintf(paste("holds %s resamples: the A5 analysis takes at most",
                                      "2,000,002."), format(nrow(counts), big.mark = ",")), call)
  }
  values <- as.double(as.matrix(boot$t)[, index])
  bad <- which(!is.finite(values))
  if (length(bad)) {
    usage_error("index", sprintf(paste("picks boot$t[, %d], which is NA or infinite at",
                                       "resample %s."), index,
                                 paste(utils::head(bad, 5L), collapse = ", ")), call)
  }
  storage.mode(counts) <- "integer"
  new_records(call_engine(korvex_from_compositions, counts, values, call = call))
}
