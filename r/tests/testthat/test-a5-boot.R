# SPDX-License-Identifier: GPL-3.0-or-later
# a5_boot(): a bootstrap of boot as the engine takes it from memory gives
# what the same bootstrap gives written as a record file; and a case of
# n = 3 worked by hand.

test_that("a5_boot gives what a5 gives on the same bootstrap as a record file", {
  # Ties in the data, so that different compositions share the statistic.
  data <- c(2, 3, 3, 5, 5, 5, 8, 9, 9, 12, 14)
  set.seed(291)
  b <- boot::boot(data, function(d, i) mean(d[i]), R = 999)
  path <- file.path(tempfile("korvex-"), "boot_bootstrap.txt")
  dir.create(dirname(path))
  write_record_file(path, boot::boot.array(b, indices = TRUE), b$t[, 1], rep(1, 999))

  typed <- b$t[[17, 1]]
  ours <- a5_boot(b, rank = c(0.025, 0.5, 0.975), value = typed)
  theirs <- a5(read_bootstrap(path), r0_rank = c(0.025, 0.5, 0.975), r0 = typed)
  expect_identical(ours$rate, rep("statistic", 4))
  expect_identical(ours$specific_value, theirs$specific_value)
  expect_identical(ours$rank, theirs$rank)
  for (name in figure_names) expect_identical(ours[[name]], theirs[[name]], label = name)
  for (k in seq_len(nrow(ours))) {
    from_file <- theirs$life_tables[[k]]
    names(from_file)[names(from_file) == "R0"] <- "statistic"
    from_file$lambda <- NULL
    expect_identical(ours$life_tables[[k]], from_file)
  }
  expect_true(any(ours$different_life_tables > 1))
})

test_that("a5_boot of n = 3, worked by hand", {
  # The sums of three draws from (0, 1, 3). Seed 29 draws, as counts of the
  # three observations: (2,0,1) (1,1,1) (0,2,1) (0,3,0) (1,2,0) (1,0,2)
  # (2,0,1) (1,1,1), whose sums are 3 4 5 3 2 6 3 4.
  set.seed(29)
  b <- boot::boot(c(0, 1, 3), function(d, i) sum(d[i]), R = 8)
  expect_identical(unname(boot::boot.array(b)),
                   matrix(c(2L, 0L, 1L, 1L, 1L, 1L, 0L, 2L, 1L, 0L, 3L, 0L, 1L, 2L, 0L, 1L, 0L,
                            2L, 2L, 0L, 1L, 1L, 1L, 1L), ncol = 3, byrow = TRUE))
  result <- a5_boot(b, value = 3, rank = 0.5)
  # A = 3^3. The six different compositions' coefficients 3!/(c1! c2! c3!):
  # 3 + 6 + 3 + 1 + 3 + 3 = C = 19.
  expect_identical(result$all_compositions_sum, c(27, 27))
  expect_identical(result$bootstrap_sum, c(19, 19))
  expect_identical(result$probability_of_bootstrap, c(19 / 27, 19 / 27))
  # The sum 3: samples 1, 4 and 7, two compositions: (2,0,1) twice, 3!/2! =
  # 3, and (0,3,0) once, 3!/3! = 1; D = 4.
  # Rank 0.5 of the eight sums 2 3 3 3 4 4 5 6: the 5th, 4; samples 2 and 8,
  # (1,1,1) both, 3! = 6.
  expect_identical(result$specific_value, c(3, 4))
  expect_identical(result$observed_count, c(3L, 2L))
  expect_identical(result$different_life_tables, c(2L, 1L))
  expect_identical(result$specific_sum, c(4, 6))
  expect_identical(result$probability_among_all, c(4 / 27, 6 / 27))
  expect_identical(result$probability_within_bootstrap, c(4 / 19, 6 / 19))
  expect_identical(result$expected_count, c(4 / 19 * 8, 6 / 19 * 8))
  expect_identical(result$life_tables[[1]],
                   data.frame(group = 1:2, first_sample = c(1L, 4L), tally = 2:1,
                              statistic = c(3, 3), multinomial_coefficient = c(3, 1),
                              i1 = c(2L, 0L), i2 = c(0L, 3L), i3 = c(1L, 0L)))
})

test_that("a5_boot checks the limits and its arguments, naming them", {
  set.seed(1)
  wide <- boot::boot(seq_len(73), function(d, i) mean(d[i]), R = 3)
  expect_error(a5_boot(wide, rank = 0.5), "`boot` resamples n = 73 observations", fixed = TRUE)
  b <- boot::boot(c(1, 2, 2, 4), function(d, i) c(mean(d[i]), NA), R = 5)
  expect_error(a5_boot(b, rank = 0.5, index = 2), "`index` picks boot$t[, 2]", fixed = TRUE)
  expect_error(a5_boot(b, rank = 0.5, index = 3), "`index` must pick one column", fixed = TRUE)
  expect_error(a5_boot(b), "`value` is missing", fixed = TRUE)
  expect_error(a5_boot(list(), rank = 0.5), "`boot` must be a bootstrap", fixed = TRUE)
  parametric <- boot::boot(c(1, 2, 3), function(d) mean(d), R = 3, sim = "parametric",
                           ran.gen = function(d, p) d + stats::rnorm(3), mle = NULL)
  expect_error(a5_boot(parametric, rank = 0.5), "`boot` must be a resampling bootstrap",
               fixed = TRUE)
})
