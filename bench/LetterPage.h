#pragma once
// The letter page the imaging benchmarks work on: 300 dpi, 2550 × 3300, one
// bit, sixty lines of typed text (black bars on white).
#include <QImage>

namespace orv::bench {

QImage LetterPage(int seed);

}  // namespace orv::bench
