# SPDX-License-Identifier: GPL-3.0-or-later

# The multinomial coefficient, R0 and lambda of bootstrap samples named by
# number.
sample_coefficients <- function(x, samples) {
  x <- as_records(x)
  if (!is.numeric(samples) || length(samples) < 1L || anyNA(samples) ||
      any(samples != trunc(samples)) || any(abs(samples) > .Machine$integer.max)) {
    usage_error("samples", "must be whole sample numbers, from 1 to B.")
  }
  samples <- as.integer(samples)
  columns <- call_engine(korvex_sample_coefficients, x$handle, samples)
  new_data_frame(c(list(sample = samples), columns))
}
