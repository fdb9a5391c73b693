#pragma once
// The bridge to Leptonica, which does the work on document pages that it is
// made for (skew, specks, binary morphology, one-bit rotation and scaling,
// rank filters, palettes). Pictures go in and out as QImages; only the
// imaging layer's own files include this.
#include <QImage>
#include <memory>

struct Pix;

namespace orv::imaging::lept {

struct PixDeleter {
    void operator()(Pix* p) const;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// A one-bit picture (set pixel black), an 8-bit grey one, or a colour one
// (32 bits). Other formats: null.
PixPtr FromImage(const QImage& image);
// Back: one bit as Format_Mono (white, black), 8 bits without a colour map as
// Format_Grayscale8, with one (and 2 or 4 bits) as Format_Indexed8, 32 bits as
// Format_RGB32. A null image when the depth is none of these.
QImage ToImage(Pix* pix);

// Leptonica writes its complaints to stderr; the layer answers with codes.
void Quiet();

}  // namespace orv::imaging::lept
