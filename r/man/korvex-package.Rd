\name{korvex-package}
\alias{korvex-package}
\alias{korvex}
\alias{korvex_error}
\docType{package}
\title{The A5 analysis of bootstrap record files and of boot's bootstraps}
\description{
  The engine of Korvex A5, compiled into the package. A bootstrap record file
  is read once into the engine's memory (\code{\link{read_bootstrap}}); its
  rates are listed by \code{\link{rates}} and \code{\link{rate_at_rank}}; the
  A5 analysis of specific R0s or lambdas (\code{\link{a5}}) says which life
  tables have each, their compositions and multinomial coefficients, and how
  probable the value is among all compositions and within the bootstrap.
  \code{\link{sample_coefficients}} gives single samples' coefficients, and
  \code{\link{a5_boot}} analyses any bootstrap made with \pkg{boot}.
}
\section{Errors}{
  A failure of the engine (a file that cannot be read, a value it cannot
  hold, a report that cannot be written) is an error of class
  \code{korvex_error}; its message is the engine's, which names the file, the
  line, the field and the value, as korvex-cli prints it, and its field
  \code{kind} is \code{"engine"} or \code{"refused_condition"}. A mistake in
  a call is a plain error that names the argument. Ctrl-C (Esc in the R
  GUIs) interrupts a long read or analysis within a second; the session goes
  on. In interactive sessions, long passes show a progress bar.
}
\examples{
path <- system.file("extdata", "cohort20_Bootstrap_samples__file11_.txt",
                    package = "korvex")
x <- read_bootstrap(path)
a5(x, r0_rank = c(0.025, 0.975))
tryCatch(read_bootstrap(tempfile()), korvex_error = function(e) conditionMessage(e))
}
\keyword{package}
