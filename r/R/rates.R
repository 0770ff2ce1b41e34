# SPDX-License-Identifier: GPL-3.0-or-later

# The different values of a rate in ascending order, with how many life
# tables have each.
rates <- function(x, rate = c("R0", "lambda")) {
  x <- as_records(x)
  rate <- check_rate(rate)
  columns <- call_engine(korvex_rates, x$handle, rate)
  new_data_frame(columns)
}

# The value of a rate at a rank of its bootstrap values in ascending order.
rate_at_rank <- function(x, rank, rate = c("R0", "lambda")) {
  x <- as_records(x)
  rate <- check_rate(rate)
  rank <- check_ranks(rank, "rank")
  if (length(rank) != 1L) usage_error("rank", "must be one rank from 0 to 1.")
  call_engine(korvex_rate_at_rank, x$handle, rate, rank, "rank")
}
