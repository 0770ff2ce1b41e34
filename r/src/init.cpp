// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points of korvex_glue.cpp, registered with R by name.
#include <R.h>
#include <R_ext/Rdynload.h>
#include <Rinternals.h>

extern "C" {
// Each entry point takes and returns R values only; the number of SEXP parameters here must match
// the count given for it in the table below.
SEXP korvex_read(SEXP, SEXP, SEXP);
SEXP korvex_from_compositions(SEXP, SEXP);
SEXP korvex_describe(SEXP);
SEXP korvex_rates(SEXP, SEXP);
SEXP korvex_rate_at_rank(SEXP, SEXP, SEXP, SEXP);
SEXP korvex_a5(SEXP, SEXP, SEXP, SEXP, SEXP, SEXP, SEXP);
SEXP korvex_sample_coefficients(SEXP, SEXP);
SEXP korvex_a5_every(SEXP, SEXP, SEXP);

// Each row gives R the name, the function and its argument count, which R checks on every .Call;
// the all-null row ends the table.
static const R_CallMethodDef kEntryPoints[] = {
    {"korvex_read", reinterpret_cast<DL_FUNC>(&korvex_read), 3},
    {"korvex_from_compositions", reinterpret_cast<DL_FUNC>(&korvex_from_compositions), 2},
    {"korvex_describe", reinterpret_cast<DL_FUNC>(&korvex_describe), 1},
    {"korvex_rates", reinterpret_cast<DL_FUNC>(&korvex_rates), 2},
    {"korvex_rate_at_rank", reinterpret_cast<DL_FUNC>(&korvex_rate_at_rank), 4},
    {"korvex_a5", reinterpret_cast<DL_FUNC>(&korvex_a5), 7},
    {"korvex_sample_coefficients", reinterpret_cast<DL_FUNC>(&korvex_sample_coefficients), 2},
    {"korvex_a5_every", reinterpret_cast<DL_FUNC>(&korvex_a5_every), 3},
    {nullptr, nullptr, 0},
};

// R calls this when it loads the korvex library.
void R_init_korvex(DllInfo* dll) {
    R_registerRoutines(dll, nullptr, kEntryPoints, nullptr, nullptr);
    // Only the registered names can be found; R_forceSymbols makes R code call them through native
    // symbol objects rather than by character strings.
    R_useDynamicSymbols(dll, FALSE);
    R_forceSymbols(dll, TRUE);
}
}
