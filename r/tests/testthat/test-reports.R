# SPDX-License-Identifier: GPL-3.0-or-later
# Reports only when asked, and then korvex-cli's, byte for byte.

test_that("reports = TRUE writes korvex-cli's four reports, byte for byte", {
  path <- copy_to_new_folder(example_file())
  folder <- dirname(path)
  cli <- run_cli("a5", "--r0", "2.25", "--lambda-rank", "0.975", path)
  expect_equal(cli$status, 0L)
  written <- setdiff(list.files(folder), basename(path))
  expect_length(written, 8L)
  theirs <- file.path(folder, "cli")
  dir.create(theirs)
  file.rename(file.path(folder, written), file.path(theirs, written))

  result <- a5(read_bootstrap(path), r0 = 2.25, lambda_rank = 0.975, reports = TRUE)
  expect_setequal(setdiff(list.files(folder), c(basename(path), "cli")), written)
  expect_setequal(basename(unlist(result$reports)), written)
  for (report in written) {
    size <- file.size(file.path(theirs, report))
    expect_identical(readBin(file.path(folder, report), "raw", size + 1),
                     readBin(file.path(theirs, report), "raw", size + 1), label = report)
  }
})

test_that("no file is written unless reports = TRUE", {
  path <- copy_to_new_folder(example_file())
  x <- read_bootstrap(path)
  a5(x, r0 = 2.25, r0_rank = 0.5, lambda = 1.04701537031708)
  rates(x)
  sample_coefficients(x, 1:3)
  print(summary(x))
  expect_identical(list.files(dirname(path)), basename(path))
})
