# SPDX-License-Identifier: GPL-3.0-or-later
# korvex: the A5 analysis of bootstrap record files, and of any bootstrap
# made with R's boot, by the engine of Korvex A5 (src/, compiled in).
NULL
