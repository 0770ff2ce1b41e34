# SPDX-License-Identifier: GPL-3.0-or-later
library(testthat)
library(korvex)

test_check("korvex")
