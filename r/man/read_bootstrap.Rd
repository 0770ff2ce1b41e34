\name{read_bootstrap}
\alias{read_bootstrap}
\alias{print.korvex_records}
\alias{summary.korvex_records}
\alias{print.summary.korvex_records}
\title{Read a bootstrap record file}
\description{
  Reads a bootstrap record file once into the engine's memory. The record set
  (B samples of n individuals, each with its R0 and lambda) stays there,
  behind an external pointer, and is never copied into R; the analyses of
  \code{\link{a5}}, \code{\link{rates}} and \code{\link{sample_coefficients}}
  take it from there.
}
\usage{
read_bootstrap(path, fix_condition = NULL)

\method{print}{korvex_records}(x, ...)
\method{summary}{korvex_records}(object, ...)
}
\arguments{
  \item{path}{The path of a bootstrap record file.}
  \item{fix_condition}{\code{NULL}, or the answer for a file whose condition
    line (its third line) an older version of the producing tool wrote:
    \code{"yes"} keeps "EffectBoot-Yes and KorvexMating-Yes" in its place (a
    two-sex population), \code{"no"} "EffectBoot-Yes and KorvexMating-No" (a
    female-only population), as korvex-cli's \option{--fix-condition} does.
    Without an answer such a file is refused. The file is never changed.}
  \item{x, object}{A record set from \code{read_bootstrap}.}
  \item{...}{Not used.}
}
\value{
  An object of class \code{korvex_records}. It prints the file, B, n and the
  numbers of different R0s and lambdas; its summary adds each rate's lowest
  and highest value and those at the ranks 0.025, 0.5 and 0.975. A record set
  saved with \code{saveRDS} keeps only its name: read the file again.
}
\seealso{\code{\link{a5}}, \code{\link{rates}}}
\examples{
path <- system.file("extdata", "cohort20_Bootstrap_samples__file11_.txt",
                    package = "korvex")
x <- read_bootstrap(path)
x
summary(x)
}
